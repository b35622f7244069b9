/*
 * Gives tests a match scene in which the bowler, the keeper and the fielders run on small animator
 * controllers with known clip lengths and event moments. The controller texts are JSON put
 * together from string pieces, parsed on first use and shared by later rigs; the constructor hands
 * them to the players once the scene stands. The helpers then write straight into the scene's
 * single ball, game state and batsman, so a test arranges the play first and steps the scene
 * afterwards. Camera tags arrive through an event subscription and pile up in one list that tests
 * can query.
 */
#include "match/players_fielding_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "platform/anim/Animator.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"

using namespace Halvex::Cricket::Engine;
using platform::Vector3;

namespace fielding_test {
namespace {

// Trigger parameters from a list of names.
std::string Triggers(std::initializer_list<const char*> names) {
    // Each entry ends in a comma, so the caller must put at least one more parameter after the
    // result. {"Run"} gives { "name": "Run", "type": "trigger" }, with that comma at the end.
    std::string out;
    for (const char* name : names) out += std::string(R"({ "name": ")") + name + R"(", "type": "trigger" },)";
    return out;
}

// A state that moves on to the throw at the stumps once "TH" is 1.
std::string ThrowingState(const char* name, const char* more = "") {
    // The text in `more` is set before the throw transition and must bring its own trailing comma.
    // The state ends in a comma too, so it can't be the last one in its list.
    return std::string(R"({ "name": ")") + name + R"(", "length": 1.0, "loop": true, "transitions": [ )" + more +
           R"({ "to": "Throw", "conditions": [ { "parameter": "TH", "mode": "equals", "value": 1 } ] } ] },)";
}

// The bowler: idle, the two run-ups with their stride and release events, fielding, the throw at the stumps
// with its throw-back event, the stumping appeal, and three extra layers for the idle actions.
std::string BowlerController() {
    // The run-up numbers repeat the constants in the header and must change together with them:
    // the fast release comes at 0.88 of 2.5 s, which is 2.2 s, and the spin release at 0.9 of 2.2
    // s, which is 1.98 s. "Throw" ends in "Thrown", which has no way out of its own. If it went
    // back to "Idle" while "TH" was still 1, the throw would start again and raise a second
    // throw-back event.
    return R"({ "parameters": [ )" +
           Triggers({"Reset", "Run", "Spin", "Field", "F1", "C0", "C1", "C2", "C3",  "C5", "S1",
                     "S2",    "A3",  "A4",   "G1",    "G2", "G3", "G4", "G5", "SG1", "SG2"}) +
           R"(
    { "name": "HT", "type": "int" }, { "name": "IA", "type": "int" }, { "name": "HandAction", "type": "int" },
    { "name": "TH", "type": "int" }, { "name": "Move", "type": "float" } ],
  "layers": [
    { "name": "Base", "defaultState": "Idle", "states": [ )" +
           ThrowingState("Idle", R"({ "to": "RunUp", "conditions": [ { "parameter": "Run", "mode": "if" } ] },
                                    { "to": "SpinRunUp", "conditions": [ { "parameter": "Spin", "mode": "if" } ] },)") +
           R"(
      { "name": "RunUp", "length": 2.5, "events": [
        { "time": 0.8, "function": "OnBowlingAction" }, { "time": 0.88, "function": "OnThrow" } ],
        "transitions": [ { "to": "FollowThrough", "exitTime": 1.0 } ] },
      { "name": "SpinRunUp", "length": 2.2, "events": [
        { "time": 0.8, "function": "OnBowlingAction" }, { "time": 0.9, "function": "OnThrow" } ],
        "transitions": [ { "to": "FollowThrough", "exitTime": 1.0 } ] },
      )" + ThrowingState("FollowThrough") +
           ThrowingState("Fielding") + ThrowingState("Pick") + ThrowingState("Catch") + R"(
      { "name": "Throw", "length": 1.0, "events": [ { "time": 0.5, "function": "ThrowBack" } ],
        "transitions": [ { "to": "Thrown", "exitTime": 1.0 } ] },
      { "name": "Thrown", "length": 1.0, "loop": true },
      { "name": "Stumping", "length": 1.0 }
    ],
    "anyState": [
      { "to": "Idle", "conditions": [ { "parameter": "Reset", "mode": "if" } ], "canTransitionToSelf": true },
      { "to": "Fielding", "conditions": [ { "parameter": "Field", "mode": "if" } ] },
      { "to": "Pick", "conditions": [ { "parameter": "F1", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C0", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C5", "mode": "if" } ] },
      { "to": "Stumping", "conditions": [ { "parameter": "S2", "mode": "if" } ] } ] },
    { "name": "Idle actions", "weight": 0, "states": [ { "name": "Still", "length": 1.0, "loop": true } ] },
    { "name": "Upper", "weight": 1, "states": [ { "name": "Still", "length": 1.0, "loop": true } ] },
    { "name": "Arms", "weight": 1, "states": [ { "name": "Still", "length": 1.0, "loop": true } ] }
  ] })";
}

