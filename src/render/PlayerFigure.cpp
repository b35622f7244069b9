/*
 * Draws a player as a jointed figure of simple shapes. FigureKindOf decides the role from the
 * object's tag and components, KitOf collects the colours, and PoseOf turns the animator's state
 * name and clip time into joint angles by sampling key poses from the tables in the middle.
 * FigureMotion separately derives a walking cycle from how far the model moved. BuildFigure joins
 * all of this into a list of parts with matrices. FigureMotion's Update is meant for each model in
 * a frame, followed by one EndFrame.
 */
#include "render/PlayerFigure.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/anim/Animator.h"
#include "platform/graphics/FigureKit.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/World.h"

namespace render {

namespace {

using platform::Color;
using platform::PrimitiveKind;

// Maps an unqualified class name to a role; the names are compared exactly.
struct ClassKind {
    std::string_view name;
    FigureKind kind;
};

// The players' components; the kit component alone marks any other player model (walk-ons, previews).
constexpr ClassKind kPlayerClasses[] = {
    {"BatsMan", FigureKind::Batsman},  {"NonStriker", FigureKind::Batsman},  {"Bowler", FigureKind::Bowler},
    {"Fielder", FigureKind::Fielder},  {"WicketKeeper", FigureKind::Keeper}, {"Umpire", FigureKind::Umpire},
    {"LegUmpier", FigureKind::Umpire}, {"PlayerDress", FigureKind::Player},
};

// A plain kit's alpha map is clear all over: nothing to draw over the shirt.
bool ShowsAnyTexel(const platform::Texture& texture) {
    const std::vector<std::uint8_t>& rgba = texture.pixels();
    // Looks at every fourth byte from index 3, the alpha of each RGBA texel. A texture without
    // pixels counts as clear.
    for (std::size_t i = 3; i < rgba.size(); i += 4) {
        if (rgba[i] > 0) return true;
    }
    return false;
}

// A missing list entry and a null material both give the fallback, so a partly filled record keeps
// the colours chosen earlier.
Color ColorOf(const platform::FigureKit::MaterialList& list, std::size_t index, Color fallback) {
    return index < list.size() && list[index] ? list[index]->color() : fallback;
}

glm::mat4 Box(const glm::mat4& at, glm::vec3 size) {
    return glm::scale(at, size);
}

// A capsule of `length` and `width` hanging down from the joint at `at`.
glm::mat4 Limb(const glm::mat4& at, float length, float width) {
    // The capsule is two units tall at scale 1, hence half the length as its scale. A length of
    // 0.9 puts the centre 0.45 below the joint and the lower end 0.9 below it.
    return glm::scale(glm::translate(at, {0.f, -0.5f * length, 0.f}), {width, 0.5f * length, width});
}

}  // namespace

std::optional<FigureKind> FigureKindOfClass(std::string_view className) {
    // Drops the namespaces: "game::Bowler" is looked up as "Bowler", and a name without colons
    // stays as it is.
    if (const auto colons = className.rfind("::"); colons != std::string_view::npos)
        className = className.substr(colons + 2);
    for (const ClassKind& entry : kPlayerClasses) {
        if (entry.name == className) return entry.kind;
    }
    return std::nullopt;
}

// Starts from the tag and then goes through the components in order. PlayerDress followed by
// WicketKeeper gives Keeper, since a plain Player may still be replaced; once a real role is
// found, later components do not change it. An object with neither a tag nor a listed class gives
// nullopt.
std::optional<FigureKind> FigureKindOf(const platform::GameObject& object) {
    // Only fielders carry this tag.
    std::optional<FigureKind> found;
    if (object.CompareTag("Player")) found = FigureKind::Fielder;
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto kind = FigureKindOfClass(platform::detail::ClassName(*object.componentAt(i)));
        // A role (batsman, keeper...) says more than the kit component beside it.
        if (kind && (!found || *found == FigureKind::Player)) found = kind;
    }
    return found;
}

// Finds the plain capsule that marks the body among the model's direct children; grandchildren are
// not searched. Skinned renderers are MeshRenderers as well, so they have to be ruled out by the
// cast. The pointer belongs to the model's child.
const platform::MeshRenderer* StandInBody(const platform::GameObject& model) {
    const platform::Transform* t = model.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const platform::GameObject* child = t->GetChild(i)->gameObject();
        for (const platform::MeshRenderer* mesh : child->GetComponents<platform::MeshRenderer>()) {
            if (mesh->primitive == PrimitiveKind::Capsule &&
                dynamic_cast<const platform::SkinnedMeshRenderer*>(mesh) == nullptr)
                return mesh;
        }
    }
    return nullptr;
}

