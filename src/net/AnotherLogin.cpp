/*
 * Logs out at once and changes scene after a delay.
 */
#include "net/AnotherLogin.h"

#include "core/GS.h"
#include "net/LoginProcess.h"
#include "platform/log/Log.h"

void AnotherLogin::LogOutAndLeave(platform::Behaviour& host) {
    platform::LogInfo("link", "the account signed in elsewhere; logging out");
    if (LoginProcess* login = LoginProcess::Inst) login->LogOut();
    // The host runs the coroutine because AnotherLogin is not a component itself.
    host.StartCoroutine(LeaveAfter(kLeaveAfterSeconds));
}

platform::Routine AnotherLogin::LeaveAfter(float seconds) {
    // Real time, so a changed time scale does not stretch the wait.
    co_await platform::WaitForSecondsRealtime{seconds};
    if (GS* gs = GS::Inst) gs->LoadNextScene("Login");
}
