// The scene kit makes what a definition says: names, places, tags, layers, hidden and inactive pieces, and a
// button that calls its target by name.
#include <gtest/gtest.h>

#include <string>

#include "platform/graphics/Camera.h"
#include "platform/object/Methods.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/World.h"
#include "support/TestWorld.h"

namespace {

using platform::GameObject;

// Receiver for the button test. It keeps just the argument of the latest call, so a press that
// reaches OnClick through its registered name leaves "OK" in last, and a press that does not
// leaves it empty.
class Clicks : public platform::Behaviour {
public:
    std::string last;
    void OnClick(const std::string& arg) { last = arg; }
};

TEST(SceneKit, WorldPiecesTakeTheirDefinitions) {
    testing_support::TestWorld world;
    // The pieces are made inside the scene's builder, and their pointers stay local to it. The
    // checks after Boot therefore find each object again by the name its definition gave it, which
    // tests the names as well.
    world.AddScene("Kit", [] {
        GameObject* end = kit::Object({.name = "End", .position = {0.f, 0.f, -21.f}, .tag = "STUMPS", .layer = 3});
        // The stump is a child of End with its own scale. That is why the size 0.7 shows up on the
        // child while End itself keeps a scale of 1.
        kit::Mesh(*end, {.name = "Stump", .scale = {0.1f, 0.7f, 0.1f}});
        kit::Box(*end, {.size = {1.f, 2.f, 3.f}, .trigger = true, .enabled = false});
        kit::Camera({.name = "PITCHCAM", .position = {0.f, 5.f, -30.f}, .lookAt = {0.f, 0.f, 0.f}, .enabled = false});
        kit::Object({.name = "Asleep", .active = false});
    });
    world.Boot("Kit");
    GameObject* end = GameObject::Find("End");
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->tag(), "STUMPS");
    EXPECT_EQ(end->layer(), 3);
    EXPECT_FLOAT_EQ(end->transform()->position().z, -21.f);
    EXPECT_EQ(end->transform()->localScale(), platform::Vector3(1.f)) << "the root keeps unit scale";
    EXPECT_FLOAT_EQ(end->transform()->Find("Stump")->localScale().y, 0.7f);
    auto* box = end->GetComponent<platform::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isTrigger());
    EXPECT_FALSE(box->enabled());
    EXPECT_FALSE(GameObject::Find("PITCHCAM")->GetComponent<platform::Camera>()->enabled());
    EXPECT_EQ(GameObject::Find("Asleep"), nullptr) << "an inactive object is not found by name";
}

TEST(SceneKit, ScreenPiecesAreWhereTheySayAndTheButtonCallsItsTarget) {
    testing_support::TestWorld world;
    // The button is given its target and the text "OnClick", not a function pointer. This
    // registration links that text to the member function, so it has to come before the invocation
    // below.
    platform::Methods::Register<Clicks>("OnClick", &Clicks::OnClick);
    world.AddScene("Kit", [] {
        GameObject* canvas = kit::Canvas({.name = "KitCanvas"});
        auto* clicks = canvas->AddComponent<Clicks>();
        // Scale 0 hides the panel but leaves it active, so GameObject::Find still returns it
        // below. An inactive object, like Asleep in the test above, is not found.
        GameObject* box = kit::Panel(*canvas, {.name = "Box", .size = {600.f, 300.f}, .scale = 0.f});
        kit::Label(*box, {.name = "Msg", .text = "Hello", .at = {0.f, 60.f}});
        kit::Button(*canvas, {.name = "OK",
                              .caption = "OK",
                              .at = {-120.f, -90.f},
                              .target = clicks,
                              .method = "OnClick",
                              .argument = "OK"});
    });
    world.Boot("Kit");
    GameObject* box = GameObject::Find("Box");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->transform()->localScale().x, 0.f) << "made hidden";
    auto* msg = GameObject::Find("Msg")->GetComponent<platform::Text>();
    EXPECT_EQ(msg->text(), "Hello");
    EXPECT_FALSE(msg->raycastTarget) << "labels let touches through";
    GameObject* ok = GameObject::Find("OK");
    EXPECT_EQ(ok->GetComponent<platform::RectTransform>()->anchoredPosition(), glm::vec2(-120.f, -90.f));
    EXPECT_NE(ok->transform()->Find("OKCaption"), nullptr);
    // The event is invoked directly, without simulating a touch. This isolates the look-up of the
    // target's method and the passing of its argument.
    ok->GetComponent<platform::Button>()->onClick.Invoke();
    EXPECT_EQ(GameObject::Find("KitCanvas")->GetComponent<Clicks>()->last, "OK");
}

}  // namespace
