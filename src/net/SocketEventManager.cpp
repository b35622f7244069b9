/*
 * Builds the identification and match-report requests from the profile, login, device settings and
 * stored values, and passes match events on through function pointers in MatchHooks. The request
 * builders return JSON objects and leave sending to the caller; the report sender also clears a
 * counter in the global state. The match sets the hooks, so this code does not depend on the
 * match's own files. Quest and dismissal calls do nothing while their hook is unset, whereas the
 * between-balls steps log a warning.
 */
#include "net/SocketEventManager.h"

#include <string>

#include "core/Constant.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/LoginProcess.h"
#include "net/MatchHooks.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "net/WireNumber.h"
#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

namespace {

// The match's side of the between-balls steps; each does nothing with a log line until the match sets it.
void Forward(void (*step)(), const char* name) {
    if (step == nullptr) {
        platform::LogWarning("SocketEventManager", std::string(name) + " asked for without a match");
        return;
    }
    step();
}

}  // namespace

double SocketEventManager::VersionNumber() {
    return WireDecimal(HalvexConfig::Version);
}

platform::Json SocketEventManager::RLR() {
    platform::Json data = platform::Json::object();
    // Without a profile the id goes out empty instead of failing. The callers in the link and the
    // receiver pick this request when the id is not empty, so they test it first.
    data["UserId"] = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    data["det"] = HalvexConfig::deviceTyp;
    data["speed"] = NetworkCheck::Speed;
    data["tok"] = platform::ProtectedStore::GetString(SocketHandler::kSessionTokenKey, "");
    return MakeRequest("RLR", std::move(data));
}

platform::Json SocketEventManager::FBSignup() {
    const LoginProcess* login = LoginProcess::Inst;
    platform::Json data = platform::Json::object();
    // Without a login component the three identity fields are empty texts, so the server still
    // gets every key.
    data["id"] = login ? login->ID : std::string();
    data["un"] = login ? login->Name : std::string();
    data["email"] = login ? login->EmailID : std::string();
    data["at"] = platform::ProtectedStore::GetString("AT", "");
    data["sno"] = HalvexConfig::deviceUniqueIdentifier;
    data["dids"] = HalvexConfig::DEVICE_TOKEN;
    data["det"] = HalvexConfig::deviceTyp;
    data["os"] = Constant::OSInfo;
    data["dc"] = Constant::DVCInfo;
    data["ver"] = VersionNumber();
    data["speed"] = NetworkCheck::Speed;
    data["ult"] = "FBSignup";
    data["prms"] = platform::Prefs::GetString("PER", "");
    return MakeRequest("FBSignup", std::move(data));
}

platform::Json SocketEventManager::GuestSignUp() {
    platform::Json data = platform::Json::object();
    data["sno"] = HalvexConfig::deviceUniqueIdentifier;
    // SetUserData compares the "ult" of the server's reply with this same spelling to store the
    // login as "GUEST".
    data["ult"] = "guest";
    data["det"] = HalvexConfig::deviceTyp;
    data["dids"] = HalvexConfig::DEVICE_TOKEN;
    data["os"] = Constant::OSInfo;
    data["ver"] = VersionNumber();
    data["speed"] = NetworkCheck::Speed;
    data["dc"] = Constant::DVCInfo;
    return MakeRequest("GuestSignup", std::move(data));
}

platform::Json SocketEventManager::BuildTrackReport(int start, int comp, int exit, const std::string& res) {
    PLATFORM_ASSERT(GS::Inst, "the match report needs the global state");
    const GS& gs = *GS::Inst;
    platform::Json data = platform::Json::object();
    data["gt"] = static_cast<int>(gs.gameMode);
    data["start"] = start;
    data["comp"] = comp;
    data["exit"] = exit;
    // Between innings records the over count may be absent; 0 is reported then.
    data["over"] = gs.curInningInfo ? gs.curInningInfo->targetOvers : 0;
    data["autoplay"] = gs.AutoPlayId;
    data["res"] = res;
    return MakeRequest("TRACKREPO", std::move(data));
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res) {
    // Built before the reset: in the other order "autoplay" would always be reported as 0. The
    // counter is cleared even when the link then drops the request.
    const platform::Json request = BuildTrackReport(start, comp, exit, res);
    GS::Inst->AutoPlayId = 0;
    SendBuiltRequest(request);
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit) {
    SubmitReportTOFirebase(start, comp, exit, "");
}

void SocketEventManager::SendQuestInfoToServer(int six, int four, int run, int wkt, int htk) {
    if (MatchHooks::sendQuestInfoToServer) MatchHooks::sendQuestInfoToServer(six, four, run, wkt, htk);
}

void SocketEventManager::SendOutEventToServer(Halvex::Cricket::Engine::WicketType typ) {
    if (MatchHooks::sendOutEventToServer) MatchHooks::sendOutEventToServer(typ);
}

void SocketEventManager::Awake() {
    // Switches the match's between-balls driver on; OnDestroy switches it off again, so the two
    // calls must stay paired.
    if (MatchHooks::driveBetweenBalls) MatchHooks::driveBetweenBalls(true);
}

void SocketEventManager::OnDestroy() {
    if (MatchHooks::driveBetweenBalls) MatchHooks::driveBetweenBalls(false);
}

void SocketEventManager::ReadyForNewBall() {
    Forward(MatchHooks::readyForNewBall, "ReadyForNewBall");
}

void SocketEventManager::ResetAllNewBall() {
    Forward(MatchHooks::resetAllNewBall, "ResetAllNewBall");
}

void SocketEventManager::ResetAllTimeOut() {
    Forward(MatchHooks::resetAllTimeOut, "ResetAllTimeOut");
}
