// The component lifecycle: order of callbacks, Start timing, activation, deferred destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

std::vector<std::string> gLog;

// Writes "<object>.<callback>" for every lifecycle callback.
class Recorder : public Behaviour {
public:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

protected:
    // The object's name is read at the time of the call, so a single log can hold several
    // recorders and still show whose callback ran.
    void Note(const char* callback) { gLog.push_back(name() + "." + callback); }
};

// FixedUpdate is kept out of Recorder so that the tests using Recorder need not work out in which
// frames a fixed step falls.
class FixedRecorder : public Recorder {
public:
    void FixedUpdate() override { Note("FixedUpdate"); }
};

// Only Update: the engine must not visit it in the other phases.
class UpdateOnly : public Behaviour {
public:
    void Update() override { gLog.push_back(name() + ".Update"); }
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    TestWorld world;
};

TEST_F(LifecycleTest, CallbacksRunInLifecycleOrder) {
    world.AddScene("Lifecycle.Order", [] { GameObject::Create("A")->AddComponent<FixedRecorder>(); });
    world.Boot("Lifecycle.Order");
    world.Step(2);  // 1/60 s frames: the first fixed step (0.02 s) falls in frame 2
    // This Destroy is asked for between two frames. The object still goes through the whole of the
    // next frame and is removed at its end.
    Destroy(GameObject::Find("A"));
    world.Step(1);
    // One more frame after the removal would add entries if a phase still visited the destroyed
    // component.
    world.Step(1);

    // OnDestroy follows OnDisable because the component was still enabled when it was removed.
    const std::vector<std::string> expected = {
        "A.Awake",       "A.OnEnable",                                                // scene build
        "A.Start",       "A.Update",   "A.LateUpdate",                                // frame 1
        "A.FixedUpdate", "A.Update",   "A.LateUpdate",                                // frame 2
        "A.FixedUpdate", "A.Update",   "A.LateUpdate", "A.OnDisable", "A.OnDestroy",  // frame 3, then gone
    };
    EXPECT_EQ(gLog, expected);
}

TEST_F(LifecycleTest, StartRunsOnceAfterEveryAwakeOfTheBatch) {
    bool sawPartner = false;
    class Looker : public Behaviour {
    public:
        explicit Looker(bool& saw) : saw_(saw) {}
        void Awake() override {
            gLog.push_back(name() + ".Awake");
            saw_ = GameObject::Find("B") != nullptr;  // made after A in the same scene
        }
        void Start() override { gLog.push_back(name() + ".Start"); }
        void Update() override { gLog.push_back(name() + ".Update"); }

    private:
        bool& saw_;
    };
    world.AddScene("Lifecycle.Batch", [&sawPartner] {
        GameObject::Create("A")->AddComponent<Looker>(sawPartner);
        GameObject::Create("B")->AddComponent<Looker>(sawPartner);
    });
    world.Boot("Lifecycle.Batch");
    EXPECT_TRUE(sawPartner);
    // Boot builds the scene and runs the Awakes but does not run a frame, so Start is still due.
    EXPECT_EQ(gLog, (std::vector<std::string>{"A.Awake", "B.Awake"}));  // no Start inside the batch

    world.Step(3);
    // Both Starts come before the first Update of either object. The engine finishes the pending
    // Starts and then begins the phase, so one object's Update can rely on the other's Start.
    const std::vector<std::string> expected = {"A.Awake",  "B.Awake",  "A.Start",  "B.Start",  "A.Update",
                                               "B.Update", "A.Update", "B.Update", "A.Update", "B.Update"};
    EXPECT_EQ(gLog, expected);
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsBeforeItsFirstFrameCallback) {
    class Spawner : public Behaviour {
    public:
        void Update() override {
            // Update is called in every frame, and the flag limits it to a single child.
            if (spawned_) return;
            spawned_ = true;
            // Outside a scene build the component wakes inside AddComponent, so "Awake" and
            // "OnEnable" are logged before the call returns and "spawned" follows them.
            GameObject::Create("Child")->AddComponent<FixedRecorder>();
            gLog.push_back("spawned");
        }

    private:
        bool spawned_ = false;
    };
    // No scene is booted here. Objects can be created straight into the world and are picked up by
    // the next Step.
    GameObject::Create("Spawner")->AddComponent<Spawner>();
    world.Step(2);

    // The child joins too late for the Update phase that created it. Its Start runs before
    // LateUpdate of the same frame, and its first Update comes in frame 2.
    const std::vector<std::string> expected = {
        "Child.Awake",       "Child.OnEnable",   "spawned",           // inside AddComponent, frame 1
        "Child.Start",       "Child.LateUpdate",                      // next phase of frame 1
        "Child.FixedUpdate", "Child.Update",     "Child.LateUpdate",  // frame 2
    };
    EXPECT_EQ(gLog, expected);
}

