#include "net/SocketEventManager.h"

#include <cassert>

#include "core/GS.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"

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
    platform::Json request = platform::Json::object();
    request["en"] = "TRACKREPO";
    request["data"] = std::move(data);
    return request;
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res) {
    const platform::Json request = BuildTrackReport(start, comp, exit, res);
    GS::Inst->AutoPlayId = 0;
    if (SocketHandler* socket = SocketHandler::Inst) {
        socket->SendData(request);
    } else {
        platform::LogWarning("SocketEventManager", "no socket handler; match report dropped");
    }
}

void SocketEventManager::SubmitReportTOFirebase(int start, int comp, int exit) {
    SubmitReportTOFirebase(start, comp, exit, "");
}
