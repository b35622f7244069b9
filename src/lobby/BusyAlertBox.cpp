/*
 * Grows a message box in, then removes it on a timer or after OK. Awake sets the scale to 0 and
 * Start begins the tween and chooses the way out, so the OK button must be shown or hidden before
 * Start.
 */
#include "lobby/BusyAlertBox.h"

#include "core/SoundManager.h"
#include "lobby/PopUpScale.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"

namespace {

float FullScale() {
    return platform::SceneManager::ActiveSceneName() == "Menu" ? 1.f : 0.5f;
}

}  // namespace

void BusyAlertBox::RegisterMethods() {
    platform::Methods::Register<BusyAlertBox>("OnButtonClick", &BusyAlertBox::OnButtonClick);
    platform::Methods::Register<BusyAlertBox>("SetSenderName", &BusyAlertBox::SetSenderName);
}

void BusyAlertBox::Awake() {
    OnAnimate(0.f);
}

void BusyAlertBox::Start() {
    Animate(true);
    platform::GameObject* ok = OkBtn.get();
    // A missing button counts as a hidden one; otherwise the box could never be dismissed.
    if (ok == nullptr || !ok->activeSelf()) platform::Destroy(gameObject(), kAutoCloseSeconds);
}

void BusyAlertBox::OnButtonClick(const std::string& arg) {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (arg != "OK") return;
    Close();
}

void BusyAlertBox::Close() {
    // Keeps a second press from restarting the shrink from full size.
    if (closing_) return;
    closing_ = true;
    Animate(false);
    platform::Destroy(gameObject(), kCloseSeconds);
}

void BusyAlertBox::Animate(bool IN) {
    const float full = FullScale();
    PopUpScale::Tween(transBox, IN ? 0.f : full, IN ? full : 0.f);
}

void BusyAlertBox::OnAnimate(float val) {
    PopUpScale::Set(transBox, val);
}