TEST_F(LifecycleTest, OnlyOverriddenPhasesAreVisited) {
    GameObject::Create("U")->AddComponent<UpdateOnly>();
    world.Step(3);
    EXPECT_EQ(gLog, (std::vector<std::string>{"U.Update", "U.Update", "U.Update"}));
}

TEST_F(LifecycleTest, DeactivatingAParentSilencesItsChildren) {
    GameObject* parent = GameObject::Create("P");
    parent->AddComponent<Recorder>();
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    GameObject* sleeper = GameObject::Create("S", parent->transform());
    // The object is switched off before it gets its component, so Awake and OnEnable do not run
    // when the component is added.
    sleeper->SetActive(false);
    sleeper->AddComponent<Recorder>();
    // This frame gets Start out of the way. Otherwise it would still be pending and would show up
    // after the reactivation below.
    world.Step(1);
    gLog.clear();

    parent->SetActive(false);
    // The parent's callbacks come before the child's, and they run inside SetActive without
    // waiting for a frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"P.OnDisable", "C.OnDisable"}));
    // The child keeps its own flag and only its effective state changes. That flag is what later
    // lets it come back with the parent while the sleeper does not.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    gLog.clear();
    world.Step(3);
    EXPECT_TRUE(gLog.empty());

    parent->SetActive(true);
    // The child that was inactive on its own stays asleep (and never woke up).
    EXPECT_EQ(gLog, (std::vector<std::string>{"P.OnEnable", "C.OnEnable"}));
    EXPECT_FALSE(sleeper->activeInHierarchy());
    gLog.clear();
    world.Step(1);
    // A phase visits all objects before the next phase begins, so both Updates precede both
    // LateUpdates. Start is not repeated after a reactivation.
    EXPECT_EQ(gLog, (std::vector<std::string>{"P.Update", "C.Update", "P.LateUpdate", "C.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* object = GameObject::Create("Late");
    object->SetActive(false);
    object->AddComponent<Recorder>();
    world.Step(2);
    EXPECT_TRUE(gLog.empty());

    object->SetActive(true);
    // Awake is put off, not dropped: the first activation runs it together with OnEnable inside
    // SetActive, and Start waits for the next frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
    world.Step(1);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Late.Awake", "Late.OnEnable", "Late.Start", "Late.Update",
                                              "Late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentSkipsFrameCallbacksAndStartWaitsForEnable) {
    GameObject* object = GameObject::Create("D");
    auto* recorder = object->AddComponent<Recorder>();
    // AddComponent has already woken and enabled the component, which is why the log holds
    // OnEnable before OnDisable. No frame has run yet, so Start is still owed.
    recorder->SetEnabled(false);
    world.Step(2);
    EXPECT_EQ(gLog, (std::vector<std::string>{"D.Awake", "D.OnEnable", "D.OnDisable"}));
    gLog.clear();

    recorder->SetEnabled(true);
    world.Step(1);
    // Awake is not repeated. Enabling runs OnEnable at once, and the Start that was held back
    // comes in the next frame, before Update.
    EXPECT_EQ(gLog, (std::vector<std::string>{"D.OnEnable", "D.Start", "D.Update", "D.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrame) {
    class Killer : public Behaviour {
    public:
        // A handle turns empty once its object is destroyed, which a raw pointer cannot show.
        Handle<GameObject> victim;
        bool armed = false;
        void Update() override {
            // The killer does nothing in the first step, so the Starts of both objects are over
            // before the frame under test.
            if (!armed) return;
            armed = false;
            Destroy(victim.get());
            gLog.push_back("destroy asked");
        }
    };
    // The victim is created before the killer and so updates first. With the two swapped, "destroy
    // asked" would come before "V.Update".
    GameObject* victim = GameObject::Create("V");
    victim->AddComponent<Recorder>();
    GameObject* killerObject = GameObject::Create("K");
    auto* killer = killerObject->AddComponent<Killer>();
    killer->victim = victim;
    Handle<GameObject> handle(victim);
    world.Step(1);
    gLog.clear();
    killer->armed = true;

    world.Step(1);
    // The victim still gets its LateUpdate in the frame of the Destroy; it goes at the end of the frame.
    const std::vector<std::string> expected = {"V.Update", "destroy asked", "V.LateUpdate", "V.OnDisable",
                                               "V.OnDestroy"};
    EXPECT_EQ(gLog, expected);
    // From here on the raw victim pointer must not be used. The handle and the search by name are
    // the ways to see that the object has gone.
    EXPECT_FALSE(handle);
    EXPECT_EQ(GameObject::Find("V"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsScaledTime) {
    struct Case {
        float timeScale;
        int frames;
        bool destroyed;
    };
    // The delay is one second of scaled time. At scale 1, 59 frames reach 0.983 s and 60 reach 1
    // s. At 0.5 a frame counts half, so 120 are needed. At 0 the time never comes, even after 600
    // frames.
    for (const Case& c : {Case{1.f, 59, false}, Case{1.f, 60, true}, Case{0.5f, 119, false}, Case{0.5f, 120, true},
                          Case{0.f, 600, false}}) {
        TestWorld local;
        Time::SetTimeScale(c.timeScale);
        Handle<GameObject> doomed(GameObject::Create("Doomed"));
        // The delay starts before the first frame, so the frame count of a case is the whole wait.
        Destroy(doomed.get(), 1.f);
        local.Step(c.frames);
        EXPECT_EQ(!doomed, c.destroyed) << "scale " << c.timeScale << " after " << c.frames << " frames";
    }
}

TEST_F(LifecycleTest, DestroyingAnObjectTakesItsChildren) {
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C", parent->transform());
    child->AddComponent<Recorder>();
    GameObject* grandchild = GameObject::Create("G", child->transform());
    grandchild->AddComponent<Recorder>();
    Handle<GameObject> childHandle(child), grandchildHandle(grandchild);
    world.Step(1);
    gLog.clear();

    Destroy(parent);
    world.Step(1);
    EXPECT_FALSE(childHandle);
    EXPECT_FALSE(grandchildHandle);
    // P has no component and leaves no entry. Both descendants live through the full frame, then
    // all are disabled before the first OnDestroy, parent before child.
    EXPECT_EQ(gLog, (std::vector<std::string>{"C.Update", "G.Update", "C.LateUpdate", "G.LateUpdate", "C.OnDisable",
                                              "G.OnDisable", "C.OnDestroy", "G.OnDestroy"}));
}

TEST_F(LifecycleTest, DestroyingOneComponentLeavesTheObject) {
    GameObject* object = GameObject::Create("O");
    auto* recorder = object->AddComponent<Recorder>();
    Handle<Recorder> handle(recorder);
    world.Step(1);
    gLog.clear();

    Destroy(recorder);
    world.Step(1);
    EXPECT_FALSE(handle);
    // The object itself stays alive, so its pointer is still valid here and only the lookup of the
    // component comes back empty.
    EXPECT_EQ(object->GetComponent<Recorder>(), nullptr);
    EXPECT_NE(GameObject::Find("O"), nullptr);
    EXPECT_EQ(gLog, (std::vector<std::string>{"O.Update", "O.LateUpdate", "O.OnDisable", "O.OnDestroy"}));
}

TEST_F(LifecycleTest, ErrorInACallbackEndsOnlyThatCallback) {
    class Faulty : public Behaviour {
    public:
        void Update() override {
            gLog.push_back("faulty");
            // The exception ends this one call. The component stays enabled and throws again in
            // the second frame, and the object after it is still updated in both frames.
            throw std::runtime_error("bad value");
        }
    };
    testing_support::LogCapture log;
    GameObject::Create("F")->AddComponent<Faulty>();
    GameObject::Create("U")->AddComponent<UpdateOnly>();
    world.Step(2);
    const std::vector<std::string> lines = log.Lines();

    EXPECT_EQ(gLog, (std::vector<std::string>{"faulty", "U.Update", "faulty", "U.Update"}));
    // ASSERT stops the test here when the count is wrong, before lines[0] is read from a list that
    // may be empty.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("Update ended by an error: bad value"), std::string::npos) << lines[0];
}

TEST_F(LifecycleTest, ReparentingDuringDeactivationIsRefused) {
    class Mover : public Behaviour {
    public:
        Transform* elsewhere = nullptr;
        // OnDisable runs while the parent's deactivation is working through its children. A new
        // parent at this moment would change the hierarchy in the middle of that walk.
        void OnDisable() override { transform()->SetParent(elsewhere); }
    };
    // EXPECT_DEATH runs the block in a child process and matches the text against its error
    // output, so the world of this process is not touched.
    EXPECT_DEATH(
        {
            GameObject* parent = GameObject::Create("P");
            GameObject* child = GameObject::Create("C", parent->transform());
            child->AddComponent<Mover>()->elsewhere = GameObject::Create("Other")->transform();
            parent->SetActive(false);
        },
        "cannot change an object's parent while it");
}

TEST_F(LifecycleTest, SteppingFromInsideAFrameIsRefused) {
    class Reentrant : public Behaviour {
    public:
        // A nested Step would start a second frame while the Update phase of the first is still
        // running.
        void Update() override { Engine::Current()->Step(0.01); }
    };
    EXPECT_DEATH(
        {
            GameObject::Create("R")->AddComponent<Reentrant>();
            world.Step(1);
        },
        "Engine::Step called from inside a frame");
}

}  // namespace
