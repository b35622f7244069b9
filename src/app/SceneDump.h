// A test tool: the shapes the world draws at one moment, one line each, for finding a shape seen in a picture.
// Each enabled mesh renderer of an active object gives its path, its primitive, its world position, its colour and,
// for every enabled perspective camera that sees it, the camera's name and the shape's pixel there. Each dressed
// player model (one drawn as a figure) gives its path, position and shirt colour the same way.
// Contract: main thread; reads the current world only.
#pragma once

#include <cstdio>
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/FigureKit.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/object/GameObject.h"
#include "platform/object/World.h"

namespace scene_dump {

inline std::string PathOf(const platform::GameObject& object) {
    std::string path = object.name();
    for (const platform::Transform* up = object.transform()->parent(); up != nullptr; up = up->parent()) {
        path = up->gameObject()->name() + "/" + path;
    }
    return path;
}

inline const char* KindName(platform::PrimitiveKind kind) {
    switch (kind) {
        case platform::PrimitiveKind::Cube:
            return "cube";
        case platform::PrimitiveKind::Sphere:
            return "sphere";
        case platform::PrimitiveKind::Cylinder:
            return "cylinder";
        case platform::PrimitiveKind::Capsule:
            return "capsule";
        case platform::PrimitiveKind::Plane:
            return "plane";
        case platform::PrimitiveKind::Quad:
            return "quad";
    }
    return "?";
}

// " CAMERA@x,y" for each enabled perspective camera that has `at` in front of it and inside its picture.
inline std::string SeenBy(glm::vec3 at) {
    std::string seen;
    for (const platform::Camera* camera : platform::Camera::allCameras()) {
        if (camera->orthographic) continue;
        const glm::vec3 p = camera->WorldToScreenPoint(at, {1280.f, 720.f});
        if (p.z <= 0.f || p.x < 0.f || p.x >= 1280.f || p.y < 0.f || p.y >= 720.f) continue;
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, " %s@%d,%d", camera->gameObject()->name().c_str(), static_cast<int>(p.x),
                      static_cast<int>(p.y));
        seen += buffer;
    }
    return seen;
}

inline void Line(std::FILE* out, const char* what, const platform::GameObject& object, const platform::Color& c) {
    const glm::vec3 at = object.transform()->position();
    const glm::vec3 scale = object.transform()->lossyScale();
    std::fprintf(out, "%s %s at %.2f,%.2f,%.2f size %.2f,%.2f,%.2f colour %.2f,%.2f,%.2f,%.2f%s\n", what,
                 PathOf(object).c_str(), at.x, at.y, at.z, scale.x, scale.y, scale.z, c.r, c.g, c.b, c.a,
                 SeenBy(at).c_str());
}

inline void Write(std::FILE* out) {
    platform::detail::World* world = platform::detail::World::Current();
    if (world == nullptr) return;
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        const platform::GameObject* object = world->objectAt(i);
        if (object == nullptr || !object->activeInHierarchy()) continue;
        if (const auto* kit = object->GetComponent<platform::FigureKit>()) {
            const bool dressed = kit->dress.size() > 1 && kit->dress[1];
            Line(out, "figure", *object, dressed ? kit->dress[1]->color() : platform::Color{0.f, 0.f, 0.f, 0.f});
        }
        for (const platform::MeshRenderer* mesh : object->GetComponents<platform::MeshRenderer>()) {
            if (!mesh->enabled()) continue;
            const auto material = mesh->sharedMaterial();
            Line(out, KindName(mesh->primitive), *object,
                 material ? material->color() : platform::Color{0.8f, 0.8f, 0.8f, 1.f});
        }
    }
}

}  // namespace scene_dump
