// What the bowler, the wicket-keeper and the fielders share: the innings they field in, the numbered
// animation triggers chosen by per-ball values, the end of a ball they start, and the run-out judgement by
// game mode and opponent.
// Contract: main thread. Every function tolerates a missing global state or match object (it does nothing
// or answers the neutral value).
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/Enumerations.h"
#include "core/MatchData.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"

namespace platform {
class Animator;
class Behaviour;
class Camera;
class Transform;
}  // namespace platform

class StumpControler;

namespace FieldingCommon {

// Subscribes (`on`) or unsubscribes one hub handler, so that a component lists its handlers once.
template <class Event, class Owner, class Method>
void Listen(Event& event, Owner* owner, Method method, bool on) {
    if (on) {
        event.Subscribe(owner, method);
    } else {
        event.Unsubscribe(owner, method);
    }
}

// The local user bats this innings.
bool UserBats();

// The ball, its ground follower (under the ball at height 0) and what the players read of them.
platform::Vector3 BallPosition();
platform::Vector3 PointerPosition();
bool BallGrounded();
Halvex::Cricket::Engine::BallState CurrentBallState();
void SetBallState(Halvex::Cricket::Engine::BallState state);
// The batsmen have set off for a run on this ball.
bool RunOn();
// A fielder's throw is on its way in: thrown, and in nobody's hands yet.
bool ThrowComingIn();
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

// A player's own camera is on exactly when its object is named after the raised tag.
void SwitchCamera(platform::Camera* camera, Halvex::Cricket::Engine::CameraTAG tag);
// End of the match: "win" fires one of "G<firstWin>" to "G5", "lose" "SG2" six times in ten, else "SG1";
// any other text (a tie) nothing.
void PlayEndOfMatchGesture(platform::Animator* animator, const std::string& typ, int firstWin);
// A hand call: after 1 s "HandAction" takes `action`, 1.5 s later it is 0 again (game time).
platform::Routine HandCall(platform::Handle<platform::Animator> animator, int action);
// After `delay` seconds of game time `who` faces the stumps of the batting end or of the bowling end.
platform::Routine FaceStumps(platform::Handle<platform::Transform> who, bool battingEnd, float delay);
// The crease point of `end` a player runs to for a throw-in: with the ball's ground follower more than 1 m to
// his left he takes `whenBallLeft`, else the other; he turns to face it. Null when the end has no such point.
platform::Transform* RunToCreasePoint(platform::Transform& runner, StumpControler& end, bool whenBallLeftTakeLeft);
// One step of the turn towards `target`'s rotation before a run-out check (frame time x 5).
void TurnTowardRotation(platform::Transform& who, const platform::Transform* target);

// Whether a run-out check may declare the striker out, and what it must tell the other client.
struct RunOutRuling {
    bool judged = true;         // false in Training: the check does nothing at all
    bool strikerShort = false;  // a run was started and the striker is not in his crease, or he is stranded
    bool declare = false;       // the striker is run out on this client
    bool reportOut = false;     // "OUT" goes to the opponent
    bool relayRunOut = false;   // "RS" with "RO" goes to the fielding client
};
// The striker went down the track to a fair delivery, missed it, set off for no run and still stands out of
// his ground: the keeper who takes the ball can stump him.
bool StrikerStrandedDownTheTrack();
// The ruling for the striker as he stands now, by game mode and opponent.
RunOutRuling JudgeRunOut();
// Sends what the ruling asks for once the run-out has been declared.
void ReportRunOut(const RunOutRuling& ruling);
// The end of a run-out check, once the ball is hidden: `declare` (with the direct-hit flag) when the ruling
// allows it, then the reports; else the "not out" stumping "S1" unless it was a direct hit; nothing in
// Training.
void DecideRunOut(platform::Animator* animator, bool isDirectHit, const std::function<void(bool)>& declare);
// The striker is run out at `end`: everyone celebrates, the camera `tag`, the crowd, the appeal "S2" unless
// it was a direct hit, the bails off, the wicket, and the umpire's mark of a run-out off a no-ball.
void DeclareRunOut(platform::Animator* animator, Halvex::Cricket::Engine::CameraTAG tag, StumpControler* end,
                   bool isDirectHit);
// The throw of the ball in `thrower`'s hand at the batting-end stumps, the end of the ball 1 s later, and
// the run-out judged at the batting end 0.2 s after the release.
void ThrowAtBattingEnd(platform::Behaviour& thrower, const std::string& sender);

}  // namespace FieldingCommon
