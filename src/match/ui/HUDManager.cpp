/*
 * Runs the in-match overlay: it sets up the screen when the match scene starts, shows timers,
 * alerts and the pause screen, and sends the player's exit to the server. Awake prepares labels
 * and buttons for the game mode; Start then either shows a result that is already waiting or goes
 * through SetupPlayingData, which resumes a rejoined match or introduces a fresh one. Match facts
 * are read from the shared GS object and its current innings, while the work is passed to the
 * other controllers through their Inst pointers, which are tested before use. Most fades and
 * timers ignore the time scale, so they keep moving while the match is paused.
 */
#include "match/ui/HUDManager.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include <utf8proc.h>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/players/NonStriker.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/PauseScreen.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "match/ui/YouAreDone.h"
#include "net/AnotherLogin.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/NetworkCheck.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

// Rich-text markup with a space on both sides, so TeamTitle can join two names without adding its
// own.
constexpr const char* kVs = " <size=35><color=yellow>vs</color></size> ";
const platform::Color kRingYellow{1.f, 0.9215686f, 0.01568628f, 1.f};
const platform::Color kRingRed{1.f, 0.f, 0.f, 1.f};

// Training is not counted as local here, so CountDown and the exit dialog treat it apart from
// Practice and Endless.
bool IsLocalMode() {
    return GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless;
}

// Upper case by code point, so a name in any script keeps its letters; bytes that are not UTF-8 stay as they are.
std::string Upper(const std::string& text) {
    std::string out;
    // Only a starting size: an upper-case letter may take a different number of bytes than its
    // lower-case form, and the string grows if needed.
    out.reserve(text.size());
    const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
    utf8proc_ssize_t at = 0;
    const auto size = static_cast<utf8proc_ssize_t>(text.size());
    while (at < size) {
        utf8proc_int32_t code = 0;
        // Returns the bytes used by one code point, or a negative number for bytes that are not
        // valid UTF-8.
        const utf8proc_ssize_t length = utf8proc_iterate(bytes + at, size - at, &code);
        // Copying one raw byte and stepping past it keeps the loop moving; without the step a
        // broken name would never finish.
        if (length <= 0) {
            out.push_back(text[static_cast<std::size_t>(at)]);
            ++at;
            continue;
        }
        // Four bytes hold any UTF-8 code point, and only the count returned by the encoder is
        // appended.
        utf8proc_uint8_t encoded[4];
        const utf8proc_ssize_t written = utf8proc_encode_char(utf8proc_toupper(code), encoded);
        out.append(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(written));
        at += length;
    }
    return out;
}

// Accepts the text only when all of it is a number that fits: "1500" gives 1500, while "1,500"
// stops at the comma and gives 0, as does a value too large for 64 bits.
std::int64_t ParseCoins(const std::string& text) {
    std::int64_t coins = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), coins);
    return error == std::errc() && end == text.data() + text.size() ? coins : 0;
}

void ShowBusy(bool shown) {
    Loading* busy = Loading::Inst;
    if (!busy) return;
    if (shown) {
        busy->ShowLodingIndicator();
    } else {
        busy->HideLodingIndicator();
    }
}

// A box shown by its scale: 1 shown, 0 hidden; set only when it changes.
void ScaleBox(const platform::Handle<platform::RectTransform>& box, bool shown) {
    // A box caught between the two sizes, say at 0.5, goes to 1 or 0 according to the flag.
    if (!box) return;
    const float x = box->localScale().x;
    if (shown && x < 1.f) box->SetLocalScale({1.f, 1.f, 1.f});
    if (!shown && x > 0.f) box->SetLocalScale({0.f, 0.f, 1.f});
}

// Wraps the payload as {"en": code, "data": payload}. The payload is taken by value so it can be
// moved in; with no socket handler the request is dropped without a message.
void SendRequest(const std::string& code, platform::Json data) {
    platform::Json request = platform::Json::object();
    request["en"] = code;
    request["data"] = std::move(data);
    if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
}

}  // namespace

// These strings are the names by which methods are called, such as Invoke("SetHUD") in
// ResumeRejoinedMatch, so a renamed method needs its string and its callers changed together.
void HUDManager::RegisterMethods() {
    using platform::Methods;
    Methods::Register<HUDManager>("SetHUD", &HUDManager::SetHUD);
    Methods::Register<HUDManager>("OnOpenPauseScreen", &HUDManager::OnOpenPauseScreen);
    Methods::Register<HUDManager>("OnClickAlertBtn", &HUDManager::OnClickAlertBtn);
    Methods::Register<HUDManager>("SkipTutorial", &HUDManager::SkipTutorial);
}

