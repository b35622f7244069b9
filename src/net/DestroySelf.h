// Removes its object 5 s (scaled) after the object starts; placed on short-lived scene objects.
#pragma once

#include "platform/object/Behaviour.h"

class DestroySelf : public platform::Behaviour {
public:
    static constexpr float kLifeSeconds = 5.f;
    void Start() override;
};
