/*
 * Builds the visible bodies of the fielding players out of coloured primitives and hooks them to
 * the match's components. Each Dress function adds an animator, two hands with a hidden ball and a
 * kit, then stores pointers to those parts in the player's component; fielders and the bowler also
 * get a ground shadow. The Fielder component is added here, while Bowler and WicketKeeper have to
 * be on their objects beforehand. Register is separate: it registers the components' methods and
 * the template of the cheer ball.
 */
#include "scenes/FieldingSide.h"

#include <string>

#include "match/players/AnimEventsHandler.h"
#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/PlayerDress.h"
#include "match/players/WicketKeeper.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/physics/Physics.h"
#include "scenes/kit/World.h"

namespace FieldingSide {
namespace {

using platform::GameObject;
using platform::Vector3;

// Used as a mesh scale. It is twice the 0.08 collider radius in BuildCheerBall, so change the two
// together.
constexpr float kHandBall = 0.16f;
constexpr platform::Color kBallColour{0.75f, 0.08f, 0.08f};
constexpr platform::Color kShadowColour{0.f, 0.f, 0.f, 0.4f};
constexpr platform::Color kKitColour{0.92f, 0.92f, 0.9f};
constexpr platform::Color kSkinColour{0.8f, 0.6f, 0.45f};

GameObject* Child(GameObject& parent, const std::string& name, Vector3 localPosition) {
    return kit::Object({.name = name, .parent = parent.transform(), .position = localPosition});
}

// Puts the primitive on a child of its own, so that `scale` stretches that part and not the
// player. R is the renderer type to add: the kit parts that go into skinned fields ask for
// SkinnedMeshRenderer, the rest take the default.
template <class R = platform::MeshRenderer>
R* Mesh(GameObject& parent, const std::string& name, platform::PrimitiveKind kind, Vector3 localPosition, Vector3 scale,
        platform::Color colour) {
    GameObject* object = Child(parent, name, localPosition);
    object->transform()->SetLocalScale(scale);
    auto* renderer = object->AddComponent<R>();
    renderer->primitive = kind;
    auto material = platform::Material::Create(name);
    material->set_color(colour);
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

// The parts a kit is put on (the side's kit replaces these materials when the player starts).
void AddKit(GameObject& player, bool withPads) {
    using platform::PrimitiveKind;
    using Skinned = platform::SkinnedMeshRenderer;
    auto* dress = player.AddComponent<PlayerDress>();
    dress->rend_dress =
        Mesh<Skinned>(player, "Dress", PrimitiveKind::Capsule, {0.f, 1.9f, 0.f}, {0.85f, 1.1f, 0.65f}, kKitColour);
    dress->rend_skin_hand =
        Mesh<Skinned>(player, "Hands", PrimitiveKind::Sphere, {0.f, 1.5f, 0.45f}, Vector3(0.2f), kSkinColour);
    dress->rend_skin_face =
        Mesh<Skinned>(player, "Face", PrimitiveKind::Sphere, {0.f, 3.1f, 0.f}, {0.45f, 0.5f, 0.45f}, kSkinColour);
    dress->rend_accessory =
        Mesh(player, "Cap", PrimitiveKind::Cylinder, {0.f, 3.4f, 0.f}, {0.5f, 0.1f, 0.5f}, kKitColour);
    // Without pads rend_pads is not assigned here and keeps the value PlayerDress gives it.
    if (withPads) {
        dress->rend_pads =
            Mesh<Skinned>(player, "Pads", PrimitiveKind::Cube, {0.f, 0.5f, 0.f}, {0.6f, 1.f, 0.3f}, kKitColour);
    }
}

// A hand bone carrying the ball the player shows in it, hidden until he holds it.
GameObject* Hand(GameObject& player, const std::string& name, float side) {
    // `side` is -1 for the left hand and 1 for the right, which puts them at x -0.45 and 0.45.
    GameObject* hand = Child(player, name, {side * 0.45f, 1.3f, 0.35f});
    // The renderer is disabled rather than the object, so showing the ball takes no more than
    // enabling it again.
    Mesh(*hand, "BallInHand", platform::PrimitiveKind::Sphere, platform::vec3::zero, Vector3(kHandBall), kBallColour)
        ->SetEnabled(false);
    return hand;
}

// Both point at children of the player, which owns them; the struct just carries them to the
// caller.
struct Shadow {
    platform::Transform* shadow;
    platform::Transform* pointer;
};

// The blob on the ground and the point under the body it follows.
Shadow AddShadow(GameObject& player) {
    platform::MeshRenderer* blob =
        Mesh(player, "Shadow", platform::PrimitiveKind::Quad, {0.f, 0.02f, 0.f}, {1.2f, 1.f, 1.2f}, kShadowColour);
    // The quad lies on the ground, facing up; the game only moves it about.
    blob->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
    GameObject* pointer = Child(player, "ShadowPointer", {0.f, 1.f, 0.f});
    return {blob->transform(), pointer->transform()};
}

platform::Animator* AddAnimator(GameObject& player, const char* controller) {
    auto* animator = player.AddComponent<platform::Animator>();
    animator->LoadController(controller);
    return animator;
}

// Gives null when the player has no child of that name or the child has no camera, so the cameras
// must be in place before the player is dressed.
platform::Camera* ChildCamera(GameObject& player, const char* name) {
    platform::Transform* found = player.transform()->Find(name);
    return found ? found->GetComponent<platform::Camera>() : nullptr;
}

// The collider sits on the root and the mesh on a child, so the mesh's 0.16 scale does not shrink
// the 0.08 radius.
void BuildCheerBall(GameObject& root) {
    auto* sphere = root.AddComponent<platform::SphereCollider>();
    sphere->SetRadius(0.08f);
    // A unit mass, so the keeper's upward impulse of 10 sends it up at 10 m/s.
    root.AddComponent<platform::Rigidbody>();
    Mesh(root, "CheerBallMesh", platform::PrimitiveKind::Sphere, platform::vec3::zero, Vector3(kHandBall), kBallColour);
}

}  // namespace

void Register() {
    Fielder::RegisterMethods();
    Bowler::RegisterMethods();
    WicketKeeper::RegisterMethods();
    AnimEventsHandler::RegisterMethods();
    kit::StoredTemplate("CheerBall", BuildCheerBall);
}

// Call once for an object, since nothing checks for parts added earlier. The fields are filled
// after AddComponent returns, so code that Fielder runs while being added cannot count on them.
void DressFielder(GameObject& fielder) {
    platform::Animator* animator = AddAnimator(fielder, "fielder");
    GameObject* left = Hand(fielder, "HandL", -1.f);
    GameObject* right = Hand(fielder, "HandR", 1.f);
    const Shadow shadow = AddShadow(fielder);
    AddKit(fielder, false);
    auto* player = fielder.AddComponent<Fielder>();
    player->animator = animator;
    player->_HandTransfL = left->transform();
    player->_HandTransfR = right->transform();
    player->_shadow = shadow.shadow;
    player->_shadowPointer = shadow.pointer;
    fielder.AddComponent<AnimEventsHandler>();
}

void DressBowler(GameObject& bowler) {
    platform::Animator* animator = AddAnimator(bowler, "bowler");
    GameObject* left = Hand(bowler, "LeftHand", -1.f);
    GameObject* right = Hand(bowler, "RightHand", 1.f);
    const Shadow shadow = AddShadow(bowler);
    AddKit(bowler, false);
    // Without a Bowler component the parts are still built, but nothing points to them.
    if (auto* player = bowler.GetComponent<Bowler>()) {
        player->animator = animator;
        // The bowler keeps the renderers of the balls, where the fielder and the keeper keep the
        // hands' transforms. The hand has no renderer itself, so the search ends at its BallInHand
        // child.
        player->LeftHandBall = left->GetComponentInChildren<platform::MeshRenderer>(true);
        player->RightHandBall = right->GetComponentInChildren<platform::MeshRenderer>(true);
        player->targetCam = ChildCamera(bowler, "BOWLER");
        player->_shadow = shadow.shadow;
        player->_shadowPointer = shadow.pointer;
    }
    bowler.AddComponent<AnimEventsHandler>();
}

void DressKeeper(GameObject& keeper) {
    platform::Animator* animator = AddAnimator(keeper, "keeper");
    GameObject* left = Hand(keeper, "HandLeft", -1.f);
    GameObject* right = Hand(keeper, "HandRight", 1.f);
    // The keeper is the one player dressed with pads, and he gets no shadow.
    AddKit(keeper, true);
    // As with the bowler, the component must already be there for the hands, animator and camera
    // to be connected.
    if (auto* player = keeper.GetComponent<WicketKeeper>()) {
        player->animator = animator;
        player->HandLeft = left->transform();
        player->HandRight = right->transform();
        player->cam = ChildCamera(keeper, "KEEPER");
    }
    keeper.AddComponent<AnimEventsHandler>();
}

}  // namespace FieldingSide
