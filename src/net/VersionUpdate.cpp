/*
 * Fills the pop-up for a mandatory or an optional update and animates its box. Show and Hide both
 * drive OnValChange through a one-second tween, from 0 to 1 and from 1 to 0. Scene handles that
 * resolve to null are skipped.
 */
#include "net/VersionUpdate.h"

#include "net/Loading.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace {

void SetText(const platform::Handle<platform::Text>& text, std::string value) {
    if (platform::Text* target = text.get()) target->SetText(std::move(value));
}

}  // namespace

void VersionUpdate::Show(bool isForceFully) {
    // Takes down the busy indicator first, if a Loading exists.
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    if (isForceFully) {
        SetText(Title, "Mandatory Version Update");
        SetText(Msg, "New version with exciting features is available, you must upgrade to play this game!");
        // Centred horizontally, as the postpone button is hidden and leaves no way on.
        if (platform::RectTransform* button = UpdateBtn.get()) button->SetAnchoredPosition({0.f, 140.f});
        if (platform::RectTransform* later = laterBtn.get()) later->gameObject()->SetActive(false);
    } else {
        SetText(Title, "New Version Available");
        SetText(Msg, "New version with exciting features is available. Download Now!");
        // Both branches set the button's visibility and position, so an optional notice undoes
        // what an earlier mandatory one left.
        if (platform::RectTransform* later = laterBtn.get()) later->gameObject()->SetActive(true);
        if (platform::RectTransform* button = UpdateBtn.get()) button->SetAnchoredPosition({300.f, 140.f});
    }
    transform()->SetLocalScale(platform::Vector3(1.f));
    platform::Tween::Value(*gameObject(), 0.f, 1.f, 1.f, [this](float val) { OnValChange(val); })
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

void VersionUpdate::Hide() {
    platform::Tween::Value(*gameObject(), 1.f, 0.f, 1.f, [this](float val) { OnValChange(val); })
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

void VersionUpdate::OnValChange(float val) {
    // Scales only the box, uniformly; the component's own transform stays at the 1 set in Show.
    if (platform::RectTransform* box = Popup.get()) box->SetLocalScale(platform::Vector3(val));
}
