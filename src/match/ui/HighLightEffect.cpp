#include "match/ui/HighLightEffect.h"

#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "core/NeighbourCalls.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"

void HighLightEffect::DisplayEffect() {
    if (isBoundary) {
        isBoundary = false;
        return;
    }
    ++bannersShown;
}

void HighLightEffect::OnReceiveScoreFromServer(const platform::Json& /*data*/) {
    NeighbourCalls::Note("HighLightEffect.OnReceiveScoreFromServer");
    platform::LogWarning("HighLightEffect", "the server's verdict of a ball is not shown by these banners; ignored");
}

platform::Routine HighLightEffect::ShowResultHighlight(std::string typ) {
    resultShown = typ;
    if (BowlingController* bowling = BowlingController::Inst) bowling->Reset();
    if (BattingController* batting = BattingController::Inst) batting->HideLoftBtn();
    if (GroundView* map = GroundView::Inst) map->Set(false);
    if (HUDManager* hud = HUDManager::Inst) {
        if (hud->PauseBtnRect) hud->PauseBtnRect->gameObject()->SetActive(false);
    }
    co_return;
}
