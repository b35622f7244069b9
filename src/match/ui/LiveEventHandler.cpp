/*
 * Applies server messages to the running match by writing to the scene's published objects and the
 * global state. Received looks at "ev" and hands the data to one handler, which typically drops
 * this client's own copy, reads its values and then changes the match. OnReceiveNewBall and
 * OnTimeOut deal with a whole ball: they reset the field, let ParseNewBallData store the timer and
 * shared values, then choose by game mode and batting side how the delivery is made. Two flags
 * link these paths: the run routine polls isResetAll, relay handlers raise isEventConformed, and
 * ParseNewBallData lowers both.
 */
#include "match/ui/LiveEventHandler.h"

#include <cmath>
#include <string_view>

#include "core/CricketEventManager.h"
#include "core/EnumNames.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "match/engine/Ball.h"
#include "match/engine/BetweenBalls.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/StumpControler.h"
#include "match/players/BatsMan.h"
#include "match/players/NonStriker.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "net/Loading.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Text.h"

using namespace Halvex::Cricket::Engine;
using platform::Json;

namespace {

constexpr const char* kLog = "LiveEventHandler";
constexpr int kSwingCount = 5;

// Throws instead of returning null, so a handler that cannot work without the global state ends
// here and callers need no check of their own.
GS& Global() {
    if (GS::Inst == nullptr) throw platform::MissingReference("the global state does not exist");
    return *GS::Inst;
}

// The reference points into the current innings object, so fetch it afresh in each handler and do
// not keep it across an innings change.
MatchData& Inning() {
    GS& gs = Global();
    if (!gs.curInningInfo) throw platform::MissingReference("no innings is being played");
    return *gs.curInningInfo;
}

// Without a global state the mode is None, so IsOnline is false and the online-only handlers
// return quietly instead of throwing.
GameMode Mode() {
    return GS::Inst ? GS::Inst->gameMode : GameMode::None;
}
bool IsOnline() {
    return Mode() == GameMode::Online;
}

// An integer of the message that must lie in [low, high].
int ReadRanged(const Json& data, std::string_view key, int low, int high) {
    // Both ends are allowed: with low 0 and high 4, a 4 passes and a 5 throws. Callers rely on
    // this before casting the number to an enum or loading a field by it.
    const int value = platform::ReadInt(data, key);
    if (value < low || value > high) throw platform::FieldError(key, "is out of range");
    return value;
}

// The bowling controls of this scene; a relayed step needs them.
BowlingController& Bowling() {
    if (BowlingController::Inst == nullptr) throw platform::MissingReference("the bowling controls do not exist");
    return *BowlingController::Inst;
}

void ResetBoardLabels() {
    if (ScoreBoard* board = ScoreBoard::Inst) board->ResetLbls();
}

void InitBatting() {
    if (BattingController* batting = BattingController::Inst) batting->Init();
}

}  // namespace

Json LiveEventHandler::Wrap(const std::string& code, Json data) {
    return MatchRequests::Frame(code, std::move(data));
}

void LiveEventHandler::Send(const std::string& code, Json data) {
    MatchRequests::Send(code, std::move(data));
}

// While the own user id is unknown the answer is false and "ID" is not even read, so every message
// is then treated as the other player's.
bool LiveEventHandler::IsOwnCopy(const Json& data) {
    const GS* gs = GS::Inst;
    const std::string own = gs && gs->userInfo ? gs->userInfo->ID : std::string();
    return !own.empty() && platform::ReadText(data, "ID") == own;
}

// ---- the relay ----

