/*
 * Runs the lobby's main screen, from the checks at scene start to the hand-over to a match, a
 * challenge window or a form. Start works once through flags the last match left in the global
 * state, and some of them pass control to another screen and end the sequence early. After that,
 * buttons arrive as short codes in OnButtonClick, which isCanClick and the previous-match marker
 * can shut, while Update polls the count-downs. Opening and closing change the scale and do not
 * deactivate the object, so timed calls still arrive while it is closed. A match is always set up
 * with StartNewMatch before the matchmaking screen or the match scene is opened.
 */
#include "lobby/MainDashBoard.h"

#include <cstdio>

#include "core/Constant.h"
#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/AndroidNativeAccessor.h"
#include "lobby/BackToLobby.h"
#include "lobby/BusyAlertBox.h"
#include "lobby/DataAlert.h"
#include "lobby/LobbyCalls.h"
#include "lobby/NotEnoughCoinsPopUp.h"
#include "net/AnotherLogin.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/Maintenance.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using Halvex::Cricket::Engine::GameMode;
using Halvex::Cricket::Engine::HandTyp;
using Halvex::Cricket::Engine::UIScreen;
using Halvex::Cricket::Engine::UserCurSatus;

const char* const MainDashBoard::kBoxRunningLabel = "FREE<color=\"#0095FFFF\">     COINS</color>      TIMER";
const char* const MainDashBoard::kBoxCollectLabel = "COLLECT<color=\"#0095FFFF\">     FREE</color>      COINS";

namespace {

constexpr const char* kLog = "MainDashBoard";

void ShowBusy() {
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}
void HideBusy() {
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}
void Click() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
}
void SetText(const platform::Handle<platform::Text>& text, std::string value) {
    if (platform::Text* t = text.get()) t->SetText(std::move(value));
}
void SetScale(const platform::Handle<platform::RectTransform>& rect, glm::vec3 scale) {
    if (platform::RectTransform* r = rect.get()) r->SetLocalScale(scale);
}

// The texts of one message kind; an empty title keeps the template's own texts.
struct MessageText {
    std::string title;
    std::string message;
    // True leaves the template's OK button in place, which the three network messages use; the
    // others have it switched off.
    bool keepOk = false;
};

// Switches on the number because HandleNwErrorResponse builds its kinds from the plain numbers 12,
// 13 and 14. The friend's name goes into kinds 8 and 9 alone. A kind with no case, such as 15,
// yields an empty title, which ShowConformationMessage takes as a sign to leave the pop-up as its
// template made it.
MessageText TextOf(AlertType typ, const std::string& friendName) {
    switch (static_cast<int>(typ)) {
        case 8:
            return {"Busy", friendName + " is busy. Send request again after some time", false};
        case 9:
            return {"Request Cancelled", friendName + " don't want to play at this moment.", false};
        case 10:
            return {"Success", "Thanks for your valuable feedback, apprectiated!", false};
        case 11:
            return {"Success", "Successfully invited your friends!", false};
        case 12:
            return {"Network Problem", "Your network connection is slow. Please check your internet connection.", true};
        case 13:
            return {"Network Problem", "Not getting event from opponent? Opponent may have network problem.", true};
        case 14:
            return {"Network Problem", "You lost your last game due to network problem.", true};
        case 16:
            return {"Success", "Thanks for reporting us.", false};
        case 17:
            return {"Alert", "Name must contain minimum 4 and maximum 10 characters.", false};
        default:
            return {};
    }
}

}  // namespace

// Invoke and CancelInvoke find methods by these strings, so a renamed entry must be changed at its
// callers too, for example "ResetClickControll" in OnButtonClick and OnChangeHandType.
void MainDashBoard::RegisterMethods() {
    platform::Methods::Register<MainDashBoard>("OnButtonClick", &MainDashBoard::OnButtonClick);
    platform::Methods::Register<MainDashBoard>("ResetClickControll", &MainDashBoard::ResetClickControll);
    platform::Methods::Register<MainDashBoard>("SetTouchControl", &MainDashBoard::SetTouchControl);
    platform::Methods::Register<MainDashBoard>("BackToLogin", &MainDashBoard::BackToLogin);
    platform::Methods::Register<MainDashBoard>("OnFeedBack", &MainDashBoard::OnFeedBack);
    platform::Methods::Register<MainDashBoard>("OnHideVideoAdsAlert", &MainDashBoard::OnHideVideoAdsAlert);
    platform::Methods::Register<MainDashBoard>("OnHideVideo", &MainDashBoard::OnHideVideo);
}

void MainDashBoard::Awake() {
    // Bound to the object's lifetime and not to its being enabled, unlike the counter event, so
    // the match title follows a new match even while the component is disabled.
    GS::OnStartNewMatch.Subscribe(this, &MainDashBoard::OnStartNewMatch);
    _rectTrans = gameObject()->GetComponent<platform::RectTransform>();
    SetText(VersionTxt, HalvexConfig::VersionText());
    if (GS* gs = GS::Inst) gs->userCurstate = UserCurSatus::Lobby;
    // Update fills in the collect texts only when it finds this icon disabled, so starting
    // disabled makes the first frame without a running box draw them.
    if (platform::Image* icon = MagicBoxCoinIcon.get()) icon->SetEnabled(false);
}