// The batting side comes first. For an opponent "Ravi" and 5 overs the title reads YOU vs RAVI
// when the user bats and RAVI vs YOU otherwise; from 6 overs up only the batting side is named.
std::string HUDManager::TeamTitle(bool myBatting, const std::string& oppName, int targetOvers) {
    const std::string opp = Upper(oppName);
    if (targetOvers >= 6) return myBatting ? "YOU" : opp;
    return myBatting ? "YOU" + std::string(kVs) + opp : opp + kVs + "YOU";
}

void HUDManager::Awake() {
    // Fetched before the GS check because ShowBusyFrndAlert uses it as the parent for its box.
    _trans = GetComponent<platform::RectTransform>();
    GS* gs = GS::Inst;
    if (!gs) return;
    if (VersionTxt) VersionTxt->SetText(HalvexConfig::Inst ? HalvexConfig::Inst->BuildVersion : std::string());
    gs->userCurstate = UserCurSatus::Game;
    gs->isCanTouchUI = true;
    if (SoundManager* sound = SoundManager::Inst) {
        sound->PlayBG(1);
        sound->FadeBG(1);
    }
    const std::string bet = GS::FormateCoins(ParseCoins(gs->CurBetCoin));
    switch (gs->gameMode) {
        case GameMode::Online:
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            if (ExitAlertMsg) {
                // Leaving an online match is announced as a certain loss of the bet, leaving
                // either challenge as a possible one.
                const char* loss = gs->gameMode == GameMode::Online ? "will" : "may";
                ExitAlertMsg->SetText("Are you sure? \n You " + std::string(loss) + " lose " + bet +
                                      " coins if you exit this match.");
            }
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            if (ExitAlertMsg) ExitAlertMsg->SetText("Are you sure you want to exit this practice match?");
            break;
        case GameMode::Training:
            // Training has no pause button; the skip button is offered in its place.
            if (PauseBtnRect) PauseBtnRect->gameObject()->SetActive(false);
            if (SkipTutorialObj) SkipTutorialObj->SetActive(true);
            break;
        default:
            break;
    }
}

void HUDManager::Start() {
    GS* gs = GS::Inst;
    if (!gs) return;
    // Both leftovers of the previous step, the pending toss and the rematch mark, are cleared
    // before either path below.
    gs->isTossSelPending = false;
    if (MatchData* inning = GS::CurrentInning()) inning->isgotRematch = false;
    if (!gs->isResultDecrared) {
        SetupPlayingData();
        return;
    }
    // A final result arrived while this client was outside the match.
    gs->isResultDecrared = false;
    // The result path skips SetupPlayingData, so it must clear the tint, bring in the HUD and
    // empty the waiting text itself.
    FadeTilt(0.f, 1.f);
    SetHUD();
    if (LoadingInstruction) LoadingInstruction->SetText("");
    if (GameResult* result = GameResult::Inst; result && gs->ResData) result->OnCheckFinalStatus(*gs->ResData);
}

