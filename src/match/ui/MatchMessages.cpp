#include "match/ui/MatchMessages.h"

#include <array>
#include <string>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "match/engine/BetweenBalls.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/ui/GameResult.h"
#include "match/ui/LiveEventHandler.h"
#include "match/ui/MatchCalls.h"
#include "match/ui/ReMatch.h"
#include "net/MatchHooks.h"
#include "net/ReceiverRows.h"
#include "platform/json/Fields.h"

using platform::Json;
using receiver_rows::Global;
using receiver_rows::HideBusy;
using receiver_rows::InScene;
using receiver_rows::OnInst;
using receiver_rows::Profile;

namespace {

const std::array kMatchRows {
    RECEIVER_ROW("AnotherLogin", Cricket, None, MatchMessages::CheckAnotherLogin()),
        RECEIVER_ROW("NEC", Cricket, Event, MatchMessages::OnNotEnoughCoins(a)),
        RECEIVER_ROW("HTHR", Any, Event, MatchMessages::OnFinalResult(a)),
        RECEIVER_ROW("INC", Cricket, Event, MatchMessages::OnFirstInningComplete(a)),
        RECEIVER_ROW("WD", Any, Event, MatchMessages::OnWinnerDeclare(a)),
        RECEIVER_ROW("RLRR", Any, Data, MatchMessages::OnRejoinReply(a)),
        RECEIVER_ROW("timer", Cricket, Data, OnInst(&LiveEventHandler::OnReceiveNewBall, a)),
        RECEIVER_ROW("TUT", Cricket, Data, OnInst(&LiveEventHandler::OnTimeOut, a)),
        RECEIVER_ROW("CLR", Cricket, Data, OnInst(&LiveEventHandler::Received, a)),
        RECEIVER_ROW("SLRR", Cricket, Data, MatchCalls::OnReceiveScoreFromServer(a)),
        RECEIVER_ROW("REMATCHR", Cricket, None, if (ReMatch* r = ReMatch::Inst) r->OnReplayByOpp(1)),
        RECEIVER_ROW("REMATCHC", CricketServerMode, None, if (ReMatch* r = ReMatch::Inst) r->OnReplayByOpp(-1)),
};

void DriveBetweenBalls(bool linked) {
    MatchRequests::SetBetweenBallsDriver(linked ? MatchRequests::Driver(&BetweenBalls::ReadyForNewBall) : nullptr);
}

}  // namespace

void MatchMessages::Register() {
    SocketEventReceiver::AddRows(kMatchRows);
    MatchHooks::readyForNewBall = &BetweenBalls::ReadyForNewBall;
    MatchHooks::resetAllNewBall = &BetweenBalls::ResetAllNewBall;
    MatchHooks::resetAllTimeOut = &BetweenBalls::ResetAllTimeOut;
    MatchHooks::driveBetweenBalls = &DriveBetweenBalls;
    MatchHooks::sendQuestInfoToServer = &MatchRequests::SendQuestInfoToServer;
    MatchHooks::sendOutEventToServer = &MatchRequests::SendOutEventToServer;
    MatchHooks::setMapInFront = &MatchCalls::SetMapInFront;
}

void MatchMessages::CheckAnotherLogin() {
    MatchCalls::ShowAnotherLoginAlert();
}

void MatchMessages::OnNotEnoughCoins(const Json& e) {
    MatchCalls::ShowNotEnoughCoins(e);
}

void MatchMessages::OnFinalResult(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    if (!platform::ReadBool(data, "dpf")) return;
    if (platform::ReadText(data, "tableId") != gs.TableId) return;
    if (InScene("Cricket")) {
        gs.isResultDecrared = false;
        if (GameResult* result = GameResult::Inst) result->OnCheckFinalStatus(data);
        return;
    }
    gs.isResultDecrared = true;
    gs.ResData = data;
    gs.LoadNextScene("Cricket");
}

void MatchMessages::OnFirstInningComplete(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    MatchCalls::ClearLoadingInstruction();
    if (GameResult* result = GameResult::Inst) result->OnSetFirstInningStatus(data);
    gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
}

void MatchMessages::OnWinnerDeclare(const Json& e) {
    if (!InScene("Cricket")) return;
    const GS& gs = Global();
    const std::string winner = platform::ReadText(platform::ReadObject(e, "data"), "userId");
    if (PitchMark* mark = PitchMark::Inst) mark->Hide();
    const bool iWon = winner == Profile().ID;
    const bool iBat = gs.curInningInfo && gs.curInningInfo->isMyBatting;
    MatchCalls::PlayWinningGestures(iWon == iBat ? "win" : "lose");
}

void MatchMessages::OnRejoinReply(const Json& data) {
    const int gt = platform::ReadInt(data, "gt");
    if (gt == 1) {
        OnRejoinPrevMatch(data);
    } else if (gt == 2 || gt == 3) {
        OnRejoinPrevMatchChallenge(data);
    }
}

namespace {

// The rebuild of a running match is not here yet: a rejoin that cannot lead to the match leaves the waiting
// and start-up scenes for the lobby, so the player is never stuck.
void RejoinLeadsToLobby() {
    HideBusy();
    GS* gs = GS::Inst;
    if (gs == nullptr || InScene("Menu")) return;
    gs->LoadNextScene("Menu");
}

}  // namespace

void MatchMessages::OnRejoinPrevMatch(const Json& /*data*/) {
    NeighbourCalls::Note("MatchMessages.OnRejoinPrevMatch");
    RejoinLeadsToLobby();
}

void MatchMessages::OnRejoinPrevMatchChallenge(const Json& /*data*/) {
    NeighbourCalls::Note("MatchMessages.OnRejoinPrevMatchChallenge");
    RejoinLeadsToLobby();
}
