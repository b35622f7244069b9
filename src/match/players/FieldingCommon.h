// What the bowler, the wicket-keeper and the fielders share: the innings they field in, the numbered
// animation triggers chosen by per-ball values, the end of a ball they start, and the run-out judgement by
// game mode and opponent.
// Contract: main thread. Every function tolerates a missing global state or match object (it does nothing
// or answers the neutral value).
#pragma once

#include <string>
#include <string_view>

#include "core/Enumerations.h"
#include "core/MatchData.h"

namespace platform {
class Animator;
class Behaviour;
class Transform;
}  // namespace platform

namespace FieldingCommon {

// The current innings, or null.
Halvex::Cricket::Engine::MatchData* Inning();
Halvex::Cricket::Engine::GameMode Mode();
// The local user bats this innings.
bool UserBats();
// The ball is a no-ball or the innings is on a free hit: nobody can be caught off it.
bool NoBallOrFreeHit();
// Neither a no-ball, nor a free hit, nor a no-ball warning count above `maxWarnings`: a catch may be given.
bool CatchCanBeGiven(int maxWarnings);

// The animator update follows the game mode: real time in the live and challenge modes, game time in the
// local ones; any other mode leaves it as it is.
void SetAnimatorTimeBase(platform::Animator& animator);

// Fires the trigger `prefix` + `number` ("G3", "A4") when `number` lies in first..last; a number out of that
// range (a server's value the animator has no trigger for) fires nothing and logs a line. True when fired.
bool FireNumbered(platform::Animator* animator, std::string_view prefix, int number, int first, int last);

// Starts the one end-of-ball sequence on `host` (the player who ends the ball).
void EndBall(platform::Behaviour& host, const std::string& sender, float wait);

// The crowd cheers a dismissal or a fine piece of fielding when the local user is not batting.
void CheerUnlessUserBats();

// The blob shadow follows the point under the body, keeping its own height.
void PlaceShadow(platform::Transform* shadow, const platform::Transform* shadowPointer);

// Whether a run-out check may declare the striker out, and what it must tell the other client.
struct RunOutRuling {
    bool judged = true;         // false in Training: the check does nothing at all
    bool strikerShort = false;  // a run was started and the striker is not in his crease
    bool declare = false;       // the striker is run out on this client
    bool reportOut = false;     // "OUT" goes to the opponent
    bool relayRunOut = false;   // "RS" with "RO" goes to the fielding client
};
// The ruling for the striker as he stands now, by game mode and opponent.
RunOutRuling JudgeRunOut();
// Sends what the ruling asks for once the run-out has been declared.
void ReportRunOut(const RunOutRuling& ruling);

}  // namespace FieldingCommon
