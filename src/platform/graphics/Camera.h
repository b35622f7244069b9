// A camera component: what the renderer draws from, and screen <-> world conversions for input.
// Contract: main thread. Screen points are pixels with the origin at the bottom-left, y up, for a
// screen of the given size; viewport points are 0..1 over the camera's viewport rect. The camera looks
// along its object's forward (+z) with y up. allCameras() lists the cameras that are enabled and
// active in the hierarchy, lowest depth first (drawn first); equal depths keep creation order. A screen
// size that is not positive is ignored.
#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/graphics/Color.h"
#include "platform/graphics/Ray.h"
#include "platform/graphics/Rect.h"
#include "platform/object/Behaviour.h"

namespace platform {

class Camera : public Behaviour {
public:
    Camera();
    ~Camera() override;

    float depth = 0.f;
    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half the view height in world units
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 0.f};
    Rect rect{0.f, 0.f, 1.f, 1.f};  // normalised viewport

    // Active, enabled cameras in draw order.
    static std::vector<Camera*> allCameras();
    // The first of allCameras() whose object is tagged "MainCamera", else null.
    static Camera* main();
    static constexpr glm::vec2 kDefaultScreenSize{1280.f, 720.f};
    // Screen size for conversions when none is given: the window's, else the default (and the default
    // again once an engine ends).
    static glm::vec2 screenSize();
    static void SetScreenSize(glm::vec2 size);

    float aspect(glm::vec2 screen) const;
    glm::mat4 worldToCameraMatrix() const;
    glm::mat4 projectionMatrix(glm::vec2 screen) const;

    // From a screen point through the near plane into the scene.
    Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const;
    Ray ScreenPointToRay(glm::vec2 screenPoint) const { return ScreenPointToRay(screenPoint, screenSize()); }
    // x, y in screen pixels; z the distance in front of the camera (negative behind it).
    glm::vec3 WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const;
    glm::vec3 WorldToScreenPoint(glm::vec3 world) const { return WorldToScreenPoint(world, screenSize()); }
    // The inverse: a screen point with z = distance in front of the camera.
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screen) const;
    glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const { return ScreenToWorldPoint(screenPoint, screenSize()); }
    glm::vec3 ScreenToViewportPoint(glm::vec3 screenPoint, glm::vec2 screen) const;
    glm::vec3 ScreenToViewportPoint(glm::vec3 screenPoint) const {
        return ScreenToViewportPoint(screenPoint, screenSize());
    }
    glm::vec3 WorldToViewportPoint(glm::vec3 world, glm::vec2 screen) const;

private:
    unsigned long long order_;
};

}  // namespace platform