void MainDashBoard::OnDestroy() {
    // The event is static and outlives this object; a subscription left behind would call into a
    // destroyed dashboard.
    GS::OnStartNewMatch.Unsubscribe(this, &MainDashBoard::OnStartNewMatch);
}

namespace {

// The caller sets where the longer title begins. For 2 overs a live match (limit 3) says "SUPER
// OVER" and a challenge (limit 2) says "THREE OVER"; 1 and 3 overs read the same under both
// limits.
const char* OverTitle(int Overs, int threeOverFrom) {
    return Overs < threeOverFrom ? "SUPER OVER" : "THREE OVER";
}

}  // namespace

// Writes the title of the match being set up. Endless falls to the default and keeps the earlier
// text, as does a practice of any length other than 1, 3 or 5.
void MainDashBoard::OnStartNewMatch(GameMode mode, int Overs) {
    switch (mode) {
        case GameMode::Online:
            SetText(TossSelectionDetailTxt, std::string("Play Live Match ") + OverTitle(Overs, 3));
            break;
        case GameMode::TBChallenge:
            SetText(TossSelectionDetailTxt, std::string("Turn base ") + OverTitle(Overs, 2) + " Challenge");
            break;
        case GameMode::RTChallenge:
            SetText(TossSelectionDetailTxt, std::string("Real time ") + OverTitle(Overs, 2) + " Challenge");
            break;
        case GameMode::Practice:
            // Practice makes its report here; CallEndless makes the same call itself because its
            // mode has no case in this switch.
            SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
            if (Overs == 1) SetText(TossSelectionDetailTxt, "Play SUPER OVER");
            if (Overs == 3) SetText(TossSelectionDetailTxt, "Play THREE OVER");
            if (Overs == 5) SetText(TossSelectionDetailTxt, "Play Five OVER");
            break;
        default:
            break;
    }
}

void MainDashBoard::OnEnable() {
    CricketEventManager::OnUpdateNotificCounter.Subscribe(this, &MainDashBoard::UpdateChallengeNotificCounter);
}

void MainDashBoard::OnDisable() {
    CricketEventManager::OnUpdateNotificCounter.Unsubscribe(this, &MainDashBoard::UpdateChallengeNotificCounter);
}

void MainDashBoard::Start() {
    // The sequence sends requests and uses up flags, so a second run would ask for the referral
    // coins again and show the lobby as if no match had been played.
    if (startedUp_) return;
    startedUp_ = true;
    StartUpSequence();
}

