// Transform hierarchy math against hand-computed values, and the hierarchy operations.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using namespace platform;
using testing_support::TestWorld;

namespace {

// Nested transforms are moved, turned, scaled and reparented, and the results compared with values
// worked out by hand. The fixture builds the same parent and child for each test, and many
// expected numbers follow from that one pose. World values come from the local ones combined up
// the parent chain, and world setters run the same path backwards to store local values.
// Comparison is per axis within a tolerance, which is widened where angles have to be recovered
// from a rotation.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test {
protected:
    // A parent at (10, 0, 0), turned +90 degrees about up, scale 2, with a child at local (1, 0, 0).
    void SetUp() override {
        parent = GameObject::Create("Parent")->transform();
        parent->SetLocalPosition({10, 0, 0});
        parent->SetLocalEulerAngles({0, 90, 0});
        parent->SetLocalScale({2, 2, 2});
        child = GameObject::Create("Child", parent)->transform();
        child->SetLocalPosition({1, 0, 0});
    }

    // Constructed with the fixture, so it exists before SetUp creates objects in it. The two
    // pointers below only refer to transforms and are not deleted here.
    TestWorld world;
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, ChildWorldValuesComposeParentScaleRotationPosition) {
    // +90 about up sends local +x to world -z; scale 2 doubles it: (10, 0, 0) + (0, 0, -2).
    ExpectNear(child->position(), {10, 0, -2});
    // The same turn that sends local +x to world -z sends local +z, the forward axis, to world +x.
    ExpectNear(child->forward(), vec3::right);
    ExpectNear(child->right(), vec3::back);
    ExpectNear(child->lossyScale(), {2, 2, 2});
    ExpectNear(child->eulerAngles(), {0, 90, 0}, 2e-3f);
}