// The keeper: stance, takes, the pick-up of a leg bye, the throw at the stumps with its throw-back event and
// the stumping appeal.
std::string KeeperController() {
    // Only "Idle" and "Pick" lead to the throw; from "Take", "Stumping" or "Appeal" the keeper
    // must first be moved by an any-state trigger such as "Reset" or "F1". Triggers such as "C2"
    // or "D1" are declared but used by no transition, so setting them leaves his state alone.
    return R"({ "parameters": [ )" +
           Triggers({"Reset", "TakePos", "C1", "C2", "C3", "C4", "C5", "C6", "D1", "D2",  "F1",
                     "S1",    "S2",      "A1", "A3", "G1", "G2", "G3", "G4", "G5", "SG1", "SG2"}) +
           R"(
    { "name": "HandAction", "type": "int" }, { "name": "Head", "type": "int" }, { "name": "CId", "type": "int" },
    { "name": "TH", "type": "int" }, { "name": "Move", "type": "float" }, { "name": "stance", "type": "float" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle", "states": [ )" +
           ThrowingState("Idle") + ThrowingState("Pick") + R"(
      { "name": "Take", "length": 1.0 },
      { "name": "Throw", "length": 1.0, "events": [ { "time": 0.5, "function": "ThrowBack" } ],
        "transitions": [ { "to": "Thrown", "exitTime": 1.0 } ] },
      { "name": "Thrown", "length": 1.0, "loop": true },
      { "name": "Stumping", "length": 1.0 },
      { "name": "Appeal", "length": 1.0 }
    ],
    "anyState": [
      { "to": "Idle", "conditions": [ { "parameter": "Reset", "mode": "if" } ], "canTransitionToSelf": true },
      { "to": "Pick", "conditions": [ { "parameter": "F1", "mode": "if" } ] },
      { "to": "Take", "conditions": [ { "parameter": "C1", "mode": "if" } ] },
      { "to": "Take", "conditions": [ { "parameter": "C3", "mode": "if" } ] },
      { "to": "Stumping", "conditions": [ { "parameter": "S2", "mode": "if" } ] },
      { "to": "Appeal", "conditions": [ { "parameter": "A1", "mode": "if" } ] } ] } ] })";
}

// Makes one transition per throw id, taken when the clip has ended and "Throw" equals that id;
// with "Throw" at 2 the state goes on to "Throw2". The text in `extra` lands inside the condition
// list after the first condition, so it must begin with a comma. The dive uses it to hold the
// throw back until "DC" is 0.
std::string ThrowTransitions(const char* extra = "") {
    std::string out;
    for (int id = 1; id <= 3; ++id) {
        out += std::string(R"({ "to": "Throw)") + std::to_string(id) +
               R"(", "exitTime": 1.0, "conditions": [ { "parameter": "Throw", "mode": "equals", "value": )" +
               std::to_string(id) + " }" + extra + " ] },";
    }
    // The result closes a JSON array, where a trailing comma is not allowed. The loop has added
    // three entries by now, so there is a character to remove.
    out.pop_back();
    return out;
}

// The state names must match the targets written by ThrowTransitions. Each throw returns to
// "Idle", which is harmless here because the fielder's "Idle" has no transition on "Throw", unlike
// the bowler's and the keeper's on "TH".
std::string ThrowStates() {
    std::string out;
    for (int id = 1; id <= 3; ++id) {
        out += std::string(R"({ "name": "Throw)") + std::to_string(id) +
               R"(", "length": 1.0, "events": [ { "time": 0.5, "function": "ThrowBack" } ],
                  "transitions": [ { "to": "Idle", "exitTime": 1.0 } ] },)";
    }
    // The last comma stays, because the fielder's state list goes on with "Celebrate".
    return out;
}