float FigureHeight(const platform::GameObject& model) {
    const platform::MeshRenderer* body = StandInBody(model);
    if (body == nullptr) return kFigureHeight;
    const platform::Transform* t = body->transform();
    // The capsule reaches one scaled unit above its centre.
    const float top = t->localPosition().y + t->localScale().y;
    // A centre at 0.9 with a vertical scale of 0.9 gives a height of 1.8. A capsule that tops out
    // at 0.1 or lower says nothing useful about height and would shrink the figure to almost
    // nothing, so the standard height is used.
    return top > 0.1f ? top : kFigureHeight;
}

Kit KitOf(const platform::GameObject& model, FigureKind kind) {
    Kit kit;
    if (const platform::MeshRenderer* body = StandInBody(model); body != nullptr && body->sharedMaterial()) {
        const Color c = body->sharedMaterial()->color();
        kit.shirt = c;
        // Trousers are a shade darker than the shirt so the two can be told apart: a red of 0.8
        // becomes 0.68. Alpha is kept.
        kit.trousers = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
    }
    if (kind == FigureKind::Umpire) {
        kit.shirt = {0.95f, 0.95f, 0.95f, 1.f};
        kit.trousers = {0.12f, 0.12f, 0.14f, 1.f};
        kit.cap = {0.95f, 0.95f, 0.95f, 1.f};
        return kit;
    }
    const platform::FigureKit* record = model.GetComponentInChildren<platform::FigureKit>(true);
    if (record == nullptr) return kit;
    // In the dress list, index 1 is the shirt and index 0 the trousers.
    kit.shirt = ColorOf(record->dress, 1, kit.shirt);
    kit.trousers = ColorOf(record->dress, 0, kit.trousers);
    kit.skin = ColorOf(record->skin, 0, kit.skin);
    kit.pads = ColorOf(record->pads, 0, kit.pads);
    kit.cap = ColorOf(record->accessory, 0, kit.cap);
    if (record->dress.size() > 1 && record->dress[1]) {
        std::shared_ptr<platform::Texture> alpha = record->dress[1]->GetTexture(platform::Material::kAlphaMap);
        if (alpha && ShowsAnyTexel(*alpha)) kit.pattern = std::move(alpha);
    }
    if (record->seeThroughAlpha) {
        // Taking the smaller alpha keeps a part that is already fainter than the see-through value
        // as it is.
        for (Color* c : {&kit.shirt, &kit.trousers, &kit.skin, &kit.pads, &kit.cap}) {
            c->a = std::min(c->a, *record->seeThroughAlpha);
        }
    }
    return kit;
}

