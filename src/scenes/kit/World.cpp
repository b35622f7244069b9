/*
 * Builds 3D scene objects out of plain definition structs. Object makes and places the game
 * object; Mesh, Ring and Camera call it first and then add their component, while Paint and Box
 * add theirs to an object the caller already has. Each of these returns a raw pointer to what it
 * made, so the caller can go on setting it up.
 */
#include "scenes/kit/World.h"

#include <utility>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RingCollider.h"

namespace kit {

platform::GameObject* Object(const ObjectDef& def) {
    platform::GameObject* object = platform::GameObject::Create(def.name, def.parent);
    platform::Transform* transform = object->transform();
    transform->SetLocalPosition(def.position);
    // The default values are skipped here and below, which relies on a new object starting with no
    // rotation, unit scale, no tag and layer 0.
    if (def.rotation != platform::Vector3{0.f, 0.f, 0.f}) transform->SetLocalEulerAngles(def.rotation);
    if (def.scale != platform::Vector3{1.f, 1.f, 1.f}) transform->SetLocalScale(def.scale);
    if (!def.tag.empty()) object->SetTag(def.tag);
    if (def.layer != 0) object->SetLayer(def.layer);
    // Comes last, so the transform, tag and layer are set before the object goes inactive.
    if (!def.active) object->SetActive(false);
    return object;
}

platform::MeshRenderer* Paint(platform::GameObject& object, platform::PrimitiveKind kind, platform::Color color) {
    auto* renderer = object.AddComponent<platform::MeshRenderer>();
    renderer->primitive = kind;
    // Each call makes its own material, so recolouring one painted object leaves the others alone.
    auto material = platform::Material::Create(object.name());
    material->set_color(color);
    renderer->SetSharedMaterial(std::move(material));
    return renderer;
}

platform::MeshRenderer* Mesh(platform::GameObject& parent, const MeshDef& def) {
    platform::GameObject* part = Object({.name = def.name,
                                         .parent = parent.transform(),
                                         .position = def.position,
                                         .rotation = def.rotation,
                                         .scale = def.scale});
    return Paint(*part, def.kind, def.color);
}

platform::BoxCollider* Box(platform::GameObject& object, const BoxDef& def) {
    auto* box = object.AddComponent<platform::BoxCollider>();
    box->SetSize(def.size);
    box->SetCenter(def.center);
    box->SetIsTrigger(def.trigger);
    if (!def.enabled) box->SetEnabled(false);
    return box;
}

platform::GameObject* Ring(const RingDef& def) {
    platform::GameObject* object =
        Object({.name = def.name, .parent = def.parent, .position = def.position, .layer = def.layer});
    auto* collider = object->AddComponent<platform::RingCollider>();
    collider->SetRadii(def.inner, def.outer);
    collider->SetHeight(def.height);
    collider->SetSegments(def.segments);
    collider->SetIsTrigger(def.trigger);
    return object;
}

platform::Camera* Camera(const CameraDef& def) {
    platform::GameObject* object = Object({.name = def.name, .parent = def.parent, .position = def.position});
    // The position is local to the parent but lookAt is a world point, so the object must be
    // placed before it is turned. From {0, 6, -32} towards the origin the view runs along {0, -6,
    // 32}.
    object->transform()->LookAt(def.lookAt);
    auto* camera = object->AddComponent<platform::Camera>();
    camera->fieldOfView = def.fieldOfView;
    if (!def.enabled) camera->SetEnabled(false);
    return camera;
}

// The builder is kept and runs at each later Instantiate, so it must not capture references to the
// caller's locals.
platform::Template StoredTemplate(std::string name, platform::TemplateBuilder build) {
    return platform::Templates::Register(std::move(name), std::move(build));
}

}  // namespace kit