// Puts back the state the server sent for a match already under way. It uses GS and the innings
// without testing them, so it relies on the checks SetupPlayingData makes before calling it.
void HUDManager::ResumeRejoinedMatch() {
    GS* gs = GS::Inst;
    MatchData* inning = GS::CurrentInning();
    // Must come before the countdown at the end, which takes its length from this timer.
    if (Ball* ball = Ball::Inst) ball->BallTimer = static_cast<float>(gs->receivedBallTimer);
    if (GamePlay* play = GamePlay::Inst) {
        // Only 0 and 1 are accepted as a side; with another number the present side stays.
        if (gs->receivedBowlingSide == 0 || gs->receivedBowlingSide == 1)
            play->bowlingSide = static_cast<BowlingSide>(gs->receivedBowlingSide);
        play->shotTyp = gs->receivedShotType;
    }
    CricketEventManager::SetBowlerPosition();
    if (NonStriker* partner = NonStriker::Inst) partner->Reset();
    if (GroundView* map = GroundView::Inst) {
        // A preset the server named that does not exist leaves the field as it stands.
        if (gs->receivedFieldID >= 1 && gs->receivedFieldID <= GamePlay::_config.MaxFieldOptCount) {
            map->fildID = gs->receivedFieldID;
            map->LoadFilding(gs->receivedFieldID);
        }
    }
    if (gs->gameMode == GameMode::Online || gs->gameMode == GameMode::TBChallenge) {
        if (ScoreBoard* board = ScoreBoard::Inst) {
            // The board is reset first and the stored labels are then replayed in their order, so
            // balls already shown are not mixed with the replay.
            board->OnReset();
            if (BowlingController* bowling = BowlingController::Inst) bowling->SetFreeHitLbl();
            for (const std::string& label : inning->balls) board->GenerateNewBall(label, false);
        }
    } else if (gs->gameMode == GameMode::RTChallenge) {
        // This mode has a row for each player: the user's balls come from the innings, the
        // opponent's from OppInfo when it exists.
        if (ScoreboardChallenge* board = ScoreboardChallenge::Inst) {
            board->ResetLbls();
            board->OnResetOppBalls();
            board->OnResetUserBalls();
            for (const std::string& label : inning->balls) board->GenerateNewBallUser(label, false);
            if (gs->OppInfo) {
                for (const std::string& label : gs->OppInfo->balls) board->GenerateNewBallOpp(label, false);
            }
        }
    }
    FadeTilt(0.f, 1.f);
    // The delay equals the one-second tint fade started just above, so the HUD begins to appear as
    // the tint finishes.
    Invoke("SetHUD", 1.f);
    if (CameraMovements* director = CameraMovements::Inst) director->isStartupAnim = false;
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    StartCoroutine(StartCountDownForNextBall());
}

// Counts in whole seconds and lowers the number before showing it: a timer of 5.7 becomes 5 and
// shows 4, 3, 2, 1, 0 for a second each. Below 1 the loop is skipped and the text is only cleared.
platform::Routine HUDManager::StartCountDownForNextBall() {
    // StartThrowBallTimer switches this label off, so it has to be switched on again before it can
    // show the countdown.
    if (LoadingInstruction) LoadingInstruction->SetEnabled(true);
    int count = Ball::Inst ? static_cast<int>(Ball::Inst->BallTimer) : 0;
    while (count >= 1) {
        count -= 1;
        if (LoadingInstruction)
            LoadingInstruction->SetText("Please Wait! Your game will resume in <size=20><color=#00FFD4FF>" +
                                        std::to_string(count) +
                                        "</color></size> seconds. You will get back in the game.");
        // Real time is used because the wait must not stretch or stop with the game's time scale.
        co_await platform::WaitForSecondsRealtime{1.f};
    }
    if (LoadingInstruction) LoadingInstruction->SetText("");
}

void HUDManager::ShowNotEnoughCoins(const platform::Json& e) {
    // The pop-up's look belongs to the lobby's alerts; the match keeps its message.
    NotEnoughCoinsMsg = platform::Has(e, "msg") ? GS::GetTrimmed(e["msg"]) : std::string();
    if (NotEnoughCoinsTxt) NotEnoughCoinsTxt->SetText(NotEnoughCoinsMsg);
    if (NotEnoughCoinsObj) NotEnoughCoinsObj->SetActive(true);
    platform::LogInfo("HUDManager", "not enough coins: " + NotEnoughCoinsMsg);
}

void HUDManager::ShowBusyFrndAlert(const platform::Json& data) {
    // The name is stored even when no box can be made, because the checks come after it.
    busyFriendName = platform::ReadText(data, "un");
    if (!BusyFrndAlertPrefb || !_trans) return;
    if (platform::GameObject* box = platform::Instantiate(BusyFrndAlertPrefb, _trans->transform())) {
        platform::SendMessage(*box, "SetSenderName", busyFriendName);
    }
}

