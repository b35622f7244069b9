// A headless match scene for the engine's tests: the global state set up for one innings, the "Cricket"
// scene loaded, and the between-balls requests counted. Seeded random numbers; the simulated clock runs at
// 60 frames per second.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "platform/json/Json.h"
#include "platform/math/Math.h"
#include "support/GameWorld.h"

namespace match_test {

struct Setup {
    Halvex::Cricket::Engine::GameMode mode = Halvex::Cricket::Engine::GameMode::Practice;
    bool myBatting = true;
    bool playingRobot = true;
    int overs = 1;
    Halvex::Cricket::Engine::HandTyp hand = Halvex::Cricket::Engine::HandTyp::RIGHTY;
};

class MatchScene {
public:
    explicit MatchScene(Setup setup = {});
    ~MatchScene();

    testing_support::GameWorld& game() { return game_; }
    testing_support::TestWorld& world() { return game_.world(); }
    GS& gs() { return game_.gs(); }
    Halvex::Cricket::Engine::MatchData& inning() { return *game_.gs().curInningInfo; }
    platform::RandomSource& random() { return game_.random(); }

    // Relay sub-events sent under "CLR" with this "ev", their "data" objects in order.
    std::vector<platform::Json> Relays(std::string_view ev) const;
    // "OT" quest reports, their "data" objects in order.
    std::vector<platform::Json> QuestReports() const;
    int newBallRequests() const { return newBallRequests_; }

    // Runs frames until the condition holds; false when `seconds` of real time passed first.
    bool RunUntil(const std::function<bool()>& condition, double seconds = 5.0);
    void Step(int frames = 1) { world().Step(frames); }

    // Moves the frozen ball to `at` and runs one frame, so its contacts there are reported.
    void PlaceBall(platform::Vector3 at);

private:
    testing_support::GameWorld game_;
    int newBallRequests_ = 0;
};

// The ballistic velocity from `from` to `to` at `angleDegrees`, worked out independently of the engine.
platform::Vector3 ClosedFormVelocity(platform::Vector3 from, platform::Vector3 to, float angleDegrees, float g);

}  // namespace match_test
