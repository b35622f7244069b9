#include "match/ui/InteractiveHelp.h"

#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"

using namespace Halvex::Cricket::Engine;

platform::Routine InteractiveHelp::StartNetPractice() {
    balls += 1;
    if (BattingController* batting = BattingController::Inst) batting->HideShotTimingLbl();
    if (PitchMark* mark = PitchMark::Inst) mark->SetAutoTarget();
    if (BowlingController* bowling = BowlingController::Inst) bowling->curState = BowlingControllerStatus::Pitch;
    co_await platform::NextFrame{};
    const bool firstBall = balls <= 1;
    if (GamePlay* play = GamePlay::Inst) play->shotTyp = firstBall ? ShotType::Loft : ShotType::Stroke;
    state = firstBall ? HelpState::Loft : HelpState::Stroke;
}
