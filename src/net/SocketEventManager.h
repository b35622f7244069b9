// The requests with fixed codes that the link and the match share. So far: the match report "TRACKREPO".
// Contract: main thread; needs the global state. Published in SocketEventManager::Inst when placed in a scene.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Published.h"

class SocketEventManager : public platform::Published<SocketEventManager> {
public:
    // Builds "TRACKREPO" for a match start (1, 0, 0), exit (1, 0, 1) or completion (1, 1, 0[, result]), resets
    // GS.AutoPlayId to 0 and sends it.
    static void SubmitReportTOFirebase(int start, int comp, int exit, const std::string& res);
    static void SubmitReportTOFirebase(int start, int comp, int exit);

    // The "TRACKREPO" request as it is sent, fields in order.
    static platform::Json BuildTrackReport(int start, int comp, int exit, const std::string& res);
};