void LiveEventHandler::Received(const Json& data) {
    NeighbourCalls::Note("LiveEventHandler.Received");
    const std::string ev = platform::ReadText(data, "ev");
    if (ev == "pMark") return OnReceivedPitchMarkPos(data);
    if (ev == "force") return OnReceivedForce(data);
    if (ev == "swing") return OnReceivedSwingType(data);
    if (ev == "bside") return OnReceivedBowlingSide(data);
    if (ev == "field") return OnReceivedFielding(data);
    if (ev == "PP") return OnReceivedBatsmanPos(data);
    if (ev == "ShotConfig") return SetShotConfig(data);
    if (ev == "HitShot") return OnReceiveHitShot(data);
    if (ev == "STT") {
        if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->OnReceiveShotTiming(data);
        return;
    }
    if (ev == "stump") return OnReceiveStumpEvent(data);
    if (ev == "run") {
        // The own copy is dropped before a routine is started; the routine repeats the test
        // because it can also be started directly.
        if (!IsOwnCopy(data)) StartCoroutine(OnReceiveRunEvent(data));
        return;
    }
    if (ev == "RS") return OnReceiveRunStatus(data);
    if (ev == "OUT") return OnReceiveOut(data);
    if (ev == "LB") return OnReceiveLegBye(data);
    if (ev == "CUT") return OnReceiveCut(data);
    if (ev == "FA") return OnReceiveFieldingAction(data);
    if (ev == "HitMiss") return OnMissShotReceived(data);
    // "ONBC", "ST", "four", "six" and anything unknown: nothing to do on receipt.
}

void LiveEventHandler::OnReceivedPitchMarkPos(const Json& data) {
    if (IsOwnCopy(data)) {
        Bowling().isCanSelectNext = true;
        return;
    }
    // In an innings against the robot the bowling steps are not taken from the relay.
    if (Inning().isPlayingRobot) return;
    const float x = platform::ReadFloat(data, "x");
    const float z = platform::ReadFloat(data, "z");
    BowlingController& bowling = Bowling();
    bowling.curState = BowlingController::Status::None;
    bowling.SetControl();
    if (PitchMark* mark = PitchMark::Inst) {
        // The message carries only x and z, so the mark keeps the height it already has in the
        // scene.
        const float height = mark->transform()->position().y;
        mark->transform()->SetPosition({x, height, z});
    }
    bowling.SetControl();
}

void LiveEventHandler::OnReceivedForce(const Json& data) {
    if (IsOwnCopy(data)) {
        Bowling().isCanSelectNext = true;
        return;
    }
    if (Inning().isPlayingRobot) return;
    const float f = platform::ReadFloat(data, "f");
    const float speed = platform::ReadFloat(data, "spd");
    // Both values are read and the force is checked before anything is applied, so a force of 1.2
    // leaves the controls and BowlSpeed as they were.
    if (f < 0.f || f > 1.f) throw platform::FieldError("f", "is not a force between 0 and 1");
    Bowling().OnReceiveForceLive(f);
    Global().BowlSpeed = speed;
}

void LiveEventHandler::OnReceivedSwingType(const Json& data) {
    if (IsOwnCopy(data)) {
        Bowling().isCanSelectNext = true;
        return;
    }
    if (Inning().isPlayingRobot) return;
    const int typ = ReadRanged(data, "typ", 0, kSwingCount - 1);
    // The controls are fetched before swingTyp is written: if they are missing, the exception
    // leaves the old swing type in place.
    BowlingController& bowling = Bowling();
    if (GamePlay* play = GamePlay::Inst) play->swingTyp = static_cast<SwingType>(typ);
    bowling.curState = BowlingController::Status::Force;
    bowling.UpdateSwingTyp(typ);
    bowling.SetControl();
    bowling.CheckClickThreshold();
}

void LiveEventHandler::OnReceivedBowlingSide(const Json& data) {
    const int side = ReadRanged(data, "sd", 0, 1);
    // The side is stored first because SetBowlerPosition is given no side as an argument. There is
    // no own-copy test here, so the sending client moves its bowler at this point too.
    if (GamePlay* play = GamePlay::Inst) play->bowlingSide = static_cast<BowlingSide>(side);
    CricketEventManager::SetBowlerPosition();
    if (NonStriker* partner = NonStriker::Inst) partner->Reset();
}

void LiveEventHandler::OnReceivedFielding(const Json& data) {
    if (!IsOnline()) return;
    // Field ids count from 1 up to and including MaxFieldOptCount; 0 is refused. The id is checked
    // even when there is no map to show it on.
    const int id = ReadRanged(data, "id", 1, GamePlay::_config.MaxFieldOptCount);
    GroundView* map = GroundView::Inst;
    if (map == nullptr) return;
    map->LoadFilding(id);
    StartCoroutine(map->BlinkGroundMap(1));
}

