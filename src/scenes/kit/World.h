// The scene kit, 3D pieces: a scene builder says what an object is (name, place, tag, layer, what it looks
// like, what it touches) in one definition each, and the kit makes it. Every definition is a plain struct with
// defaults; fill only what differs, by name:
//
//     GameObject* end = kit::Object({.name = "BattingEnd", .position = {0.f, 0.f, -21.f}, .tag = "STUMPS"});
//     kit::Mesh(*end, {.name = "Stump", .kind = PrimitiveKind::Cylinder, .scale = {0.04f, 0.7f, 0.04f},
//                      .color = colour::stump});
//     kit::Box(*end, {.size = {0.23f, 0.71f, 0.1f}, .trigger = true});
//     kit::Camera({.name = "PITCHCAM", .position = {0.f, 6.f, -32.f}, .lookAt = {0.f, 0.f, 0.f}});
//
// Contract: main thread, while a scene is being built (or a template instantiated); the objects go into the
// current scene like GameObject::Create's. Positions and rotations are local to the parent; rotations are Euler
// angles in degrees. A gameplay root keeps unit scale: give a visible part its own scale with Mesh.
#pragma once

#include <string>

#include "platform/graphics/Color.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"

namespace platform {
class BoxCollider;
class Camera;
class Transform;
}  // namespace platform

namespace kit {

// An object: its name, where it hangs and stands, and how the game finds it.
struct ObjectDef {
    std::string name{};
    platform::Transform* parent = nullptr;  // null: a root of the scene
    platform::Vector3 position{0.f, 0.f, 0.f};
    platform::Vector3 rotation{0.f, 0.f, 0.f};  // Euler angles, degrees
    platform::Vector3 scale{1.f, 1.f, 1.f};
    std::string tag{};  // empty: untagged
    int layer = 0;
    bool active = true;
};
platform::GameObject* Object(const ObjectDef& def);

// A visible part on its own child object, with its own scale, so that its parent keeps unit scale.
struct MeshDef {
    std::string name{};
    platform::PrimitiveKind kind = platform::PrimitiveKind::Cube;
    platform::Vector3 position{0.f, 0.f, 0.f};
    platform::Vector3 rotation{0.f, 0.f, 0.f};
    platform::Vector3 scale{1.f, 1.f, 1.f};
    platform::Color color = platform::Color::white;
};
platform::MeshRenderer* Mesh(platform::GameObject& parent, const MeshDef& def);
// Draws `object` itself as a coloured primitive (its material is named after the object).
platform::MeshRenderer* Paint(platform::GameObject& object, platform::PrimitiveKind kind, platform::Color color);

// A box collider on `object`: a solid by default, a trigger when asked.
struct BoxDef {
    platform::Vector3 size{1.f, 1.f, 1.f};
    platform::Vector3 center{0.f, 0.f, 0.f};
    bool trigger = false;
    bool enabled = true;
};
platform::BoxCollider* Box(platform::GameObject& object, const BoxDef& def);

// A flat ring collider (a boundary rope, the stands) on its own object, centred on its position.
struct RingDef {
    std::string name{};
    platform::Transform* parent = nullptr;
    platform::Vector3 position{0.f, 0.f, 0.f};
    float inner = 0.f;
    float outer = 1.f;
    float height = 1.f;
    int segments = 64;
    int layer = 0;
    bool trigger = true;
};
platform::GameObject* Ring(const RingDef& def);

// A camera on its own object, looking at a point of the world.
struct CameraDef {
    std::string name{};
    platform::Transform* parent = nullptr;
    platform::Vector3 position{0.f, 0.f, 0.f};
    platform::Vector3 lookAt{0.f, 0.f, 1.f};  // a world point
    float fieldOfView = 45.f;
    bool enabled = true;
};
platform::Camera* Camera(const CameraDef& def);

// A stored template: `build` fills the fresh root each Instantiate makes (replaces one of the same name).
platform::Template StoredTemplate(std::string name, platform::TemplateBuilder build);

}  // namespace kit