// The steps depend on their order. Maintenance, an accepted request and a new match each return
// early, leaving the steps below them undone, among them the lost coins, the tutorial and the
// badges. Flags are cleared before their action runs, so the same event is not handled again on
// the next visit. Helpers such as HandleNwErrorResponse and SendLostBatsToServer use the global
// state without a check of their own and rely on the one made here.
void MainDashBoard::StartUpSequence() {
    GS* gsp = GS::Inst;
    if (gsp == nullptr) {
        platform::LogError(kLog, "no global state: the dashboard shows itself only");
        return;
    }
    GS& gs = *gsp;
    platform::LogInfo(kLog, "start-up checks");
    // 1. Time runs, lobby music.
    platform::Time::SetTimeScale(1.f);
    if (SoundManager* sound = SoundManager::Inst) {
        sound->PlayBG(0);
        sound->FadeBG(1);
    }
    // 2. An advert after a quit match.
    if (gs.isCanDisplayAdOnDashboard) {
        gs.isCanDisplayAdOnDashboard = false;
        LobbyCalls::ShowFullScreenAd();
    }
    // 3. A rate-or-share prompt after a return home.
    if (gs.isBackThroughHome) {
        gs.isBackThroughHome = false;
        ShowMoreGamesAndOffer();
    }
    // 4. The storage permission (its outcome is not used).
    GetExternalStoragePermission();
    // 5. A running maintenance takes over.
    if (LobbyCalls::ReadCountDowns().maintenanceRemaining) {
        platform::LogInfo(kLog, "start-up: maintenance");
        CloseScreen();
        if (Maintenance* panel = Maintenance::Inst) panel->OpenScreen();
        // Leaves before the busy indicator is shown and before any request is sent; the flags of
        // the later steps keep their values.
        return;
    }
    // 6. Referral coins.
    ShowBusy();
    GetRefferalBatsFromServer();
    // 7. The previous-match marker survives only a rejoin.
    if (gs.isCanRejoin) {
        // Used up here, so the marker outlives a single start-up only. While it is above zero,
        // OnButtonClick ignores its buttons.
        gs.isCanRejoin = false;
    } else {
        gs.SetPrevMatch(0);
    }
    // 8. Network problems of the last match.
    if (gs.isReceivedNwError) HandleNwErrorResponse();
    // 9. A play request accepted during the match; a new match waiting as well is dropped.
    if (gs.isAcceptReqFromPlaying) {
        platform::LogInfo(kLog, "start-up: accepted play request");
        gs.isAcceptReqFromPlaying = false;
        gs.isCanStartNewMatch = false;
        CloseScreen();
        LobbyCalls::SetHeader(-1);
        AcceptSendRequestToplay();
        return;
    }
    // 10. A new match of the same length from the result screen.
    if (gs.isCanStartNewMatch) {
        platform::LogInfo(kLog, "start-up: new match");
        gs.isCanStartNewMatch = false;
        // Written directly because a rejoin may have kept the marker in step 7, and the press
        // below would then be refused.
        gs.PrevMatch = 0;
        isCanClick = true;
        HideBusy();
        // A target of 3 overs presses "TL"; 1 over, or no inning record, presses "SL". Both open
        // the bet screen, so the player confirms the stake again.
        OnButtonClick(gs.curInningInfo && gs.curInningInfo->targetOvers > 1 ? "TL" : "SL");
        return;
    }
    // 11. A pending toss, a replay against the robot, or the rematch check.
    const bool rematch = gs.curInningInfo && gs.curInningInfo->isgotRematch;
    if (gs.isTossSelPending && !rematch) {
        platform::LogInfo(kLog, "start-up: pending toss");
        CloseScreen();
        LobbyCalls::OpenMatchmaking();
    } else if (gs.isCanRePlay) {
        platform::LogInfo(kLog, "start-up: replay");
        CloseScreen();
        LobbyCalls::HandleRePlay();
    } else {
        platform::LogInfo(kLog, "start-up: rematch check");
        CricketEventManager::CheckForReMatch();
        // Without a matchmaking screen to answer the check, the dashboard opens itself.
        if (!LobbyCalls::HasMatchmaking()) OnOpenScreen();
    }
    // 12. Coins lost in a local match.
    if (gs.lostBatsCount > 0) SendLostBatsToServer();
    // 13. Touch opens; the busy indicator goes a second later.
    isCanClick = true;
    gs.isCanTouchUI = true;
    // OnOpenScreen may have hidden the indicator already; this call covers the paths that did not
    // go through it.
    Invoke("SetTouchControl", 1.f);
    // 14. Header badges.
    LobbyCalls::SetInboxBuzz();
    LobbyCalls::SetNotificationBuzz();
    // 15. First-run tutorial.
    if (platform::Prefs::GetInt("HELP", 0) <= 0) {
        // Stored before the welcome is shown, so it does not return at the next start even if the
        // game is closed while it is up. A missing key reads as 0 and counts as a first run.
        platform::Prefs::SetInt("HELP", 1);
        ShowStartUpTutorial();
    }
    // 16. Challenge and quest badges.
    UpdateChallengeNotificCounter();
    // 17. Back to the challenge window.
    if (gs.isBackTOChallenge) {
        gs.isBackTOChallenge = false;
        isCanClick = true;
        if (gs.gameMode == GameMode::TBChallenge) OnButtonClick("TBC");
        if (gs.gameMode == GameMode::RTChallenge) OnButtonClick("RTC");
    }
    // 18. The quick match after the training.
    if (gs.isCanStartQuickPlayFromTutorial) {
        gs.isCanStartQuickPlayFromTutorial = false;
        // "SP" leads to CallPractice(1), a one-over match against the robot.
        OnButtonClick("SP");
    }
    // 19. The batting hand.
    const bool lefty = gs.userInfo && gs.userInfo->handTyp == HandTyp::LEFTY;
    SetHandLabel(lefty ? "LEFTY" : "RIGHTY");
    platform::LogInfo(kLog, "start-up done");
}

void MainDashBoard::Update() {
    // One reading serves the whole frame, so the box and the maintenance notice are drawn from the
    // same moment.
    const LobbyCalls::CountDowns c = LobbyCalls::ReadCountDowns();
    // 1. The free-coin box.
    platform::Image* icon = MagicBoxCoinIcon.get();
    platform::Button* collect = CollectBatsBtn.get();
    if (c.boxRunning) {
        SetText(TimerTxt, c.boxTimer);
        if (icon) icon->SetEnabled(false);
        SetText(GainedBatsTxt, "");
        if (collect) collect->interactable = c.gainedCoins > 0;
        SetText(MagicBoxLblTxt, kBoxRunningLabel);
    } else if (icon && !icon->enabled()) {
        icon->SetEnabled(true);
        platform::Tween::ShakeScale(*icon->gameObject(), {0.1f, 0.1f, 0.f}, 0.75f);
        SetText(MagicBoxLblTxt, kBoxCollectLabel);
        SetText(TimerTxt, "");
        SetText(GainedBatsTxt, GS::FormateCoins(c.gainedCoins));
        if (collect) collect->interactable = c.gainedCoins > 0;
    }
    // 2. The maintenance notice.
    if (c.maintenanceNotice) SetText(MMNTimerTxt, c.maintenanceTimer);
    // Scale 0 hides the box whatever text it still holds, so the text needs no clearing.
    SetScale(MMNTimerBox, glm::vec3(c.maintenanceNotice ? 1.f : 0.f));
    // 3. The back key asks whether to leave the game, unless the matchmaking screen is in front.
    if (platform::Input::GetKeyDown(platform::KeyCode::Escape) && !LobbyCalls::MatchmakingInFront()) {
        if (BackToLobby* back = BackToLobby::Inst) {
            back->isCanExit = false;
            SetText(back->message, "Are you sure you want to exit this game?");
            back->ShowAlertBox(true);
        }
    }
}

