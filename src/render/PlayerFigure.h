// Players drawn as simple jointed figures: a player model is an object carrying one of the players'
// components (or the kit component every player model has), or a fielder's object (tagged "Player"). The
// figure stands on the object's origin, faces its forward (+z) and wears the kit its kit record holds. Its
// pose follows its animator: a small library of key poses per state name (the run-up and delivery stride,
// each stroke family's swing, running with the bat, dives, throws, catches, the keeper's crouch, the
// umpire's signals) interpolated over the state's normalised time; a state the library does not know, or a
// model without an animator, walks its legs as the object moves. A model's stand-in body (a plain capsule
// mesh on a child) gives the figure its height and, without a kit, its colour, and is drawn as the figure.
// Contract: main thread; reads the scene, never writes it.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <glm/mat4x4.hpp>

#include "platform/graphics/Color.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/Texture.h"
#include "platform/object/GameObject.h"

namespace render {

enum class FigureKind { Batsman, Bowler, Fielder, Keeper, Umpire, Player };

struct Kit {
    platform::Color shirt{0.96f, 0.96f, 0.94f, 1.f};
    platform::Color trousers{0.93f, 0.93f, 0.9f, 1.f};
    platform::Color skin{0.78f, 0.57f, 0.42f, 1.f};
    platform::Color pads{1.f, 1.f, 1.f, 1.f};
    platform::Color cap{0.1f, 0.2f, 0.5f, 1.f};
    // The shirt's pattern: an alpha map whose opaque texels show the trousers' (pattern) colour over the shirt;
    // null for a plain shirt.
    std::shared_ptr<platform::Texture> pattern;
};

struct FigurePart {
    platform::PrimitiveKind kind;
    glm::mat4 model;
    platform::Color color;
    std::shared_ptr<platform::Texture> texture = nullptr;  // drawn through it (its alpha), when set
};

// The figure kind of a player model's class name ("BatsMan", "Fielder", ...; a namespace is ignored).
std::optional<FigureKind> FigureKindOfClass(std::string_view className);
// The figure kind of an object, from its components and tag; nothing when it is no player model.
std::optional<FigureKind> FigureKindOf(const platform::GameObject& object);
// The model's stand-in body: a capsule mesh renderer (not a skinned part) on a direct child, or null.
const platform::MeshRenderer* StandInBody(const platform::GameObject& model);
// The kit colours the model wears: its kit record's materials (faded while it is see-through), with the dress's
// pattern alpha map when it shows any band, else its stand-in body's colour, else the plain defaults.
Kit KitOf(const platform::GameObject& model, FigureKind kind);

// Joint angles in degrees, a figure's own: arms 0 hanging, 90 forward, 180 straight up, "out" raising them
// sideways; legs forward; the body leaning forward, twisting, crouching (metres) and lying on its side
// (`dive`, -1 to 1). `walk` is how much of the walking cycle plays on top.
struct Pose {
    float lean = 0.f, twist = 0.f, crouch = 0.f, dive = 0.f;
    float armL = 0.f, armR = 0.f, outL = 8.f, outR = 8.f;
    float legL = 0.f, legR = 0.f;
    float bat = 20.f;
    float walk = 1.f;
};
// The pose of an animator state at normalised time `t`, from the pose library; nothing for a state it does
// not know. Left-arm states ("...LeftArm") are the mirror of their right-arm pose.
std::optional<Pose> PoseOfState(FigureKind kind, std::string_view state, float t);
// The pose of the model's animator now (its base layer's state and normalised time), or the standing pose.
Pose PoseOf(const platform::GameObject& model, FigureKind kind);
// How tall the figure stands: the top of its stand-in body, else a man's height.
float FigureHeight(const platform::GameObject& model);
inline constexpr float kFigureHeight = 1.85f;
// The parts of one figure in world space, `height` tall. `stride` is the walking cycle in radians and
// `swing` 0..1 how far the limbs swing (0 standing).
void BuildFigure(const glm::mat4& root, FigureKind kind, const Kit& kit, float height, float stride, float swing,
                 std::vector<FigurePart>& out, const Pose& pose = {});

// Keeps each model's walking cycle from how far it moved since the last frame.
class FigureMotion {
public:
    struct Pose {
        float stride = 0.f;
        float swing = 0.f;
    };
    // Call once per frame per model, with the frame's time.
    Pose Update(const platform::GameObject& model, float deltaTime);
    // Forgets models not seen since the last call.
    void EndFrame();

private:
    struct State {
        glm::vec3 lastPosition{0.f};
        float stride = 0.f;
        float swing = 0.f;
        bool seen = false;
    };
    std::map<const platform::GameObject*, State> states_;
};

}  // namespace render
