// Delayed calls by method name: several per name, same-moment order, cancel, is-invoking, repeating.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Shared by the tests below and outlives each of them, so SetUp clears it. An entry is the method
// name and the frame it ran in, such as "Tick@30", which lets one comparison check both order and
// timing.
std::vector<std::string> gCalls;

class Controller : public Behaviour {
public:
    void SetControl() { Note("SetControl"); }
    void CheckClickThreshold() { Note("CheckClickThreshold"); }
    void Tick() { Note("Tick"); }
    // Registered like the others but takes a parameter, so a call by name cannot supply what it
    // needs; the unknown-names test relies on that.
    void WithArgument(int) {}

    static void RegisterMethods() {
        Methods::Register<Controller>("SetControl", &Controller::SetControl);
        Methods::Register<Controller>("CheckClickThreshold", &Controller::CheckClickThreshold);
        Methods::Register<Controller>("Tick", &Controller::Tick);
        Methods::Register<Controller>("WithArgument", &Controller::WithArgument);
    }

private:
    void Note(const char* what) { gCalls.push_back(std::string(what) + "@" + std::to_string(Time::frameCount())); }
};

class InvokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        gCalls.clear();
        // Calls are looked up by name, so registration has to come before the first Invoke.
        Controller::RegisterMethods();
        controller = GameObject::Create("Bowling")->AddComponent<Controller>();
    }

    // GoogleTest builds a new fixture for each test, so the world exists before SetUp creates
    // objects in it and the expected frame numbers count from a fresh start.
    TestWorld world;
    Controller* controller = nullptr;
};

TEST_F(InvokeTest, SeveralPendingCallsOfOneNameAllFire) {
    controller->Invoke("Tick", 1.f);
    // Asked second but due first: at 60 frames a second, 0.5 s is frame 30 and 1 s is frame 60.
    // Firing one call must leave the other of the same name pending.
    controller->Invoke("Tick", 0.5f);
    EXPECT_TRUE(controller->IsInvoking("Tick"));
    world.RunFor(0.5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@30"}));
    EXPECT_TRUE(controller->IsInvoking("Tick"));
    world.RunFor(0.5);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@30", "Tick@60"}));
    EXPECT_FALSE(controller->IsInvoking("Tick"));
    EXPECT_FALSE(controller->IsInvoking());
}

TEST_F(InvokeTest, CallsDueAtTheSameMomentRunInSchedulingOrder) {
    // The robot's timetable: the 5 s "SetControl" must come before the 5 s "CheckClickThreshold".
    controller->Invoke("SetControl", 5.f);
    controller->Invoke("CheckClickThreshold", 5.f);
    controller->Invoke("SetControl", 10.f);
    controller->Invoke("CheckClickThreshold", 10.f);
    controller->Invoke("SetControl", 12.f);
    // After 2.5 s a further delay of 2.5 s falls due at 5 s, frame 300, level with the two calls
    // scheduled at the start.
    world.RunFor(2.5);
    controller->Invoke("Tick", 2.5f);  // asked later, due at the same 5 s: runs after both
    world.RunFor(10.0);
    const std::vector<std::string> expected = {"SetControl@300", "CheckClickThreshold@300", "Tick@300",
                                               "SetControl@600", "CheckClickThreshold@600", "SetControl@720"};
    EXPECT_EQ(gCalls, expected);
}

TEST_F(InvokeTest, CancelByNameLeavesTheOthers) {
    controller->Invoke("Tick", 1.f);
    controller->Invoke("Tick", 2.f);
    controller->Invoke("SetControl", 1.f);
    // Drops both pending Tick calls, not just the nearest one.
    controller->CancelInvoke("Tick");
    EXPECT_FALSE(controller->IsInvoking("Tick"));
    EXPECT_TRUE(controller->IsInvoking("SetControl"));
    EXPECT_TRUE(controller->IsInvoking());
    world.RunFor(3.0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"SetControl@60"}));

    controller->Invoke("Tick", 1.f);
    controller->Invoke("SetControl", 1.f);
    controller->CancelInvoke();
    EXPECT_FALSE(controller->IsInvoking());
    world.RunFor(2.0);
    // Still the single SetControl entry from the first half; the calls cancelled without a name
    // added nothing.
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(InvokeTest, InvokeRepeatingFiresAtTheRateUntilCancelled) {
    controller->InvokeRepeating("Tick", 0.5f, 1.f);
    // Due at 0.5, 1.5 and 2.5 s, which are frames 30, 90 and 150. The run stops at frame 156, well
    // short of the next one at 210.
    world.RunFor(2.6);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@30", "Tick@90", "Tick@150"}));
    EXPECT_TRUE(controller->IsInvoking("Tick"));
    controller->CancelInvoke("Tick");
    // Long enough for three more firings, at frames 210, 270 and 330, had the cancel not worked.
    world.RunFor(3.0);
    EXPECT_EQ(gCalls.size(), 3u);
}

