// The prompt to sign in again granting the friends permission: "allow" logs out and signs in with Facebook 2 s
// later; any button then shrinks the prompt, destroyed 0.75 s later. No click sound.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"

class MissingPerAlert : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> popUp;

    static void RegisterMethods();
    void Start() override;
    void OnButtonClick(const std::string& arg);
};
