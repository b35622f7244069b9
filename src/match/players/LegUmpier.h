// The square-leg umpire: his own animations, whose end events hand over to the main umpire.
// Contract: main thread; without the main umpire the event does nothing.
#pragma once

#include "platform/anim/Animator.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

class LegUmpier : public platform::Behaviour {
public:
    platform::Handle<platform::Animator> anim;

    static void RegisterMethods();

    void Awake() override;
    void OnFinishAction();
};