// Brings the lobby back to a usable state in one call: overlay gone, clicks and touch open, busy
// indicator hidden, full size, header in view. Callers that closed the dashboard use it as the way
// back when LoadScreen finds no template, so whatever CloseScreen and SetHeader(-1) hide must be
// restored here.
void MainDashBoard::OnOpenScreen() {
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(false);
    isCanClick = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    HideBusy();
    transform()->SetLocalScale(platform::Vector3(1.f));
    LobbyCalls::SetHeader(1);
    LobbyCalls::SetHeaderData();
    if (platform::ScrollRect* list = _scrollrect.get()) list->SetHorizontalNormalizedPosition(0.f);
    GS* gs = GS::Inst;
    if (gs && gs->userInfo && gs->userInfo->RateUs > 0) {
        // The blink loop does not end by itself, so each reopening would otherwise add another one
        // working on the same image.
        StopCoroutine(blink_);
        blink_ = StartCoroutine(BlinkRateUsButtion());
    }
}

void MainDashBoard::CloseScreen() {
    // A caller that needs a different previous screen has to set it after this call, as OpenQuests
    // does.
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Dashboard;
    transform()->SetLocalScale(platform::Vector3(0.f));
    // The first-run welcome greets the dashboard: it goes with it rather than stay over the screen in front.
    if (platform::GameObject* welcome = startUpTutorial_.get()) {
        if (auto* box = welcome->GetComponent<BusyAlertBox>()) box->Close();
    }
    startUpTutorial_ = {};
}

// Adds up each pair of counters. Counters of 2 and 1 show "3" with the badge at full size, and a
// sum of 0 shrinks the badge away. It runs at start-up and whenever the counter event is raised.
void MainDashBoard::UpdateChallengeNotificCounter() {
    const GS* gs = GS::Inst;
    if (gs == nullptr) return;
    const int challenges = gs->challengeNotificCounter.MTCounter + gs->challengeNotificCounter.CTCounter;
    const int quests = gs->questNotificCounter.DQCounter + gs->questNotificCounter.LQCounter;
    SetText(challentCounterTxt, std::to_string(challenges));
    SetScale(challentCounterObject, glm::vec3(challenges > 0 ? 1.f : 0.f));
    SetText(questNotifiCounterTxt, std::to_string(quests));
    SetScale(questNotificCounter, glm::vec3(quests > 0 ? 1.f : 0.f));
}

void MainDashBoard::SetTouchControl() {
    HideBusy();
}

// Chooses the message by whose connection failed. Flag "0" gives kind 12 when the report carries
// the player's own ID and 13 otherwise. Any other flag gives 14 for the player's own ID and
// nothing for someone else's.
void MainDashBoard::HandleNwErrorResponse() {
    GS& gs = *GS::Inst;
    // Cleared before the report is read, so one that cannot be read is not tried again.
    gs.isReceivedNwError = false;
    if (gs.NwErrorInfo) {
        try {
            const std::string id = GS::GetTrimmed(platform::ReadValue(*gs.NwErrorInfo, "ID"));
            const std::string flag = GS::GetTrimmed(platform::ReadValue(*gs.NwErrorInfo, "flag"));
            const bool mine = gs.userInfo && id == gs.userInfo->ID;
            if (flag == "0")
                ShowConformationMessage(static_cast<AlertType>(mine ? 12 : 13));
            else if (mine)
                ShowConformationMessage(static_cast<AlertType>(14));
        } catch (const std::exception& bad) {
            // Caught here so that a malformed report costs one message and not the rest of the
            // start-up.
            platform::LogWarning(kLog, std::string("network error report not shown: ") + bad.what());
        }
    }
    HideBusy();
}

