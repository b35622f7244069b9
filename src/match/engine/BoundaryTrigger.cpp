/*
 * Turns the ball's arrival at the rope into a finished ball. The trigger callback filters out
 * everything but the ball's pointer, and the static routine does the scoring, so another behaviour
 * can call it with itself as host. The result is left in GamePlay, then reported, shown on the
 * boards and banner, and closed by the umpire's coroutine.
 */
#include "match/engine/BoundaryTrigger.h"

#include <string>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/players/Bowler.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;

void BoundaryTrigger::OnTriggerEnter(platform::Collider& other) {
    if (other.gameObject()->name() != "BallPointer") return;
    CountBoundary(*this, gameObject()->name());
}

void BoundaryTrigger::CountBoundary(platform::Behaviour& host, const std::string& sender) {
    GamePlay* play = GamePlay::Inst;
    GS* gs = GS::Inst;
    // A dead ball is refused, and the state turns Dead further down, so a second crossing of the
    // same ball counts nothing.
    if (!play || !gs || !gs->curInningInfo || play->ballState == BallState::Dead) return;
    const bool grounded = Ball::Inst && Ball::Inst->isGrounded;
    if (grounded) {
        play->ballTyp = BallType::Four;
    } else {
        play->ballTyp = BallType::Six;
        if (gs->gameMode == GameMode::RTChallenge) {
            if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) board->DisplaySixDist();
        } else if (ScoreBoard* board = ScoreBoard::Inst) {
            board->DisplaySixDist();
        }
    }
    if (ScoreBoard* board = ScoreBoard::Inst) board->Invoke("DisplayHeighLight", 1.f);
    const bool six = play->ballTyp == BallType::Six;
    const bool batting = gs->curInningInfo->isMyBatting;
    // A server-driven match hears just the kind of boundary. The local modes count a six as (1, 0)
    // and a four as (0, 1); the runs themselves are booked from ballTyp at the ball's reset.
    if (MatchRequests::IsServerMode()) {
        MatchRequests::Relay({{"ev", six ? "six" : "four"}});
    } else if ((gs->gameMode == GameMode::Practice || gs->gameMode == GameMode::Endless) && batting) {
        MatchRequests::SendQuestInfoToServer(six ? 1 : 0, six ? 0 : 1, 0, 0, 0);
    }
    if (batting) {
        if (SoundManager* sound = SoundManager::Inst) sound->PlayCroudChears();
    }
    if (BattingController* controls = BattingController::Inst) {
        controls->cbState = BattingController::ControlButtonState::None;
    }
    if (Bowler* bowler = Bowler::Inst) bowler->myStatus = Bowler::Status::None;
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->myStatus = WicketKeeper::Status::None;
    if (HighLightEffect* banner = HighLightEffect::Inst) {
        banner->DisplayEffect();
        banner->isBoundary = true;
    }
    play->ballState = BallState::Dead;
    if (Ball* ball = Ball::Inst) ball->SetTail(false);
    if (Umpire* umpire = Umpire::Inst) host.StartCoroutine(umpire->OnResetCurrentBall(sender, 2.f));
}
