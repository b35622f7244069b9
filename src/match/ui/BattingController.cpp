#include "match/ui/BattingController.h"

#include <string>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/GroundView.h"
#include "match/ui/InteractiveHelp.h"
#include "platform/object/Methods.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

void BattingController::RegisterMethods() {
    platform::Methods::Register<BattingController>("OnHitBtnClick", &BattingController::OnHitBtnClick);
    platform::Methods::Register<BattingController>("OnRunClick", &BattingController::OnRunClick);
}

void BattingController::Init() {
    isHitBtnClicked = false;
    isInitialized = true;
    if (GamePlay* play = GamePlay::Inst) play->ShotTimimgTyp = BatsmanHitSelType::Early;
    HideShotTimingLbl();
    SetRunCamera(false);
    if (Ball* ball = Ball::Inst) ball->isReceivedFromFielder = false;
    GS* gs = GS::Inst;
    if (gs && gs->gameMode == GameMode::Training) {
        if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(true);
        if (GamePlay* play = GamePlay::Inst) play->SetBatsmanHitTrigger();
        return;
    }
    isCanAdjBatsman = true;
    const bool batting = gs && gs->curInningInfo && gs->curInningInfo->isMyBatting;
    if (batting) cbState = ControlButtonState::None;
    if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(batting);
}

void BattingController::OnHitBtnClick() {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    if (!play || !gs) return;
    if (gs->gameMode == GameMode::Training) {
        MatchTimeScale::Set(1.f);
        BatsMan::isBallInRange = true;
        play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
        play->SetTimingTrigger(false);
        play->HideBatsManHitTrigger();
        if (TargetRegion* target = TargetRegion::Inst) target->SetLandingTargetDist();
        cbState = ControlButtonState::None;
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->state = InteractiveHelp::HelpState::None;
        UpdateShotTimingBar();
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->ScaleINMaskObject("");
        return;
    }
    isHitBtnClicked = true;
    // Switching the timing bands off keeps the last one the ball passed.
    play->SetTimingTrigger(false);
    if (TargetRegion* target = TargetRegion::Inst) target->SetLandingTargetDist();
    cbState = ControlButtonState::None;
}

void BattingController::OnRunClick() {
    cbState = ControlButtonState::None;
    if (BatsMan* striker = BatsMan::Inst) striker->Run();
    GS* gs = GS::Inst;
    if (!gs) return;
    if (gs->gameMode == GameMode::Training) {
        if (InteractiveHelp* help = InteractiveHelp::Inst) {
            help->state = InteractiveHelp::HelpState::None;
            help->ScaleINMaskObject("");
        }
        MatchTimeScale::Set(1.f);
    } else if (gs->gameMode == GameMode::Online) {
        const float offered = BatsMan::Inst ? BatsMan::Inst->delayBtwnRun : 0.f;
        MatchRequests::Relay({{"ev", "run"}, {"delay", platform::Time::realtimeSinceStartup() - offered}});
    }
}

void BattingController::OnSelectShotConfig() {
    if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->ConfigureShot();
    if (GamePlay* play = GamePlay::Inst) StartCoroutine(play->ScaneFielderInSelectedArea());
}

void BattingController::UpdateShotTimingBar() {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    if (!play || !gs) return;
    if (gs->gameMode == GameMode::Training) play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    ShotTimingX = static_cast<float>(static_cast<int>(play->ShotTimimgTyp)) * -50.f;
    ShotTimingTxt = std::string(HitSelDisplayName(play->ShotTimimgTyp));
    const auto& inning = gs->curInningInfo;
    if (inning && inning->isMyBatting && !inning->isPlayingRobot) {
        MatchRequests::Relay({{"ev", "STT"}, {"st", static_cast<int>(play->ShotTimimgTyp)}});
    }
}

void BattingController::HideShotTimingLbl() { ShotTimingTxt.clear(); }

void BattingController::ResetDirectionController() {
    if (TargetRegion* target = TargetRegion::Inst) {
        if (target->fieldScaner) target->fieldScaner->SetLocalRotation(platform::quat::identity);
    }
    if (GroundView* map = GroundView::Inst) {
        if (map->regionPointer) map->regionPointer->SetLocalRotation(platform::quat::identity);
    }
}