// Turns a request accepted during a match into a new match: checks its fields, answers the server,
// sets up the match and then opens matchmaking. The mode and overs arrive as text and must both
// parse, with the mode from 1 to 3, before the mode is cast and anything is sent.
void MainDashBoard::AcceptSendRequestToplay() {
    GS& gs = *GS::Inst;
    const auto& request = gs.HthChallangePlaying;
    const std::optional<int> gt = platform::ParseInt(request.gt);
    const std::optional<int> overs = platform::ParseInt(request.Over);
    if (!gt || !overs || *gt < 1 || *gt > 3) {
        platform::LogWarning(kLog, "the accepted play request has no valid mode or overs; dropped");
        // The start-up has closed the dashboard and slid the header away by now, so without this
        // the player would face an empty lobby.
        OnOpenScreen();
        return;
    }
    gs.gameMode = static_cast<GameMode>(*gt);
    platform::Json data = platform::Json::object();
    data["rUserId"] = request.ID;
    data["speed"] = NetworkCheck::Speed;
    // The overs go out as the text received, while "gt" goes out as the parsed number.
    data["type"] = request.Over;
    data["coins"] = request.coins;
    data["gt"] = *gt;
    SendRequest("AFPR", std::move(data));
    gs.CurBetCoin = request.coins;
    gs.StartNewMatch(gs.gameMode, *overs);
    LobbyCalls::OpenMatchmaking();
    // With a delay of 0 Init runs at once, so the screen has to be open already.
    LobbyCalls::InitMatchmaking(0.f);
}

void MainDashBoard::GetRefferalBatsFromServer() {
    SendRequest("REFBAT");
}

void MainDashBoard::SendLostBatsToServer() {
    GS& gs = *GS::Inst;
    platform::Json data = platform::Json::object();
    data["bat"] = gs.lostBatsCount;
    SendRequest("OFG", std::move(data));
    // Any value not above zero stops the start-up from sending the same coins again.
    gs.lostBatsCount = -1;
}

void MainDashBoard::ShowMoreGamesAndOffer() {
    // 11 values in 50 ask for a rating, the others for a share.
    if (platform::Random::Range(0, 50) <= 10) {
        ShowRateUSPopUp();
    } else {
        ShowRefSharePopUp();
    }
}

void MainDashBoard::GetExternalStoragePermission() {
    // The desktop and test builds have no run-time permissions to ask for.
}

// Gives null for an unset template, so a caller that fills in the pop-up must test the result.
// Without a canvas the object is created with no parent.
platform::GameObject* MainDashBoard::CreateUnderCanvas(const platform::Template& prefb) {
    if (!prefb) return nullptr;
    platform::RectTransform* canvas = transCanvas.get();
    return platform::Instantiate(prefb, canvas ? canvas->transform() : nullptr);
}

void MainDashBoard::ShowMoreGames() {
    CreateUnderCanvas(MoreGamesPrefb);
    isCanClick = true;
}
void MainDashBoard::ShowRateUSPopUp() {
    CreateUnderCanvas(rateMEPrefb);
}
void MainDashBoard::ShowRefSharePopUp() {
    CreateUnderCanvas(refSharePrefb);
}
void MainDashBoard::ShowMissingPerAlert() {
    CreateUnderCanvas(MissingPerAlertPrefb);
}
void MainDashBoard::ShowStartUpTutorial() {
    // Kept so that CloseScreen can close the welcome along with the dashboard.
    startUpTutorial_ = CreateUnderCanvas(StartupTutPrefb);
}

void MainDashBoard::ShowNotEnoughCoins(const platform::Json& data) {
    platform::GameObject* popUp = CreateUnderCanvas(NotEnoughCoinsPrefb);
    if (popUp == nullptr) return;
    auto* box = popUp->GetComponent<NotEnoughCoinsPopUp>();
    // Without "msg" the pop-up stays open with its template's own text.
    if (box == nullptr || !platform::Has(data, "msg")) return;
    SetText(box->Msg, GS::GetTrimmed(data["msg"]));
}

void MainDashBoard::ShowAnotherLoginAlert() {
    // Touch is shut before the pop-up appears, so nothing new is begun while the log-out is
    // pending.
    if (GS* gs = GS::Inst) gs->isCanTouchUI = false;
    CreateUnderCanvas(AnotherLoginPrefb);
    // Logs out and goes to "Login" 3 s later.
    AnotherLogin::LogOutAndLeave(*this);
}

void MainDashBoard::BackToLogin() {
    if (GS* gs = GS::Inst) gs->LoadNextScene("Login");
}

void MainDashBoard::OnSocketClose() {
    if (SocketHandler* socket = SocketHandler::Inst; socket && socket->IsConnected()) socket->Close();
}

// Creates the alert first and fills it in afterwards, so each later return leaves a visible pop-up
// behind with whatever texts its template has. The friend's name comes from the last challenge
// record and is empty when there is no global state.
void MainDashBoard::ShowConformationMessage(AlertType typ) {
    platform::GameObject* made = CreateUnderCanvas(BusyFrndAlertPrefb);
    if (made == nullptr) return;
    auto* box = made->GetComponent<BusyAlertBox>();
    if (box == nullptr) return;
    const std::string name = GS::Inst ? GS::Inst->HthChallange.Name : std::string();
    const MessageText text = TextOf(typ, name);
    if (text.title.empty()) return;
    SetText(box->Title, text.title);
    SetText(box->Msg, text.message);
    platform::LogInfo(kLog, "message: " + text.message);
    if (platform::GameObject* ok = box->OkBtn.get(); ok && !text.keepOk) ok->SetActive(false);
}

