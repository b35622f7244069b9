/*
 * Dispatches a button's argument, received through the method registered by name, to a push or a
 * stop; other arguments are ignored.
 */
#include "match/engine/PullBall.h"

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"

void PullBall::RegisterMethods() {
    platform::Methods::Register<PullBall>("OnButtonClick", &PullBall::OnButtonClick);
}

void PullBall::Awake() {
    trans = transform();
    body = GetComponent<platform::Rigidbody>();
}

void PullBall::OnButtonClick(std::string arg) {
    if (arg == "hit") {
        HitShot();
    } else if (arg == "reset") {
        Reset();
    }
}

void PullBall::HitShot() {
    if (OtherBalls.empty()) return;
    const auto& target =
        OtherBalls[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(OtherBalls.size())))];
    if (!target) return;
    // The turn must come first, because the velocity follows forward. Its speed is force, however
    // far the target is.
    transform()->LookAt(target->position());
    if (body) body->SetVelocity(transform()->forward() * force);
}

void PullBall::Reset() {
    // Stops the ball where it is; only its rotation is reset.
    if (body) body->SetVelocity(platform::vec3::zero);
    transform()->SetRotation(platform::quat::identity);
}
