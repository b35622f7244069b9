// Plays a numbered animator trigger and glides its object onto a target over `duration` seconds.
// Contract: main thread.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

class SwingTargetManager : public platform::Behaviour {
public:
    platform::Handle<platform::Transform> target;
    float duration = 0.f;
    platform::Handle<platform::Animator> anim;
    platform::Handle<platform::Transform> trans;
    bool isCanFootWork = false;
    float timer = 0.f;

    static void RegisterMethods();
    void Awake() override;
    void Update() override;
    void OnPlayShot(int id);
};
