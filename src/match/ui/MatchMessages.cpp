/*
 * Routes a match's server messages to the objects that act on them, and rebuilds the global match
 * state when a running match is rejoined. Register has to run first: it adds the row table and
 * fills the MatchHooks pointers through which calls come back into the match. The handlers share
 * the state in GS. The two rejoin handlers copy the reply into it field by field and end by
 * choosing a scene, while the small Read helpers throw platform::FieldError on a value out of
 * range, which ends the handler before that choice.
 */
#include "match/ui/MatchMessages.h"

#include <array>
#include <string>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "match/engine/BetweenBalls.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/LiveEventHandler.h"
#include "match/ui/MatchCalls.h"
#include "match/ui/ReMatch.h"
#include "net/MatchHooks.h"
#include "net/ReceiverRows.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"

using Halvex::Cricket::Engine::HandTyp;
using platform::Json;
using receiver_rows::Global;
using receiver_rows::HideBusy;
using receiver_rows::InScene;
using receiver_rows::OnInst;
using receiver_rows::Profile;

namespace {

// The handlers on Event rows that read fields here take the whole message and look up "data"
// themselves, whereas OnRejoinReply, on a Data row, reads its fields directly. A handler moved to
// the other kind of row would look for its fields at the wrong depth. The two rematch rows differ
// only in scene condition and sign: 1 for REMATCHR, -1 for REMATCHC.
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

// Installs BetweenBalls::ReadyForNewBall as the driver when linked is true and replaces it with a
// null one when false.
void DriveBetweenBalls(bool linked) {
    MatchRequests::SetBetweenBallsDriver(linked ? MatchRequests::Driver(&BetweenBalls::ReadyForNewBall) : nullptr);
}

}  // namespace

void MatchMessages::Register() {
    SocketEventReceiver::AddRows(kMatchRows);
    // The hooks are plain assignments, so a repeated call stores the same functions again.
    MatchHooks::readyForNewBall = &BetweenBalls::ReadyForNewBall;
    MatchHooks::resetAllNewBall = &BetweenBalls::ResetAllNewBall;
    MatchHooks::resetAllTimeOut = &BetweenBalls::ResetAllTimeOut;
    MatchHooks::driveBetweenBalls = &DriveBetweenBalls;
    MatchHooks::sendQuestInfoToServer = &MatchRequests::SendQuestInfoToServer;
    MatchHooks::sendOutEventToServer = &MatchRequests::SendOutEventToServer;
    MatchHooks::setMapInFront = &MatchCalls::SetMapInFront;
    MatchHooks::resumeInMatch = &MatchMessages::OnResumeInMatch;
}

// The numeric mode picks the branch: 1 to 3 rejoin or come back from an advert, 4 to 6 open the
// pause screen or come back from an advert, and any other number does nothing.
void MatchMessages::OnResumeInMatch() {
    GS& gs = Global();
    const int mode = static_cast<int>(gs.gameMode);
    const auto* inning = gs.curInningInfo.get();
    bool none = false;
    // A reference, so clearing it below resets the flag the hook points to. With no hook it binds
    // to the local none, which reads as false and makes the write harmless.
    bool& advert = MatchHooks::advertOnScreen ? *MatchHooks::advertOnScreen : none;
    auto waitForRejoin = [&gs] {
        // The old link is closed before the scene changes. With no link present, "Wait" is loaded
        // all the same.
        if (SocketHandler* link = SocketHandler::Inst) link->Close();
        gs.LoadNextScene("Wait");
    };
    if (mode >= 1 && mode <= 3) {
        if (!advert) {
            waitForRejoin();
            return;
        }
        // Back from an advert: only a long one in the first innings loses the table's pace.
        if (gs.PauseTime > 5.f && inning && !inning->isSecondInning) waitForRejoin();
        // Runs on both paths, also after a rejoin was started: a pause of 6 s in the first innings
        // closes the link and loads "Wait", one of exactly 5 s does not, and either way the flag
        // is cleared and the time scale returns to 1.
        advert = false;
        MatchTimeScale::Set(1.f);
        return;
    }
    if (mode < 4 || mode > 6) return;
    // During the start-up camera movement no pause screen is opened, and the flag and time scale
    // stay as they are.
    if (const CameraMovements* director = CameraMovements::Inst; director && director->isStartupAnim) return;
    if (advert) {
        advert = false;
        MatchTimeScale::Set(1.f);
    } else if (!(inning && inning->isFinished)) {
        // A missing innings counts as unfinished, so the pause screen still opens; only an innings
        // marked finished prevents it.
        if (HUDManager* hud = HUDManager::Inst) hud->OnOpenPauseScreen();
    }
}

