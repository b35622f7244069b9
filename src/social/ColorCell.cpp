/*
 * Runs one swatch's pick, pulse and sale state. A click hands the pick to the editor and then has
 * it announce this object's name; the cell whose name matches in OnDeselect starts pulsing and the
 * others stop. The price tag's active state doubles as the "not owned" mark.
 */
#include "social/ColorCell.h"

#include "core/GS.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/tween/Tween.h"
#include "social/PlayerCustomization.h"

void ColorCell::RegisterMethods() {
    platform::Methods::Register<ColorCell>("OnClick", &ColorCell::OnClick);
}

void ColorCell::OnClick() {
    PlayerCustomization* editor = PlayerCustomization::Inst;
    if (editor == nullptr) return;
    editor->OnSelectColor(Index);
    editor->DeselectCells(gameObject()->name());
}

void ColorCell::OnSelect() {
    // Ends a pulse already running, so that picking the same cell again does not stack two endless
    // loops, and the new one starts from full size.
    platform::Tween::CancelAll(*gameObject());
    transform()->SetLocalScale(glm::vec3(1.f));
    platform::Tween::Scale(*gameObject(), {0.8f, 0.8f, 1.f}, 0.3f)
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::PingPong);
    pulsing_ = true;
}

void ColorCell::OnDeselect(const std::string& val) {
    if (val == gameObject()->name()) {
        OnSelect();
        return;
    }
    platform::Tween::CancelAll(*gameObject());
    transform()->SetLocalScale(glm::vec3(1.f));
    pulsing_ = false;
}

void ColorCell::OnSuccess(const std::string& itemId) {
    if (itemId != gameObject()->name()) return;
    MarkOwned();
    if (PlayerCustomization* editor = PlayerCustomization::Inst) editor->UpdateStatus(Index);
}

void ColorCell::MarkOwned() {
    if (platform::GameObject* tag = PriseObj.get()) tag->SetActive(false);
}

void ColorCell::DisableCell() {
    const GS* gs = GS::Inst;
    platform::GameObject* tag = PriseObj.get();
    // A hidden tag means the item is owned, and its button stays usable whatever the balance.
    if (gs == nullptr || tag == nullptr || !tag->activeSelf()) return;
    if (gs->CoinsCount < value) {
        if (platform::Button* button = _button.get()) button->interactable = false;
    }
}
