// The rate-the-game prompt after a return home: grows in when it first becomes active; "RT" presses the
// dashboard's rate button; any button then shrinks it and it is destroyed 1 s later.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RateUsPopUp : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> transBox;
    platform::Handle<platform::Text> Msg;

    static void RegisterMethods();
    void Awake() override;
    void Start() override;
    void OnButtonClick(const std::string& arg);
};
