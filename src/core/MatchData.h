// One innings of a match (`GS.curInningInfo`, `GS.prevInningInfo`), shared by reference between the screens and
// the match. Created with the values of a fresh innings: this device bats against a robot for one over.
#pragma once

#include <string>
#include <vector>

#include "core/Enumerations.h"

namespace Halvex::Cricket::Engine {

class MatchData {
public:
    int score = 0;
    int wicket = 0;
    int overs = 0;
    int targetOvers = 1;
    int overBalls = 0;
    int NBWarning = 0;
    int FootWorkID = 0;
    bool isBlockField = false;
    bool isMyBatting = true;
    bool isFinished = false;
    bool isPlayingRobot = true;
    bool isSecondInning = false;
    bool isFreeHit = false;
    bool isRejoined = false;
    bool isgotRematch = false;
    bool isWasNbBeforeRejoin = false;
    std::string OppID;
    std::string OppName;
    std::string coins = "0";
    HandTyp OppHandTyp = HandTyp::LEFTY;
    BowlingType bowlingType = BowlingType::Faster;
    std::vector<std::string> balls;
    int PrevWicketCount = 0;

    // Sets isFinished by the rules of the current game mode (GS.gameMode), after each ball of a local match.
    void CheckForFinish();
    // The same decision with the mode and the first innings given (null when there is none).
    void CheckForFinish(GameMode mode, const MatchData* firstInning);

    // "RR " and the runs per over with two decimals.
    std::string GetRunRate() const;
};

}  // namespace Halvex::Cricket::Engine