void LiveEventHandler::OnReceivedBatsmanPos(const Json& data) {
    if (!IsOnline() || IsOwnCopy(data)) return;
    const float p = platform::ReadFloat(data, "p");
    if (BatsMan* striker = BatsMan::Inst) striker->OnReceiveBatsmanPosLive(p);
}

void LiveEventHandler::SetShotConfig(const Json& data) {
    if (!IsOnline() || IsOwnCopy(data)) return;
    if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->ReceiveShotConfig(data);
}

void LiveEventHandler::OnReceiveHitShot(const Json& data) {
    if (IsOwnCopy(data)) return;
    if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->OnReceiveHitShotLive(data);
}

void LiveEventHandler::OnReceiveStumpEvent(const Json& data) {
    if (IsOwnCopy(data)) return;
    if (GamePlay* play = GamePlay::Inst; play && play->BattingEnd) play->BattingEnd->isReceivedStumpEvent = true;
    // The event is confirmed even when there are no batting-end stumps to flag. ParseNewBallData
    // clears the confirmation for the next ball.
    Global().isEventConformed = true;
}

// Waits by polling every 0.1 s, then makes the striker run. The message is taken by value, so the
// routine owns its copy however long the caller's lives. Inst pointers are read again after each
// wait, since the objects may have gone meanwhile.
platform::Routine LiveEventHandler::OnReceiveRunEvent(Json data) {
    float delay = 0.f;
    // A bad "delay" is caught and logged here, so it ends only this run and does not leave the
    // routine as an exception.
    try {
        if (IsOwnCopy(data)) co_return;
        delay = platform::ReadFloat(data, "delay");
    } catch (const std::exception& failure) {
        platform::LogWarning(kLog, std::string("\"run\" dropped: ") + failure.what());
        co_return;
    }
    // A negative wait would set the striker off before the batting player pressed Run.
    if (delay < 0.f) delay = 0.f;
    // A missing GamePlay counts as a reset, so the polling loops below cannot go on after the
    // match scene has lost it.
    const auto ballReset = [] { return GamePlay::Inst == nullptr || GamePlay::Inst->isResetAll; };
    BatsMan* striker = BatsMan::Inst;
    if (striker == nullptr) co_return;
    // The first-run branch below sets iscanRun, so finding it set means the striker has already
    // been cleared to run on this ball.
    if (striker->iscanRun) {
        // A later run: off again once he is back in his crease.
        while (true) {
            if (ballReset() || BatsMan::Inst == nullptr) co_return;
            if (BatsMan::Inst->myStatus == BatsMan::Status::InCrease) break;
            co_await platform::WaitForSecondsRealtime{0.1f};
        }
        // The delay counts from the poll that saw him in his crease: with 0.4 he leaves 0.4 s
        // after that poll, which itself may come about 0.1 s late.
        co_await platform::WaitForSecondsRealtime{delay};
        if (BatsMan* now = BatsMan::Inst) now->Run();
        co_return;
    }
    // The first run: off once the ball has been hit.
    while (true) {
        if (ballReset() || BatsMan::Inst == nullptr) co_return;
        if (BatsMan::Inst->isHitted) break;
        co_await platform::WaitForSecondsRealtime{0.1f};
    }
    if (BattingController* batting = BattingController::Inst)
        batting->cbState = BattingController::ControlButtonState::None;
    // Set before the wait, so that another "run" arriving during it takes the later-run branch.
    // The pointer was checked in the loop with no wait since, so it still holds.
    BatsMan::Inst->iscanRun = true;
    // One second is added to the sent delay: 0.5 makes the striker leave 1.5 s after the poll that
    // saw the hit.
    co_await platform::WaitForSecondsRealtime{delay + 1.f};
    if (BatsMan* now = BatsMan::Inst) now->Run();
}

