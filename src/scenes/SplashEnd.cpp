/*
 * Start queues OnSplashEnd by name through Invoke, so RegisterMethods has to run first; the
 * handler then asks the global state for the next scene.
 */
#include "scenes/SplashEnd.h"

#include "core/GS.h"
#include "platform/log/Log.h"
#include "platform/object/Methods.h"

void SplashEnd::RegisterMethods() {
    platform::Methods::Register<SplashEnd>("OnSplashEnd", &SplashEnd::OnSplashEnd);
}

void SplashEnd::Start() {
    Invoke("OnSplashEnd", seconds);
}

void SplashEnd::OnSplashEnd() {
    if (GS* gs = GS::Inst) {
        gs->LoadNextScene("Loading");
    } else {
        platform::LogError("SplashEnd", "no global state; the game cannot go on");
    }
}
