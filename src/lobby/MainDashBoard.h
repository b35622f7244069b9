// The lobby's home screen in "Menu": the mode buttons, the free-coin box with its count-down, the batting-hand
// switch, the challenge and quest badges, the version label and the maintenance notice. Made anew with every
// load of "Menu", so its ordered start-up sequence (first activation, before the first frame) is where the lobby
// reads what the match, the result screen, the tutorial and the server left in GS: an advert after a quit, a
// rate-or-share prompt after a return home, the maintenance panel, network errors, an accepted play request, a
// new match, a pending toss, a replay, a rematch, lost coins, the first-run tutorial, a return to the challenges.
// Every button goes through OnButtonClick(arg), which is ignored while a match is pending (GS.PrevMatch > 0) or
// while a press is being handled (isCanClick), and re-opened by the action, OnOpenScreen or 25 s later.
// The lobby's messages (BusyAlertBox) and pop-ups are created here under transCanvas.
// Contract: main thread. Published in MainDashBoard::Inst while "Menu" has one.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "core/Picture.h"
#include "lobby/AlertType.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class MainDashBoard : public platform::Published<MainDashBoard> {
public:
    // Fields set in the scene.
    platform::Handle<platform::Text> TossSelectionDetailTxt;
    platform::Template BatPrefb;
    platform::Handle<platform::ScrollRect> _scrollrect;
    platform::Template StartupTutPrefb;
    platform::Template MoreGamesPrefb;
    platform::Handle<platform::RectTransform> questNotificCounter;
    platform::Handle<platform::Text> questNotifiCounterTxt;
    platform::Handle<platform::RectTransform> challentCounterObject;
    platform::Handle<platform::Text> challentCounterTxt;
    platform::Handle<platform::RectTransform> transCanvas;
    platform::Handle<platform::RectTransform> videoAdsAlert;
    platform::Handle<platform::Text> VideoTxt;
    platform::Handle<platform::RectTransform> BatsmanHandIconRect;
    platform::Handle<platform::Text> btnHandTxt;
    platform::Template AnotherLoginPrefb;
    platform::Template BusyFrndAlertPrefb;
    platform::Template refSharePrefb;
    platform::Template rateMEPrefb;
    platform::Template MissingPerAlertPrefb;
    platform::Template NotEnoughCoinsPrefb;
    platform::Handle<platform::RectTransform> MMNTimerBox;
    platform::Handle<platform::Text> MMNTimerTxt;
    platform::Handle<platform::Text> TimerTxt;
    platform::Handle<platform::Text> MagicBoxLblTxt;
    platform::Handle<platform::Image> MagicBoxCoinIcon;
    platform::Handle<platform::Text> GainedBatsTxt;
    platform::Handle<platform::Button> CollectBatsBtn;
    platform::Handle<platform::Image> RateUsImg;
    std::vector<Halvex::Cricket::Engine::Picture> CoinIcons;  // the bet tiles' coin pictures, by "iconId"
    platform::Handle<platform::Text> VersionTxt;

    bool isCanClick = true;

    static void RegisterMethods();

    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // The matchmaking panel's title for a new match of `Overs` overs in `mode` (and, for a practice match, the
    // match-start report); it follows GS::OnStartNewMatch for as long as the dashboard lives.
    void OnStartNewMatch(Halvex::Cricket::Engine::GameMode mode, int Overs);

    // Screen.
    void OnOpenScreen();
    void CloseScreen();
    void UpdateChallengeNotificCounter();
    void SetTouchControl();
    void HandleNwErrorResponse();
    void AcceptSendRequestToplay();
    void GetRefferalBatsFromServer();
    void SendLostBatsToServer();
    void ShowMoreGamesAndOffer();
    void GetExternalStoragePermission();
    void ShowMoreGames();  // "MG"
    void ShowRateUSPopUp();
    void ShowRefSharePopUp();
    void ShowMissingPerAlert();
    void ShowStartUpTutorial();
    void ShowNotEnoughCoins(const platform::Json& data);
    void ShowAnotherLoginAlert();
    void BackToLogin();
    void OnSocketClose();

    // Messages.
    void ShowConformationMessage(AlertType typ);
    void ShowTBRejectAlert(const std::string& oppName);
    void ReferalDownloadAlert(std::int64_t bats);

    // Buttons and the mode starters.
    void OnButtonClick(const std::string& arg);
    void ResetClickControll();
    void CallSuperOverLive();
    void CallThreeOverLive();
    void CallSuperOverPractice();
    void CallThreeOverPractice();
    void CallFiveOverPractice();
    void CallEndlessBatting();
    void CallEndlessBowling();
    void CallChallenge(const std::string& typ);
    void InitTossSelection();
    void OpenPlayerCustomization();
    void OpenQuests();
    void OnShareClick();
    void RateME();
    void OnSetBatsmanHand();
    void OnChangeHandType();
    void OnCollectBats();
    void OnFeedBack();

    // The rewarded-video alert of the free-coins window.
    // The wait for a rewarded video; a granted one is shown when it has loaded by the end of the wait.
    void ShowVideoNotAvailableAlert(bool granted = true);
    void OnHideVideoAdsAlert();
    void OnHideVideo();

    // "FREE<color=...>     COINS</color>      TIMER" and its collect twin.
    static const char* const kBoxRunningLabel;
    static const char* const kBoxCollectLabel;

private:
    bool videoGranted_ = false;
    void StartUpSequence();
    void CallPractice(int overs);
    void CallEndless(bool batting);
    void SetHandLabel(const std::string& label);
    platform::Routine BlinkRateUsButtion();
    platform::Routine BatCollectAnimation();
    platform::Routine VideoNotAvailable();
    platform::GameObject* CreateUnderCanvas(const platform::Template& prefb);

    platform::Handle<platform::RectTransform> _rectTrans;
    platform::RoutineHandle blink_;
    platform::Handle<platform::GameObject> startUpTutorial_;  // the first-run welcome while it is up
    bool startedUp_ = false;
};
