// The pop-up at the end of the net practice: its OK returns to the lobby, which then offers a quick match, with
// the player's own batting hand back. Main thread only.
#pragma once

#include "platform/object/Behaviour.h"

class YouAreDone : public platform::Behaviour {
public:
    static void RegisterMethods();
    void OnOK();
    // Back to the lobby from the lesson, with the hand the player had before it (the OK and the skip button).
    static void LeaveTraining();
};
