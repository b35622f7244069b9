// The match scene with the fielding side on test animators of known timings (run-up, pick-up, catch, dive,
// slide, throw, stumping), and small helpers to put the ball and the players where a test needs them.
#pragma once

#include <string>
#include <vector>

#include "core/Enumerations.h"
#include "match/MatchScene.h"
#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/WicketKeeper.h"
#include "platform/math/Math.h"

namespace fielding_test {

// Timings of the test animators (seconds at speed 1, event moments as normalised times).
inline constexpr float kRunUpFast = 2.5f;
inline constexpr float kStrideFast = 0.8f;
inline constexpr float kReleaseFast = 0.88f;
inline constexpr float kRunUpSpin = 2.2f;
inline constexpr float kStrideSpin = 0.8f;
inline constexpr float kReleaseSpin = 0.9f;
inline constexpr float kFieldClip = 1.f;  // the pick-up; the ball is taken at 60 %
inline constexpr float kThrowClip = 1.f;  // the throw-back event at half of it

class FieldingRig {
public:
    explicit FieldingRig(match_test::Setup setup = {});

    match_test::MatchScene& scene() { return scene_; }
    GS& gs() { return scene_.gs(); }
    platform::RandomSource& random() { return scene_.random(); }
    void Step(int frames = 1) { scene_.Step(frames); }
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0) {
        return scene_.RunUntil(condition, seconds);
    }

    Bowler& bowler() const { return *Bowler::Inst; }
    WicketKeeper& keeper() const { return *WicketKeeper::Inst; }
    std::vector<Fielder*> fielders() const;
    Fielder& fielder(int number) const;  // "Fielder_<number>"

    // Moves a fielder (and resets him there, so his inner-circle flag and zone follow).
    void PlaceFielder(Fielder& fielder, platform::Vector3 at);
    // Every fielder out of the way, far round the ground, behind the striker.
    void ParkFielders();

    // A struck ball in play: live, the striker has hit it, the ball free at `at` with `velocity`.
    void StrikeBall(platform::Vector3 at, platform::Vector3 velocity, bool grounded);
    // The shot's direction, landing point and boundary point on the line from the striker along `direction`.
    void AimShot(platform::Vector3 direction, float landingDistance);
    // The ball in a player's hand, still at `at` (frozen, hidden), with a run on or not.
    void BallInHand(platform::Vector3 at, bool runOn);
    // A run is on: the striker sets off now and is out of his crease for a while (or he is back in it).
    void StrikerRunning(bool outOfCrease);
    // An interception marker for `fielder` at `at`, made and named as the shot's launch makes it.
    platform::Transform* GiveMarker(Fielder& fielder, platform::Vector3 at);

    // Camera tags raised since the rig was made.
    const std::vector<Halvex::Cricket::Engine::CameraTAG>& cameras() const { return cameras_; }
    bool CameraRaised(Halvex::Cricket::Engine::CameraTAG tag) const;

private:
    match_test::MatchScene scene_;
    std::vector<Halvex::Cricket::Engine::CameraTAG> cameras_;
};

}  // namespace fielding_test