namespace {

// ---- the pose library ----

struct Key {
    // Time as a fraction of the clip, from 0 to 1. Sample walks the keys in order, so they must be
    // listed by rising time.
    float t;
    Pose pose;
};

// A clip with a single key is a held pose: Sample returns that pose at any time, looping or not.
struct Clip {
    std::vector<Key> keys;
    bool loop = false;
};

// Fills Pose by position, so the list has to follow the order of its fields; a field added to Pose
// needs its own entry here or it will not be blended.
Pose Lerp(const Pose& a, const Pose& b, float f) {
    const auto mix = [f](float x, float y) { return x + (y - x) * f; };
    return {mix(a.lean, b.lean), mix(a.twist, b.twist), mix(a.crouch, b.crouch), mix(a.dive, b.dive),
            mix(a.armL, b.armL), mix(a.armR, b.armR),   mix(a.outL, b.outL),     mix(a.outR, b.outR),
            mix(a.legL, b.legL), mix(a.legR, b.legR),   mix(a.bat, b.bat),       mix(a.walk, b.walk)};
}

// A looping clip uses the fraction of t, so 2.3 reads as 0.3; others hold their last pose after 1.
// For example, kDrive at 0.24 lies halfway between the keys at 0.16 and 0.32, so the bat angle is
// halfway from 60 to -35, which is 12.5. A clip without keys gives the default pose.
Pose Sample(const Clip& clip, float t) {
    if (clip.keys.empty()) return {};
    t = clip.loop ? t - std::floor(t) : std::clamp(t, 0.f, 1.f);
    if (t <= clip.keys.front().t) return clip.keys.front().pose;
    for (std::size_t i = 1; i < clip.keys.size(); ++i) {
        const Key& a = clip.keys[i - 1];
        const Key& b = clip.keys[i];
        if (t <= b.t) return Lerp(a.pose, b.pose, b.t > a.t ? (t - a.t) / (b.t - a.t) : 1.f);
    }
    return clip.keys.back().pose;
}

// Swaps left and right for left-armed states. Twist and dive have a direction, so they change
// sign; lean, crouch, bat and walk have none and stay.
Pose Mirror(Pose p) {
    std::swap(p.armL, p.armR);
    std::swap(p.outL, p.outR);
    std::swap(p.legL, p.legR);
    p.twist = -p.twist;
    p.dive = -p.dive;
    return p;
}

// Poses by what they show; `walk` 0 unless the feet move.
Pose Still(Pose p) {
    // Sets the factor that BuildFigure multiplies the walking swing by, so the legs stay in the
    // pose even while the model slides over the ground. Poses written without Still keep Pose's
    // own walk value.
    p.walk = 0.f;
    return p;
}
// Angles are in degrees. For an arm or leg 0 hangs straight down, 90 points forward and 180
// straight up; lean is positive forwards. These constants are initialised from top to bottom and
// clips copy their poses, so a pose must stand above every clip that uses it.
const Pose kStand = Still({.armL = 4.f, .armR = 4.f});
const Pose kWalking = {.lean = 8.f, .armL = 10.f, .armR = 10.f};
const Pose kReady = Still({.lean = 25.f, .crouch = 0.15f, .armL = 40.f, .armR = 40.f, .outL = 20.f, .outR = 20.f});
const Pose kCrouch = Still({.lean = 35.f, .crouch = 0.55f, .armL = 60.f, .armR = 60.f, .outL = 15.f, .outR = 15.f});
const Pose kArmsUp = Still({.armL = 172.f, .armR = 172.f, .outL = 12.f, .outR = 12.f});
const Pose kCatch = Still({.lean = -5.f, .armL = 150.f, .armR = 150.f, .outL = -5.f, .outR = -5.f});
const Pose kPickUp = Still({.lean = 70.f, .crouch = 0.25f, .armL = 75.f, .armR = 80.f, .legL = 25.f});
const Pose kDive = Still({.lean = 10.f, .crouch = 0.6f, .dive = 1.f, .armL = 175.f, .armR = 175.f, .legR = -20.f});
const Pose kDejected = Still({.lean = 30.f, .armL = 2.f, .armR = 2.f});

// The batsman.
const Pose kBatIdle = Still({.armL = 25.f, .armR = 25.f, .outL = -12.f, .outR = -12.f, .bat = 15.f});
const Pose kGuard = Still({.lean = 22.f,
                           .crouch = 0.12f,
                           .armL = 32.f,
                           .armR = 32.f,
                           .outL = -14.f,
                           .outR = -14.f,
                           .legL = 8.f,
                           .legR = -6.f,
                           .bat = -5.f});
const Pose kBackLift = Still({.lean = 15.f,
                              .twist = -35.f,
                              .crouch = 0.1f,
                              .armL = 120.f,
                              .armR = 135.f,
                              .outL = -20.f,
                              .outR = -10.f,
                              .legL = 8.f,
                              .legR = -6.f,
                              .bat = 60.f});

// The moment of impact. The bat's angle adds to the arm's: the drive's 45 and -35 leave the bat 10
// degrees forward of the torso's downward line, before the arm's sideways tilt. The stride moves
// the left leg forward.
Pose Contact(float arms, float bat, float stride) {
    return Still({.lean = 28.f,
                  .twist = 5.f,
                  .crouch = 0.18f,
                  .armL = arms,
                  .armR = arms,
                  .outL = -18.f,
                  .outR = -18.f,
                  .legL = stride,
                  .legR = -10.f,
                  .bat = bat});
}
// Both arms carry on past the ball while the body turns by `twist`. Clips use it twice with
// slightly smaller angles at the end, so the figure settles instead of freezing.
Pose FollowThrough(float arms, float twist) {
    return Still({.lean = 10.f,
                  .twist = twist,
                  .crouch = 0.05f,
                  .armL = arms,
                  .armR = arms,
                  .outL = -25.f,
                  .outR = -5.f,
                  .legL = 20.f,
                  .legR = -12.f,
                  .bat = 70.f});
}

// The stroke families, keyed to the striker's controller: the bat meets the ball at the state's contact
// moment (0.32 of the clip for a drive, 0.35 for a cross-bat stroke, 0.4 for a charge down the pitch).
const std::set<int> kFootworkStrokes{3,  5,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 20,
                                     21, 22, 24, 27, 28, 30, 37, 38, 40, 41, 47, 53};
const Clip kDrive{{{0.f, kGuard},
                   {0.16f, kBackLift},
                   {0.32f, Contact(45.f, -35.f, 30.f)},
                   {0.55f, FollowThrough(165.f, 35.f)},
                   {1.f, FollowThrough(150.f, 30.f)}}};
const Clip kCrossBat{{{0.f, kGuard},
                      {0.17f, kBackLift},
                      {0.35f, Contact(85.f, 80.f, 10.f)},
                      {0.6f, FollowThrough(120.f, 70.f)},
                      {1.f, FollowThrough(110.f, 60.f)}}};
// The two keys after the guard are not Still, so the feet may move while the batsman advances. The
// blend into Contact brings the walk down to 0 by the moment of impact.
const Clip kCharge{{{0.f, kGuard},
                    {0.12f, Pose{.lean = 15.f, .armL = 110.f, .armR = 120.f, .bat = 50.f}},
                    {0.28f, Pose{.lean = 20.f, .twist = -30.f, .armL = 130.f, .armR = 140.f, .bat = 65.f}},
                    {0.4f, Contact(70.f, 10.f, 35.f)},
                    {0.65f, FollowThrough(175.f, 45.f)},
                    {1.f, FollowThrough(160.f, 40.f)}}};
const Clip kLeave{
    {{0.f, kGuard},
     {0.3f,
      Still({.lean = 5.f, .armL = 165.f, .armR = 170.f, .outL = -10.f, .outR = -10.f, .legL = 10.f, .bat = 30.f})},
     {1.f, Still({.lean = 5.f, .armL = 160.f, .armR = 165.f, .outL = -10.f, .outR = -10.f, .bat = 30.f})}}};
const Clip kMiss{{{0.f, kGuard},
                  {0.2f, kBackLift},
                  {0.45f, Contact(40.f, -40.f, 25.f)},
                  {0.7f, FollowThrough(120.f, 20.f)},
                  {1.f, FollowThrough(110.f, 15.f)}}};
const Clip kRunWithBat{{{0.f, Pose{.lean = 18.f, .armL = 30.f, .armR = 45.f, .bat = 70.f}}}, true};
// The first key still allows running legs; from 0.35 on the body is almost level and the hips low,
// and the last two keys differ little, so he slides on to the end.
const Clip kCreaseDive{
    {{0.f, Pose{.lean = 30.f, .armL = 60.f, .armR = 90.f, .bat = 80.f}},
     {0.35f,
      Still({.lean = 85.f, .crouch = 0.9f, .armL = 170.f, .armR = 175.f, .legL = -30.f, .legR = -30.f, .bat = 0.f})},
     {1.f,
      Still({.lean = 88.f, .crouch = 1.f, .armL = 175.f, .armR = 178.f, .legL = -30.f, .legR = -30.f, .bat = 0.f})}}};
const Clip kDiveRecover{
    {{0.f, Still({.lean = 88.f, .crouch = 1.f, .armL = 175.f, .armR = 178.f, .bat = 0.f})}, {1.f, kBatIdle}}};

// The bowler's run-up and delivery, keyed to the moments of his clips: the delivery stride and release at
// 2.17 s and 2.62 s of 4 s for pace, 2.05 s and 2.5 s of 3.2 s for spin.
Clip Delivery(float stride, float release) {
    const Pose run{.lean = 12.f, .armL = 35.f, .armR = 35.f};
    const Pose gather = Still({.lean = -12.f,
                               .twist = -40.f,
                               .armL = 165.f,
                               .armR = -35.f,
                               .outL = 5.f,
                               .outR = 15.f,
                               .legL = 35.f,
                               .legR = -20.f});
    const Pose top = Still({.lean = 5.f,
                            .twist = -10.f,
                            .armL = 70.f,
                            .armR = 178.f,
                            .outL = 10.f,
                            .outR = 5.f,
                            .legL = 30.f,
                            .legR = -25.f});
    const Pose follow = Still({.lean = 45.f,
                               .twist = 35.f,
                               .crouch = 0.15f,
                               .armL = -30.f,
                               .armR = 40.f,
                               .outL = 10.f,
                               .outR = -25.f,
                               .legL = 15.f,
                               .legR = 20.f});
    return Clip{{{0.f, run},
                 {stride - 0.06f, run},
                 {stride, gather},
                 {release, top},
                 {release + 0.08f, follow},
                 {std::min(1.f, release + 0.25f), Pose{.lean = 20.f, .armL = 20.f, .armR = 25.f}},
                 {1.f, kStand}}};
}
const Clip kPaceDelivery = Delivery(2.17f / 4.f, 2.62f / 4.f);
const Clip kSpinDelivery = Delivery(2.05f / 3.2f, 2.5f / 3.2f);

// The wind-up falls at 0.6 of the release time: a release at 0.5 gives keys at 0.3, 0.5 and 0.7.
// The cap at 1 keeps the follow-through inside the clip.
Clip Throw(float release) {
    return Clip{
        {{0.f, Still({.lean = 10.f, .armL = 30.f, .armR = 20.f})},
         {release * 0.6f,
          Still(
              {.lean = -10.f, .twist = -45.f, .armL = 90.f, .armR = -50.f, .outR = 40.f, .legL = 30.f, .legR = -15.f})},
         {release, Still({.lean = 10.f, .twist = -5.f, .armL = 40.f, .armR = 175.f, .legL = 30.f, .legR = -20.f})},
         {std::min(1.f, release + 0.2f),
          Still({.lean = 35.f, .twist = 30.f, .armL = -10.f, .armR = 45.f, .outR = -20.f, .legL = 20.f, .legR = 15.f})},
         {1.f, kStand}}};
}
const Clip kGather{{{0.f, kStand}, {0.5f, kPickUp}, {1.f, kReady}}};

// The keeper.
const Clip kKeeperStance{{{0.f, kStand}, {1.f, kCrouch}}};
const Clip kKeeperShuffle{{{0.f, Pose{.lean = 30.f, .crouch = 0.4f, .armL = 60.f, .armR = 60.f, .walk = 0.6f}}}, true};
const Clip kTakeLow{
    {{0.f, kCrouch},
     {0.3f, Still({.lean = 40.f, .crouch = 0.45f, .armL = 55.f, .armR = 55.f, .outL = -10.f, .outR = -10.f})},
     {1.f, kReady}}};
const Clip kTakeHigh{
    {{0.f, kCrouch},
     {0.3f, Still({.lean = 0.f, .crouch = 0.05f, .armL = 150.f, .armR = 150.f, .outL = -5.f, .outR = -5.f})},
     {1.f, kReady}}};
// `side` is -1 for the left and 1 for the right, and replaces the direction stored in kDive. The
// lying pose is reached at 0.35 and held, since getting up is a state of its own.
Clip SideDive(float side) {
    Pose lying = kDive;
    lying.dive = side;
    return Clip{{{0.f, kCrouch}, {0.35f, lying}, {1.f, lying}}};
}
const Clip kStumping{{{0.f, kReady},
                      {0.25f, Still({.lean = 45.f, .crouch = 0.2f, .armL = 60.f, .armR = 65.f})},
                      {0.5f, kArmsUp},
                      {1.f, kArmsUp}}};
const Clip kCheer{
    {{0.f, kStand}, {0.25f, kArmsUp}, {0.5f, Still({.armL = 150.f, .armR = 178.f})}, {0.75f, kArmsUp}, {1.f, kStand}}};

// The umpire's signals: each held for most of its clip.
Clip Signal(const Pose& held) {
    // The arms take 0.15 of the clip to rise and the same to drop, so the signal stands still
    // between 0.15 and 0.85.
    return Clip{{{0.f, kStand}, {0.15f, held}, {0.85f, held}, {1.f, kStand}}};
}
const Pose kUmpireIdle = Still({.lean = 4.f, .armL = 25.f, .armR = 25.f, .outL = -25.f, .outR = -25.f});
const Clip kFour{{{0.f, kStand},
                  {0.12f, Still({.armR = 80.f, .outR = 0.f})},
                  {0.3f, Still({.armR = 80.f, .outR = 70.f})},
                  {0.5f, Still({.armR = 80.f, .outR = 0.f})},
                  {0.7f, Still({.armR = 80.f, .outR = 70.f})},
                  {0.88f, Still({.armR = 80.f, .outR = 0.f})},
                  {1.f, kStand}}};
const Clip kSix = Signal(Still({.armL = 178.f, .armR = 178.f, .outL = 2.f, .outR = 2.f}));
const Clip kWide = Signal(Still({.armL = 0.f, .armR = 0.f, .outL = 90.f, .outR = 90.f}));
const Clip kNoBall = Signal(Still({.armL = 4.f, .armR = 0.f, .outR = 90.f}));
const Clip kOut = Signal(Still({.armL = 4.f, .armR = 160.f, .outR = 0.f}));
const Clip kNotOut = Signal(Still({.armL = 30.f, .armR = 30.f, .outL = -40.f, .outR = -40.f}));
const Clip kBye = Signal(Still({.armL = 4.f, .armR = 178.f, .outR = 15.f}));
const Clip kLegBye = Signal(Still({.lean = 10.f, .armL = 4.f, .armR = 55.f, .outR = 10.f, .legR = 60.f}));

// Safe for names shorter than the prefix: substr stops at the end of the name and the comparison
// then fails.
bool Starts(std::string_view name, std::string_view prefix) {
    return name.substr(0, prefix.size()) == prefix;
}

// Null means that no clip fits. Idle, Stance and the Guard states give null on purpose, because
// PoseOfState answers them with fixed poses.
const Clip* BatsmanClip(std::string_view state) {
    if (state == "Idle") return nullptr;
    if (state == "Stance" || Starts(state, "Guard")) return nullptr;
    if (Starts(state, "Stroke")) {
        int id = 0;
        // Reads the stroke number after "Stroke"; a suffix that is not all digits falls back to
        // the drive.
        for (const char c : state.substr(6)) {
            if (c < '0' || c > '9') return &kDrive;
            id = id * 10 + (c - '0');
        }
        // The set is asked first, then odd or even decides: Stroke12 is in the set and charges,
        // Stroke19 is not and plays across, Stroke10 is not and drives.
        if (kFootworkStrokes.count(id) > 0) return &kCharge;
        return id % 2 ? &kCrossBat : &kDrive;
    }
    if (state == "Leave") return &kLeave;
    if (state == "Miss") return &kMiss;
    if (state == "Running" || state == "RunStop") return &kRunWithBat;
    if (Starts(state, "CreaseDive")) return &kCreaseDive;
    if (state == "DiveRecover") return &kDiveRecover;
    return nullptr;
}

// Serves every role except batsman and umpire. The states at the top are shared by all of them,
// while the stance, crouch and take states at the end depend on the role. The static clips are
// built on first use and live until the program ends, so the returned pointers stay valid.
const Clip* FieldingClip(FigureKind kind, std::string_view state) {
    if (Starts(state, "PaceDelivery")) return &kPaceDelivery;
    if (Starts(state, "SpinDelivery")) return &kSpinDelivery;
    static const Clip throw1 = Throw(0.4f / 0.8f), throw2 = Throw(0.45f / 0.9f), throw3 = Throw(0.66f / 1.1f);
    static const Clip throwShort = Throw(0.36f / 0.8f);
    if (state == "Throw1") return &throw1;
    if (state == "Throw2") return &throw2;
    if (state == "Throw3") return &throw3;
    if (state == "Throw") return &throwShort;
    if (state == "Field" || state == "Pickup" || state == "Gather") return &kGather;
    if (Starts(state, "Catch") || state == "DiveCatch") {
        static const Clip catching{{{0.f, kReady}, {0.3f, kCatch}, {1.f, kCatch}}};
        return &catching;
    }
    if (state == "Dive" || state == "DiveLeft") {
        static const Clip left = SideDive(-1.f);
        return &left;
    }
    if (state == "DiveRight") {
        static const Clip right = SideDive(1.f);
        return &right;
    }
    if (Starts(state, "Slide")) {
        static const Clip slide{
            {{0.f, kReady},
             {0.4f, Still({.lean = -20.f, .crouch = 0.9f, .armL = 60.f, .armR = 100.f, .legL = 80.f, .legR = 60.f})},
             {1.f, kPickUp}}};
        return &slide;
    }
    if (state == "GetUp") {
        static const Clip getUp{{{0.f, kDive}, {0.6f, kPickUp}, {1.f, kReady}}};
        return &getUp;
    }
    if (state == "Stumping") return &kStumping;
    if (Starts(state, "Celebrate") || state == "CaughtBehindCheer" || Starts(state, "WinGesture")) return &kCheer;
    if (Starts(state, "Dejected") || state == "LoseGesture") {
        static const Clip sad{{{0.f, kDejected}}};
        return &sad;
    }
    if (Starts(state, "LBWAppeal") || state == "Appeal") {
        static const Clip appeal{{{0.f, kStand},
                                  {0.2f, Still({.lean = -10.f, .armL = 170.f, .armR = 175.f})},
                                  {0.8f, Still({.lean = -5.f, .armL = 165.f, .armR = 178.f})},
                                  {1.f, kStand}}};
        return &appeal;
    }
    // "Stance" and "Ready" mean different things by role: the keeper squats, a fielder leans
    // forward with his hands ready, and for a bowler both give null.
    if (kind == FigureKind::Keeper) {
        if (state == "Stance") return &kKeeperStance;
        if (state == "Crouch" || state == "Ready") {
            static const Clip crouch{{{0.f, kCrouch}}, true};
            return &crouch;
        }
        if (Starts(state, "Shuffle")) return &kKeeperShuffle;
        if (Starts(state, "TakeLow")) return &kTakeLow;
        if (Starts(state, "TakeHigh")) return &kTakeHigh;
    }
    if (kind == FigureKind::Fielder && (state == "Stance" || state == "Ready")) {
        static const Clip ready{{{0.f, kStand}, {0.6f, kReady}, {1.f, kReady}}};
        return &ready;
    }
    return nullptr;
}

// Combined calls show one signal: WideFour is signalled as a wide and NoBallSix as a no-ball, not
// as the runs.
const Clip* UmpireClip(std::string_view state) {
    if (state == "Idle") {
        static const Clip idle{{{0.f, kUmpireIdle}}, true};
        return &idle;
    }
    if (state == "Four" || state == "WideFour") return state == "Four" ? &kFour : &kWide;
    if (Starts(state, "Six") || state == "NoBallSix") return state == "NoBallSix" ? &kNoBall : &kSix;
    if (state == "Wide") return &kWide;
    if (Starts(state, "NoBall")) return &kNoBall;
    if (state == "Out") return &kOut;
    if (state == "NotOut") return &kNotOut;
    if (state == "Bye") return &kBye;
    if (state == "LegBye") return &kLegBye;
    return nullptr;
}

}  // namespace

