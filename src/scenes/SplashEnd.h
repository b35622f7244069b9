// The end of the splash: after GameScenes::kSplashSeconds of scaled time the game goes on to "Loading".
#pragma once

#include "platform/object/Behaviour.h"

class SplashEnd : public platform::Behaviour {
public:
    float seconds = 2.f;

    void Start() override;
    void OnSplashEnd();

    // Makes OnSplashEnd callable by name (delayed call).
    static void RegisterMethods();
};
