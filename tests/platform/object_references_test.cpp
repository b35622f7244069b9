// References between objects: handles, published instances, lookups by name and tag, templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "support/LogCapture.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Small scenes of objects are built in a TestWorld, which every test makes first, and then asked
// who refers to whom. Creating, waking and looking up happen at once, while destruction and Start
// wait for world.Step, so many tests check both before and after a step. The published instance is
// state shared by the whole process, so a world has to leave it empty for the next one. Screen
// records what it saw while waking, and Marker is a plain component to look for.
class Screen : public Published<Screen> {
public:
    Screen* instAtAwake = nullptr;
    // Copies Inst at this very moment, so the test can tell publishing before Awake from
    // publishing just after it; both would look the same once AddComponent has returned.
    void Awake() override { instAtAwake = Inst; }
};

// Adds nothing to Behaviour: only its type matters to the handles and lookups below.
class Marker : public Behaviour {};

TEST(Published, InstIsSetBeforeAwakeAndEmptyOnceDestroyed) {
    TestWorld world;
    EXPECT_EQ(Screen::Inst, nullptr);
    auto* screen = GameObject::Create("Screen")->AddComponent<Screen>();
    EXPECT_EQ(Screen::Inst, screen);
    EXPECT_EQ(screen->instAtAwake, screen);

    Destroy(screen->gameObject());
    EXPECT_EQ(Screen::Inst, screen);  // still there until the end of the frame
    world.Step(1);
    EXPECT_EQ(Screen::Inst, nullptr);
}

// Both instances are alive at once and the second takes over Inst. When the first goes, Inst may
// be cleared only if it still points at the one leaving; clearing it regardless would lose the
// newer instance.
TEST(Published, ANewerInstanceKeepsItsPlaceWhenTheOlderGoes) {
    TestWorld world;
    auto* older = GameObject::Create("Old")->AddComponent<Screen>();
    auto* newer = GameObject::Create("New")->AddComponent<Screen>();
    EXPECT_EQ(Screen::Inst, newer);
    Destroy(older->gameObject());
    world.Step(1);
    EXPECT_EQ(Screen::Inst, newer);
}

TEST(Published, InactiveInstanceIsNotPublishedUntilItWakes) {
    TestWorld world;
    GameObject* object = GameObject::Create("Hidden");
    // Must come before AddComponent: on an inactive object the component is added but not woken,
    // and publishing waits with it until SetActive(true).
    object->SetActive(false);
    object->AddComponent<Screen>();
    EXPECT_EQ(Screen::Inst, nullptr);
    object->SetActive(true);
    EXPECT_NE(Screen::Inst, nullptr);
}

TEST(Published, EngineTeardownClearsInst) {
    {
        // The inner block ends the world before the check. The keeper is marked to outlast scene
        // loads and is not destroyed by the test, so only the end of the world can clear Inst
        // here.
        TestWorld world;
        GameObject* keeper = GameObject::Create("Kept");
        keeper->AddComponent<Screen>();
        DontDestroyOnLoad(keeper);
    }
    EXPECT_EQ(Screen::Inst, nullptr);
}

TEST(Handles, ReadEmptyAfterTheTargetIsDestroyed) {
    TestWorld world;
    GameObject* object = GameObject::Create("Target");
    auto* marker = object->AddComponent<Marker>();
    Handle<GameObject> toObject(object);
    Handle<Marker> toMarker(marker);
    // A handle to a derived component converts to a handle to its base, and both must empty
    // together when the target goes.
    Handle<Component> toBase = toMarker;
    Handle<Transform> toTransform(object->transform());
    EXPECT_TRUE(toObject && toMarker && toBase && toTransform);
    EXPECT_EQ(toBase.get(), marker);
    EXPECT_EQ(toObject->name(), "Target");

    Destroy(object);
    world.Step(1);
    EXPECT_FALSE(toObject);
    EXPECT_FALSE(toMarker);
    EXPECT_FALSE(toBase);
    EXPECT_FALSE(toTransform);
    EXPECT_EQ(toObject.get(), nullptr);
    // An empty handle has two behaviours: get() gives null, while -> throws MissingReference. Code
    // that can go on without its target has to test the handle first.
    EXPECT_THROW(toObject->name(), MissingReference);

    // A new object in the freed slot is not mistaken for the old one.
    Handle<GameObject> fresh(GameObject::Create("Fresh"));
    EXPECT_FALSE(toObject);
    EXPECT_TRUE(fresh);
}

