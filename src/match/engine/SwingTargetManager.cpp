/*
 * Starts a footwork animation by number and moves the object to its target frame by frame until
 * the time is up.
 */
#include "match/engine/SwingTargetManager.h"

#include <string>

#include "platform/object/Methods.h"
#include "platform/time/Time.h"

void SwingTargetManager::RegisterMethods() {
    platform::Methods::Register<SwingTargetManager>("OnPlayShot", &SwingTargetManager::OnPlayShot);
}

void SwingTargetManager::Awake() {
    anim = GetComponent<platform::Animator>();
    trans = transform();
}

void SwingTargetManager::Update() {
    if (!isCanFootWork) return;
    if (timer < duration && target) {
        timer += platform::Time::deltaTime();
        // Interpolates from the current position, not the starting one, so the steps compound: at
        // fractions 0.25 and 0.5 the remaining distance falls to 75% and then 37.5%. A duration of
        // 0 never gets here, which avoids the division.
        transform()->SetPosition(platform::Lerp(transform()->position(), target->position(), timer / duration));
    } else {
        isCanFootWork = false;
    }
}

void SwingTargetManager::OnPlayShot(int id) {
    timer = 0.f;
    isCanFootWork = true;
    if (anim) anim->SetTrigger(std::to_string(id));
}
