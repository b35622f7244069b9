/*
 * Builds the JSON messages of the match and passes them to the socket handler. Relay wraps a
 * sub-event through Send, Send adds the envelope through Frame, and SendRequest is the one point
 * where a message either leaves or is dropped. The quest counts build their own envelope and join
 * at SendRequest. The between-balls driver is separate from this path: one process-wide callback,
 * installed by SetBetweenBallsDriver and called by ReadyForNewBall.
 */
#include "match/engine/MatchRequests.h"

#include <string>
#include <utility>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "MatchRequests";

// Held as a function-local static, so it is constructed on first use and can be installed however
// early that happens.
MatchRequests::Driver& BetweenBallsDriver() {
    static MatchRequests::Driver driver;
    return driver;
}

void SendRequest(const platform::Json& request) {
    if (SocketHandler* socket = SocketHandler::Inst) {
        socket->SendData(request);
    } else {
        platform::LogWarning(kLog, "no socket handler; " + platform::TextOf(request["en"]) + " dropped");
    }
}

}  // namespace

bool MatchRequests::IsServerMode() {
    if (!GS::Inst) return false;
    const GameMode mode = GS::Inst->gameMode;
    return mode == GameMode::Online || mode == GameMode::TBChallenge || mode == GameMode::RTChallenge;
}

platform::Json MatchRequests::Frame(const std::string& code, platform::Json data) {
    // Anything but an object is discarded here, so the keyed writes below have an object to land
    // in.
    if (!data.is_object()) data = platform::Json::object();
    const GS* gs = GS::Inst;
    data["ID"] = gs && gs->userInfo ? gs->userInfo->ID : std::string();
    data["gt"] = gs ? static_cast<int>(gs->gameMode) : static_cast<int>(GameMode::None);
    platform::Json request = platform::Json::object();
    request["en"] = code;
    request["data"] = std::move(data);
    return request;
}

void MatchRequests::Send(const std::string& code, platform::Json data) {
    SendRequest(Frame(code, std::move(data)));
}

void MatchRequests::Relay(platform::Json data) {
    Send("CLR", std::move(data));
}

void MatchRequests::SendOutEventToServer(WicketType typ) {
    // Passing this check also proves that GS::Inst is set, which the "pt" line relies on.
    if (!IsServerMode()) return;
    platform::Json data = platform::Json::object();
    data["ev"] = "OUT";
    data["wkt"] = std::string(EnumName(typ));
    // Without a current innings the side reads as "ball".
    data["pt"] = GS::Inst->curInningInfo && GS::Inst->curInningInfo->isMyBatting ? "bat" : "ball";
    const platform::Vector3 pos = Ball::Inst ? Ball::Inst->transform()->position() : platform::vec3::zero;
    data["posX"] = pos.x;
    data["posY"] = pos.y;
    data["posZ"] = pos.z;
    Relay(std::move(data));
}

// Unlike Frame, this envelope carries no "ID", and there is no mode check.
void MatchRequests::SendQuestInfoToServer(int six, int four, int run, int wkt, int htk) {
    platform::Json data = platform::Json::object();
    data["gt"] = GS::Inst ? static_cast<int>(GS::Inst->gameMode) : static_cast<int>(GameMode::None);
    data["six"] = six;
    data["four"] = four;
    data["run"] = run;
    data["wkt"] = wkt;
    data["htk"] = htk;
    platform::Json request = platform::Json::object();
    request["en"] = "OT";
    request["data"] = std::move(data);
    SendRequest(request);
}

void MatchRequests::ReadyForNewBall() {
    // An empty std::function tests false; calling it would throw. Installing an empty driver
    // therefore removes the old one.
    if (const Driver& driver = BetweenBallsDriver()) {
        driver();
    } else {
        platform::LogInfo(kLog, "next ball asked for; no between-balls driver in this scene");
    }
}

void MatchRequests::SetBetweenBallsDriver(Driver driver) {
    BetweenBallsDriver() = std::move(driver);
}