void LiveEventHandler::OnReceiveRunStatus(const Json& data) {
    if (!IsOnline() || IsOwnCopy(data)) return;
    const std::string kind = platform::ReadText(data, "RC");
    // Only "RO" goes on to the running check; for other kinds "R" is not read, so it may be absent
    // from them.
    if (kind != "RO") return;
    const int run = ReadRanged(data, "R", 0, 99);
    if (BatsMan* striker = BatsMan::Inst) StartCoroutine(striker->CheckRunningStatus(run));
}

void LiveEventHandler::OnReceiveOut(const Json& data) {
    if (!IsOnline() || IsOwnCopy(data)) return;
    if (platform::ReadText(data, "wkt") != "lbw") return;
    // All three coordinates are read before the wicket is recorded, so a message lacking one of
    // them does not leave a half-applied lbw.
    const platform::Vector3 at{platform::ReadFloat(data, "posX"), platform::ReadFloat(data, "posY"),
                               platform::ReadFloat(data, "posZ")};
    GamePlay* play = GamePlay::Inst;
    if (play == nullptr) return;
    play->WktTyp = WicketType::lbw;
    if (HUDManager* hud = HUDManager::Inst) hud->SetEventComformPointer(true);
    play->isReceivedLBW = true;
    Global().isEventConformed = true;
    play->receivedLBWPos = at;
}

void LiveEventHandler::OnReceiveLegBye(const Json& data) {
    if (IsOwnCopy(data)) return;
    // The tag is read ahead of the writes below, so a message without it does not mark the ball as
    // a leg bye.
    const std::string tag = platform::ReadText(data, "tag");
    GamePlay* play = GamePlay::Inst;
    if (play == nullptr) return;
    play->runExtraTyp = RunExtraType::legbye;
    play->isReceivedLegBye = true;
    Global().isEventConformed = true;
    if (HUDManager* hud = HUDManager::Inst) hud->SetEventComformPointer(true);
    play->ReceivedInjuryBoneTag = tag;
}

void LiveEventHandler::OnReceiveCut(const Json& data) {
    if (!IsOnline() || IsOwnCopy(data)) return;
    // The hit button is marked as clicked although nobody pressed it on this client, so the cut is
    // recorded on the controls as well as on the ball.
    if (BattingController* batting = BattingController::Inst) batting->isHitBtnClicked = true;
    if (Ball* ball = Ball::Inst) ball->isCut = true;
    Global().isEventConformed = true;
}

void LiveEventHandler::OnReceiveFieldingAction(const Json& data) {
    if (IsOwnCopy(data)) return;
    Global().receivedFieldID = platform::ReadInt(data, "typ");
}

void LiveEventHandler::OnMissShotReceived(const Json& data) {
    if (IsOwnCopy(data)) return;
    Global().isEventConformed = true;
}

// ---- new ball and time-out ----

int LiveEventHandler::GetControllID(float timer) {
    // The less time is left, the later the step. The limits are strict: 12 gives 0, 11 and 10 give
    // 1, 9 gives 2, and 5 or less gives 3.
    if (timer > 11.f) return 0;
    if (timer > 9.f) return 1;
    if (timer > 5.f) return 2;
    return 3;
}

void LiveEventHandler::ParseNewBallData(const Json& data) {
    // Global state and innings are fetched first, so if either is missing the function throws
    // before it has reset anything.
    GS& gs = Global();
    MatchData& inning = Inning();
    MatchTimeScale::Set(1.f);
    gs.isEventConformed = false;
    // If this stayed true, ResetFieldFor would skip the next ball's reset and OnReceiveRunEvent
    // would give up at its first poll.
    if (GamePlay* play = GamePlay::Inst) play->isResetAll = false;
    Ball* ball = Ball::Inst;
    if (ball) ball->isCut = false;
    if (HUDManager* hud = HUDManager::Inst) {
        if (hud->LoadingInstruction) hud->LoadingInstruction->SetText("");
        hud->ShowEventMissMatchWarning(false);
    }
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    const float time = platform::ReadFloat(data, "time");
    // OnReceiveNewBall and SetDataWhenIMBowling read the time left from BallTimer, so they must do
    // so after this call.
    if (ball) ball->BallTimer = time;
    inning.NBWarning = platform::ReadInt(data, "nbwr");
    inning.isWasNbBeforeRejoin = platform::ReadBool(data, "nbs");
    gs.SlideFactor = platform::ReadInt(data, "slid");
    gs.CatchGestureID = platform::ReadInt(data, "cgid");
    gs.KeeperStanceID = platform::ReadInt(data, "ksid");
    gs.LBWApealID = platform::ReadInt(data, "apid");
    gs.BKFieldID = platform::ReadInt(data, "bkid");
    gs.CutID = platform::ReadInt(data, "ctid");
    gs.OutGestureID = platform::ReadInt(data, "ogid");
    gs.EntryGestureID = platform::ReadInt(data, "egid");
    gs.GroundTxtDispID = platform::ReadInt(data, "gtid");
    gs.OnePitchID = platform::ReadInt(data, "opid");
    // Only the sign matters: 0 gives 2, while 1 or 5 gives 3.
    gs.BatsmanDiveID = platform::ReadInt(data, "bdid") > 0 ? 3 : 2;
    gs.LegByeHitDirAngle = platform::ReadInt(data, "lbid");
    // The win gesture has no field of its own in the message; it reuses "slid", so both clients
    // get the same one.
    gs.winGesterId = gs.SlideFactor;
}

