#include "match/players/Umpire.h"

#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GroundView.h"
#include "platform/log/Log.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

namespace {
constexpr const char* kLog = "Umpire";
}

void Umpire::RegisterMethods() {
    platform::Methods::Register<Umpire>("OnFinishAction", &Umpire::OnFinishAction);
    platform::Methods::Register<Umpire>("RequestNewBall", &Umpire::RequestNewBall);
}

platform::Routine Umpire::OnResetCurrentBall(std::string sender, float wait) {
    platform::LogInfo(kLog, std::to_string(platform::Time::realtimeSinceStartup()) + " OnResetCurrentBall-->" + sender);
    if (BowlingController* bowling = BowlingController::Inst) bowling->ResetTUTTimerLocal();
    if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(false);
    co_await platform::WaitForSecondsRealtime{wait};
    if (BattingController* batting = BattingController::Inst) batting->SetRunCamera(false);
    GS* gs = GS::Inst;
    if (gs && gs->curInningInfo && !gs->curInningInfo->isFinished) {
        if (GamePlay* play = GamePlay::Inst) play->StartCoroutine(play->ResetBeforeThrowNewBall(1.f, false));
    }
    co_await platform::WaitForSecondsRealtime{2.f};
    if (BattingController* batting = BattingController::Inst) batting->ResetDirectionController();
}

void Umpire::DisplayUmpireAction() {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    if (!play || !gs || !gs->curInningInfo) return;
    const bool extra = play->ballExtraTyp != BallExtraType::none;
    const bool byesWithRuns = play->runExtraTyp != RunExtraType::none && play->ballTyp > BallType::Dot;
    const bool boundary = play->ballTyp > BallType::Three;
    const bool wicket = play->WktTyp != WicketType::none;
    const bool acts = extra || byesWithRuns || boundary || wicket || gs->isOneBounce;
    _myStatus = acts ? Status::Active : Status::Ideal;
    if (gs->gameMode == GameMode::Training) {
        if (GroundView* map = GroundView::Inst) map->SetAreaHighlighter("");
    }
    if (play->ballTyp <= BallType::Two && platform::Random::Range(0, 10) >= 7) {
        if (GroundView* map = GroundView::Inst) map->UpdateFieldID();
    }
    if (!acts) {
        MatchRequests::ReadyForNewBall();
        return;
    }
    CricketEventManager::SetCamera(CameraTAG::UMPIRE);
    const bool wide = play->ballExtraTyp == BallExtraType::wd;
    const bool noBall = play->ballExtraTyp == BallExtraType::nb;
    if (boundary) {
        if (play->ballTyp == BallType::Four) {
            if (wide) {
                bye = 1;
                run = 4;
                Signal("WD");
            } else if (noBall) {
                run = 4;
                Signal("NB");
            } else {
                Signal("F1");
            }
        } else if (noBall) {
            run = 6;
            Signal("NB");
        } else {
            Signal("S" + std::to_string(platform::Random::Range(0, 3) + 1));
        }
        if (GroundView* map = GroundView::Inst) map->UpdateFieldID();
        return;
    }
    const WicketType wkt = play->WktTyp;
    if (wkt == WicketType::w || wkt == WicketType::caught || wkt == WicketType::lbw || wkt == WicketType::runout) {
        isCanShowBatsman = true;
        Signal("O1");
        if (GroundView* map = GroundView::Inst) map->UpdateFieldID();
        return;
    }
    if (wkt == WicketType::notout && !noBall) {
        lastSignal = "NO";
        Invoke("OnFinishAction", 1.5f);
        return;
    }
    if (wide) {
        Signal("WD");
        return;
    }
    if (noBall) {
        Signal("NB");
        return;
    }
    if (byesWithRuns) {
        Signal(play->runExtraTyp == RunExtraType::legbye ? "B2" : "B1");
        return;
    }
    if (gs->curInningInfo->NBWarning <= 1) {
        Signal("NBW");
        gs->curInningInfo->NBWarning = 2;
    } else {
        play->ballExtraTyp = BallExtraType::nb;
        Signal("NB");
    }
}

void Umpire::Signal(std::string trigger) {
    lastSignal = std::move(trigger);
    // The signal's clip would end with OnFinishAction.
    Invoke("OnFinishAction", kSignalSeconds);
}

void Umpire::CheckOneBounce() {
    GS* gs = GS::Inst;
    GamePlay* play = GamePlay::Inst;
    PitchMark* mark = PitchMark::Inst;
    if (!gs || !play || !mark || !gs->curInningInfo) return;
    if (mark->transform()->position().z > -5.f && play->ballExtraTyp != BallExtraType::nb) {
        gs->isOneBounce = true;
        onebnc = 1;
        gs->curInningInfo->NBWarning += 1;
        if (gs->curInningInfo->NBWarning >= 2) play->ballExtraTyp = BallExtraType::nb;
        if (MatchRequests::IsServerMode()) MatchRequests::Relay({{"ev", "ONBC"}});
    } else {
        gs->isOneBounce = false;
        onebnc = 0;
    }
}

void Umpire::SetRunOutWithNB() {
    if (GamePlay::Inst && GamePlay::Inst->ballExtraTyp == BallExtraType::nb) ronb = 1;
}

void Umpire::SetBYEPointer() {
    GamePlay* play = GamePlay::Inst;
    if (!play || play->ballExtraTyp == BallExtraType::nb) return;
    if (play->ballTyp > BallType::Dot) bye = static_cast<int>(play->runExtraTyp);
}

void Umpire::OnFinishAction() {
    if (CameraMovements::Inst && CameraMovements::Inst->isStartupAnim) return;
    if (_myStatus != Status::Active) return;
    platform::LogInfo(kLog, "OnFinishAction-->" + std::to_string(platform::Time::realtimeSinceStartup()));
    GS* gs = GS::Inst;
    if (isCanShowBatsman) {
        isCanShowBatsman = false;
        const bool lastBallOfMatch = gs && gs->curInningInfo && gs->curInningInfo->isSecondInning && gs->isLastBallOfING;
        if (!lastBallOfMatch) {
            CricketEventManager::ResetPlayer();
            // The walk-off and walk-in scenes would hand over here.
            MatchRequests::ReadyForNewBall();
        } else if (gs->gameMode == GameMode::Practice) {
            MatchRequests::ReadyForNewBall();
        }
    } else {
        Invoke("RequestNewBall", 1.f);
    }
    run = 0;
    bye = 0;
    ronb = 0;
    onebnc = 0;
    if (gs) gs->isOneBounce = false;
    _myStatus = Status::Ideal;
}

void Umpire::RequestNewBall() { MatchRequests::ReadyForNewBall(); }
