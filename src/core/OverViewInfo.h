// The statistics of one player on the pre-match overview card, filled by the matchmaking screen.
#pragma once

#include <string>

namespace Halvex::Cricket::Engine {

class OverViewInfo {
public:
    std::string TotalScore;        // "run"
    std::string Wickets;           // "wic"
    std::string BattingAvrg;       // "ba"
    std::string BowlingEcho;       // "be"
    std::string TotalSix;          // "six"
    std::string TotalFours;        // "four"
    std::string TotalMatchPlayed;  // "nmp"
    std::string WinProb;           // "wp"
};

}  // namespace Halvex::Cricket::Engine
