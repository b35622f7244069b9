#include "match/players/WicketKeeper.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/Umpire.h"

using namespace Halvex::Cricket::Engine;

void WicketKeeper::OnEnable() { CricketEventManager::OnResetPlayer.Subscribe(this, &WicketKeeper::OnResetPlayer); }

void WicketKeeper::OnDisable() {
    CricketEventManager::OnResetPlayer.Unsubscribe(this, &WicketKeeper::OnResetPlayer);
}

void WicketKeeper::MoveToStump() { myStatus = Status::GoToStump; }

platform::Routine WicketKeeper::OnAction(std::string command) {
    co_await platform::WaitForSeconds{1.f};
    if (command == "keeper") {
        myStatus = Status::Fielding;
    } else {
        if (Bowler* bowler = Bowler::Inst) bowler->myStatus = Bowler::Status::GoingToField;
        myStatus = Status::None;
    }
}

platform::Routine WicketKeeper::CheckForRunOut(float wait, bool isdh) {
    isDirectHit = isdh;
    co_await platform::WaitForSeconds{wait};
    GamePlay* play = GamePlay::Inst;
    if (!play || !GS::Inst) co_return;
    if (play->BattingEnd) play->BattingEnd->OnStumping();
    if (Ball* ball = Ball::Inst) ball->HideBall(true);
    if (GS::Inst->gameMode == GameMode::Training) co_return;
    BatsMan* striker = BatsMan::Inst;
    const bool outOfCrease = striker && striker->iscanRun && striker->myStatus != BatsMan::Status::InCrease;
    if (!outOfCrease) co_return;
    const bool fieldingAgainstHuman = MatchRequests::IsServerMode() && !GS::Inst->curInningInfo->isPlayingRobot &&
                                      !GS::Inst->curInningInfo->isMyBatting;
    if (fieldingAgainstHuman && !striker->isReceivedRO) co_return;
    play->WktTyp = WicketType::runout;
    if (play->ballExtraTyp == BallExtraType::nb) {
        if (Umpire* umpire = Umpire::Inst) umpire->SetRunOutWithNB();
    }
    MatchRequests::SendOutEventToServer(WicketType::runout);
}

void WicketKeeper::OnResetPlayer() {
    myStatus = Status::Ideal;
    // A direct hit belongs to the ball it was thrown on.
    isDirectHit = false;
}
