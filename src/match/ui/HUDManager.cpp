#include "match/ui/HUDManager.h"

#include "core/GS.h"
#include "match/engine/MatchTimeScale.h"

void HUDManager::OnOpenPauseScreen() {
    if (GS::Inst && static_cast<int>(GS::Inst->gameMode) > 3) MatchTimeScale::SetPaused(true);
}