void MatchMessages::CheckAnotherLogin() {
    MatchCalls::ShowAnotherLoginAlert();
}

void MatchMessages::OnNotEnoughCoins(const Json& e) {
    MatchCalls::ShowNotEnoughCoins(e);
}

// Hands the result to GameResult when the match scene is up. In any other scene the result is
// stored in GS and the match scene is loaded.
void MatchMessages::OnFinalResult(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    // A result without "dpf", or for a table other than the current one, is dropped before any
    // state changes.
    if (!platform::ReadBool(data, "dpf")) return;
    if (platform::ReadText(data, "tableId") != gs.TableId) return;
    if (InScene("Cricket")) {
        gs.isResultDecrared = false;
        if (GameResult* result = GameResult::Inst) result->OnCheckFinalStatus(data);
        return;
    }
    // The flag and the data are stored before the scene is requested, so they are in place when it
    // starts.
    gs.isResultDecrared = true;
    gs.ResData = data;
    gs.LoadNextScene("Cricket");
}

void MatchMessages::OnFirstInningComplete(const Json& e) {
    GS& gs = Global();
    const Json& data = platform::ReadObject(e, "data");
    MatchCalls::ClearLoadingInstruction();
    if (GameResult* result = GameResult::Inst) result->OnSetFirstInningStatus(data);
    // ROBOT_LEVEL is read here for every first-innings message, while OnRejoinPrevMatch reads it
    // only when the reply says a robot is playing.
    gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
}

void MatchMessages::OnWinnerDeclare(const Json& e) {
    // The message's row accepts any scene, so the check for the match scene is made here.
    if (!InScene("Cricket")) return;
    const GS& gs = Global();
    const std::string winner = platform::ReadText(platform::ReadObject(e, "data"), "userId");
    if (PitchMark* mark = PitchMark::Inst) mark->Hide();
    const bool iWon = winner == Profile().ID;
    const bool iBat = gs.curInningInfo && gs.curInningInfo->isMyBatting;
    // The gesture is the batting side's, not the local player's. A local winner who bats gives
    // true == true, "win"; a local winner who bowls gives true == false, "lose"; a local loser who
    // bowls gives false == false, "win", because the opponent at the crease has won. With no
    // current innings the local player counts as bowling.
    MatchCalls::PlayWinningGestures(iWon == iBat ? "win" : "lose");
}

// Sends mode 1 to the table-match handler and modes 2 and 3 to the challenge handler; any other
// "gt" is ignored. ReadMatchMode accepts the same 1 to 3, so a reply routed from here passes its
// check.
void MatchMessages::OnRejoinReply(const Json& data) {
    const int gt = platform::ReadInt(data, "gt");
    if (gt == 1) {
        OnRejoinPrevMatch(data);
    } else if (gt == 2 || gt == 3) {
        OnRejoinPrevMatchChallenge(data);
    }
}

namespace {

// "htba": a batting hand, 0 right or 1 left.
HandTyp ReadHand(const Json& player) {
    const int hand = platform::ReadInt(player, "htba");
    // The range is checked before the cast, since static_cast would accept a 2 without complaint.
    // The other enum readers below follow the same pattern.
    if (hand != 0 && hand != 1) throw platform::FieldError("htba", "is not a batting hand");
    return static_cast<HandTyp>(hand);
}

// Reads a number that cannot go below zero, such as a score or a count of overs: 0 passes, -1
// throws an error naming the key.
int ReadCount(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value < 0) throw platform::FieldError(key, "is negative");
    return value;
}

Halvex::Cricket::Engine::BowlingType ReadBowlingType(const Json& holder) {
    const int value = platform::ReadInt(holder, "spinner");
    if (value != 0 && value != 1) throw platform::FieldError("spinner", "is not a kind of bowler");
    return static_cast<Halvex::Cricket::Engine::BowlingType>(value);
}

Halvex::Cricket::Engine::ShotType ReadShotType(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value != 0 && value != 1) throw platform::FieldError(key, "is not a shot type");
    return static_cast<Halvex::Cricket::Engine::ShotType>(value);
}

int ReadSide(const Json& holder, std::string_view key) {
    const int value = platform::ReadInt(holder, key);
    if (value != 0 && value != 1) throw platform::FieldError(key, "is not a bowling side");
    return value;
}

// Keeps the array's order, so the labels stay in the sequence the server sent. The holder differs
// by caller: the reply itself for a table match, each player's own object for a challenge.
std::vector<std::string> ReadLabels(const Json& holder) {
    std::vector<std::string> labels;
    for (const Json& label : platform::ReadArray(holder, "ball")) labels.push_back(GS::GetTrimmed(label));
    return labels;
}