// A fielder: pick-ups (taken at 60 %), catches, dives, slides with their rise, and the three throws, each with
// its throw-back event. "G0" and "G6" exist only so that a test can see they are never fired.
std::string FielderController() {
    // "Throw" starts at 1, so a pick-up ends in "Throw1" if no other id has been set. From the
    // start of a pick-up to the throw-back event takes 1.0 + 0.5 = 1.5 s; a slide also has to get
    // up, which makes 0.5 + 1.0 + 0.5 = 2.0 s. No transition leads to "Celebrate", so triggers
    // alone can't reach it.
    return R"({ "parameters": [ )" +
           Triggers({"Reset", "stance", "F1", "F2", "F3", "F4", "C0", "C1", "C2", "C3", "C5", "D1",  "D2",
                     "D3",    "D4",     "S1", "S2", "G0", "G1", "G2", "G3", "G4", "G5", "G6", "SG1", "SG2"}) +
           R"(
    { "name": "speed", "type": "float" }, { "name": "Throw", "type": "int", "default": 1 },
    { "name": "Foot", "type": "int" }, { "name": "DC", "type": "int" }, { "name": "Slide", "type": "int" } ],
  "layers": [ { "name": "Base", "defaultState": "Idle", "states": [
      { "name": "Idle", "length": 1.0, "loop": true },
      { "name": "Field", "length": 1.0, "transitions": [ )" +
           ThrowTransitions() + R"( ] },
      { "name": "Catch", "length": 1.0, "transitions": [ )" +
           ThrowTransitions() + R"( ] },
      { "name": "Dive", "length": 1.0, "transitions": [ )" +
           ThrowTransitions(R"(, { "parameter": "DC", "mode": "equals", "value": 0 })") + R"( ] },
      { "name": "Slide", "length": 0.5, "transitions": [ { "to": "GetUp", "exitTime": 1.0 } ] },
      { "name": "GetUp", "length": 1.0, "transitions": [ )" +
           ThrowTransitions() + R"( ] },
      )" + ThrowStates() +
           R"(
      { "name": "Celebrate", "length": 1.0, "loop": true }
    ],
    "anyState": [
      { "to": "Idle", "conditions": [ { "parameter": "Reset", "mode": "if" } ], "canTransitionToSelf": true },
      { "to": "Field", "conditions": [ { "parameter": "F1", "mode": "if" } ] },
      { "to": "Field", "conditions": [ { "parameter": "F2", "mode": "if" } ] },
      { "to": "Field", "conditions": [ { "parameter": "F3", "mode": "if" } ] },
      { "to": "Field", "conditions": [ { "parameter": "F4", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C0", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C1", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C2", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C3", "mode": "if" } ] },
      { "to": "Catch", "conditions": [ { "parameter": "C5", "mode": "if" } ] },
      { "to": "Dive", "conditions": [ { "parameter": "D1", "mode": "if" } ] },
      { "to": "Dive", "conditions": [ { "parameter": "D2", "mode": "if" } ] },
      { "to": "Dive", "conditions": [ { "parameter": "D3", "mode": "if" } ] },
      { "to": "Dive", "conditions": [ { "parameter": "D4", "mode": "if" } ] },
      { "to": "Slide", "conditions": [ { "parameter": "S1", "mode": "if" } ] },
      { "to": "Slide", "conditions": [ { "parameter": "S2", "mode": "if" } ] } ] } ] })";
}

// A text that doesn't parse fails the running test with the controller's name and the parser's
// message, and null is returned. EXPECT is used because ASSERT can't stand in a function that
// returns a value.
std::shared_ptr<const platform::AnimatorController> Controller(const std::string& text, const char* name) {
    auto parsed = platform::AnimatorController::Parse(text, name);
    EXPECT_TRUE(parsed.controller) << name << ": " << parsed.error;
    return parsed.controller;
}

}  // namespace

// The scene is built in the initialiser list, so the players exist by the time the body looks them
// up.
FieldingRig::FieldingRig(match_test::Setup setup) : scene_(setup) {
    // Being static, these are parsed by the first rig only. A parse failure is therefore reported
    // in the first test that builds a rig, not in every test that suffers from it.
    static const auto bowler = Controller(BowlerController(), "test bowler");
    static const auto keeper = Controller(KeeperController(), "test keeper");
    static const auto fielder = Controller(FielderController(), "test fielder");
    if (Bowler::Inst && Bowler::Inst->animator) Bowler::Inst->animator->SetController(bowler);
    if (WicketKeeper::Inst && WicketKeeper::Inst->animator) WicketKeeper::Inst->animator->SetController(keeper);
    for (Fielder* f : fielders()) {
        if (f->animator) f->animator->SetController(fielder);
    }
    // Subscribed after the scene is built, so tags raised while it was being set up are not in the
    // list.
    CricketEventManager::OnSetCamera.Subscribe(CricketEventHandlerKey::Tagged(this, &cameras_),
                                               [this](CameraTAG tag) { cameras_.push_back(tag); });
}

