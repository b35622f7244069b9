#include "match/players/BatsMan.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/players/Umpire.h"
#include "match/ui/BattingController.h"
#include "platform/time/Time.h"

void BatsMan::Awake() { defPos = transform()->position(); }

void BatsMan::StartHitAction() {
    isStrokeStarted = true;
    if (batRange) batRange->SetEnabled(true);
}

platform::Routine BatsMan::OnLBW() {
    if (GamePlay* play = GamePlay::Inst) play->SetLBWMark(true);
    co_await platform::WaitForSecondsRealtime{2.f};
    if (Umpire* umpire = Umpire::Inst) StartCoroutine(umpire->OnResetCurrentBall("OnLBW", 0.f));
    MatchTimeScale::SetEffect(1.f);
    co_await platform::WaitForSecondsRealtime{1.f};
    CricketEventManager::SetCamera(Halvex::Cricket::Engine::CameraTAG::PITCHCAM);
    if (GamePlay* play = GamePlay::Inst) play->SetLBWMark(false);
}

void BatsMan::OnInjured(std::string TAG) {
    if (TAG == "ARM" || TAG == "SPINE" || TAG == "SHOES") return;
    delayBtwnRun = platform::Time::realtimeSinceStartup();
    if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::Run;
        batting->AnimateRunButton(true);
    }
}

platform::Routine BatsMan::AdjustRobot() { co_return; }

void BatsMan::ApplyStrokeForce() {}

void BatsMan::Run() {
    iscanRun = true;
    myStatus = Status::Running;
    ++runsStarted;
}

void BatsMan::Reset() {
    isBallInRange = false;
    isHitted = false;
    isBatTouch = false;
    iscanRun = false;
    isReceivedRO = false;
    isStrokeStarted = false;
    completedRun = 0;
    runsStarted = 0;
    myStatus = Status::InCrease;
    transform()->SetPosition(defPos);
    if (batRange) batRange->SetEnabled(false);
}
