// The scoreboard of the live match, the turn-based challenge and the local matches: the footer with the score,
// overs and target texts and the title of the two sides; the strip of the over's ball labels (one "OverBall"
// object per label, at most 10: an 11th pushes the first out); the speed and six-distance labels that rise into
// view; the stadium board's three lines; the boundary highlight and the per-ball report "SLR" of a server-run
// match. Every ball added to the strip is announced on onNewBall.
// Contract: main thread. Published in ScoreBoard::Inst. The stadium board has no drawn text yet: its lines are
// kept as texts (ScoreTxt3D, OverTxt3D, TargetTxt3D).
#pragma once

#include <string>
#include <vector>

#include "match/ui/OverBallStrip.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

class ScoreBoard : public platform::Published<ScoreBoard> {
public:
    platform::Handle<platform::Text> scoreTxt;
    platform::Handle<platform::Text> overTxt;
    platform::Handle<platform::Text> targetTxt;
    platform::Handle<platform::Text> battingTeamTitleTxt;
    platform::Handle<platform::Text> SixDistTxt;
    platform::Handle<platform::Text> ballSpeedTxt;
    std::string TargetTxt3D, ScoreTxt3D, OverTxt3D;  // the stadium board's lines
    platform::Handle<platform::RectTransform> SixDistParent;
    platform::Handle<platform::RectTransform> BowlSpeedParent;
    platform::Handle<platform::RectTransform> OverBallParent;
    platform::Template OverBallPrefb;  // one ball label: an object whose first child carries the text
    std::vector<platform::Handle<platform::Text>> ballLbls;  // the strip's label texts, left to right
    platform::Handle<platform::RectTransform> footerRect;
    std::vector<std::string> overStrip;  // labels of the current over, as the strip shows them
    int highlights = 0;

    static constexpr int kMaxBallLabels = OverBallStrip::kMaxLabels;
    static constexpr float kBallLabelStep = 52.f;  // from one label's centre to the next
    static constexpr float kLabelsDown = 30.f;     // the speed and six labels' parents, out of view
    static constexpr float kLabelsUp = 128.f;
    static constexpr float kSixUpOnFreeHit = 183.f;  // above the free-hit label
    // The footer hangs from the top edge of the screen: its centre this far below it when shown, as far above it
    // (out of view) when hidden.
    static constexpr float kFooterShown = -88.f;
    // A ball's label went on the strip (label, whether it ended the over).
    platform::UiEvent<const std::string&, bool> onNewBall;

    static void RegisterMethods();
    void Awake() override;
    // The footer shown in the modes it serves, out of view in the others (the real-time challenge has its own).
    void PlaceFooter();

    // Sends "SLR" with this ball's outcome.
    void UpdateOverBallLive();
    // Adds a ball's label, or clears the strip when the over is complete.
    void GenerateNewBall(std::string lbl, bool isover);
    void DisplaySixDist();
    void DisplayBowlSpeed();
    void DisplayHeighLight() { ++highlights; }
    void UpdateScoreBoard();
    // The server's live score of the innings ("liveScore" of "SLRR"): counters, free hit and the over's strip.
    void OnReceivedLiveScore(const platform::Json& data);
    // Empties the over strip.
    void OnReset();
    void ResetLbls();
    void SetBattingTeamTitle(std::string title);
    void MoveSpeedLbl(float val);
    void MoveSIXLbl(float val);
    // The footer out of view (the winner banner).
    void HideScoreBoard();

private:
    OverBallStrip::Parts Strip();
};
