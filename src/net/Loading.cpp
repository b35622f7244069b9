/*
 * Shows and hides a busy overlay through its local scale, which is also the state that IsShown
 * reads back; no separate flag exists. Showing it starts the animation and a delayed hide.
 */
#include "net/Loading.h"

#include "core/GS.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/time/Time.h"

void Loading::RegisterMethods() {
    platform::Methods::Register<Loading>("HideLodingIndicator", &Loading::HideLodingIndicator);
}

void Loading::Awake() {
    Anim_PlayHD = platform::Animator::StringToHash("PlayHD");
}

void Loading::Update() {
    // One turn every 1.2 s of real time, so that it turns while the game is paused too.
    platform::RectTransform* wheel = spinner.get();
    if (wheel == nullptr || !IsShown()) return;
    wheel->transform()->Rotate(platform::vec3::forward, -300.f * platform::Time::unscaledDeltaTime(),
                               platform::Space::Self);
}

bool Loading::IsShown() const {
    return transform()->localScale().x >= 1.f;
}

void Loading::ShowLodingIndicator() {
    if (IsShown()) return;
    transform()->SetLocalScale(platform::Vector3(1.f));
    if (platform::Animator* animator = anim.get()) animator->SetTrigger(Anim_PlayHD);
    // Hiding leaves the delayed call pending. Shown at 0 s, hidden at 5 s and shown again at 20 s,
    // the overlay would otherwise vanish at 25 s through the first call.
    CancelInvoke("HideLodingIndicator");
    const float timeOut = GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f;
    Invoke("HideLodingIndicator", timeOut);
}

void Loading::HideLodingIndicator() {
    transform()->SetLocalScale(platform::Vector3(0.f));
}