std::optional<Pose> PoseOfState(FigureKind kind, std::string_view state, float t) {
    // The suffix picks the mirrored pose, so PaceDeliveryLeftArm plays the pace delivery with the
    // sides swapped. It works for states matched by prefix; one compared for equality, such as
    // Throw1, is not recognised with the suffix added.
    const bool leftArm = state.size() > 7 && state.substr(state.size() - 7) == "LeftArm";
    const Clip* clip = nullptr;
    switch (kind) {
        case FigureKind::Batsman:
            clip = BatsmanClip(state);
            // The batsman's held poses and gestures are settled here after BatsmanClip has found
            // nothing. The fixed poses do not depend on t.
            if (!clip && (state == "Stance" || Starts(state, "Guard"))) return kGuard;
            if (!clip && state == "Idle") return kBatIdle;
            if (!clip && Starts(state, "WinGesture")) clip = &kCheer;
            if (!clip && (Starts(state, "OutGesture") || state == "LoseGesture")) return kDejected;
            break;
        case FigureKind::Umpire:
            clip = UmpireClip(state);
            break;
        default:
            clip = FieldingClip(kind, state);
            break;
    }
    if (!clip) return std::nullopt;
    const Pose pose = Sample(*clip, t);
    return leftArm ? Mirror(pose) : pose;
}

