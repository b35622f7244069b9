/*
 * Plays animator controllers frame by frame in a test world and checks how states, cross-fades,
 * triggers, events and layers follow from parameters and time. The fixture's Animator runs a
 * controller loaded from a JSON file of the tests, while other tests parse JSON written on the
 * spot. Event receivers and the state behaviour write to one shared journal, so the order between
 * the two can be checked as well; the fixture empties it before each test. Functions and
 * behaviours are found by name and must be registered before a controller uses them. Later tests
 * cover the loader's errors and limits.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/Paths.h"
#include "support/TestWorld.h"

namespace {

using platform::Animator;
using platform::AnimatorController;
using platform::GameObject;
using testing_support::TestWorld;

// A power of two, so adding frames up gives exact times: 8 frames are 1 s, with no rounding to
// shift an event into the next frame.
constexpr double kFrame = 0.125;

// One list for the whole program, which is why the fixture's constructor has to clear it.
std::vector<std::string>& Journal() {
    static std::vector<std::string> lines;
    return lines;
}

// Stands for the game's components that take animation events (a fielder and its events handler).
class EventReceiver : public platform::Behaviour {
public:
    // The label tells two receivers on the same object apart in the journal.
    explicit EventReceiver(std::string label) : label_(std::move(label)) {}
    // This and the next three methods take a float, an int, a text and nothing: one for each kind
    // of argument an event can carry.
    void OnHitShot(float v) { Note("OnHitShot(" + Number(v) + ")"); }
    void OnOutAction(int v) { Note("OnOutAction(" + std::to_string(v) + ")"); }
    void OnResetFilder(std::string clip) { Note("OnResetFilder(" + clip + ")"); }
    void OnFinishAction() { Note("OnFinishAction()"); }
    void OnStep(int v) { Note("OnStep(" + std::to_string(v) + ")"); }
    void OnFidget() { Note("OnFidget()"); }

private:
    // A stream writes 0.5 as "0.5", where std::to_string would give "0.500000". StrokeWatcher uses
    // the latter, so the journal shows both forms.
    static std::string Number(float v) {
        std::ostringstream out;
        out << v;
        return out.str();
    }
    void Note(const std::string& what) { Journal().push_back(label_ + "." + what); }
    std::string label_;
};

// Records its state callbacks, like the striker's stroke handler that watches the normalised time.
class StrokeWatcher : public platform::StateMachineBehaviour {
public:
    void Configure(const platform::StateBehaviourFields& fields) override {
        // The 0.5 is used only when the controller gives no value; the test controller gives 0.4.
        eventTrigger = fields.Float("eventTrigger", 0.5f);
    }
    void OnStateEnter(Animator&, const platform::AnimatorStateInfo& s, int) override {
        Journal().push_back("enter " + std::string(s.name));
    }
    void OnStateUpdate(Animator&, const platform::AnimatorStateInfo& s, int) override {
        // Strictly greater, and once only: `fired` is never set back, so entering the state again
        // does not write a second line.
        if (!fired && s.normalizedTime > eventTrigger) {
            fired = true;
            Journal().push_back("past trigger at " + std::to_string(s.normalizedTime));
        }
    }
    void OnStateExit(Animator&, const platform::AnimatorStateInfo& s, int) override {
        Journal().push_back("exit " + std::string(s.name));
    }
    float eventTrigger = 0.f;
    bool fired = false;
};

// The registries are shared by all tests, so a function-local static makes the registration run
// just once, however many fixtures are built.
void RegisterOnce() {
    static const bool done = [] {
        platform::Methods::Register<EventReceiver>("OnHitShot", &EventReceiver::OnHitShot);
        platform::Methods::Register<EventReceiver>("OnOutAction", &EventReceiver::OnOutAction);
        platform::Methods::Register<EventReceiver>("OnResetFilder", &EventReceiver::OnResetFilder);
        platform::Methods::Register<EventReceiver>("OnFinishAction", &EventReceiver::OnFinishAction);
        platform::Methods::Register<EventReceiver>("OnStep", &EventReceiver::OnStep);
        platform::Methods::Register<EventReceiver>("OnFidget", &EventReceiver::OnFidget);
        platform::RegisterStateBehaviour<StrokeWatcher>("StrokeWatcher");
        return true;
    }();
    (void)done;
}

std::shared_ptr<const AnimatorController> FielderController() {
    // Read from disk once and then shared. The pointer is to const because several animators play
    // the same controller, and their states and parameters must not reach one another through it.
    static std::shared_ptr<const AnimatorController> controller = [] {
        auto result = AnimatorController::LoadFile(
            (platform_test::SourceDir() / "tests/platform/fixtures/animator_fielder.json").string());
        EXPECT_TRUE(result.controller) << result.error;
        return result.controller;
    }();
    return controller;
}

class AnimatorTest : public ::testing::Test {
protected:
    // The world is the first member, so it exists before the object is created. Registration comes
    // before the controller is set, as its events and behaviour are looked up by name.
    AnimatorTest() : world(kFrame) {
        RegisterOnce();
        Journal().clear();
        fielder = GameObject::Create("Fielder");
        animator = fielder->AddComponent<Animator>();
        animator->SetController(FielderController());
    }

    // Adding 0.5 rounds to the nearest whole frame: 1.875 s / 0.125 is 15 frames and 0.375 s is 3.
    void RunSeconds(double seconds) { world.Step(static_cast<int>(seconds / kFrame + 0.5)); }

    TestWorld world;
    // Collects log lines, so that tests can count how often a mistake is reported.
    testing_support::LogCapture log;
    GameObject* fielder = nullptr;
    Animator* animator = nullptr;
};

// The hash is returned as a signed int, so values above 0x7fffffff come out negative; the casts
// compare the same 32 bits.
TEST(AnimatorHash, IsThe32BitFnv1aOfTheName) {
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));
    EXPECT_EQ(Animator::StringToHash("foobar"), static_cast<int>(0xbf9cf968u));
    // Letter case is part of the name.
    EXPECT_NE(Animator::StringToHash("stance"), Animator::StringToHash("Stance"));
}

TEST_F(AnimatorTest, StartsInTheDefaultStateWithParameterDefaults) {
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_EQ(animator->GetInteger("Throw"), 0);
    EXPECT_EQ(animator->GetFloat("speed"), 0.f);
    EXPECT_FALSE(animator->GetBool("Hold"));
    // The second layer has a state of its own from the start, independent of the base layer.
    EXPECT_EQ(animator->GetCurrentStateName(1), "Fidget");
}

TEST_F(AnimatorTest, ParametersSetByHashAreTheSameAsByName) {
    // Written by hash and read by name, then the float also by hash, so both ways must find the
    // same parameter.
    animator->SetInteger(Animator::StringToHash("Throw"), 3);
    animator->SetFloat(Animator::StringToHash("speed"), 0.25f);
    EXPECT_EQ(animator->GetInteger("Throw"), 3);
    EXPECT_EQ(animator->GetFloat(Animator::StringToHash("speed")), 0.25f);
}

TEST_F(AnimatorTest, TriggerLatchesUntilATransitionConsumesIt) {
    world.Step();
    // Nothing in Idle listens to "Swing": it stays set, frame after frame.
    animator->SetTrigger("Swing");
    RunSeconds(1.0);
    EXPECT_TRUE(animator->IsTriggerSet("Swing"));
    EXPECT_TRUE(animator->IsInState("Idle"));
    // Run does listen: the latched trigger is used up as soon as Run plays.
    animator->Play("Run");
    // A single frame is enough to enter Run and leave it again for Stroke, as that transition has
    // no cross-fade.
    world.Step();
    EXPECT_TRUE(animator->IsInState("Stroke"));
    EXPECT_FALSE(animator->IsTriggerSet("Swing"));
}

TEST_F(AnimatorTest, TriggerSetDuringACrossFadeWaitsForItsEnd) {
    // Starts the cross-fade from Idle to Run. It lasts 0.25 s, which is two frames, and the
    // trigger is set while it is under way.
    animator->SetFloat("speed", 1.f);
    world.Step();
    ASSERT_TRUE(animator->IsInTransition());
    animator->SetTrigger("Swing");
    world.Step();
    // Still set: no other transition is taken during a fade, and the trigger is not lost
    // meanwhile.
    EXPECT_TRUE(animator->IsTriggerSet("Swing"));
    EXPECT_EQ(animator->GetNextStateName(), "Run");
    world.Step();  // the 0.25 s cross-fade ends; Run takes the trigger in the same frame
    EXPECT_TRUE(animator->IsInState("Stroke"));
    EXPECT_FALSE(animator->IsTriggerSet("Swing"));
}

TEST_F(AnimatorTest, ResetTriggerClearsALatchedTrigger) {
    animator->SetTrigger("Hit");
    // With the trigger left set, the next frame would go from Idle to Stroke.
    animator->ResetTrigger("Hit");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClipAndTheSourceStaysCurrentDuringTheFade) {
    animator->SetInteger("Throw", 1);
    world.Step();
    ASSERT_TRUE(animator->IsInState("Throw"));
    // Set back at once, so only the exit time keeps the state from leaving.
    animator->SetInteger("Throw", 0);
    // 15 frames of the 2 s clip. The 16th reaches its end and starts the fade.
    RunSeconds(1.875);  // 2 s clip: not yet at its end
    EXPECT_TRUE(animator->IsInState("Throw"));
    EXPECT_FALSE(animator->IsInTransition());
    world.Step();
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsInState("Throw"));
    EXPECT_EQ(animator->GetNextStateName(), "Idle");
    RunSeconds(0.375);
    EXPECT_TRUE(animator->IsInState("Throw"));
    // The source clip's clock runs on during the fade and so goes past 1.
    EXPECT_GT(animator->GetCurrentNormalizedTime(), 1.f);
    world.Step();  // 0.5 s of cross-fade done
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsInTransition());
    // Idle has been playing since the fade began, so it starts at 0.5 s of its 1 s clip and not at
    // zero.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, AnyStateTransitionLeavesEveryStateButNeverRestartsItsTarget) {
    // Dive has no transition of its own, so only the any-state one can leave it.
    animator->Play("Dive");
    world.Step();
    animator->SetTrigger("Reset");
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_FALSE(animator->IsTriggerSet("Reset"));

    RunSeconds(0.5);
    const float before = animator->GetCurrentNormalizedTime();
    // Idle is already the target, so the transition is not taken: the clock goes on by one frame,
    // 0.125 of a 1 s clip, and the trigger stays set.
    animator->SetTrigger("Reset");
    world.Step();
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), before + 0.125f, 1e-5f);  // not restarted
    EXPECT_TRUE(animator->IsTriggerSet("Reset"));                               // and so not consumed
}

TEST_F(AnimatorTest, EventsWithEachArgumentKindReachEveryComponentOfTheObject) {
    // Both receivers must get every event, in the order in which they were added.
    fielder->AddComponent<EventReceiver>("fielder");
    fielder->AddComponent<EventReceiver>("handler");
    animator->SetTrigger("Hit");
    RunSeconds(1.25);
    // The first argument, 0.5, is what the event carries and not its time. The trigger line falls
    // between events because the behaviour is called once per frame, at the first frame past 0.4.
    const std::vector<std::string> expected = {
        "enter Stroke",
        "fielder.OnHitShot(0.5)",
        "handler.OnHitShot(0.5)",
        "past trigger at 0.500000",
        "fielder.OnOutAction(2)",
        "handler.OnOutAction(2)",
        "fielder.OnResetFilder(Throw)",
        "handler.OnResetFilder(Throw)",
        "fielder.OnFinishAction()",
        "handler.OnFinishAction()",
    };
    EXPECT_EQ(Journal(), expected);
}

TEST_F(AnimatorTest, EventsAreNotSkippedOnALongFrame) {
    fielder->AddComponent<EventReceiver>("f");
    // One frame is 1.25 passes of the 0.1 s loop. It crosses 0.2, 0.7 and 1.2, which gives steps
    // 1, 2 and 1.
    animator->Play("Field");  // a 0.1 s loop with events at 20% and 70%
    world.Step();             // 0.125 s: passes 0.0 .. 1.25
    EXPECT_EQ(Journal(), (std::vector<std::string>{"f.OnStep(1)", "f.OnStep(2)", "f.OnStep(1)"}));
    Journal().clear();
    animator->speed = 2.f;
    // At double speed a frame is 2.5 passes and crosses 1.7, 2.2, 2.7, 3.2 and 3.7. It must begin
    // where the last frame ended, or an event would be lost or fired twice.
    world.Step();  // 1.25 .. 3.75: each event once per pass, in time order
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"f.OnStep(2)", "f.OnStep(1)", "f.OnStep(2)", "f.OnStep(1)", "f.OnStep(2)"}));
}

TEST_F(AnimatorTest, AClipPassedInOneFrameFiresEachEventOnceInOrder) {
    fielder->AddComponent<EventReceiver>("f");
    animator->SetTrigger("Hit");
    animator->speed = 8.f;  // the whole 1 s stroke within one 0.125 s frame
    // The first frame enters the state and the second passes the whole clip.
    world.Step();
    world.Step();
    // Eight more clip lengths at this speed. The clip does not loop, so its events must not fire
    // again.
    RunSeconds(1.0);
    // Behaviours see the frame before its events do.
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"enter Stroke", "past trigger at 1.000000", "f.OnHitShot(0.5)",
                                        "f.OnOutAction(2)", "f.OnResetFilder(Throw)", "f.OnFinishAction()"}));
}

// A looping clip far too short for the frame would pass thousands of times in one update: the update
// stays bounded and fires the events of the last passes only.
TEST_F(AnimatorTest, AClipPassedThousandsOfTimesInOneUpdateFiresItsLastPassesOnly) {
    fielder->AddComponent<EventReceiver>("f");
    // One event in each pass, so the length of the journal is the number of passes that fired.
    const auto flicker = AnimatorController::Parse(
        R"({"layers": [{"name": "B", "states": [{"name": "Flicker", "length": 1e-6, "loop": true,
                                                    "events": [{"time": 0.5, "function": "OnFidget"}]}]}]})",
        "flicker.json");
    ASSERT_TRUE(flicker.controller) << flicker.error;
    animator->SetController(flicker.controller);
    world.Step();  // 0.125 s: 125,000 passes; the event of the very last one may still be ahead
    // 0.125 s / 0.000001 s is 125,000 passes, of which about 64 may fire. The range allows for the
    // last event, which rounding can leave just before or just after the frame's end.
    EXPECT_GE(Journal().size(), 63u);
    EXPECT_LE(Journal().size(), 64u);
    EXPECT_TRUE(animator->IsInState("Flicker"));
}

TEST_F(AnimatorTest, NormalisedTimeGrowsPastOneWhileANonLoopingStateIsHeld) {
    animator->Play("Dive");  // 0.5 s clip without a way out
    RunSeconds(1.5);
    EXPECT_TRUE(animator->IsInState("Dive"));
    // 1.5 s / 0.5 s = 3: the clock counts clip lengths and is not held at 1.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 3.f, 1e-5f);
}

TEST_F(AnimatorTest, SpeedScalesTheClip) {
    animator->Play("Dive");
    animator->speed = 0.5f;
    RunSeconds(1.0);
    // One second at half speed plays 0.5 s, exactly the length of the clip.
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(), 1.f, 1e-5f);
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsOnAtTimeScaleZero) {
    GameObject* umpire = GameObject::Create("Umpire");
    Animator* unscaled = umpire->AddComponent<Animator>();
    unscaled->SetController(FielderController());
    unscaled->updateMode = platform::AnimatorUpdateMode::UnscaledTime;
    animator->Play("Dive");
    unscaled->Play("Dive");
    platform::Time::SetTimeScale(0.f);
    // One frame first, so that both animators have entered Dive before their clocks are compared.
    world.Step();
    const float held = animator->GetCurrentNormalizedTime();
    const float running = unscaled->GetCurrentNormalizedTime();
    RunSeconds(1.0);
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), held);
    // One second of real time is two lengths of the 0.5 s clip.
    EXPECT_NEAR(unscaled->GetCurrentNormalizedTime(), running + 2.f, 1e-5f);
}

TEST_F(AnimatorTest, LayerWeightGatesTheLayersEventsButNotItsClock) {
    fielder->AddComponent<EventReceiver>("f");
    EXPECT_EQ(animator->GetLayerWeight(1), 0.f);
    // With weight 0 the layer fires nothing, yet its clock goes through a whole 1 s pass.
    RunSeconds(1.0);
    EXPECT_TRUE(Journal().empty());
    EXPECT_NEAR(animator->GetCurrentNormalizedTime(1), 1.f, 1e-5f);

    animator->SetLayerWeight(1, 1.f);
    // The second pass fires its event once; the one missed in the first pass is not made up for.
    RunSeconds(1.0);
    EXPECT_EQ(Journal(), std::vector<std::string>{"f.OnFidget()"});

    // Weights above 1 are cut to 1.
    animator->SetLayerWeight(1, 7.f);
    EXPECT_EQ(animator->GetLayerWeight(1), 1.f);
    animator->SetLayerWeight(0, 0.f);  // the base layer always plays in full
    EXPECT_EQ(animator->GetLayerWeight(0), 1.f);
}

TEST_F(AnimatorTest, StateBehaviourSeesEnterUpdateAndExitWithItsFields) {
    animator->SetTrigger("Hit");
    RunSeconds(0.75);
    animator->SetTrigger("Reset");
    world.Step();
    // In steps of 0.125 the first time past 0.4 is 0.5. With the fallback of 0.5 it would have
    // been 0.625, so the line also proves that the field was read.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"enter Stroke", "past trigger at 0.500000", "exit Stroke"}));
    ASSERT_NE(animator->GetBehaviour<StrokeWatcher>(), nullptr);
    EXPECT_EQ(animator->GetBehaviour<StrokeWatcher>()->eventTrigger, 0.4f);
}

TEST_F(AnimatorTest, UnknownNamesLogOneLineEachAndChangeNothing) {
    animator->SetTrigger("Nope");
    animator->SetTrigger("Nope");
    animator->SetInteger("Nope", 2);
    animator->Play("NoSuchState");
    animator->Play("NoSuchState");
    // The name exists but the type is wrong, so the value is refused and not converted.
    animator->SetFloat("Throw", 1.f);  // an int, not a float
    EXPECT_EQ(animator->GetInteger("Throw"), 0);
    world.Step();
    EXPECT_TRUE(animator->IsInState("Idle"));
    const std::vector<std::string> logLines = log.LinesWithCategory();
    // Six wrong calls give three lines: "Nope" is reported once although a trigger and an int were
    // both tried, the unknown state once, and the wrong type once. A mistake repeated in every
    // frame therefore cannot flood the log.
    ASSERT_EQ(logLines.size(), 3u);
    EXPECT_NE(logLines[0].find("\"Nope\" is not in"), std::string::npos) << logLines[0];
    EXPECT_NE(logLines[1].find("no state \"NoSuchState\""), std::string::npos) << logLines[1];
    EXPECT_NE(logLines[2].find("is of type int, not float"), std::string::npos) << logLines[2];
}

TEST_F(AnimatorTest, DisabledAnimatorHolds) {
    animator->Play("Dive");
    world.Step();
    const float held = animator->GetCurrentNormalizedTime();
    // The clock stands still while disabled and goes on from the same place afterwards, with no
    // jump for the time missed.
    animator->SetEnabled(false);
    RunSeconds(1.0);
    EXPECT_EQ(animator->GetCurrentNormalizedTime(), held);
    animator->SetEnabled(true);
    world.Step();
    EXPECT_GT(animator->GetCurrentNormalizedTime(), held);
}

// A layer with nothing to take stays quiet while parameters change that none of its transitions read; one that a
// transition of its state or an any-state transition reads wakes it, the 64th parameter and past it too (they are
// noted together).
TEST(AnimatorQuiet, WakesForAnyParameterItsTransitionsReadAndForNoOther) {
    TestWorld world(kFrame);
    std::string parameters;
    // 70 parameters, p0 to p69, so that some lie past the 64th; the last is a bool and the others
    // floats.
    for (int i = 0; i < 70; ++i) {
        parameters += std::string(i ? "," : "") + R"({"name": "p)" + std::to_string(i) + R"(", "type": )" +
                      (i == 69 ? R"("bool"})" : R"("float"})");
    }
    // A goes to B on p1, B back to A on p66, and any state to C on p69. Each transition thus reads
    // a parameter from a different part of the list.
    const std::string json = R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [
        {"name": "A", "loop": true, "transitions": [{"to": "B", "conditions": [{"parameter": "p1", "mode": "greater", "value": 0.5}]}]},
        {"name": "B", "loop": true, "transitions": [{"to": "A", "conditions": [{"parameter": "p66", "mode": "greater", "value": 0.5}]}]},
        {"name": "C", "loop": true}],
      "anyState": [{"to": "C", "conditions": [{"parameter": "p69", "mode": "if"}]}]}]})";
    const auto parsed = AnimatorController::Parse(json, "quiet");
    ASSERT_TRUE(parsed.controller) << parsed.error;
    GameObject* object = GameObject::Create("Player");
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(parsed.controller);
    // Three frames after each change, so the layer has come to rest again before the next one has
    // to wake it.
    const auto settle = [&](const char* name, float value) {
        animator->SetFloat(name, value);
        world.Step(3);
    };
    world.Step(3);
    settle("p5", 1.f);   // read by nothing
    settle("p67", 1.f);  // read by nothing, noted with p66
    EXPECT_TRUE(animator->IsInState("A"));
    settle("p1", 1.f);
    EXPECT_TRUE(animator->IsInState("B"));
    // Set back before the return to A; otherwise A would go straight on to B.
    settle("p1", 0.f);
    settle("p66", 1.f);
    EXPECT_TRUE(animator->IsInState("A"));
    animator->SetBool("p69", true);
    // One frame is enough: the any-state transition has no cross-fade and leaves from A.
    world.Step();
    EXPECT_TRUE(animator->IsInState("C"));
}

// Each read and write reaches its own parameter, whatever was looked up just before it: another parameter, the
// same one as another type, or one of the controller played before, whose parameters lay in another order.
TEST(AnimatorParameters, EachNameReachesItsOwnParameterWhateverWasLookedUpBefore) {
    TestWorld world(kFrame);
    testing_support::LogCapture log;
    // Builds a controller that differs only in its name and parameters; its one looping state
    // plays no part in the checks.
    const auto controller = [](const char* name, const char* parameters) {
        const std::string json = std::string(R"({"parameters": [)") + parameters +
                                 R"(], "layers": [{"name": "Base", "states": [{"name": "A", "loop": true}]}]})";
        auto parsed = AnimatorController::Parse(json, name);
        EXPECT_TRUE(parsed.controller) << parsed.error;
        return parsed.controller;
    };
    GameObject* object = GameObject::Create("Player");
    auto* animator = object->AddComponent<Animator>();
    animator->SetController(controller("first", R"({"name": "speed", "type": "float"}, {"name": "Throw", "type": "int"},
        {"name": "Hold", "type": "bool"})"));
    animator->SetFloat("speed", 0.5f);
    animator->SetInteger("Throw", 3);
    animator->SetBool("Hold", true);
    EXPECT_EQ(animator->GetFloat("speed"), 0.5f);
    EXPECT_EQ(animator->GetInteger("Throw"), 3);
    EXPECT_EQ(animator->GetFloat("Throw"), 0.f);  // the one just found, asked for as another type
    EXPECT_TRUE(animator->GetBool("Hold"));
    // Hold and speed swap their order and Throw is gone, so a position remembered from the first
    // controller would now hit the wrong parameter.
    animator->SetController(
        controller("second", R"({"name": "Hold", "type": "bool"}, {"name": "speed", "type": "float"})"));
    animator->SetFloat("speed", 0.25f);
    // Parameters start at their defaults in the new controller: the true set in the first one is
    // not carried over.
    EXPECT_FALSE(animator->GetBool("Hold"));
    EXPECT_EQ(animator->GetFloat("speed"), 0.25f);
    animator->SetInteger("Throw", 1);  // the first controller's, at the place last found there
    EXPECT_EQ(animator->GetInteger("Throw"), 0);
    const std::vector<std::string> lines = log.LinesWithCategory();
    // One line for the wrong type and one for the name missing from the second controller; reading
    // Throw after the failed write adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("is of type int, not float"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"Throw\" is not in second"), std::string::npos) << lines[1];
}

// `what` names the case in a failure, and `error` is a piece of text that the loader's message
// must contain.
struct BadController {
    const char* what;
    const char* json;
    const char* error;
};

// Each row breaks one rule. Two are close together: 1e300 fits a double but not a float, so the
// loader's own check refuses it, while the last number fits no double and already fails as JSON.
const BadController kBadControllers[] = {
    {"not JSON", R"({"layers": [)", "not valid JSON"},
    {"no layers", R"({"parameters": []})", "missing \"layers\""},
    {"unknown type", R"({"parameters": [{"name": "x", "type": "vector"}], "layers": []})", "unknown parameter type"},
    {"unknown target",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "Z", "exitTime": 1}]}]}]})",
     "names no state of this layer: \"Z\""},
    {"unknown condition parameter",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "q", "mode": "if"}]}]}]}]})",
     "unknown parameter \"q\""},
    {"mode that does not fit",
     R"({"parameters": [{"name": "f", "type": "float"}], "layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A", "conditions": [{"parameter": "f", "mode": "equals", "value": 1}]}]}]}]})",
     "does not apply"},
    {"event time outside the clip",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "events": [{"time": 1.5, "function": "F"}]}]}]})",
     "normalised time from 0 to 1"},
    {"two event arguments",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "events": [{"time": 0.5, "function": "F", "int": 1, "string": "x"}]}]}]})",
     "at most one argument"},
    {"transition that can never wait",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})",
     "needs at least one condition or an exit time"},
    {"zero length", R"({"layers": [{"name": "B", "states": [{"name": "A", "length": 0}]}]})", "more than 0"},
    {"speed beyond the float range", R"({"layers": [{"name": "B", "states": [{"name": "A", "speed": 1e300}]}]})",
     "must be a finite number"},
    {"number past the range of a double",
     R"({"layers": [{"name": "B", "states": [{"name": "A", "speed": 1898E9072149389}]}]})", "not valid JSON"},
    {"duplicate state", R"({"layers": [{"name": "B", "states": [{"name": "A"}, {"name": "A"}]}]})", "defined twice"},
    {"wrong kind", R"({"layers": {"name": "B"}})", "\"layers\" must be an array"},
};

TEST(AnimatorControllerLoad, BadFilesGiveAClearErrorAndNoController) {
    for (const BadController& bad : kBadControllers) {
        // Adds the row's name to any failure inside the loop, as all rows share the same checks.
        SCOPED_TRACE(bad.what);
        const auto result = AnimatorController::Parse(bad.json, "test.json");
        EXPECT_FALSE(result.controller);
        // The message must name the file as well as the reason, so that a broken controller can be
        // found among many.
        EXPECT_NE(result.error.find("test.json"), std::string::npos) << result.error;
        EXPECT_NE(result.error.find(bad.error), std::string::npos) << result.error;
    }
}

TEST(AnimatorControllerLoad, BehaviourFieldsPastTheIntRangeReadAsTheNearestInt) {
    platform::StateBehaviourFields fields;
    fields.Set("far", 1e20);
    fields.Set("below", -1e20);
    fields.Set("near", 7.9);
    // Converting a double outside the range of int is undefined in C++, so the value is limited
    // first. Inside the range the fraction is cut off: 7.9 reads as 7, not 8.
    EXPECT_EQ(fields.Int("far", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(fields.Int("below", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(fields.Int("near", 0), 7);
}

TEST(AnimatorControllerLoad, MissingOrUnsafeNamesAreRefused) {
    EXPECT_NE(AnimatorController::Load("no_such_controller").error.find("cannot open"), std::string::npos);
    // Refused for its form and not because the file could not be opened, so a name cannot lead out
    // of the controllers' folder.
    EXPECT_NE(AnimatorController::Load("../secrets").error.find("not a plain name"), std::string::npos);
}

TEST(AnimatorControllerLoad, EventsAreKeptInTimeOrder) {
    const auto controller = FielderController();
    ASSERT_TRUE(controller);
    const auto& stroke =
        controller->layers[0].states[static_cast<std::size_t>(controller->layers[0].FindState("Stroke"))];
    // Asserted, since front() and back() need at least one event.
    ASSERT_EQ(stroke.events.size(), 4u);
    EXPECT_EQ(stroke.events.front().function, "OnHitShot");
    EXPECT_EQ(stroke.events.back().function, "OnFinishAction");
}

TEST_F(AnimatorTest, LoadControllerWithABadNameLogsAndKeepsTheOldOne) {
    // The old controller must stay in use after a failed load, so a wrong name leaves the
    // character playing and adds one line to the log.
    EXPECT_FALSE(animator->LoadController("no_such_controller"));
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

}  // namespace
