/*
 * Converts between world, viewport and screen space and builds the matrices for drawing. Each
 * camera registers itself in the instance list for its lifetime, and allCameras() filters and
 * sorts that list for main() and other callers. The point conversions share HalfExtent and aspect,
 * so forward and inverse agree, and they chain through viewport space. The current screen size is
 * one file-wide value.
 */
#include "platform/graphics/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/graphics/InstanceList.h"
#include "platform/object/GameObject.h"

namespace platform {

namespace {

using Instances = detail::InstanceList<Camera>;
glm::vec2 gScreen = Camera::kDefaultScreenSize;

// Half extents of the view at distance 1 (perspective) or in world units (orthographic), for y and x.
glm::vec2 HalfExtent(const Camera& cam, float aspect) {
    // With a 60 degree field of view halfY is tan(30°), about 0.577; at aspect 2 halfX is about
    // 1.155.
    const float halfY = cam.orthographic ? cam.orthographicSize : std::tan(cam.fieldOfView * Mathf::Deg2Rad * 0.5f);
    return {halfY * aspect, halfY};
}

}  // namespace

Camera::Camera() : order_(Instances::Add(this)) {}

Camera::~Camera() {
    Instances::Remove(this);
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Instances::All()) {
        if (c->isActiveAndEnabled()) out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // The creation number settles equal depths, so the order doesn't depend on the list's.
        return a->depth != b->depth ? a->depth < b->depth : a->order_ < b->order_;
    });
    return out;
}

Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

glm::vec2 Camera::screenSize() {
    return gScreen;
}

void Camera::SetScreenSize(glm::vec2 size) {
    if (size.x > 0.f && size.y > 0.f) gScreen = size;
}

float Camera::aspect(glm::vec2 screen) const {
    // The viewport's shape counts, not just the screen's: a half-width rect on 1280x720 gives 640
    // / 720, about 0.89.
    const float w = rect.width * screen.x;
    const float h = rect.height * screen.y;
    return h > 0.f ? w / h : 1.f;
}

glm::mat4 Camera::worldToCameraMatrix() const {
    // Only position and rotation enter, so the object's scale doesn't stretch the view.
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.f), transform()->position()) * glm::mat4_cast(transform()->rotation());
    return glm::inverse(cameraToWorld);
}

glm::mat4 Camera::projectionMatrix(glm::vec2 screen) const {
    const float a = aspect(screen);
    if (orthographic) {
        const glm::vec2 half = HalfExtent(*this, a);
        // LH_NO means left-handed, +z ahead, with depth mapped to -1..1; a renderer expecting 0..1
        // depth must convert.
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClipPlane, farClipPlane);
    }
    return glm::perspectiveLH_NO(fieldOfView * Mathf::Deg2Rad, a, nearClipPlane, farClipPlane);
}

glm::vec3 Camera::ScreenToViewportPoint(glm::vec3 screenPoint, glm::vec2 screen) const {
    // Undoes the rect: with x 0.5 and width 0.5, pixel 960 of 1280 gives (0.75 - 0.5) / 0.5 = 0.5.
    // A rect without size gives 0 instead of dividing by zero.
    const float vx = rect.width != 0.f ? (screenPoint.x / screen.x - rect.x) / rect.width : 0.f;
    const float vy = rect.height != 0.f ? (screenPoint.y / screen.y - rect.y) / rect.height : 0.f;
    return {vx, vy, screenPoint.z};
}

glm::vec3 Camera::WorldToViewportPoint(glm::vec3 world, glm::vec2 screen) const {
    const Vector3 local = Inverse(transform()->rotation()) * (world - transform()->position());
    const glm::vec2 half = HalfExtent(*this, aspect(screen));
    // Perspective divides by the distance; a point on the camera plane has no screen position.
    const float along = orthographic ? 1.f : (local.z != 0.f ? local.z : 1e-6f);
    // Brings the view edges to -1 and 1. Orthographic with size 5: a local y of 2.5 gives 0.5,
    // which becomes viewport 0.75. Behind a perspective camera the negative distance mirrors x and
    // y, so callers must check z.
    const glm::vec2 ndc{local.x / (along * half.x), local.y / (along * half.y)};
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, local.z};
}

glm::vec3 Camera::WorldToScreenPoint(glm::vec3 world, glm::vec2 screen) const {
    const glm::vec3 v = WorldToViewportPoint(world, screen);
    return {(rect.x + v.x * rect.width) * screen.x, (rect.y + v.y * rect.height) * screen.y, v.z};
}

glm::vec3 Camera::ScreenToWorldPoint(glm::vec3 screenPoint, glm::vec2 screen) const {
    const glm::vec3 v = ScreenToViewportPoint(screenPoint, screen);
    const glm::vec2 half = HalfExtent(*this, aspect(screen));
    // A perspective view widens with distance, so the offsets scale by z; an orthographic one
    // keeps its width.
    const float along = orthographic ? 1.f : screenPoint.z;
    const Vector3 local{(v.x * 2.f - 1.f) * half.x * along, (v.y * 2.f - 1.f) * half.y * along, screenPoint.z};
    return transform()->position() + transform()->rotation() * local;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screen) const {
    const glm::vec3 origin = ScreenToWorldPoint({screenPoint.x, screenPoint.y, nearClipPlane}, screen);
    if (orthographic) return {origin, transform()->forward()};
    // Perspective rays fan out from the camera's position through the near-plane point. This needs
    // a non-zero nearClipPlane, as otherwise the two points coincide and leave no direction.
    return {origin, Normalize(origin - transform()->position())};
}

}  // namespace platform