// Reads layer 0 of the first animator found in the model. Without an animator or controller, or in
// a state that no table knows, the figure takes the default pose.
Pose PoseOf(const platform::GameObject& model, FigureKind kind) {
    const platform::Animator* animator = model.GetComponentInChildren<platform::Animator>();
    if (animator == nullptr || !animator->controller()) return {};
    const std::string_view state = animator->GetCurrentStateName(0);
    if (const auto pose = PoseOfState(kind, state, animator->GetCurrentNormalizedTime(0))) return *pose;
    return {};
}

// Appends to `out` without clearing it, so several figures can share one list. A fielder adds 10
// parts and a batsman 13, with one more for a patterned shirt. `stride` is the phase of the walk
// in radians and `swing` its strength from 0 to 1, as FigureMotion supplies them. Every part hangs
// from a chain of matrices: root, pelvis, torso, then the limb.
void BuildFigure(const glm::mat4& base, FigureKind kind, const Kit& kit, float height, float stride, float swing,
                 std::vector<FigurePart>& out, const Pose& pose) {
    // The figure is made for a man's height and scaled to the model's.
    glm::mat4 root = glm::scale(base, glm::vec3(height / kFigureHeight));
    constexpr float kHipHeight = 0.95f;
    constexpr float kLegLength = 0.9f;
    constexpr float kShoulderAbove = 0.57f;  // above the hips
    constexpr float kArmLength = 0.68f;
    const auto rad = [](float degrees) { return glm::radians(degrees); };
    // Lying on one side pivots about the hips, towards that side.
    if (pose.dive != 0.f) {
        // Moves the hips to the origin, turns, and moves them back; without this the figure would
        // turn about its feet. A dive of 1 tips it 80 degrees towards +x, its right side, and -1
        // towards the left.
        root = glm::translate(root, {0.f, kHipHeight, 0.f});
        root = glm::rotate(root, rad(-80.f * pose.dive), {0.f, 0.f, 1.f});
        root = glm::translate(root, {0.f, -kHipHeight, 0.f});
    }
    // The drop matches the 60 degrees added to the thighs below. At crouch 1 the hips are at 0.45,
    // and a leg of 0.9 at 60 degrees reaches down 0.45, so the feet stay on the ground.
    const float hipHeight = kHipHeight - pose.crouch * 0.5f;
    const float walking = swing * pose.walk;
    // The legs swing at most 35 degrees either way. The sign of `side` puts them in opposite
    // phase, and the arms subtract the same angle so that each moves against the leg on its side.
    const float legAngle = 35.f * walking * std::sin(stride);
    const bool padded = kind == FigureKind::Batsman || kind == FigureKind::Keeper;

    // The body above the hips leans and twists as one.
    const glm::mat4 pelvis = glm::translate(root, {0.f, hipHeight, 0.f});
    // Lean is applied inside the twist, so a turned body bends towards where its chest faces. Legs
    // hang from the pelvis and arms from the torso, so leaning moves the arms but not the legs.
    const glm::mat4 torso =
        glm::rotate(glm::rotate(pelvis, rad(pose.twist), {0.f, 1.f, 0.f}), rad(pose.lean), {1.f, 0.f, 0.f});

    for (const float side : {-1.f, 1.f}) {
        const bool right = side > 0.f;
        // A crouch bends the knees: the thighs come forward as the hips drop.
        const float leg = (right ? pose.legR : pose.legL) + side * legAngle + pose.crouch * 60.f;
        const glm::mat4 hip = glm::rotate(glm::translate(pelvis, {0.11f * side, 0.f, 0.f}), rad(-leg), {1.f, 0.f, 0.f});
        out.push_back({PrimitiveKind::Capsule, Limb(hip, kLegLength, 0.17f), kit.trousers});
        if (padded) {
            out.push_back(
                {PrimitiveKind::Cube, Box(glm::translate(hip, {0.f, -0.62f, 0.05f}), {0.2f, 0.5f, 0.14f}), kit.pads});
        }
        const float arm = (right ? pose.armR : pose.armL) - side * legAngle;
        const float outward = right ? pose.outR : pose.outL;
        // The arm is raised forward first and then tilted sideways about the body's forward axis.
        // An arm pointing straight ahead lies along that axis, so `outward` has no visible effect
        // on it there.
        const glm::mat4 shoulder = glm::rotate(glm::rotate(glm::translate(torso, {0.28f * side, kShoulderAbove, 0.f}),
                                                           rad(side * outward), {0.f, 0.f, 1.f}),
                                               rad(-arm), {1.f, 0.f, 0.f});
        out.push_back({PrimitiveKind::Capsule, Limb(shoulder, kArmLength, 0.13f), kit.shirt});
        out.push_back({PrimitiveKind::Sphere, Box(glm::translate(shoulder, {0.f, -kArmLength, 0.f}), glm::vec3(0.11f)),
                       kit.skin});
        if (kind == FigureKind::Batsman && right) {
            // The bat in the right hand, its angle the pose's.
            const glm::mat4 hand =
                glm::rotate(glm::translate(shoulder, {0.f, -kArmLength, 0.f}), rad(-pose.bat), {1.f, 0.f, 0.f});
            // The bat takes the shirt's alpha so that it fades together with a see-through figure.
            out.push_back({PrimitiveKind::Cube,
                           Box(glm::translate(hand, {0.f, -0.38f, 0.04f}), {0.11f, 0.62f, 0.05f}),
                           {0.86f, 0.74f, 0.5f, kit.shirt.a}});
        }
    }
    out.push_back(
        {PrimitiveKind::Cube, Box(glm::translate(torso, {0.f, 0.31f, 0.f}), {0.44f, 0.62f, 0.25f}), kit.shirt});
    if (kit.pattern) {
        // The pattern's bands in the pattern colour, a skin over the shirt.
        out.push_back({PrimitiveKind::Cube, Box(glm::translate(torso, {0.f, 0.31f, 0.f}), {0.45f, 0.63f, 0.26f}),
                       kit.trousers, kit.pattern});
    }
    out.push_back({PrimitiveKind::Sphere, Box(glm::translate(torso, {0.f, 0.78f, 0.f}), glm::vec3(0.25f)), kit.skin});
    // Cap (or the umpire's wide hat) in the accessory colour, its peak forward.
    const float brim = kind == FigureKind::Umpire ? 0.2f : 0.14f;
    out.push_back(
        {PrimitiveKind::Cylinder, Box(glm::translate(torso, {0.f, 0.88f, 0.f}), {0.26f, 0.04f, 0.26f}), kit.cap});
    out.push_back(
        {PrimitiveKind::Cube,
         Box(glm::translate(torso, {0.f, 0.85f, 0.12f}), {kind == FigureKind::Umpire ? 0.4f : 0.2f, 0.02f, brim}),
         kit.cap});
}