TEST(Handles, ReadingAnEmptyHandleEndsOnlyTheCallback) {
    class Chaser : public Behaviour {
    public:
        Handle<Transform> target;
        int frames = 0;
        void Update() override {
            // Counted before the line that may throw, so frames whose Update is cut short are
            // counted too.
            ++frames;
            transform()->SetPosition(target->position());  // throws once the target is gone
        }
    };
    TestWorld world;
    testing_support::LogCapture log;
    auto* chaser = GameObject::Create("Chaser")->AddComponent<Chaser>();
    GameObject* ball = GameObject::Create("Ball");
    // Set before the first step, because an empty target would already throw in frame 1.
    chaser->target = ball->transform();
    world.Step(1);
    Destroy(ball);
    world.Step(3);
    // One frame plus three. If the exception had switched the component off, the count would have
    // stopped at 3, the first frame that throws.
    EXPECT_EQ(chaser->frames, 4);
    EXPECT_EQ(log.Lines().size(), 2u);  // frames 3 and 4; the ball went at the end of frame 2
}

TEST(Lookup, FindByNameAndTagSeesOnlyActiveObjects) {
    TestWorld world;
    GameObject* a = GameObject::Create("Label");
    a->SetTag("OverBall");
    GameObject* b = GameObject::Create("Label");
    b->SetTag("OverBall");
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetTag("OverBall");
    hidden->SetActive(false);
    b->AddComponent<Marker>();

    // Both a and b are called "Label"; the one created first is returned.
    EXPECT_EQ(GameObject::Find("Label"), a);
    EXPECT_EQ(GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(GameObject::FindWithTag("OverBall"), a);
    // The hidden object carries the tag too but is left out, and the active ones come in the order
    // they were created.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("OverBall"), (std::vector<GameObject*>{a, b}));
    EXPECT_TRUE(b->CompareTag("OverBall"));
    // A component has no tag of its own here; it answers with that of its object.
    EXPECT_EQ(b->GetComponent<Marker>()->tag(), "OverBall");
    EXPECT_EQ(GameObject::FindWithTag("Nothing"), nullptr);
}

// The tag search keeps up with tags set again, objects destroyed (and the list closed up) and objects made after.
TEST(Lookup, TagSearchFollowsRetaggingAndDestruction) {
    TestWorld world;
    GameObject* a = GameObject::Create("A");
    a->SetTag("UB");
    GameObject* b = GameObject::Create("B");
    GameObject* c = GameObject::Create("C");
    c->SetTag("UB");
    using List = std::vector<GameObject*>;
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UB"), (List{a, c}));
    // b was given no tag, so it is found under "Untagged".
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged"), (List{b}));

    Destroy(a);
    world.Step(1);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UB"), (List{c}));
    b->SetTag("UB");
    c->SetTag("OB");
    // The two tags change hands without any step between: b enters the "UB" list and c leaves it
    // at once.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UB"), (List{b}));
    EXPECT_EQ(GameObject::FindWithTag("OB"), c);
    GameObject* d = GameObject::Create("D");
    d->SetTag("UB");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("UB"), (List{b, d}));
    // By now a is destroyed and b, c and d all carry tags, so nothing is left under the default
    // one.
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("Untagged").empty());
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("").empty());
}

// An interface beside Component, a base class and a class derived twice over, asked for repeatedly and in
// different orders: every object answers by its own components' classes.
class Listener {
public:
    virtual ~Listener() = default;
    virtual int Heard() const = 0;
};
class Fielding : public Behaviour {};
// Reached by three kinds of query: its own class, its base Fielding, and Listener, which has no
// relation to Component.
class Catching : public Fielding, public Listener {
public:
    int Heard() const override { return 1; }
};
class Cheering : public Behaviour, public Listener {
public:
    int Heard() const override { return 2; }
};

TEST(Lookup, ComponentsByBaseClassAndInterface) {
    TestWorld world;
    // The second round puts the same questions to new objects of the same classes, so an answer
    // remembered from the first round's objects would show up as a wrong pointer.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        GameObject* plain = GameObject::Create("Plain");
        auto* fielding = plain->AddComponent<Fielding>();
        GameObject* both = GameObject::Create("Both");
        auto* cheering = both->AddComponent<Cheering>();
        auto* catching = both->AddComponent<Catching>();

        EXPECT_EQ(plain->GetComponent<Fielding>(), fielding);
        // A base object does not answer for a class derived from it; the reverse, a Catching found
        // as a Fielding, holds below.
        EXPECT_EQ(plain->GetComponent<Catching>(), nullptr);
        EXPECT_EQ(plain->GetComponent<Listener>(), nullptr);
        EXPECT_EQ(both->GetComponent<Fielding>(), catching);
        EXPECT_EQ(both->GetComponent<Catching>(), catching);
        // Both components are Listeners and cheering was added first, so it wins. The cast names
        // the Listener part of the object, whose address can differ from that of the component
        // itself.
        EXPECT_EQ(both->GetComponent<Listener>(), static_cast<Listener*>(cheering));
        EXPECT_EQ(both->GetComponent<Listener>()->Heard(), 2);
        EXPECT_EQ(both->GetComponents<Listener>(),
                  (std::vector<Listener*>{static_cast<Listener*>(cheering), static_cast<Listener*>(catching)}));
        EXPECT_EQ(both->GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(both->GetComponent<Marker>(), nullptr);
        EXPECT_EQ(catching->GetComponent<Cheering>(), cheering);
    }
}