namespace {

// Fills the same alert template as ShowConformationMessage but leaves the OK button alone and
// takes ready-made texts, which suits messages with a name or an amount in them.
void MessageWithOk(const platform::Template& prefb, platform::RectTransform* canvas, const std::string& title,
                   const std::string& message) {
    if (!prefb) return;
    platform::GameObject* made = platform::Instantiate(prefb, canvas ? canvas->transform() : nullptr);
    if (made == nullptr) return;
    if (auto* box = made->GetComponent<BusyAlertBox>()) {
        SetText(box->Title, title);
        SetText(box->Msg, message);
    }
}

}  // namespace

void MainDashBoard::ShowTBRejectAlert(const std::string& oppName) {
    MessageWithOk(BusyFrndAlertPrefb, transCanvas.get(), "Alert",
                  "Unable to reject this challenge." + oppName + " has accepted it.");
}

void MainDashBoard::ReferalDownloadAlert(std::int64_t bats) {
    MessageWithOk(BusyFrndAlertPrefb, transCanvas.get(), "Congratulations",
                  "You got " + GS::FormateCoins(bats) + " coins as your referral downloaded the game!");
}

// Fades the image from full to a quarter and back, one second each way, so a cycle takes two
// seconds. Waits and tweens both follow real time, which keeps them in step when the time scale
// changes. The callbacks hold a handle and look the image up at each step, since a tween may still
// run after the image is gone.
platform::Routine MainDashBoard::BlinkRateUsButtion() {
    while (true) {
        if (platform::Image* image = RateUsImg.get()) {
            platform::Tween::Value(*image->gameObject(), 1.f, 0.25f, 1.f, [h = RateUsImg](float a) {
                if (platform::Image* i = h.get()) i->color.a = a;
            }).SetIgnoreTimeScale(true);
        }
        co_await platform::WaitForSecondsRealtime{1.f};
        if (platform::Image* image = RateUsImg.get()) {
            platform::Tween::Value(*image->gameObject(), 0.25f, 1.f, 1.f, [h = RateUsImg](float a) {
                if (platform::Image* i = h.get()) i->color.a = a;
            }).SetIgnoreTimeScale(true);
        }
        co_await platform::WaitForSecondsRealtime{1.f};
    }
}

// Single entry for dashboard buttons, also used by the start-up sequence and the self-closing
// pop-ups. A press is dropped without a global state, while a previous match is marked, or while
// isCanClick is false. An unknown code does nothing beyond the click sound and the short lock.
void MainDashBoard::OnButtonClick(const std::string& arg) {
    GS* gs = GS::Inst;
    if (gs == nullptr || gs->PrevMatch > 0 || !isCanClick) return;
    // Shut before the branch runs, so a quick second tap is dropped. Branches that are done at
    // once open it again themselves; the others wait for the timer at the end.
    isCanClick = false;
    Click();
    platform::LogInfo(kLog, "button " + arg);
    if (arg == "SL" || arg == "TL") {
        CloseScreen();
        LobbyCalls::SetHeader(-1);
        if (!LobbyCalls::LoadScreen(arg, "BetCoinsPrefb")) OnOpenScreen();
        isCanClick = true;
    } else if (arg == "SP") {
        CallSuperOverPractice();
    } else if (arg == "TP") {
        CallThreeOverPractice();
    } else if (arg == "FP") {
        CallFiveOverPractice();
    } else if (arg == "EBAT") {
        CallEndlessBatting();
    } else if (arg == "EBOW") {
        CallEndlessBowling();
    } else if (arg == "TBC") {
        CallChallenge("TB");
    } else if (arg == "RTC") {
        CallChallenge("RT");
    } else if (arg == "JRSY" || arg == "PATRN") {
        // Stored before the screen is created, so the choice, 0 for "JRSY" and 1 for "PATRN", is
        // in place when it starts.
        platform::Prefs::SetInt("SEL", arg == "JRSY" ? 0 : 1);
        OpenPlayerCustomization();
    } else if (arg == "QUEST") {
        OpenQuests();
    } else if (arg == "SHARE") {
        OnShareClick();
    } else if (arg == "RT") {
        RateME();
    } else if (arg == "HT") {
        OnSetBatsmanHand();
    } else if (arg == "CB") {
        OnCollectBats();
    } else if (arg == "MG") {
        ShowMoreGames();
    }
    Invoke("ResetClickControll", gs->UIClickThresholdTime);
}

// Ends the lock taken by OnButtonClick. It also hides the busy indicator, so a hand change that
// gets no answer from the server does not block the lobby for good.
void MainDashBoard::ResetClickControll() {
    isCanClick = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    HideBusy();
}

// Expects StartNewMatch to have been called already, since matchmaking opens for the match just
// set up. Init follows half a second later, unlike the immediate one for an accepted request.
void MainDashBoard::InitTossSelection() {
    CloseScreen();
    LobbyCalls::OpenMatchmaking();
    LobbyCalls::InitMatchmaking(0.5f);
}