// Remembers each model by its address and turns the ground it covered since the last call into a
// walk phase and strength. Height changes are ignored. On the first call the last position is the
// current one, so a new model starts without a step.
FigureMotion::Pose FigureMotion::Update(const platform::GameObject& model, float deltaTime) {
    const glm::vec3 here = model.transform()->position();
    auto [it, fresh] = states_.try_emplace(&model);
    State& state = it->second;
    if (fresh) state.lastPosition = here;
    const glm::vec3 moved = here - state.lastPosition;
    const float distance = std::hypot(moved.x, moved.z);
    state.lastPosition = here;
    state.seen = true;
    // A jump (a reset to a new place) is no step.
    if (distance < 5.f) state.stride = std::fmod(state.stride + distance * 2.4f, 2.f * 3.14159265f);
    // A frame with no time passing keeps the swing and avoids dividing by zero. Full swing is
    // reached at 4 units per second: 0.1 units in 0.02 s is a speed of 5, so the target is 1 and
    // the swing goes from 0 to 0.16. The cap of 1 stops a long frame from overshooting the target.
    if (deltaTime > 0.f) {
        const float target = distance < 5.f ? std::clamp(distance / deltaTime / 4.f, 0.f, 1.f) : 0.f;
        state.swing += (target - state.swing) * std::min(1.f, deltaTime * 8.f);
    }
    return {state.stride, state.swing};
}

// Forgets models that had no Update since the last call and clears the mark on the rest. Calling
// it twice in a row would drop them all. Removing unseen entries also keeps a new model that
// reuses an old address from inheriting its stride, as long as a frame passed in between.
void FigureMotion::EndFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            it = states_.erase(it);
        }
    }
}

}  // namespace render