// Does nothing without GS and an innings. The shared steps come first, then each mode adds its
// own, and the team title is set last for all of them.
void HUDManager::SetupPlayingData() {
    GS* gs = GS::Inst;
    MatchData* inning = GS::CurrentInning();
    if (!gs || !inning) return;
    if (inning->isRejoined) {
        ResumeRejoinedMatch();
    } else {
        // Every fresh match starts with the automatic shot direction.
        platform::Prefs::SetString("DIR", "ON");
        ShowPlayerOverviews();
    }
    if (BattingController* batting = BattingController::Inst) batting->SetDCSwitch();
    // The busy sign goes up for every mode; Training takes it down in its own case below, and
    // Practice and Endless at the end of CountDown.
    ShowBusy(true);
    // Needs the earlier innings as well as the flag, since the target is worked out from its
    // score.
    const bool secondInnings = inning->isSecondInning && gs->prevInningInfo;
    switch (gs->gameMode) {
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            if (GroundView* map = GroundView::Inst) {
                map->fildID = gs->receivedFieldID;
                map->LoadFilding(gs->receivedFieldID);
            }
            // This mode takes the field but leaves before the target footer and the ScoreBoard
            // update, which belong to the other modes.
            if (gs->gameMode == GameMode::RTChallenge) break;
            ShowTargetFooter(secondInnings);
            if (ScoreBoard* board = ScoreBoard::Inst) board->UpdateScoreBoard();
            break;
        case GameMode::Training:
            SetHUD();
            ShowBusy(false);
            CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
            if (BattingController* batting = BattingController::Inst) batting->Init();
            if (BowlingController* bowling = BowlingController::Inst) bowling->Init();
            if (ScoreBoard* board = ScoreBoard::Inst) board->ResetLbls();
            if (InteractiveHelp* help = InteractiveHelp::Inst) StartCoroutine(help->StartNetPractice());
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            if (GamePlay* play = GamePlay::Inst) {
                // The robot does whatever the user does not: it bowls when the user bats, so the
                // bowling odds are loaded then, and the batting odds otherwise.
                if (inning->isMyBatting) {
                    gs->SetRobotBowlingProbInfoLocal(play->BowlingSmartness());
                } else {
                    gs->SetRobotBattingProbInfoLocal(play->BattingSmartness());
                }
            }
            // Practice and Endless need the same footer and score update as an online match, so
            // they run on into that case.
            [[fallthrough]];
        case GameMode::Online:
            ShowTargetFooter(secondInnings);
            if (ScoreBoard* board = ScoreBoard::Inst) board->UpdateScoreBoard();
            break;
        default:
            break;
    }
    SetTeamTitle();
}

// Also called in the first innings, where it hides the footer. The target is one run more than the
// first innings made: a score of 120 shows 121.
void HUDManager::ShowTargetFooter(bool secondInnings) {
    const GS* gs = GS::Inst;
    if (FooterTargetRect) FooterTargetRect->gameObject()->SetActive(secondInnings);
    if (secondInnings && TargetTxt && gs && gs->prevInningInfo) {
        TargetTxt->SetText(std::to_string(gs->prevInningInfo->score + 1));
    }
}

// The card appears in the first innings only, but the camera fly-in starts for every innings that
// gets here with a mode from 1 to 5.
void HUDManager::ShowPlayerOverviews() {
    const int mode = static_cast<int>(GS::CurrentMode());
    if (mode < 1 || mode > 5) return;
    // The head-to-head card introduces the match once, over the fly-in of its first innings.
    const MatchData* inning = GS::CurrentInning();
    if (OverViewObj && inning && !inning->isSecondInning) OverViewObj->SetActive(true);
    if (CameraMovements* director = CameraMovements::Inst) director->StartCoroutine(director->StartUpCamAnim());
}

void HUDManager::SetTeamTitle() {
    const GS* gs = GS::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!gs || !inning) return;
    // Without opponent data the name is left blank and the title is still set.
    const std::string opp = gs->OppInfo ? gs->OppInfo->Name : std::string();
    if (ScoreBoard* board = ScoreBoard::Inst) {
        board->SetBattingTeamTitle(TeamTitle(inning->isMyBatting, opp, inning->targetOvers));
    }
}

// Fades the overlay in over half a second, feeding each step to FadeInUI. The loft button is
// offered only while the user bats.
void HUDManager::SetHUD() {
    const MatchData* inning = GS::CurrentInning();
    if (inning && inning->isMyBatting) {
        if (BattingController* batting = BattingController::Inst) batting->ShowLoftBtn();
    }
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 0.5f, [this](float v) { FadeInUI(v); }).SetIgnoreTimeScale(true);
}

void HUDManager::FadeInUI(float val) {
    if (_canvasGroup) _canvasGroup->alpha = val;
    // The map camera is switched rather than faded, so it stays off until the overlay is over 0.9
    // opaque. At exactly 0.9 it is still off.
    if (GroundView* map = GroundView::Inst) map->Set(val > 0.9f);
}

