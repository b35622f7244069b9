/*
 * Turns the camera switch event into one camera's on or off state and steers that camera while it
 * is on. SetCamera aims it and resets the zoom, and Update then carries on from there, doing
 * nothing while the camera component is disabled.
 */
#include "match/ui/GroundCamera.h"

#include <algorithm>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/ui/CameraSetter.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

namespace {
void LookAtBall(platform::Transform& self) {
    if (const Ball* ball = Ball::Inst) self.LookAt(*ball->transform());
}
}  // namespace

void GroundCamera::Awake() {
    cam = GetComponent<platform::Camera>();
    _trans = transform();
    speed = 20.f;
    isCanAnimate = false;
}

void GroundCamera::OnEnable() {
    CricketEventManager::OnSetCamera.Subscribe(this, &GroundCamera::SetCamera);
}

void GroundCamera::OnDisable() {
    CricketEventManager::OnSetCamera.Unsubscribe(this, &GroundCamera::SetCamera);
}

void GroundCamera::SetCamera(CameraTAG tag) {
    const bool shown = CameraSetter::Shows(*gameObject(), tag);
    if (cam) cam->SetEnabled(shown);
    if (!shown) return;
    speed = 20.f;
    isCanAnimate = true;
    LookAtBall(*transform());
    if (cam) cam->fieldOfView = kStartFieldOfView;
}

void GroundCamera::Update() {
    if (!cam || !cam->enabled()) return;
    LookAtBall(*transform());
    const float factor = GamePlay::Inst ? GamePlay::Inst->FOVAnimFactor : 1.f;
    // The factor's sign picks the direction: positive narrows the view, negative widens it. At
    // factor 1 and speed 20, 50 degrees reaches the lower limit of 15 in 1.75 s.
    cam->fieldOfView = std::clamp(cam->fieldOfView - factor * platform::Time::deltaTime() * speed, 15.f, 60.f);
}