namespace {

// Starts the field's reset for a ball the server begins, unless the ball has been reset already.
void ResetFieldFor(LiveEventHandler& self) {
    GamePlay* play = GamePlay::Inst;
    if (play && !play->isResetAll) self.StartCoroutine(play->ResetBeforeThrowNewBall(0.f, true));
}

// Called only for gt 1, so messages of other modes leave the ids of the last live message
// standing.
void StoreLiveIds(LiveEventHandler& self, const Json& data) {
    self.ID = platform::ReadText(data, "ID");
    self.OppID = platform::ReadText(data, "rUserId");
    Inning().isBlockField = platform::ReadBool(data, "_ibf");
}

// The server scored the last ball of this scene's innings: no ball of it is left to play. A ball that comes before
// the innings change loaded the next innings belongs to that innings; played here it would be played with the sides
// of the innings just ended.
bool InningsOver(const char* code) {
    const GS* gs = GS::Inst;
    if (gs == nullptr || !gs->isLastBallOfING) return false;
    platform::LogWarning(kLog, std::string("\"") + code + "\" after the innings' last ball dropped");
    return true;
}

void ShowTimeOutBanner(LiveEventHandler& self) {
    if (HighLightEffect* banner = HighLightEffect::Inst) self.StartCoroutine(banner->HandleHeighLight("TUT", 0.f));
}

}  // namespace

void LiveEventHandler::OnReceiveNewBall(const Json& data) {
    NeighbourCalls::Note("LiveEventHandler.OnReceiveNewBall");
    if (InningsOver("timer")) return;
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    if (BowlingController* bowling = BowlingController::Inst) bowling->isTimeOut = false;
    // Must come before ParseNewBallData, which clears the isResetAll flag tested here; the other
    // way round, a field already reset would be reset again.
    ResetFieldFor(*this);
    BetweenBalls::ResetAllNewBall();
    ParseNewBallData(data);
    const int gt = platform::ReadInt(data, "gt");
    if (gt == 1) {
        StoreLiveIds(*this, data);
        ResetBoardLabels();
        const MatchData& inning = Inning();
        // A batting client facing a human starts no bowling here, because the steps arrive through
        // the relay. Only the robot's bowling is started locally.
        if (inning.isMyBatting) {
            InitBatting();
            if (inning.isPlayingRobot) {
                // Without a ball the time counts as 0, which makes GetControllID return its last
                // step, 3.
                const float left = Ball::Inst ? Ball::Inst->BallTimer : 0.f;
                StartCoroutine(Bowling().SetBowlControlSequenceAutoLive(GetControllID(left)));
            }
        } else {
            SetDataWhenIMBowling();
        }
    } else if (gt == 2 || gt == 3) {
        InitBatting();
        ResetBoardLabels();
        if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) board->ResetLbls();
        // The message holds two pitching points, and the bowler's type picks one: "pxs" and "pzs"
        // for a spinner, "px" and "pz" otherwise.
        const bool spinner = Inning().bowlingType == BowlingType::Spiner;
        const float x = platform::ReadFloat(data, spinner ? "pxs" : "px");
        const float z = platform::ReadFloat(data, spinner ? "pzs" : "pz");
        const float f = platform::ReadFloat(data, "f");
        const int s = platform::ReadInt(data, "s");
        const int side = ReadRanged(data, "bs", 0, 1);
        const int field = ReadRanged(data, "field", 1, GamePlay::_config.MaxFieldOptCount);
        if (GroundView* map = GroundView::Inst) {
            // The id is stored first because this LoadFilding takes no argument. By now every
            // value of the delivery has been read, so a bad one ends the handler before the map
            // changes.
            map->fildID = field;
            map->LoadFilding();
        }
        if (GamePlay* play = GamePlay::Inst) play->bowlingSide = static_cast<BowlingSide>(side);
        StartCoroutine(Bowling().SetBowlControlSequenceAutoChallenge(x, z, f, s));
    }
    if (HUDManager* hud = HUDManager::Inst) hud->StartThrowBallTimer();
}

