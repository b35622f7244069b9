// The scoreboard, as far as the match engine needs it so far: the per-ball report of a server-run match,
// the strip of ball labels of the over, the six distance, the bowl speed and the boundary highlight.
// Published in ScoreBoard::Inst. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Published.h"

class ScoreBoard : public platform::Published<ScoreBoard> {
public:
    std::vector<std::string> overStrip;  // labels of the current over
    std::string SixDistTxt;
    int redraws = 0;
    int highlights = 0;

    static void RegisterMethods();

    // Sends "SLR" with this ball's outcome.
    void UpdateOverBallLive();
    // Adds a ball's label, or clears the strip when the over is complete.
    void GenerateNewBall(std::string lbl, bool isover);
    void DisplaySixDist();
    void DisplayHeighLight() { ++highlights; }
    void UpdateScoreBoard() { ++redraws; }
};
