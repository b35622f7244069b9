/*
 * Clears the field after a ball and starts whatever comes next. ReadyForNewBall branches on the
 * game mode: local modes reset the field here and set up the next ball or show a result, while
 * server modes only send a request. ResetAllNewBall and ResetAllTimeOut do the reset without
 * choosing what follows. All paths that reset share one helper, which declares the ball dead
 * before players and bowler are repositioned.
 */
#include "match/engine/BetweenBalls.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "net/Request.h"
#include "net/SocketEventManager.h"
#include "platform/log/Log.h"

namespace {

using Halvex::Cricket::Engine::BallState;
using Halvex::Cricket::Engine::BowlingControllerStatus;
using Halvex::Cricket::Engine::CameraTAG;
using Halvex::Cricket::Engine::GameMode;

// Both field resets begin alike: the ball in play dead with no fielder chosen, the stumps and the camera
// viewpoints back, every player reset and the bowler sent to his mark.
void ResetBallInPlayAndPlayers() {
    // The dead state and the empty fielder name come first, so the player resets that follow no
    // longer find a ball in play or a chosen fielder.
    if (GamePlay* play = GamePlay::Inst) {
        play->ballState = BallState::Dead;
        play->FielderToBActive.clear();
        play->isIdealTime = true;
        if (play->BattingEnd) play->BattingEnd->Reset();
        if (play->BowlingEnd) play->BowlingEnd->Reset();
    }
    if (Umpire* umpire = Umpire::Inst) umpire->OnFieldReset();
    if (CameraMovements* director = CameraMovements::Inst) director->ResetBowlingCamVP();
    CricketEventManager::ResetPlayer();
    CricketEventManager::SetBowlerPosition();
}

void ParkBall() {
    if (Ball* ball = Ball::Inst) {
        // ResetPos also removes the fielders' target markers, so parking the ball clears the last
        // delivery's marks from the field.
        ball->ResetPos();
        ball->HideBall(true);
    }
}

void ResetDirection() {
    if (BattingController* batting = BattingController::Inst) batting->ResetDirectionController();
}

void ResetStriker() {
    if (BatsMan* striker = BatsMan::Inst) striker->Reset();
}

void PlaceFielders() {
    if (GroundView* map = GroundView::Inst) map->LoadFilding();
}

// The field reset of a match without a server, the same in training, practice and endless.
void ResetFieldLocal() {
    // The ball is declared dead and the players are reset before the ball is parked; the camera
    // and the field placing follow once everyone is back.
    ResetBallInPlayAndPlayers();
    ParkBall();
    ResetStriker();
    ResetDirection();
    if (BowlingController* bowling = BowlingController::Inst) bowling->SetPredefData();
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    PlaceFielders();
    if (ScoreBoard* board = ScoreBoard::Inst) board->ResetLbls();
}

void NextNetPracticeBall() {
    InteractiveHelp* help = InteractiveHelp::Inst;
    // Another round of net practice starts while the count is 1 or less; from 2 on, or when there
    // is no help object, the player is told that practice is done.
    if (help && help->balls <= 1) {
        // The socket manager is preferred as the routine's host, and the help object itself stands
        // in when there is none.
        platform::Behaviour* host = SocketEventManager::Inst;
        if (!host) host = help;
        host->StartCoroutine(help->StartNetPractice());
    } else if (HUDManager* hud = HUDManager::Inst) {
        hud->ShowYouAreDoneAlert();
    }
}

// A local innings that ended: practice shows its first-innings card or the match result, endless its result.
void ShowInningsResult(GameMode mode, bool secondInnings) {
    // Endless has a single result screen, so the innings number matters only in practice.
    if (mode == GameMode::Endless) {
        if (EndlessResult* result = EndlessResult::Inst) result->Display();
        return;
    }
    GameResult* result = GameResult::Inst;
    if (!result) return;
    if (secondInnings) {
        result->SetSecondInningUILocal();
    } else {
        result->FirstInningUILocal();
    }
}

void NextLocalBall(bool userBats) {
    // The side the user does not play is automatic: when he bats, bowling runs its own sequence.
    // When he bowls, he gets the bowling controls and the shot timing label is hidden.
    if (userBats) {
        if (BattingController* batting = BattingController::Inst) batting->Init();
        if (BowlingController* bowling = BowlingController::Inst) bowling->SetBowlControlSequenceAuto();
        return;
    }
    if (BowlingController* bowling = BowlingController::Inst) {
        // The state is cleared before SetControl, so control for the new ball does not start from
        // the last ball's state.
        bowling->curState = BowlingControllerStatus::None;
        bowling->SetControl();
    }
    if (BattingController* batting = BattingController::Inst) batting->HideShotTimingLbl();
}

}  // namespace

void BetweenBalls::ReadyForNewBall() {
    GS* gs = GS::Inst;
    if (!gs || !gs->curInningInfo) {
        platform::LogWarning("BetweenBalls", "next ball asked for without an innings");
        return;
    }
    const Halvex::Cricket::Engine::MatchData& inning = *gs->curInningInfo;
    switch (gs->gameMode) {
        case GameMode::Training:
            ResetFieldLocal();
            NextNetPracticeBall();
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            // A finished innings skips the reset, so the field stays as the last ball left it
            // behind the result.
            if (!inning.isFinished) {
                ResetFieldLocal();
                NextLocalBall(inning.isMyBatting);
            } else {
                ShowInningsResult(gs->gameMode, inning.isSecondInning);
            }
            break;
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            // After the innings' last ball the innings change comes from the server.
            if (!gs->isLastBallOfING) SendBuiltRequest(MakeRequest("RFNB"));
            break;
        case GameMode::None:
            break;
    }
}

void BetweenBalls::ResetAllNewBall() {
    // Adds the aiming control and the striker to the shared reset; ResetAllTimeOut on its own
    // touches neither directly.
    ResetDirection();
    ResetStriker();
    ResetAllTimeOut();
}

void BetweenBalls::ResetAllTimeOut() {
    ResetBallInPlayAndPlayers();
    // Unlike the local reset followed by NextLocalBall, batting is initialised whichever side the
    // user plays, and bowling is left in None without being given control.
    if (BattingController* batting = BattingController::Inst) batting->Init();
    if (BowlingController* bowling = BowlingController::Inst) bowling->curState = BowlingControllerStatus::None;
    ParkBall();
    PlaceFielders();
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
}
