// The lobby panel that offers the net practice: its OK starts the two-ball lesson, played right-handed.
// Main thread only.
#pragma once

#include "platform/object/Behaviour.h"

class StartUpTutorial : public platform::Behaviour {
public:
    static void RegisterMethods();
    // Keeps the player's batting hand for the end of the lesson and opens a one-over net practice.
    void OnOK();
};
