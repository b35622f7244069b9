#include "match/ui/GameResult.h"

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "net/SocketEventManager.h"

void GameResult::FirstInningUILocal() {
    const GS* gs = GS::Inst;
    cardShown = "FirstInning";
    target = gs && gs->curInningInfo ? gs->curInningInfo->score + 1 : 0;
}

void GameResult::SetSecondInningUILocal() {
    cardShown = GamePlay::Inst ? GamePlay::Inst->GetWinConditions() : "tie";
    SocketEventManager::SubmitReportTOFirebase(1, 1, 0, cardShown);
}