// Brings in the HUD, waits two seconds of game time, then splits: local modes prepare the ball
// themselves, the others set the pitch camera and, in a second innings, ask the server with
// "RFNB".
platform::Routine HUDManager::CountDown() {
    SetHUD();
    const MatchData* inning = GS::CurrentInning();
    if (IsLocalMode() && inning) {
        if (inning->isMyBatting) {
            if (BattingController* batting = BattingController::Inst) batting->Init();
        } else if (BowlingController* bowling = BowlingController::Inst) {
            bowling->SetControl();
        }
    }
    co_await platform::WaitForSeconds{2.f};
    // Read again because the innings may have changed during the wait; the earlier pointer should
    // not be used past it.
    inning = GS::CurrentInning();
    if (IsLocalMode()) {
        if (BowlingController* bowling = BowlingController::Inst) bowling->SetPredefData();
        if (inning && inning->isMyBatting) {
            if (ScoreBoard* board = ScoreBoard::Inst) board->ResetLbls();
            // When the user bats, the bowling sequence has to be run automatically, as no one is
            // there to control it.
            if (BowlingController* bowling = BowlingController::Inst) bowling->SetBowlControlSequenceAuto();
        }
        ShowBusy(false);
        co_return;
    }
    CricketEventManager::SetCamera(CameraTAG::PITCHCAM);
    if (inning && inning->isSecondInning) SendRequest("RFNB", platform::Json::object());
}

// ---- the throw-timer ring of an online ball ----

void HUDManager::StartThrowBallTimer() {
    if (LoadingInstruction) LoadingInstruction->SetEnabled(false);
    const float seconds = Ball::Inst ? Ball::Inst->BallTimer : 0.f;
    if (seconds < 0.f) {
        if (BowlingController* bowling = BowlingController::Inst) bowling->curState = BowlingController::Status::AllSet;
        return;
    }
    // A ball time of 0 is no timer at all.
    if (seconds == 0.f || !ThrowBallTimer) return;
    ThrowBallTimer->SetActive(true);
    // Tweens left from the previous ball would otherwise drive the same ring together with the new
    // ones.
    platform::Tween::CancelAll(*ThrowBallTimer);
    if (BallTimerIcon) BallTimerIcon->color = kRingYellow;
    // The ring fills one second's share at once; a ball time under a second starts it full.
    const float start = std::min(1.f, 1.f / seconds);
    FillThrowIcon(start);
    platform::Tween::Value(*ThrowBallTimer, start, 1.f, seconds, [this](float v) { FillThrowIcon(v); })
        .SetEase(platform::Ease::Linear)
        .SetIgnoreTimeScale(true)
        .OnComplete([this] { HideTimer(); });
    if (BallTimerIcon) {
        // The colour change takes a fixed 25 seconds whatever the ball time, so a shorter ball
        // hides the ring before it is fully red.
        platform::Tween::Value(*ThrowBallTimer, kRingYellow, kRingRed, 25.f, [this](platform::Color c) {
            if (!BallTimerIcon) return;
            // Only the tint is animated; the icon keeps the opacity it has at that moment.
            c.a = BallTimerIcon->color.a;
            BallTimerIcon->color = c;
        }).SetIgnoreTimeScale(true);
    }
}

void HUDManager::FillThrowIcon(float val) {
    if (BallTimerIcon) BallTimerIcon->SetFillAmount(val);
}

// Runs when the fill completes, and this is what reports the time-out to the bowling. StopTimer
// hides the ring without reporting one.
void HUDManager::HideTimer() {
    if (ThrowBallTimer) ThrowBallTimer->SetActive(false);
    if (BowlingController* bowling = BowlingController::Inst) bowling->isTimeOut = true;
}

// Works only for modes 1 to 3. Cancelling the tweens before hiding the ring keeps the old count
// from running on behind the next ball.
void HUDManager::StopTimer() {
    const int mode = static_cast<int>(GS::CurrentMode());
    if (mode < 1 || mode > 3 || !ThrowBallTimer) return;
    platform::Tween::CancelAll(*ThrowBallTimer);
    ThrowBallTimer->SetActive(false);
}

// ---- pause and exit ----

void HUDManager::OnOpenPauseScreen() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    // Online matches never stop the clock.
    if (static_cast<int>(GS::CurrentMode()) > 3) MatchTimeScale::SetPaused(true);
    if (PauseScreenRect) PauseScreenRect->gameObject()->SetActive(true);
    if (PauseScreen* pause = PauseScreen::Inst) pause->MovePauseScreen(true);
}

