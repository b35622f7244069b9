/*
 * Moves the camera by this frame's share of the rate first and aims it second, so the aim fits the
 * new place.
 */
#include "match/players/CutSceneCamera.h"

#include "platform/time/Time.h"

void CutSceneCamera::Orbit(platform::Transform& camera, const platform::Vector3& center, float degreesPerSecond) {
    const platform::Vector3 pivot{center.x, 1.f, center.z};
    camera.RotateAround(pivot, camera.up(), degreesPerSecond * platform::Time::deltaTime());
    camera.LookAt(pivot, platform::vec3::up);
}