void MainDashBoard::CallSuperOverLive() {
    GS::Inst->StartNewMatch(GameMode::Online, 1);
    InitTossSelection();
}

void MainDashBoard::CallThreeOverLive() {
    GS::Inst->StartNewMatch(GameMode::Online, 3);
    InitTossSelection();
}

// Prepares the robot's outfit before the match is set up. The global state is used unchecked
// because OnButtonClick has already tested it.
void MainDashBoard::CallPractice(int overs) {
    GS& gs = *GS::Inst;
    gs.UpdateRobotDressCodeLocal();
    gs.StartNewMatch(GameMode::Practice, overs);
    InitTossSelection();
}

void MainDashBoard::CallSuperOverPractice() {
    CallPractice(1);
}
void MainDashBoard::CallThreeOverPractice() {
    CallPractice(3);
}
void MainDashBoard::CallFiveOverPractice() {
    CallPractice(5);
}

// Sets up a match against a made-up opponent and goes straight to the match scene, with no
// matchmaking screen and so no toss. Range leaves out its upper bound, so names run from "Ck-1000"
// to "Ck-4999".
void MainDashBoard::CallEndless(bool batting) {
    GS& gs = *GS::Inst;
    if (gs.OppInfo) {
        gs.OppInfo->ID.clear();
        gs.OppInfo->Name = "Ck-" + std::to_string(platform::Random::Range(1000, 5000));
        gs.OppInfo->Url = Constant::GetRobotPicUrl();
    }
    gs.UpdateRobotDressCodeLocal();
    gs.StartNewMatch(GameMode::Endless, 500);
    // Written after StartNewMatch because the hand and the batting side belong to the new match's
    // inning. The hand is drawn as 0 or 1.
    gs.curInningInfo->OppHandTyp = static_cast<HandTyp>(platform::Random::Range(0, 2));
    // Only the bowling variant writes this; the batting one relies on the value StartNewMatch
    // leaves.
    if (!batting) gs.curInningInfo->isMyBatting = false;
    SocketEventManager::SubmitReportTOFirebase(1, 0, 0);
    gs.LoadNextScene("Cricket");
}

void MainDashBoard::CallEndlessBatting() {
    CallEndless(true);
}
void MainDashBoard::CallEndlessBowling() {
    CallEndless(false);
}

// Any value other than "TB" opens the real-time window. Clicks open again at once because the
// dashboard is either closed or fully restored by then.
void MainDashBoard::CallChallenge(const std::string& typ) {
    CloseScreen();
    LobbyCalls::SetHeader(-1);
    if (!LobbyCalls::LoadScreen(typ == "TB" ? "TB" : "RT",
                                typ == "TB" ? "ChallengeModePrebf" : "RTChallengeModePrebf")) {
        OnOpenScreen();  // no challenge window in this build: the lobby stays as it was
    }
    isCanClick = true;
}

void MainDashBoard::OpenPlayerCustomization() {
    ShowBusy();
    CloseScreen();
    LobbyCalls::SetHeader(-1);
    GS& gs = *GS::Inst;
    gs.isCanTouchUI = true;
    gs.PrevScreen = UIScreen::Dashboard;
    if (!LobbyCalls::LoadScreen("PC", "PlayercstmzPrefb")) OnOpenScreen();
}

void MainDashBoard::OpenQuests() {
    ShowBusy();
    CloseScreen();
    LobbyCalls::SetHeader(-1);
    GS& gs = *GS::Inst;
    gs.isCanTouchUI = true;
    // Has to follow CloseScreen, which records the dashboard as the previous screen.
    gs.PrevScreen = UIScreen::Quests;
    if (!LobbyCalls::LoadScreen("QUEST", "QuestPrefb")) OnOpenScreen();
}

void MainDashBoard::OnShareClick() {
    const std::string& n = HalvexConfig::GameName;
    std::string text = n + " with realtime Batting & Bowling! \n Let's play realtime " + n +
                       "! Show me your solid batting skills. Dare to hit SIX on every ball! \nShow me your bowling "
                       "skills against my rocksolid batting!\n";
    text += "\n" + (GS::Inst ? GS::Inst->ShareURL : std::string());
    if (AndroidNativeAccessor* bridge = AndroidNativeAccessor::Inst) bridge->ShowSharingPopups(text, 1);
    isCanClick = true;
}

void MainDashBoard::RateME() {
    // An empty address means there is no store page to open, and the press then only frees the
    // buttons.
    if (!HalvexConfig::RateME_Android.empty()) platform::Device::OpenURL(HalvexConfig::RateME_Android);
    isCanClick = true;
}

void MainDashBoard::SetHandLabel(const std::string& label) {
    SetText(btnHandTxt, label);
    // A negative x scale mirrors the icon, so one picture serves both hands.
    SetScale(BatsmanHandIconRect, label == "LEFTY" ? glm::vec3(-1.f, 1.f, 1.f) : glm::vec3(1.f));
}