void HUDManager::Update() {
    const TimerController* timers = TimerController::Inst;
    const bool maintenance = timers && timers->isRunningMMN;
    // The text is refreshed every frame while maintenance is running; otherwise the box is scaled
    // to nothing and its old text stays unseen.
    if (maintenance && MMNTimer) MMNTimer->SetText(timers->MMNTimer);
    if (MMNTimerBox)
        MMNTimerBox->SetLocalScale(maintenance ? platform::Vector3{1.f, 1.f, 1.f} : platform::Vector3{0.f, 0.f, 1.f});
    CheckNetworkConnectionAlert();
}

void HUDManager::CheckNetworkConnectionAlert() {
    // Shown only when the response time is above 3, so 3.2 shows it and exactly 3 does not, and
    // only for modes up to 3.
    ScaleBox(NwConnectionAlert, NetworkCheck::RespTime > 3.f && static_cast<int>(GS::CurrentMode()) <= 3);
}

void HUDManager::ShowAlertBox(bool isShow) {
    if (!AlertBoxObj) return;
    const float s = isShow ? 1.f : 0.f;
    // Only width and height are scaled and the depth is kept. Time scale is ignored because the
    // box can be opened from a paused match.
    platform::Tween::Scale(*AlertBoxObj, {s, s, AlertBoxObj->transform()->localScale().z}, 0.5f)
        .SetIgnoreTimeScale(true);
}

// The argument is compared letter for letter, so the button must send "Cancle" or "OK" exactly as
// spelled here; other text has no effect.
void HUDManager::OnClickAlertBtn(std::string arg) {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (arg == "Cancle") {
        ShowAlertBox(false);
        return;
    }
    if (arg != "OK") return;
    gs->isCanDisplayAdOnDashboard = true;
    if (SoundManager* sound = SoundManager::Inst) sound->StopBG();
    ShowBusy(true);
    // Bowling routines still waiting must not wake up and act on a match that is being left.
    if (BowlingController* bowling = BowlingController::Inst) bowling->StopAllCoroutines();
    ShowAlertBox(false);
    const int mode = static_cast<int>(gs->gameMode);
    // Modes 1 to 3 tell the server twice, "PRC" with the user's ID and mode and then "HOME", and
    // load no scene here. Practice and Endless have no server step and go to the menu directly.
    if (mode >= 1 && mode <= 3) {
        platform::Json data = platform::Json::object();
        data["ID"] = gs->userInfo ? gs->userInfo->ID : std::string();
        data["gt"] = mode;
        SendRequest("PRC", std::move(data));
        SendRequest("HOME", platform::Json::object());
    } else if (IsLocalMode()) {
        gs->isCanRejoin = false;
        gs->isQuitManually = true;
        // Lifts the pause that OnOpenPauseScreen set for these modes, so the menu does not load
        // with the clock stopped.
        MatchTimeScale::SetPaused(false);
        gs->LoadNextScene("Menu");
        SocketEventManager::SubmitReportTOFirebase(1, 0, 1);
    }
    // Reached for every confirmed exit, whichever mode was being played.
    gs->isBackThroughHome = true;
}

void HUDManager::ShowAnotherLoginAlert() {
    if (AnotherLoginObj) AnotherLoginObj->SetActive(true);
    AnotherLogin::LogOutAndLeave(*this);
}

void HUDManager::ShowYouAreDoneAlert() {
    isYouAreDoneShown = true;
    if (YouAreDoneObj) YouAreDoneObj->SetActive(true);
    // With the closing alert up there is nothing left to skip, so the button goes away.
    if (SkipTutorialObj) SkipTutorialObj->SetActive(false);
}

void HUDManager::SkipTutorial() {
    ShowBusy(true);
    YouAreDone::LeaveTraining();
}

void HUDManager::ShowEventMissMatchWarning(bool val) {
    if (NtwWarningObj) NtwWarningObj->SetActive(val);
}

void HUDManager::ScalePauseButton(float scale) {
    if (PauseBtnRect) PauseBtnRect->SetLocalScale({scale, scale, scale});
}

// Starts from the tint's present opacity, so a fade begun halfway through another does not jump.
// Does nothing when there is no tint.
void HUDManager::FadeTilt(float alpha, float seconds) {
    if (!Tilt) return;
    platform::Image* tint = Tilt.get();
    platform::Handle<platform::Image> handle = Tilt;
    // The callback holds a handle instead of this object and tests it at each step, so a tint
    // destroyed during the fade is not written to.
    platform::Tween::Value(*tint->gameObject(), tint->color.a, alpha, seconds, [handle](float a) {
        if (handle) handle->color.a = a;
    }).SetIgnoreTimeScale(true);
}