TEST_F(TransformTest, PointAndDirectionConversions) {
    struct Case {
        const char* what;
        Vector3 actual;
        Vector3 expected;
    };
    // Every call in the table runs while it is being built, and none of them changes the pose, so
    // the order of the cases does not matter. In the last one, (10, 0, 0) lies 2 m along world +z
    // from the child at (10, 0, -2); that is local -x, and the inherited scale of 2 halves it to
    // -1.
    const Case cases[] = {
        {"TransformPoint", parent->TransformPoint({1, 0, 0}), {10, 0, -2}},
        {"InverseTransformPoint undoes the child", parent->InverseTransformPoint({10, 0, -2}), {1, 0, 0}},
        // (10, 0, 2) is 2 m along world +z from the parent: its local -x, halved by the scale.
        {"InverseTransformPoint divides the scale", parent->InverseTransformPoint({10, 0, 2}), {-1, 0, 0}},
        {"TransformDirection ignores scale", parent->TransformDirection({0, 0, 1}), {1, 0, 0}},
        {"TransformVector applies scale", parent->TransformVector({0, 0, 1}), {2, 0, 0}},
        {"InverseTransformDirection", parent->InverseTransformDirection({1, 0, 0}), {0, 0, 1}},
        {"InverseTransformVector", parent->InverseTransformVector({2, 0, 0}), {0, 0, 1}},
        {"child InverseTransformPoint", child->InverseTransformPoint({10, 0, 0}), {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectNear(c.actual, c.expected);
    }
}

TEST_F(TransformTest, TranslateInSelfSpaceUsesRotationNotScale) {
    child->Translate({0, 0, 1}, Space::Self);  // the child's forward is world +x; the parent's scale is ignored
    ExpectNear(child->position(), {11, 0, -2});
    child->Translate({0, 0, 1}, Space::World);
    ExpectNear(child->position(), {11, 0, -1});
    // The child is now (1, 0, -1) from the parent in world axes. World +x is the parent's +z and
    // world -z is its +x, and dividing by 2 gives (0.5, 0, 0.5).
    ExpectNear(child->localPosition(), {0.5f, 0, 0.5f});  // stored in the parent's scaled frame

    Transform* root = GameObject::Create("Root")->transform();
    root->SetLocalEulerAngles({0, 90, 0});
    // With no space named, the move is in the object's own axes: in world space it would have
    // ended at (0, 0, 3).
    root->Translate({0, 0, 3});
    ExpectNear(root->position(), {3, 0, 0});
}

TEST_F(TransformTest, WorldValuesFollowAParentThatMoves) {
    // Read once before the parent moves, so that a world position kept from this read would show
    // as stale in the checks below.
    ExpectNear(child->position(), {10, 0, -2});
    parent->SetPosition({0, 5, 0});
    ExpectNear(child->position(), {0, 5, -2});
    parent->SetRotation(quat::identity);
    // Without the turn, the child's local +x is world +x again, so its offset is (2, 0, 0); at
    // scale 1 it then shrinks to (1, 0, 0).
    ExpectNear(child->position(), {2, 5, 0});
    parent->SetLocalScale({1, 1, 1});
    ExpectNear(child->position(), {1, 5, 0});
}

TEST_F(TransformTest, WorldSettersWriteLocalValuesThroughTheParent) {
    child->SetPosition({10, 0, 0});
    ExpectNear(child->localPosition(), {0, 0, 0});
    child->SetPosition({10, 4, 0});
    // 4 m above the parent is stored as 2, because the parent's scale doubles it on the way out.
    // The turn about up leaves y alone.
    ExpectNear(child->localPosition(), {0, 2, 0});
    child->SetRotation(Euler(0, 180, 0));
    ExpectNear(child->localEulerAngles(), {0, 90, 0}, 2e-3f);
    child->SetEulerAngles({0, 0, 0});
    // World 0 under a parent at 90 needs a local turn of -90, which reads back as 270.
    ExpectNear(child->localEulerAngles(), {0, 270, 0}, 2e-3f);
}

// A position set again as it is costs the readers of the world values nothing: the change count holds (the
// physics layer reads a collider again only when it moves). A different value, a signed zero included,
// is a change, and the children follow it.
TEST_F(TransformTest, SettingThePositionAgainIsNoChange) {
    struct Case {
        const char* what;
        // Each case holds two edits: one that must leave the change counts alone and one that must
        // raise them.
        void (*same)(Transform&);
        void (*different)(Transform&);
    };
    const Case cases[] = {
        {"local position", [](Transform& t) { t.SetLocalPosition(t.localPosition()); },
         [](Transform& t) { t.SetLocalPosition(t.localPosition() + Vector3(0, 1, 0)); }},
        {"signed zero",
         [](Transform& t) {
             t.SetLocalPosition({10, 0, 0});
         },
         [](Transform& t) {
             // -0 equals 0 under ==, so a plain comparison of floats would take this for no
             // change.
             t.SetLocalPosition({10, -0.f, 0});
         }},
        {"world position", [](Transform& t) { t.SetPosition(t.position()); },
         [](Transform& t) {
             t.SetPosition({0, 0, 0});
         }},
        {"translate by nothing",
         [](Transform& t) {
             t.Translate({0, 0, 0});
         },
         [](Transform& t) {
             t.Translate({0, 0, 1});
         }},
        {"translate by nothing in world space",
         [](Transform& t) {
             // Adding -0 to a stored +0 gives +0, so the sum is the old position again, sign
             // included.
             t.Translate({0, -0.f, 0}, Space::World);
         },
         [](Transform& t) {
             t.Translate({0, 1e-3f, 0}, Space::World);
         }},
        {"position with a new rotation", [](Transform& t) { t.SetLocalPosition(t.localPosition()); },
         [](Transform& t) { t.SetLocalPositionAndRotation(t.localPosition(), Euler(10, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own pair, so the edit made by an earlier case cannot shift the
        // starting pose or the counts.
        Transform* root = GameObject::Create("Root")->transform();
        root->SetLocalPosition({10, 0, 0});
        root->SetLocalEulerAngles({0, 90, 0});
        root->SetLocalScale({2, 2, 2});
        Transform* leaf = GameObject::Create("Leaf", root)->transform();
        leaf->SetLocalPosition({1, 0, 0});
        const Vector3 leafBefore = leaf->position();
        const std::uint32_t rootCount = root->changeCount();
        const std::uint32_t leafCount = leaf->changeCount();

        c.same(*root);
        EXPECT_EQ(root->changeCount(), rootCount);
        EXPECT_EQ(leaf->changeCount(), leafCount);
        // Compared exactly: an edit that changes nothing may not even shift the leaf by a rounding
        // error.
        EXPECT_EQ(leaf->position(), leafBefore);

        c.different(*root);
        // Only a rise is required, since one edit may count as more than one change.
        EXPECT_GT(root->changeCount(), rootCount);
        EXPECT_GT(leaf->changeCount(), leafCount);
        // Worked out from the root's pose after the edit, so the same check serves moves and turns
        // alike.
        const Vector3 expected = root->TransformPoint({1, 0, 0});
        ExpectNear(leaf->position(), expected);
    }
}

TEST_F(TransformTest, LookAtAndSetForward) {
    Transform* eye = GameObject::Create("Eye")->transform();
    // The eye is at the origin facing +z, so this target is straight behind it and asks for a half
    // turn.
    eye->LookAt({0, 0, -5});
    ExpectNear(eye->forward(), vec3::back);
    ExpectNear(eye->eulerAngles(), {0, 180, 0}, 2e-3f);
    eye->LookAt({3, 0, 3});
    ExpectNear(eye->eulerAngles(), {0, 45, 0}, 2e-3f);
    eye->LookAt(eye->position());  // looking at itself changes nothing
    ExpectNear(eye->eulerAngles(), {0, 45, 0}, 2e-3f);
    // Almost parallel to world up, where there is hardly any heading left to build a rotation
    // from. The looser tolerance allows for the asked direction itself being 0.0001 away from
    // straight down.
    eye->SetForward({0, -1, 0.0001f});
    ExpectNear(eye->forward(), vec3::down, 1e-3f);
}

TEST_F(TransformTest, RotateInSelfAndWorldSpace) {
    Transform* tilted = GameObject::Create("Tilted")->transform();
    tilted->SetLocalEulerAngles({90, 0, 0});  // forward points down
    tilted->Rotate({0, 90, 0}, Space::Self);  // about its own up (world +z now)
    ExpectNear(tilted->forward(), vec3::right);
    tilted->SetLocalEulerAngles({90, 0, 0});
    tilted->Rotate({0, 90, 0}, Space::World);  // about world up: pointing down stays down
    ExpectNear(tilted->forward(), vec3::down);
    Transform* orbit = GameObject::Create("Orbit")->transform();
    orbit->SetPosition({0, 0, 5});
    // Turns the object as well as moving it: the point 5 m along +z swings to +x, and forward
    // swings with it.
    orbit->RotateAround(vec3::zero, vec3::up, 90.f);
    ExpectNear(orbit->position(), {5, 0, 0});
    ExpectNear(orbit->forward(), vec3::right);
}

TEST_F(TransformTest, LocalEulerAnglesReadBackAsSet) {
    child->SetLocalEulerAngles({0, -30, 0});
    ExpectNear(child->localEulerAngles(), {0, 330, 0});
    child->SetLocalEulerAngles({100, 0, 0});
    // 100 comes back as 100 although a rotation alone would not give that, so angles set directly
    // are remembered.
    ExpectNear(child->localEulerAngles(), {100, 0, 0});
    child->SetLocalRotation(Euler(100, 0, 0));  // a plain rotation reads as its decomposition
    // The same rotation set as a quaternion carries no such memory. A pitch past 90 folds back to
    // 180 - 100 = 80, with half turns on the other two axes.
    ExpectNear(child->localEulerAngles(), {80, 180, 180}, 2e-3f);
}

TEST_F(TransformTest, SetParentKeepsWorldOrLocalValues) {
    Transform* other = GameObject::Create("Other")->transform();
    other->SetPosition({0, 0, 100});

    // Keeping the world pose means rewriting the local one: (10, 0, -2) seen from (0, 0, 100) is
    // (10, 0, -102), and the scale of 2 the child used to inherit becomes its own.
    child->SetParent(other, true);
    ExpectNear(child->position(), {10, 0, -2});
    ExpectNear(child->localPosition(), {10, 0, -102});
    ExpectNear(child->lossyScale(), {2, 2, 2});

    // Here the local numbers stay as they are, so the child jumps in the world.
    child->SetParent(parent, false);
    ExpectNear(child->localPosition(), {10, 0, -102});
    EXPECT_EQ(child->parent(), parent);
    EXPECT_EQ(other->childCount(), 0);

    child->SetParent(nullptr);
    EXPECT_EQ(child->parent(), nullptr);
    EXPECT_EQ(parent->childCount(), 0);
}

TEST_F(TransformTest, ReparentingUnderAnInactiveObjectDeactivates) {
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->SetActive(false);
    // The child's own active flag is not touched; it is inactive only through its new parent, and
    // so comes back by itself when moved away.
    child->SetParent(hidden->transform());
    EXPECT_FALSE(child->gameObject()->activeInHierarchy());
    child->SetParent(parent);
    EXPECT_TRUE(child->gameObject()->activeInHierarchy());
}

TEST_F(TransformTest, FindSiblingsAndPaths) {
    Transform* panel = GameObject::Create("Panel", parent)->transform();
    Transform* title = GameObject::Create("Title", panel)->transform();
    title->gameObject()->SetActive(false);
    EXPECT_EQ(parent->Find("Panel/Title"), title);  // inactive children are found by path
    EXPECT_EQ(parent->Find("Panel/Nope"), nullptr);
    EXPECT_EQ(parent->Find("Child"), child);
    // A global path starts at a root object, unlike Transform::Find, whose path starts below the
    // transform asked.
    EXPECT_EQ(GameObject::Find("Parent/Panel"), panel->gameObject());
    EXPECT_EQ(GameObject::Find("Panel/Title"), nullptr);  // inactive objects are not found globally

    EXPECT_EQ(child->GetSiblingIndex(), 0);
    EXPECT_EQ(panel->GetSiblingIndex(), 1);
    panel->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), panel);
    // Inserting child at the front pushes panel back to second place.
    child->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), child);
    EXPECT_TRUE(title->IsChildOf(*parent));
    EXPECT_FALSE(parent->IsChildOf(*title));
    EXPECT_EQ(title->root(), parent);
}

TEST_F(TransformTest, ZeroScaleParentInvertsWithoutNaN) {
    parent->SetLocalScale({0, 0, 0});
    const Vector3 local = parent->InverseTransformPoint({12, 3, 4});
    // Undoing a scale of 0 means dividing by zero. Only a finite result is asked for, not a
    // particular one, since no point maps back uniquely.
    EXPECT_TRUE(std::isfinite(local.x) && std::isfinite(local.y) && std::isfinite(local.z));
    // The child's local offset is multiplied by 0, so it sits exactly at the parent.
    ExpectNear(child->position(), {10, 0, 0});
}

TEST_F(TransformTest, MakingAnObjectItsOwnAncestorIsRefused) {
    // child is already under parent, so this would close a loop that any walk up the parents could
    // not leave. EXPECT_DEATH runs the call in a child process, so the test itself carries on with
    // its objects intact.
    EXPECT_DEATH(parent->SetParent(child), "its own ancestor");
}

TEST_F(TransformTest, ChildAndComponentIndicesOutsideTheListAreRefused) {
    GameObject* object = parent->gameObject();
    // The count is the first index past the end, the nearest one that must be refused.
    EXPECT_DEATH(parent->GetChild(parent->childCount()), "GetChild index out of range");
    EXPECT_DEATH(object->componentAt(object->componentCount()), "componentAt index out of range");
    EXPECT_DEATH(object->componentAt(-1), "componentAt index out of range");
}

}  // namespace
