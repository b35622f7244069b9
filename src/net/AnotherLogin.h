// What the lobby's and the match's another-login alerts share: log out, then go to "Login" 3 s later (the
// alert's own panel is the screens' to draw).
#pragma once

#include "platform/object/Behaviour.h"
#include "platform/routine/Routine.h"

class AnotherLogin {
public:
    static constexpr float kLeaveAfterSeconds = 3.f;
    // Logs out now and starts the way to "Login" on `host`.
    static void LogOutAndLeave(platform::Behaviour& host);

private:
    static platform::Routine LeaveAfter(float seconds);
};