// Asks the server for the hand opposite to the label: "LEFTY" sends 0, while "RIGHTY" or a missing
// label sends 1. The label is not touched here; it changes when the answer reaches
// OnChangeHandType.
void MainDashBoard::OnSetBatsmanHand() {
    ShowBusy();
    const platform::Text* label = btnHandTxt.get();
    platform::Json data = platform::Json::object();
    data["bat"] = label && label->text() == "LEFTY" ? 0 : 1;
    SendRequest("HT", std::move(data));
}

void MainDashBoard::OnChangeHandType() {
    // The answer frees the buttons itself. A timer left running could end the lock of a later
    // press too early.
    CancelInvoke("ResetClickControll");
    GS* gs = GS::Inst;
    if (gs) gs->isCanTouchUI = true;
    isCanClick = true;
    // The server's stored hand decides the label.
    const bool lefty = gs && gs->userInfo && gs->userInfo->handTyp == HandTyp::LEFTY;
    SetHandLabel(lefty ? "LEFTY" : "RIGHTY");
    HideBusy();
}

void MainDashBoard::OnCollectBats() {
    const LobbyCalls::CountDowns c = LobbyCalls::ReadCountDowns();
    // The button can be active while the box runs, if coins are already gained, so this check is
    // what holds back a running box.
    if (c.gainedCoins <= 0 || c.boxRunning) return;
    platform::LogInfo(kLog, "coin box collected");
    StartCoroutine(BatCollectAnimation());
    isCanClick = true;
    SetText(GainedBatsTxt, "");
    LobbyCalls::CollectCoinBox();
}

// Sends five coins from the collect button to the header, a tenth of a second apart. Each grows
// for 0.5 s, starts to shrink after 1 s and is invisible at 1.2 s, although its move is set for 2
// s; the fifth starts at about 0.4 s and vanishes at about 1.6 s. The target is read once, so a
// header that moves meanwhile is not followed.
platform::Routine MainDashBoard::BatCollectAnimation() {
    float x = 0.f, y = 0.f, z = 0.f;
    LobbyCalls::CoinIconPosition(x, y, z);
    const platform::Vector3 target{x, y, z};
    for (int i = 0; i < 5; ++i) {
        // Looked up again for each coin, because the objects may have gone during the wait.
        platform::RectTransform* parent = _rectTrans.get();
        platform::Button* from = CollectBatsBtn.get();
        if (BatPrefb && parent && from) {
            platform::GameObject* coin = platform::Instantiate(BatPrefb, parent->transform());
            if (coin) {
                coin->transform()->SetLocalScale(platform::Vector3(0.f));
                platform::Tween::Scale(*coin, platform::Vector3(1.f), 0.5f).SetEase(platform::Ease::OutElastic);
                coin->transform()->SetPosition(from->transform()->position());
                platform::Tween::Move(*coin, target, 2.f).SetEase(platform::Ease::OutExpo);
                // The delay must stay longer than the 0.5 s of growth, or two scale tweens would
                // pull at the same coin.
                platform::Tween::Scale(*coin, platform::Vector3(0.f), 0.2f).SetDelay(1.f);
            }
        }
        co_await platform::WaitForSeconds{0.1f};
    }
}

void MainDashBoard::OnFeedBack() {
    CloseScreen();
    LobbyCalls::SetHeader(-1);
    if (!LobbyCalls::OpenFeedBackScreen()) OnOpenScreen();  // no feedback form in this build yet
    isCanClick = true;
}

// Shows the loading notice and leaves the decision to OnHideVideoAdsAlert ten seconds later. With
// `granted` true and a video loaded by then, it plays; otherwise the text changes and the notice
// goes 1.5 s after that, about 11.5 s in all.
void MainDashBoard::ShowVideoNotAvailableAlert(bool granted) {
    videoGranted_ = granted;
    SetText(VideoTxt, "Video is Loading...");
    SetScale(videoAdsAlert, glm::vec3(1.f));
    Invoke("OnHideVideoAdsAlert", 10.f);
}

void MainDashBoard::OnHideVideoAdsAlert() {
    AdMobAdsManager* ads = AdMobAdsManager::Inst;
    if (videoGranted_ && ads && ads->isVideoLoaded()) {
        // Used up before the video starts, so one grant plays one video.
        videoGranted_ = false;
        SetScale(videoAdsAlert, glm::vec3(0.f));
        ads->ShowRewardedVideo();
        return;
    }
    StartCoroutine(VideoNotAvailable());
}

void MainDashBoard::OnHideVideo() {
    StartCoroutine(VideoNotAvailable());
}

// Changes the text first and hides the box after a pause, giving the player time to read it.
platform::Routine MainDashBoard::VideoNotAvailable() {
    SetText(VideoTxt, "Video is not available");
    co_await platform::WaitForSeconds{1.5f};
    SetScale(videoAdsAlert, glm::vec3(0.f));
}
