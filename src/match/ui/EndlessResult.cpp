#include "match/ui/EndlessResult.h"

#include "core/GS.h"
#include "net/SocketEventManager.h"

void EndlessResult::Display() {
    isShown = true;
    score = GS::CurrentInning() ? GS::CurrentInning()->score : 0;
    SocketEventManager::SubmitReportTOFirebase(1, 1, 0);
}