void LiveEventHandler::SetDataWhenIMBowling() {
    BowlingController& bowling = Bowling();
    const float left = Ball::Inst ? Ball::Inst->BallTimer : 0.f;
    // More than 8 s leaves the bowling to the player, starting from a clean state. Exactly 8 s, or
    // no ball at all (counted as 0), goes on to the automatic delivery.
    if (left > 8.f) {
        bowling.curState = BowlingController::Status::None;
        bowling.SetControl();
        return;
    }
    // A delivery that is already fully set is left alone; starting the automatic sequence would
    // replace the player's own choices.
    if (bowling.curState == BowlingController::Status::AllSet) return;
    // Too little time left to bowl by hand: the ball is bowled for him.
    if (Inning().isWasNbBeforeRejoin) {
        if (GamePlay* play = GamePlay::Inst) play->ballExtraTyp = BallExtraType::nb;
    }
    ShowTimeOutBanner(*this);
    // Starts at step 0 whatever time is left, unlike the robot's bowling, which takes its step
    // from GetControllID.
    StartCoroutine(bowling.SetBowlControlSequenceAutoLive(0));
}

void LiveEventHandler::OnTimeOut(const Json& data) {
    NeighbourCalls::Note("LiveEventHandler.OnTimeOut");
    if (InningsOver("TUT")) return;
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    const int gt = platform::ReadInt(data, "gt");
    // Modes above 1 leave before the reset, so for them only the camera has moved.
    if (gt > 1) return;
    ResetFieldFor(*this);
    BetweenBalls::ResetAllTimeOut();
    ParseNewBallData(data);
    const float px = platform::ReadFloat(data, "px");
    const float pz = platform::ReadFloat(data, "pz");
    const float f = platform::ReadFloat(data, "f");
    const int s = platform::ReadInt(data, "s");
    const int side = ReadRanged(data, "bs", 0, 1);
    if (f < 0.f || f > 1.f) throw platform::FieldError("f", "is not a force between 0 and 1");
    // A gt below 1 gets the reset and the parsed values but no delivery. The delivery's fields
    // were still read above, so they must be present and valid in that case too.
    if (gt != 1) return;
    StoreLiveIds(*this, data);
    const MatchData& inning = Inning();
    if (inning.isMyBatting) {
        InitBatting();
    } else {
        if (inning.isWasNbBeforeRejoin) {
            if (GamePlay* play = GamePlay::Inst) play->ballExtraTyp = BallExtraType::nb;
        }
        ShowTimeOutBanner(*this);
    }
    // Runs for batting and bowling client alike, so both play the server's delivery. The message
    // gives x and z only; the height is fixed at 0.1.
    Bowling().SetValuesOnTimeOut({px, 0.1f, pz}, f, s);
    // As in OnReceivedBowlingSide, the side must be in place before the bowler is positioned.
    if (GamePlay* play = GamePlay::Inst) play->bowlingSide = static_cast<BowlingSide>(side);
    CricketEventManager::SetBowlerPosition();
    ResetBoardLabels();
    if (NonStriker* partner = NonStriker::Inst) partner->Reset();
}
