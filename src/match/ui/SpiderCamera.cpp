/*
 * Turns a camera-switch event and the state of the current shot into the camera's zoom, position
 * and direction. SetCamera enables or disables the camera and, on switching off, clears what the
 * last shot left behind. LateUpdate reads the shot from the published match objects each frame,
 * zooms first and then moves and aims. The zoom can run without a target, the aiming cannot.
 */
#include "match/ui/SpiderCamera.h"

#include <algorithm>

#include "core/CricketEventManager.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/CameraSetter.h"
#include "platform/object/GameObject.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;

float SpiderCamera::ZoomSpeedFor(BatsmanHitSelType timing) {
    switch (timing) {
        case BatsmanHitSelType::Late:
        case BatsmanHitSelType::Early:
            return 6.f;
        case BatsmanHitSelType::LGood:
        case BatsmanHitSelType::EGood:
            return 5.f;
        case BatsmanHitSelType::Perfect:
            return 3.f;
    }
    return 3.f;
}

void SpiderCamera::Awake() {
    isCanStay = false;
    end.clear();
    cam = GetComponent<platform::Camera>();
}

void SpiderCamera::OnEnable() {
    CricketEventManager::OnSetCamera.Subscribe(this, &SpiderCamera::SetCamera);
}

void SpiderCamera::OnDisable() {
    CricketEventManager::OnSetCamera.Unsubscribe(this, &SpiderCamera::SetCamera);
}

void SpiderCamera::SetCamera(CameraTAG tag) {
    const bool shown = CameraSetter::Shows(*gameObject(), tag);
    if (cam) cam->SetEnabled(shown);
    // Returning here keeps the zoom already reached when this view is selected again.
    if (shown) return;
    if (cam) cam->fieldOfView = kWideFieldOfView;
    if (GamePlay* play = GamePlay::Inst) play->FOVAnimFactor = 1.f;
    isCanStay = false;
    end.clear();
}

void SpiderCamera::LateUpdate() {
    const BatsMan* striker = BatsMan::Inst;
    // A hit alone is enough to go on, so the zoom need not wait for target.
    if (!target && !(striker && striker->isHitted)) return;
    const GamePlay* play = GamePlay::Inst;
    if (play && play->shotTyp == ShotType::Loft) {
        speed = ZoomSpeedFor(play->ShotTimimgTyp);
        if (cam && cam->enabled()) {
            // A positive FOVAnimFactor narrows the view, a negative one widens it. With Perfect
            // timing (3) and factor 1, half a second takes 45 degrees to 43.5.
            const float fov = cam->fieldOfView - platform::Time::deltaTime() * speed * play->FOVAnimFactor;
            cam->fieldOfView = std::clamp(fov, kNarrowFieldOfView, kWideFieldOfView);
        }
    }
    if (!target) return;
    platform::Transform& self = *transform();
    self.SetPosition(target->position());
    if (isCanStay) {
        const platform::Behaviour* end_ = end == "Bat" ? static_cast<const platform::Behaviour*>(WicketKeeper::Inst)
                                                       : static_cast<const platform::Behaviour*>(Bowler::Inst);
        // With no such player published, the camera keeps its last direction.
        if (end_) self.LookAt(*end_->transform());
    } else if (const Ball* ball = Ball::Inst) {
        self.LookAt(*ball->transform());
    }
}
