// The match HUD and the match's set-up when the "Cricket" scene opens: it reads the match the lobby left in the
// global state (mode, innings, opponent), sets the robot's strength of a local match, titles the two sides,
// starts the opening fly-in whose end runs the HUD's count-down (which arms the first ball), and shows the
// pause button, the exit box and what its "OK" does, the online throw-timer ring and the lag warning.
// Contract: main thread. Published in HUDManager::Inst. The HUD starts transparent and fades in with SetHUD.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class HUDManager : public platform::Published<HUDManager> {
public:
    // Scene references, in declaration order.
    platform::Handle<platform::GameObject> NtwWarningObj;
    platform::Handle<platform::CanvasGroup> _canvasGroup;
    platform::Handle<platform::RectTransform> PauseScreenRect;
    platform::Handle<platform::RectTransform> FooterTargetRect;
    platform::Handle<platform::RectTransform> PauseBtnRect;
    platform::Handle<platform::Text> TargetTxt;
    platform::Handle<platform::Text> ExitAlertMsg;
    platform::Handle<platform::Text> LoadingInstruction;
    platform::Handle<platform::Image> Tilt;
    platform::Handle<platform::GameObject> ThrowBallTimer;
    platform::Handle<platform::GameObject> AlertBoxObj;
    platform::Handle<platform::Image> BallTimerIcon;
    platform::Handle<platform::GameObject> YouAreDoneObj;
    platform::Handle<platform::GameObject> SkipTutorialObj;
    platform::Handle<platform::RectTransform> MMNTimerBox;
    platform::Handle<platform::RectTransform> NwConnectionAlert;
    platform::Handle<platform::Text> MMNTimer;
    platform::Handle<platform::Text> VersionTxt;
    platform::Handle<platform::GameObject> NotEnoughCoinsObj;  // the not-enough-coins pop-up, with its message
    platform::Handle<platform::Text> NotEnoughCoinsTxt;
    platform::Handle<platform::GameObject> AnotherLoginObj;
    platform::Handle<platform::GameObject> OverViewObj;  // the head-to-head card, inactive until a fresh match
    platform::Template BusyFrndAlertPrefb;               // the busy-friend box (a lobby message box)
    platform::Handle<platform::RectTransform> _trans;    // the HUD's own rectangle, the busy-friend box's parent
    std::string busyFriendName;                          // the player the last busy-friend box was about

    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    // Every frame: the maintenance count-down box and the network-lag box.
    void Update() override;
    void CheckNetworkConnectionAlert();

    void SetupPlayingData();
    void SetHUD();
    void FadeInUI(float val);
    void ShowPlayerOverviews();
    // The target of a second innings in the footer; hidden in a first innings.
    void ShowTargetFooter(bool secondInnings);
    void SetTeamTitle();
    // The fresh-match count-down that arms the first ball; runs on the camera director.
    platform::Routine CountDown();

    void StartThrowBallTimer();
    void FillThrowIcon(float val);
    void HideTimer();
    void StopTimer();

    void OnOpenPauseScreen();
    void ShowAlertBox(bool isShow);
    void OnClickAlertBtn(std::string arg);
    void ShowEventMissMatchWarning(bool val);
    // Logs out and returns to "Login" 3 s later.
    void ShowAnotherLoginAlert();
    void ShowNotEnoughCoins(const platform::Json& e);
    // A busy-friend box under the HUD, about the player named by the event's "un" (the box keeps the name, it
    // does not show it). Nothing in the game raises it yet; a missing "un" is a field error and no box.
    void ShowBusyFrndAlert(const platform::Json& data);
    std::string NotEnoughCoinsMsg;  // the message of the last not-enough-coins pop-up
    // A rejoined match: the ball's values the server sent, the over's strip, and the resume count-down.
    void ResumeRejoinedMatch();
    platform::Routine StartCountDownForNextBall();
    // The end-of-net-practice pop-up.
    void ShowYouAreDoneAlert();
    bool isYouAreDoneShown = false;
    // The net practice's skip button: back to the lobby with the player's own hand.
    void SkipTutorial();
    void SetEventComformPointer(bool /*val*/) {}

    // The pause button shown (1) or hidden (0) by its scale.
    void ScalePauseButton(float scale);
    // The full-screen tint to alpha `alpha` over `seconds`, whatever the time scale.
    void FadeTilt(float alpha, float seconds);

    // The title of the two sides for the local player batting or bowling, the opponent's name and the overs.
    static std::string TeamTitle(bool myBatting, const std::string& oppName, int targetOvers);
};
