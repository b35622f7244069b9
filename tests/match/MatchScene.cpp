/*
 * Builds and tears down the match that the engine tests run in, and offers them views of the
 * requests sent and the frames run. The constructor boots the game, fills in the innings, then
 * loads the scene, and the between-balls requests are diverted into a counter for as long as the
 * object lives.
 */
#include "match/MatchScene.h"

#include <cmath>

#include "match/engine/Ball.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/ui/CameraMovements.h"

namespace match_test {

MatchScene::MatchScene(Setup setup) {
    game_.Boot();
    GS& gs = game_.gs();
    // Has to precede the lines below, which change the innings it starts.
    gs.StartNewMatch(setup.mode, setup.overs);
    gs.curInningInfo->isMyBatting = setup.myBatting;
    gs.curInningInfo->isPlayingRobot = setup.playingRobot;
    gs.curInningInfo->OppHandTyp = setup.hand;
    gs.userInfo->handTyp = setup.hand;
    gs.userInfo->ID = "me";
    // Installed before the scene loads, so a request made during loading is counted too.
    MatchRequests::SetBetweenBallsDriver([this] { ++newBallRequests_; });
    const bool loaded = game_.GoTo("Cricket");
    (void)loaded;
    world().Step(2);
    // These tests drive each ball themselves: the opening fly-in and the count-down it ends with stay out.
    if (CameraMovements* director = CameraMovements::Inst) {
        director->StopAllCoroutines();
        director->isStartupAnim = false;
    }
}

MatchScene::~MatchScene() {
    // The driver holds this object's address and must be gone before the object is.
    MatchRequests::SetBetweenBallsDriver(nullptr);
    MatchTimeScale::SetPaused(false);
}

std::vector<platform::Json> MatchScene::Relays(std::string_view ev) const {
    std::vector<platform::Json> found;
    for (const platform::Json& request : game_.SentWithCode("CLR")) {
        // A request without "ev" reads as an empty string instead of failing.
        if (request["data"].value("ev", std::string()) == ev) found.push_back(request["data"]);
    }
    return found;
}

std::vector<platform::Json> MatchScene::QuestReports() const {
    std::vector<platform::Json> found;
    for (const platform::Json& request : game_.SentWithCode("OT")) found.push_back(request["data"]);
    return found;
}

bool MatchScene::RunUntil(const std::function<bool()>& condition, double seconds) {
    return world().RunUntil(condition, seconds);
}

void MatchScene::PlaceBall(platform::Vector3 at) {
    // Physics goes off first, so the frame below does not carry the ball away from the spot.
    Ball::Inst->SetPhysics(false);
    Ball::Inst->transform()->SetPosition(at);
    world().Step();
}

platform::Vector3 ClosedFormVelocity(platform::Vector3 from, platform::Vector3 to, float angleDegrees, float g) {
    // Needs an angle strictly between 0 and 90, a target not directly above or below, and a range
    // that is not negative.
    const double a = angleDegrees * 3.14159265358979 / 180.0;
    const double dx = to.x - from.x;
    const double dz = to.z - from.z;
    const double horizontal = std::sqrt(dx * dx + dz * dz);
    const double rise = to.y - from.y;
    // The range on level ground that passes through the target.
    const double range = horizontal + rise / std::tan(a);
    const double speed = std::sqrt(range * g / std::sin(2.0 * a));
    return {static_cast<float>(speed * std::cos(a) * dx / horizontal), static_cast<float>(speed * std::sin(a)),
            static_cast<float>(speed * std::cos(a) * dz / horizontal)};
}

}  // namespace match_test