// The match modes that a rejoin reply names.
Halvex::Cricket::Engine::GameMode ReadMatchMode(const Json& data) {
    const int gt = platform::ReadInt(data, "gt");
    // The same 1 to 3 that OnResumeInMatch treats as matches needing a rejoin.
    if (gt < 1 || gt > 3) throw platform::FieldError("gt", "is not a match against the server");
    return static_cast<Halvex::Cricket::Engine::GameMode>(gt);
}

}  // namespace

// Restores a table match in stages: table and players, then a new match with its settings, then
// the score. It can stop early, going to the menu for a pending toss or giving up when the server
// refuses the rejoin; only the full path restores the score and loads "Cricket".
void MatchMessages::OnRejoinPrevMatch(const Json& data) {
    NeighbourCalls::Note("MatchMessages.OnRejoinPrevMatch");
    GS& gs = Global();
    auto& profile = Profile();
    gs.TableId = platform::ReadText(data, "tableId");
    // Called before most fields are checked, so the busy display is already gone if a later one
    // throws.
    HideBusy();
    const int overs = platform::ReadInt(data, "type");
    if (overs < 1) throw platform::FieldError("type", "is not a number of overs");
    const Json& userInfo = platform::ReadObject(data, "userInfo");
    const Json& compInfo = platform::ReadObject(data, "compInfo");
    profile.name = platform::ReadText(userInfo, "un");
    profile.PicUrl = platform::ReadText(userInfo, "pp");
    // A new object, so nothing from an earlier opponent carries over.
    gs.OppInfo = std::make_shared<Halvex::Cricket::Engine::OppData>();
    gs.OppInfo->Name = platform::ReadText(compInfo, "un");
    gs.OppInfo->Url = platform::ReadText(compInfo, "pp");
    gs.isTossSelPending = platform::ReadBool(data, "tsp");
    const bool rematch = platform::ReadBool(data, "rmf");
    const auto mode = ReadMatchMode(data);
    gs.StartNewMatch(mode, overs);
    // Set to 1 ahead of the branches, and so kept for a pending toss; only a refused rejoin puts
    // it back to 0.
    gs.SetPrevMatch(1);
    // Must be taken after StartNewMatch: a reference from before could point at an innings that
    // call has replaced.
    auto& inning = *gs.curInningInfo;
    gs.CurBetCoin = platform::ReadText(data, "cbc");
    const Json& tutdt = platform::ReadObject(data, "tutdt");
    gs.receivedBowlingSide = ReadSide(tutdt, "bs");
    gs.receivedShotType = ReadShotType(tutdt, "st");
    inning.isBlockField = platform::ReadBool(data, "_ibf");
    inning.bowlingType = ReadBowlingType(data);

    // A rematch awaiting its toss requests "Menu" even from the menu itself, while the plain
    // pending toss below loads it only from another scene.
    if (rematch && gs.isTossSelPending) {
        inning.isgotRematch = true;
        gs.LoadNextScene("Menu");
        return;
    }
    if (gs.isTossSelPending) {
        if (!InScene("Menu")) gs.LoadNextScene("Menu");
        return;
    }
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    if (!gs.isCanRejoin) {
        gs.SetPrevMatch(0);
        // A client waiting for its match, or still in it, is not left there.
        if (InScene("Wait") || InScene("Cricket")) gs.LoadNextScene("Menu");
        return;
    }
    // The presence of "fi_score" is what marks a second innings. With fi_score 45, fi_wicket 3 and
    // fi_over 2, prevInningInfo holds 45, 3 and 2. It is built aside and moved in last, so a
    // negative count throws before the previous value is replaced.
    if (platform::Has(data, "fi_score")) {
        inning.isSecondInning = true;
        auto first = std::make_shared<Halvex::Cricket::Engine::MatchData>();
        first->score = ReadCount(data, "fi_score");
        first->wicket = ReadCount(data, "fi_wicket");
        first->overs = ReadCount(data, "fi_over");
        first->isPlayingRobot = platform::ReadBool(data, "is_robot");
        gs.prevInningInfo = std::move(first);
    }
    const std::string batting = platform::ReadText(data, "batting");
    const std::string bowling = platform::ReadText(data, "bowling");
    gs.receivedFieldID = platform::ReadInt(data, "field");
    // Optional: without "nbt" the earlier timer value stays.
    if (platform::Has(data, "nbt")) gs.receivedBallTimer = platform::ReadInt(data, "nbt");
    // With local ID "A", batting "A" and bowling "B", isMyBatting is true and OppID is "B". If the
    // local ID matches neither side, this block leaves sides, hands and dress untouched.
    if (profile.ID == batting || profile.ID == bowling) {
        inning.isMyBatting = profile.ID == batting;
        inning.OppID = inning.isMyBatting ? bowling : batting;
        profile.handTyp = ReadHand(userInfo);
        inning.OppHandTyp = ReadHand(compInfo);
        gs.UpdateUserDressCode(userInfo);
        gs.UpdateOpponentDressCode(compInfo);
    }
    inning.isPlayingRobot = platform::ReadBool(data, "is_robot");
    if (inning.isPlayingRobot) gs.SetRobotProbInfo(platform::ReadObject(data, "ROBOT_LEVEL"));
    inning.score = ReadCount(data, "live_score");
    inning.wicket = ReadCount(data, "live_wicket");
    inning.overs = ReadCount(data, "live_over");
    inning.overBalls = ReadCount(data, "live_overball");
    inning.isFreeHit = platform::ReadBool(data, "fh");
    inning.isRejoined = true;
    // The labels are added to whatever the list already holds, whereas the challenge handler
    // assigns the whole list. The returned vector lives until the loop ends, so its strings can be
    // moved out.
    for (std::string& label : ReadLabels(data)) inning.balls.push_back(std::move(label));
    gs.LoadNextScene("Cricket");
}

