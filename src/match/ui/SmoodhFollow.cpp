/*
 * Eases a camera's yaw and height by a share of the remaining gap each frame, then places it
 * behind the target on that yaw.
 */
#include "match/ui/SmoodhFollow.h"

#include <cmath>

#include "match/engine/Ball.h"
#include "match/players/BatsMan.h"
#include "platform/math/Math.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

void SmoodhFollow::LateUpdate() {
    const platform::Transform* followed = target.get();
    if (!followed && BatsMan::Inst) followed = BatsMan::Inst->transform();
    if (!followed) return;
    platform::Transform& self = *transform();
    const float dt = platform::Time::deltaTime();
    const float wantedYaw = platform::EulerYaw(followed->rotation());
    const float wantedHeight = followed->position().y + height;
    const float yaw = platform::Mathf::LerpAngle(platform::EulerYaw(self.rotation()), wantedYaw, rotDamp * dt);
    const float y = platform::Mathf::Lerp(self.position().y, wantedHeight, hDamp * dt);
    const float radians = yaw * platform::Mathf::Deg2Rad;
    // A yaw of 0 gives (0, 0, dist), so subtracting it sets the camera dist back along z.
    const platform::Vector3 behind{std::sin(radians) * dist, 0.f, std::cos(radians) * dist};
    platform::Vector3 at = followed->position() - behind;
    at.y = y;
    self.SetPosition(at);
    // Comes after the move so that it aims from the new place; the yaw left here is where the next
    // frame's turn begins.
    if (const Ball* ball = Ball::Inst) self.LookAt(*ball->transform());
}
