// The scoreboard, as far as a match needs it so far: the score, overs and target texts, the title of the two
// sides, the strip of ball labels of the over, the speed and six-distance labels, the boundary highlight and
// the per-ball report "SLR" of a server-run match. Every ball added to the strip is announced on onNewBall.
// Contract: main thread. Published in ScoreBoard::Inst.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEvent.h"

class ScoreBoard : public platform::Published<ScoreBoard> {
public:
    platform::Handle<platform::Text> scoreTxt;
    platform::Handle<platform::Text> overTxt;
    platform::Handle<platform::Text> targetTxt;
    platform::Handle<platform::Text> battingTeamTitleTxt;
    platform::Handle<platform::Text> ballSpeedTxt;
    std::vector<std::string> overStrip;  // labels of the current over
    std::string SixDistTxt;
    int highlights = 0;
    // A ball's label went on the strip (label, whether it ended the over).
    platform::UiEvent<const std::string&, bool> onNewBall;

    static void RegisterMethods();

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

    // A speed or distance with two decimals, ".00" dropped (130 -> "130", 131.27 -> "131.27").
    static std::string FormatDecimal(float value);
};
