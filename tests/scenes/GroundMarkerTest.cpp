// A ground marker shows all of its own renderers exactly while its source is shown, also those added to it or
// left on it after it has started.
#include <gtest/gtest.h>

#include "platform/graphics/MeshRenderer.h"
#include "platform/object/GameObject.h"
#include "scenes/GroundMarker.h"
#include "support/TestWorld.h"

namespace {

using platform::GameObject;
using platform::MeshRenderer;

TEST(GroundMarker, ItsRenderersFollowTheSourceAsTheyComeAndGo) {
    testing_support::TestWorld world;
    auto* source = GameObject::Create("Ball")->AddComponent<MeshRenderer>();
    GameObject* shadow = GameObject::Create("Shadow");
    auto* first = shadow->AddComponent<MeshRenderer>();
    shadow->AddComponent<GroundMarker>()->source = source;

    source->SetEnabled(false);
    world.Step(1);
    EXPECT_FALSE(first->enabled());

    auto* second = shadow->AddComponent<MeshRenderer>();  // enabled on its own
    source->SetEnabled(true);
    world.Step(1);
    EXPECT_TRUE(first->enabled());
    EXPECT_TRUE(second->enabled());

    // One goes at the end of a frame and another comes before the next: as many as before, not the same.
    platform::Destroy(first);
    world.Step(1);
    auto* third = shadow->AddComponent<MeshRenderer>();
    source->SetEnabled(false);
    world.Step(1);
    EXPECT_FALSE(second->enabled());
    EXPECT_FALSE(third->enabled());

    platform::Destroy(second);
    world.Step(1);
    source->SetEnabled(true);
    world.Step(1);
    EXPECT_TRUE(third->enabled());
}

}  // namespace