// Restores a challenge, where the reply carries both sides' scores: userInfo goes into the current
// innings and compInfo into OppInfo. There is no toss branch here, so unless a field throws it
// ends by loading "Cricket".
void MatchMessages::OnRejoinPrevMatchChallenge(const Json& data) {
    NeighbourCalls::Note("MatchMessages.OnRejoinPrevMatchChallenge");
    GS& gs = Global();
    auto& profile = Profile();
    gs.TableId = platform::ReadText(data, "tableId");
    HideBusy();
    const auto mode = ReadMatchMode(data);
    const int overs = platform::ReadInt(data, "type");
    if (overs < 1) throw platform::FieldError("type", "is not a number of overs");
    // Mode and overs are validated first, so a bad value throws before a new match is started.
    gs.StartNewMatch(mode, overs);
    gs.OppInfo = std::make_shared<Halvex::Cricket::Engine::OppData>();
    // Both references are taken only after the match and the opponent object have been set up; the
    // rest of the method writes through them.
    auto& inning = *gs.curInningInfo;
    auto& opp = *gs.OppInfo;
    inning.isRejoined = true;

    const Json& userInfo = platform::ReadObject(data, "userInfo");
    gs.UpdateUserDressCode(userInfo);
    inning.PrevWicketCount = platform::ReadInt(userInfo, "htk");
    profile.name = platform::ReadText(userInfo, "un");
    profile.PicUrl = platform::ReadText(userInfo, "pp");
    profile.handTyp = ReadHand(userInfo);
    gs.receivedShotType = ReadShotType(userInfo, "st");
    gs.receivedFieldID = platform::ReadInt(userInfo, "field");
    inning.score = ReadCount(userInfo, "score");
    inning.wicket = ReadCount(userInfo, "wicket");
    inning.overs = ReadCount(userInfo, "over");
    inning.overBalls = ReadCount(userInfo, "overball");
    inning.balls = ReadLabels(userInfo);

    const Json& compInfo = platform::ReadObject(data, "compInfo");
    gs.UpdateOpponentDressCode(compInfo);
    inning.OppHandTyp = ReadHand(compInfo);
    opp.Name = platform::ReadText(compInfo, "un");
    opp.Url = platform::ReadText(compInfo, "pp");
    opp.score = ReadCount(compInfo, "score");
    opp.wicket = ReadCount(compInfo, "wicket");
    opp.overs = ReadCount(compInfo, "over");
    opp.overBalls = ReadCount(compInfo, "overball");
    opp.balls = ReadLabels(compInfo);

    gs.CurBetCoin = platform::ReadText(data, "cbc");
    gs.receivedBowlingSide = ReadSide(data, "bs");
    // The other side's deliveries are replayed automatically in a challenge.
    inning.isPlayingRobot = true;
    gs.isCanRejoin = platform::ReadBool(data, "rejoin");
    // "ing" states the second innings directly; a table match infers it from "fi_score".
    inning.isSecondInning = platform::ReadBool(data, "ing");
    inning.bowlingType = ReadBowlingType(data);
    if (platform::Has(data, "nbt")) gs.receivedBallTimer = platform::ReadInt(data, "nbt");
    gs.LoadNextScene("Cricket");
}
