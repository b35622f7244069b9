// A player's blob shadow placed every frame: it lies under its pointer whatever moved since the last frame,
// the player, the pointer alone or the shadow itself, and keeps its own height.
#include <gtest/gtest.h>

#include <functional>

#include "match/players/PlayerShadow.h"
#include "platform/object/GameObject.h"
#include "support/TestWorld.h"

using platform::GameObject;
using platform::Transform;
using platform::Vector3;

namespace {

struct Player {
    Transform* root;
    Transform* shadow;
    Transform* pointer;
};

// As the scenes build one: the blob just above the ground and the pointer at the body, off the middle so
// that a turn moves it.
Player MakePlayer() {
    Transform* root = GameObject::Create("Fielder")->transform();
    root->SetPosition({10.f, 0.f, 20.f});
    Transform* shadow = GameObject::Create("Shadow", root)->transform();
    shadow->SetLocalPosition({0.f, 0.02f, 0.f});
    Transform* pointer = GameObject::Create("ShadowPointer", root)->transform();
    pointer->SetLocalPosition({0.4f, 1.f, 0.3f});
    return {root, shadow, pointer};
}

void ExpectUnder(const Player& p) {
    const Vector3 at = p.shadow->position();
    const Vector3 under = p.pointer->position();
    EXPECT_NEAR(at.x, under.x, 1e-4f);
    EXPECT_NEAR(at.z, under.z, 1e-4f);
    EXPECT_NEAR(at.y, 0.02f, 1e-4f);
}

}  // namespace

TEST(PlayerShadow, LiesUnderItsPointerWhateverMovedSinceItWasPlaced) {
    struct Case {
        const char* what;
        std::function<void(Player&)> move;
    };
    const Case cases[] = {
        {"nothing", [](Player&) {}},
        {"the player walks",
         [](Player& p) {
             p.root->Translate({0.f, 0.f, 1.5f});
         }},
        {"the player walks twice, unseen in between",
         [](Player& p) {
             p.root->Translate({0.f, 0.f, 1.5f});
             p.root->Translate({2.f, 0.f, 0.f});
         }},
        {"the player turns",
         [](Player& p) {
             p.root->Rotate({0.f, 90.f, 0.f});
         }},
        {"the pointer alone moves",
         [](Player& p) {
             p.pointer->SetLocalPosition({-0.6f, 1.f, 0.2f});
         }},
        {"the shadow is pushed away",
         [](Player& p) {
             p.shadow->SetPosition({0.f, 0.02f, 0.f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing_support::TestWorld world;
        Player p = MakePlayer();
        PlayerShadow follower;
        // Nothing reads the poses in between, as in a match with no window.
        follower.Place(p.shadow, p.pointer);
        c.move(p);
        follower.Place(p.shadow, p.pointer);
        ExpectUnder(p);
        // And again the next frame, with the player on the move once more.
        p.root->Translate({0.f, 0.f, 1.f});
        follower.Place(p.shadow, p.pointer);
        ExpectUnder(p);
    }
}

TEST(PlayerShadow, OneFollowerGivenAnotherPlayersShadowPlacesItAtOnce) {
    testing_support::TestWorld world;
    Player first = MakePlayer();
    Player second = MakePlayer();
    second.root->SetPosition({-30.f, 0.f, 5.f});
    PlayerShadow follower;
    follower.Place(first.shadow, first.pointer);
    follower.Place(second.shadow, second.pointer);
    // The follower was placing the first player's shadow: this one is placed all the same.
    ExpectUnder(second);
}