// Looks the fielders up by name on each call, in rising order of number. A missing number leaves
// no gap, so an index is not a fielder's number: without "Fielder_3", the third entry is
// "Fielder_4".
std::vector<Fielder*> FieldingRig::fielders() const {
    std::vector<Fielder*> found;
    for (int i = 1; i <= 9; ++i) {
        if (platform::GameObject* object = platform::GameObject::Find("Fielder_" + std::to_string(i))) {
            if (Fielder* f = object->GetComponent<Fielder>()) found.push_back(f);
        }
    }
    return found;
}

// The number must belong to a fielder in the scene, since a reference can't stand for nobody.
Fielder& FieldingRig::fielder(int number) const {
    platform::GameObject* object = platform::GameObject::Find("Fielder_" + std::to_string(number));
    EXPECT_NE(object, nullptr) << number;
    return *object->GetComponent<Fielder>();
}

// The position comes first because Reset works from where he stands. Status or other state that a
// test needs is set after this call, or Reset may undo it.
void FieldingRig::PlaceFielder(Fielder& f, Vector3 at) {
    f.transform()->SetPosition(at);
    f.Reset();
}

void FieldingRig::ParkFielders() {
    int i = 0;
    for (Fielder* f : fielders()) {
        // Spread out in a deep arc behind the striker, well apart from each other.
        const float angle = (150.f + 7.f * static_cast<float>(i++)) * platform::Mathf::Deg2Rad;
        // The angle is measured from +z, so the first fielder, at 150 degrees, stands at about x
        // 45, z -78 and the ninth, at 206 degrees, at about x -39, z -81. Steps of 7 degrees on a
        // 90 m circle keep neighbours about 11 m apart.
        PlaceFielder(*f, {90.f * std::sin(angle), 0.f, 90.f * std::cos(angle)});
    }
}

// `grounded` is taken as given and not worked out from the height, so the caller must keep the two
// in step.
void FieldingRig::StrikeBall(Vector3 at, Vector3 velocity, bool grounded) {
    Ball& ball = *Ball::Inst;
    ball.transform()->SetPosition(at);
    ball.SetPhysics(true);
    // Set after physics is switched on, so that the velocity goes to a body that is free to move.
    ball.body->SetVelocity(velocity);
    ball.isGrounded = grounded;
    ball.HideBall(false);
    GamePlay::Inst->ballState = BallState::Active;
    if (BatsMan* striker = BatsMan::Inst) striker->isHitted = true;
}

// The direction must not be zero, since it is normalised and then turned into a yaw.
void FieldingRig::AimShot(Vector3 direction, float landingDistance) {
    TargetRegion& region = *TargetRegion::Inst;
    const Vector3 s = platform::Normalize(direction);
    region.shotDirection = s;
    region.SetScannerYaw(platform::EulerAngles(platform::LookRotation(s)).y);
    region.landingDistZ = landingDistance;
    // Comes last: it takes no arguments and works from the values stored above.
    region.SetLandingTarget();
}

// Only the ball, the game state and the striker change here. No player learns that he is the
// holder; a test tells him with SetBallInHand.
void FieldingRig::BallInHand(Vector3 at, bool runOn) {
    Ball& ball = *Ball::Inst;
    ball.SetPhysics(false);
    ball.transform()->SetPosition(at);
    ball.HideBall(true);
    GamePlay::Inst->ballState = BallState::InHand;
    if (BatsMan* striker = BatsMan::Inst) {
        striker->isHitted = true;
        striker->iscanRun = runOn;
    }
}

void FieldingRig::StrikerRunning(bool outOfCrease) {
    BatsMan& striker = *BatsMan::Inst;
    if (outOfCrease) {
        // Off down the pitch for a run: out of his crease until he is within reach of the other end.
        striker.Run();
    } else {
        // The run stays on even though he is back, so the two cases differ in whether he can be
        // caught out of his crease and not in whether they are running.
        striker.iscanRun = true;
        striker.myStatus = BatsMan::Status::InCrease;
    }
}

// The marker is a new scene object on each call, and the rig keeps no hold on it. It is moved into
// place before the fielder gets it as his target, so he is never aimed at the prefab's own
// position.
platform::Transform* FieldingRig::GiveMarker(Fielder& f, Vector3 at) {
    platform::GameObject* marker = platform::Instantiate(BallPointer::Inst->FieldTargetPrefb);
    marker->SetName(f.name() + "_Target");
    marker->SetTag("FIELD_TARGET");
    marker->transform()->SetPosition(at);
    f.target = marker->transform();
    return marker->transform();
}

// Searches the whole list, so a tag raised once counts for the rest of the rig's life, whatever
// its order or number.
bool FieldingRig::CameraRaised(CameraTAG tag) const {
    return std::find(cameras_.begin(), cameras_.end(), tag) != cameras_.end();
}

}  // namespace fielding_test
