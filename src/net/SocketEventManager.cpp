#include "net/SocketEventManager.h"

#include <cassert>

#include "core/Constant.h"
#include "core/EnumNames.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/LiveEventHandler.h"
#include "net/LoginProcess.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "net/WireNumber.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"

namespace {

int GameModeValue() {
    return GS::Inst ? static_cast<int>(GS::Inst->gameMode) : 0;
}

}  // namespace

double SocketEventManager::VersionNumber() {
    return WireDecimal(HalvexConfig::Version);
}

platform::Json SocketEventManager::RLR() {
    platform::Json data = platform::Json::object();
    data["UserId"] = GS::Inst && GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    data["det"] = HalvexConfig::deviceTyp;
    data["speed"] = NetworkCheck::Speed;
    data["tok"] = platform::ProtectedStore::GetString(SocketHandler::kSessionTokenKey, "");
    return MakeRequest("RLR", std::move(data));
}

platform::Json SocketEventManager::FBSignup() {
    const LoginProcess* login = LoginProcess::Inst;
    platform::Json data = platform::Json::object();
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
    assert(GS::Inst && "the match report needs the global state");
    const GS& gs = *GS::Inst;
    platform::Json data = platform::Json::object();
    data["gt"] = static_cast<int>(gs.gameMode);
    data["start"] = start;
    data["comp"] = comp;
    data["exit"] = exit;
    data["over"] = gs.curInningInfo ? gs.curInningInfo->targetOvers : 0;
    data["autoplay"] = gs.AutoPlayId;
    data["res"] = res;
    return MakeRequest("TRACKREPO", std::move(data));
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res) {
    const platform::Json request = BuildTrackReport(start, comp, exit, res);
    GS::Inst->AutoPlayId = 0;
    SendBuiltRequest(request);
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit) {
    SubmitReportTOFirebase(start, comp, exit, "");
}

platform::Json SocketEventManager::BuildQuestInfo(int six, int four, int run, int wkt, int htk) {
    platform::Json data = platform::Json::object();
    data["gt"] = GameModeValue();
    data["six"] = six;
    data["four"] = four;
    data["run"] = run;
    data["wkt"] = wkt;
    data["htk"] = htk;
    return MakeRequest("OT", std::move(data));
}

void SocketEventManager::SendQuestInfoToServer(int six, int four, int run, int wkt, int htk) {
    SendBuiltRequest(BuildQuestInfo(six, four, run, wkt, htk));
}

platform::Json SocketEventManager::BuildOutEvent(Halvex::Cricket::Engine::WicketType typ,
                                                 platform::Vector3 ballPosition) {
    const bool batting = GS::Inst && GS::Inst->curInningInfo && GS::Inst->curInningInfo->isMyBatting;
    platform::Json event = platform::Json::object();
    event["ev"] = "OUT";
    event["wkt"] = std::string(Halvex::Cricket::Engine::EnumName(typ));
    event["pt"] = batting ? "bat" : "ball";
    event["posX"] = WireDecimal(ballPosition.x);
    event["posY"] = WireDecimal(ballPosition.y);
    event["posZ"] = WireDecimal(ballPosition.z);
    return event;
}

void SocketEventManager::SendOutEventToServer(Halvex::Cricket::Engine::WicketType typ, platform::Vector3 ballPosition) {
    if (GameModeValue() > 3) return;
    LiveEventHandler::Send("CLR", BuildOutEvent(typ, ballPosition));
}
