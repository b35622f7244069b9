/*
 * Start requests the load and notes the time; Update then measures the wait and, once it runs out,
 * disarms itself and asks GS for the fallback scene.
 */
#include "lobby/WaitScene.h"

#include "core/GS.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace {
constexpr const char* kWait = "Wait";
constexpr const char* kWatchdogTarget = "Menu";
}  // namespace

void WaitScene::Start() {
    GS* gs = GS::Inst;
    if (gs == nullptr) {
        platform::LogError("WaitScene", "no global state; staying in Wait");
        return;
    }
    if (gs->NextScene == kWait) return;
    loading_ = true;
    loadStartedAt_ = platform::Time::realtimeSinceStartupAsDouble();
    platform::SceneManager::LoadSceneAsync(gs->NextScene);
}

void WaitScene::Update() {
    if (!loading_ || GS::Inst == nullptr) return;
    const double waited = platform::Time::realtimeSinceStartupAsDouble() - loadStartedAt_;
    // Reaching the limit exactly counts as expired: with 10 seconds allowed, 9.9 still waits and
    // 10.0 goes on.
    if (waited < GS::Inst->UIClickThresholdTime) return;
    // Disarmed first, so the warning and the fallback happen once per load and not on every later
    // frame.
    loading_ = false;
    platform::LogWarning("WaitScene",
                         "scene \"" + GS::Inst->NextScene + "\" did not load; going to " + kWatchdogTarget);
    if (GS::Inst->NextScene == kWatchdogTarget) return;  // nowhere safer to go
    GS::Inst->LoadNextScene(kWatchdogTarget);
}