TEST_F(InvokeTest, TimeScaleZeroHoldsTheCall) {
    controller->Invoke("Tick", 1.f);
    world.RunFor(0.5);
    // Half of the one-second delay has passed. At scale zero frames still run but the delay does
    // not advance, so the remaining 0.5 s is still owed once the scale returns to 1.
    Time::SetTimeScale(0.f);
    world.RunFor(5.0);
    EXPECT_TRUE(gCalls.empty());
    Time::SetTimeScale(1.f);
    world.RunFor(0.5);
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(InvokeTest, CallsKeepFiringWhileDisabledAndDieWithTheComponent) {
    controller->Invoke("Tick", 1.f);
    controller->Invoke("SetControl", 2.f);
    controller->SetEnabled(false);
    world.RunFor(1.0);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@60"}));
    // SetControl is due at 2 s, inside the run that follows, so an unchanged count shows that the
    // pending call went with its component.
    Destroy(controller);
    world.RunFor(2.0);
    EXPECT_EQ(gCalls.size(), 1u);
}

TEST_F(InvokeTest, UnknownNamesAreLoggedOnceAndIgnored) {
    testing_support::LogCapture log;
    controller->Invoke("NoSuchMethod", 0.1f);
    controller->Invoke("NoSuchMethod", 0.2f);
    controller->Invoke("WithArgument", 0.1f);
    world.RunFor(1.0);
    const std::vector<std::string> lines = log.Lines();
    EXPECT_FALSE(controller->IsInvoking());
    // Three rejected calls give two lines, because the repeated NoSuchMethod is reported only the
    // first time.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("NoSuchMethod is not a registered method"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("WithArgument takes an argument"), std::string::npos) << lines[1];
}

TEST_F(InvokeTest, ACallMayRescheduleItself) {
    class Again : public Behaviour {
    public:
        int calls = 0;
        void Retry() {
            ++calls;
            if (calls < 3) Invoke("Retry", 0.f);  // a zero delay waits for the next frame, never loops
        }
    };
    Methods::Register<Again>("Retry", &Again::Retry);
    auto* again = GameObject::Create("A")->AddComponent<Again>();
    again->Invoke("Retry", 0.f);
    world.Step(1);
    EXPECT_EQ(again->calls, 1);
    // One call per frame: the first step made calls 1, these two make it 3, and then Retry stops
    // rescheduling itself.
    world.Step(2);
    EXPECT_EQ(again->calls, 3);
}

// Delays from game data can be absurd: a far-off or infinite one never comes due (and never wraps round
// to "now").
TEST_F(InvokeTest, FarOffAndInfiniteDelaysNeverComeDue) {
    class Waiting : public Behaviour {
    public:
        // Set only after the wait ends, so it stays false as long as the routine is suspended.
        bool resumed = false;
        Routine Wait(float seconds) {
            co_await WaitForSeconds(seconds);
            resumed = true;
        }
    };
    for (const float delay : {1e30f, std::numeric_limits<float>::infinity(), 4e12f}) {
        SCOPED_TRACE(delay);
        gCalls.clear();
        controller->Invoke("SetControl", delay);
        // The first call has no delay and the huge value is the repeat interval, so Tick should
        // run exactly once.
        controller->InvokeRepeating("Tick", 0.f, delay);
        GameObject* doomed = GameObject::Create("Doomed");
        Destroy(doomed, delay);
        auto* waiting = GameObject::Create("Waiting")->AddComponent<Waiting>();
        waiting->StartCoroutine(waiting->Wait(delay));
        world.RunFor(1.0);
        // The run covers 60 frames and Tick fires in the first of them, hence the 59: in the first
        // round the count ends at 60 and the entry is "Tick@1".
        EXPECT_EQ(gCalls, (std::vector<std::string>{"Tick@" + std::to_string(Time::frameCount() - 59)}));
        EXPECT_TRUE(controller->IsInvoking("SetControl"));
        EXPECT_EQ(GameObject::Find("Doomed"), doomed);
        EXPECT_FALSE(waiting->resumed);
        // SetControl and the repeating Tick are still pending and would otherwise carry over into
        // the next delay's round.
        controller->CancelInvoke();
        Destroy(doomed);
        Destroy(waiting->gameObject());
        // Gives the two destroys a frame to take effect, so the next round's search for "Doomed"
        // cannot find this round's object.
        world.Step(1);
    }
}

}  // namespace
