// The two-sided scoreboard of the real-time challenge, in which both players bat their innings at once, each
// against the robot: the local player's side (picture, name, score, overs, the over's ball labels) and the
// opponent's, each side a button that stops being interactable once its innings is complete (and never opens
// again in the scene); the waiting pop-up when the local innings is done while the opponent still plays; the
// speed and six-distance labels that rise into view; and the stadium board's score and overs lines. In every
// other mode the board stands out of view from the start.
// Contract: main thread. Published in ScoreboardChallenge::Inst. Every scene reference may be absent. A server
// answer with a missing or unparsable value changes nothing (every value is read before any is written).
#pragma once

#include <string>
#include <vector>

#include "match/ui/OverBallStrip.h"
#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class IMGLoader;

class ScoreboardChallenge : public platform::Published<ScoreboardChallenge> {
public:
    static constexpr float kShownY = 100.f;    // the board's anchored y in view
    static constexpr float kHiddenY = -100.f;  // and out of view
    static constexpr float kLabelsUp = 50.f;   // the speed and six labels' rise
    static constexpr float kBallLabelStep = 26.f;
    static constexpr const char* kWaitingText = "please wait,\nOpponent is playing.";

    // Scene references, in declaration order.
    platform::Handle<IMGLoader> UserPic, OppPic;
    platform::Handle<platform::Text> UserName, OppName;
    platform::Handle<platform::Text> UserScore, OppScore;
    platform::Handle<platform::Text> UserOver, OppOver;
    platform::Handle<platform::Text> ballSpeedTxt, SixDistTxt;
    platform::Handle<platform::RectTransform> BowlSpeedParent, SixDistParent;
    platform::Handle<platform::Text> waitingPopupTxt;
    platform::Handle<platform::Button> userSide, oppSide;
    platform::Handle<platform::RectTransform> userballparent, oppballparent;
    platform::Handle<platform::RectTransform> waitingPopup;
    platform::Template OverBallPrefb;  // one ball label: an object whose first child carries the text
    std::vector<platform::Handle<platform::Text>> UserballLbls, OppballLbls;
    platform::Handle<platform::RectTransform> rect;  // the board's own rectangle, taken when created

    // The texts of each strip, left to right, as shown.
    std::vector<std::string> userStrip, oppStrip;

    void Awake() override;
    void Start() override;

    // Both sides from the match as the lobby or the rejoin left it.
    void UpdateScoreboard();
    // A server answer ("SLRR" data) about one of the two innings: that side's score, overs and ball strip.
    void UpdateScoreBoardData(const platform::Json& obj);
    void ShowWaitingPopup();
    void HideWaitingPopup();
    // Adds a label to one strip; `isover` empties it instead.
    void GenerateNewBallUser(std::string lbl, bool isover);
    void GenerateNewBallOpp(std::string lbl, bool isover);
    void OnResetUserBalls();
    void OnResetOppBalls();
    void DisplayBowlSpeed();
    void DisplaySixDist();
    void MoveSpeedLbl(float val);
    void MoveSIXLbl(float val);
    void ResetLbls();
    void HideScoreBoard();

    // A side's innings is complete (its button no longer interactable).
    static bool IsComplete(const platform::Handle<platform::Button>& side);
    // The overs line: "Over : " + overs + "." + balls + "/" + "1.0" (target below 3) or "3.0".
    static std::string OverLine(int overs, int overBalls, int targetOvers);

private:
    OverBallStrip::Parts UserStrip();
    OverBallStrip::Parts OppStrip();
    void DrawUser();
    void DrawOpp();
};