TEST(Lookup, ComponentsOnSelfChildrenAndParents) {
    TestWorld world;
    GameObject* root = GameObject::Create("Root");
    GameObject* arm = GameObject::Create("Arm", root->transform());
    GameObject* hand = GameObject::Create("Hand", arm->transform());
    auto* inHand = hand->AddComponent<Marker>();
    auto* inRoot = root->AddComponent<Screen>();

    EXPECT_EQ(root->GetComponentInChildren<Marker>(), inHand);
    // The search climbs past arm, which has no Screen, and goes on to root.
    EXPECT_EQ(hand->GetComponentInParent<Screen>(), inRoot);
    EXPECT_EQ(inHand->GetComponentInParent<Screen>(), inRoot);
    EXPECT_EQ(root->GetComponent<Transform>(), root->transform());
    // Only the Screen counts: the Transform is found by GetComponent but is not a Behaviour.
    EXPECT_EQ(root->GetComponents<Behaviour>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Behaviour>().size(), 2u);
    arm->SetActive(false);
    // hand itself was not switched off, but it sits under the inactive arm, which is enough to
    // hide it. Passing true searches inactive objects as well.
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(true), inHand);
}

class Row : public Behaviour {
public:
    bool awoken = false;
    bool started = false;
    // Looks for the child instead of just noting the call, so the flag stays false if Awake runs
    // before the tree is complete.
    void Awake() override { awoken = transform()->Find("Label") != nullptr; }
    void Start() override { started = true; }
};

TEST(Templates, InstantiateBuildsAFreshTreeUnderTheParent) {
    TestWorld world;
    const Template row = Templates::Register("Row", [](GameObject& root) {
        // Row is added before its Label exists. If it woke right here, Awake would not find the
        // child, so waking has to wait until the builder has returned.
        root.AddComponent<Row>();
        root.transform()->SetLocalPosition({0, -40, 0});
        GameObject::Create("Label", root.transform())->AddComponent<Marker>();
    });
    Transform* list = GameObject::Create("List")->transform();
    list->SetPosition({100, 0, 0});

    GameObject* first = Instantiate(row, list);
    GameObject* second = Instantiate("Row", list);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->name(), "Row(Clone)");
    EXPECT_EQ(first->transform()->parent(), list);
    EXPECT_EQ(first->transform()->position(), Vector3(100, -40, 0));  // local layout kept
    EXPECT_NE(first->transform()->Find("Label"), nullptr);
    // The builder runs again for each instance, so the two rows share no children.
    EXPECT_NE(first->transform()->Find("Label"), second->transform()->Find("Label"));

    Row* component = first->GetComponent<Row>();
    EXPECT_TRUE(component->awoken);  // Awake ran inside Instantiate, after the whole tree existed
    EXPECT_FALSE(component->started);
    world.Step(1);
    EXPECT_TRUE(component->started);

    // This form takes a world pose and no parent; the given position replaces the (0, -40, 0) set
    // by the builder.
    GameObject* placed = Instantiate(row, Vector3(1, 2, 3), Euler(0, 90, 0));
    EXPECT_EQ(placed->transform()->parent(), nullptr);
    EXPECT_EQ(placed->transform()->position(), Vector3(1, 2, 3));
}

TEST(Templates, UnknownTemplateGivesNullWithALogLine) {
    TestWorld world;
    testing_support::LogCapture log;
    EXPECT_EQ(Instantiate("NoSuchTemplate"), nullptr);
    EXPECT_EQ(Instantiate(Template()), nullptr);
    // One line for the unknown name and one for the empty Template. It is counted before
    // Templates::Get is called, so the test leaves open whether Get logs.
    EXPECT_EQ(log.Lines().size(), 2u);
    EXPECT_FALSE(Templates::Get("NoSuchTemplate"));
}

}  // namespace
