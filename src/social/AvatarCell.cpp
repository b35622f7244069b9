/*
 * Marks the picked avatar tile by its scale and passes the pick to AvatarScreen, whose
 * OnSelectAvatar event then makes the other enabled tiles drop their mark.
 */
#include "social/AvatarCell.h"

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/RectTransform.h"
#include "social/AvatarScreen.h"
#include "social/SocialUi.h"

namespace {

constexpr glm::vec3 kPicked{0.8f, 0.8f, 0.8f};
constexpr glm::vec3 kRest{1.f, 1.f, 1.f};

void ScaleTo(platform::Behaviour& tile, glm::vec3 scale) {
    if (auto* rect = tile.GetComponent<platform::RectTransform>()) rect->SetLocalScale(scale);
}

}  // namespace

void AvatarCell::RegisterMethods() {
    platform::Methods::Register<AvatarCell>("OnSelect", &AvatarCell::OnSelect);
}

void AvatarCell::OnEnable() {
    if (AvatarScreen* screen = AvatarScreen::Inst)
        screen->OnSelectAvatar.Subscribe(this, &AvatarCell::HideSelectedRing);
}

void AvatarCell::OnDisable() {
    if (AvatarScreen* screen = AvatarScreen::Inst) {
        screen->OnSelectAvatar.Unsubscribe(this, &AvatarCell::HideSelectedRing);
    }
}

void AvatarCell::OnSelect() {
    SocialUi::Click();
    // Marked before the screen is told: the event raised by SelectAvatar reaches this tile too,
    // and HideSelectedRing leaves it as it is.
    ScaleTo(*this, kPicked);
    if (AvatarScreen* screen = AvatarScreen::Inst) screen->SelectAvatar(Id);
}

void AvatarCell::HideSelectedRing(int id) {
    // With 5 picked, tile 3 goes back to full scale and tile 5 keeps 0.8.
    if (id != Id) ScaleTo(*this, kRest);
}
