/*
 * Decides whether an innings is over and formats its run rate. The short CheckForFinish takes the
 * mode and first innings from the global state and hands them to the overload that holds the
 * rules.
 */
#include "core/MatchData.h"

#include <cstdio>

#include "core/GS.h"
#include "platform/object/Assert.h"

namespace Halvex::Cricket::Engine {

void MatchData::CheckForFinish() {
    PLATFORM_ASSERT(GS::Inst, "MatchData::CheckForFinish needs the global state");
    CheckForFinish(GS::Inst->gameMode, GS::Inst->prevInningInfo.get());
}

void MatchData::CheckForFinish(GameMode mode, const MatchData* firstInning) {
    switch (mode) {
        case GameMode::Endless:
            isFinished = wicket > 9;
            return;
        case GameMode::Practice: {
            // A level score does not end the chase: against 20, reaching 21 finishes it at once,
            // while 20 still depends on overs and wickets.
            if (isSecondInning && firstInning != nullptr && score > firstInning->score) {
                isFinished = true;
                return;
            }
            // Short practice innings end at the second wicket.
            const int wicketLimit = targetOvers < 3 ? 2 : 10;
            isFinished = overs >= targetOvers || wicket >= wicketLimit;
            return;
        }
        default:
            isFinished = true;
            return;
    }
}

std::string MatchData::GetRunRate() const {
    // Balls count as sixths of an over: 9 runs after 1 over and 3 balls is 9 / 1.5, "RR 6.00".
    const double oversPlayed = overs + overBalls / 6.0;
    const double rate = oversPlayed > 0.0001 ? score / oversPlayed : 0.0;
    char text[64];
    std::snprintf(text, sizeof text, "RR %.2f", rate);
    return text;
}

}  // namespace Halvex::Cricket::Engine
