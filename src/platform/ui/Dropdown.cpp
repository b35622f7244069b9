/*
 * Keeps one index into a list of options and mirrors the chosen text in the caption. Show
 * registers the dropdown with EventSystem, which hands the next press to OnListPress; a press on a
 * row ends in SetValue, the one path here that raises onValueChanged. Replacing or clearing the
 * options can move the index without that event. Hide and the destructor drop the registration
 * only while it is still this dropdown's, so another open list is left alone.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace platform {

Dropdown::~Dropdown() {
    if (EventSystem::openDropdown() == this) EventSystem::SetOpenDropdown(nullptr);
}

void Dropdown::SetOptions(std::vector<OptionData> options) {
    options_ = std::move(options);
    // Going from five options to three turns index 4 into 2; with no options the bound of -1 is
    // raised to 0, so clamp never gets a low above its high.
    value_ = std::clamp(value_, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options_.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    options_.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int v) {
    v = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    if (v == value_) return;
    value_ = v;
    RefreshShownValue();
    onValueChanged.Invoke(value_);
}

void Dropdown::SetValueWithoutNotify(int v) {
    value_ = std::clamp(v, 0, std::max(0, static_cast<int>(options_.size()) - 1));
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    Text* caption = captionText.get();
    if (caption == nullptr) return;
    caption->SetText(options_.empty() ? std::string() : options_[static_cast<std::size_t>(value_)].text);
}

void Dropdown::Show() {
    if (!IsInteractable() || options_.empty()) return;
    expanded_ = true;
    EventSystem::SetOpenDropdown(this);
}

void Dropdown::Hide() {
    expanded_ = false;
    if (EventSystem::openDropdown() == this) EventSystem::SetOpenDropdown(nullptr);
}

Rect Dropdown::itemRect(int index) const {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect r = rt != nullptr ? rt->canvasRect() : Rect{};
    // With y pointing up, rows go down by subtraction: for r.y 100 and height 30, row 0 starts at
    // 70 and row 1 at 40.
    return {r.x, r.y - static_cast<float>(index + 1) * r.height, r.width, r.height};
}

void Dropdown::OnPointerClick(PointerEventData& /*e*/) {
    if (expanded_)
        Hide();
    else
        Show();
}

bool Dropdown::OnListPress(glm::vec2 canvasPoint) {
    if (!expanded_) return false;
    // Closing first lets an onValueChanged handler see a shut list, and reopen it without being
    // undone here.
    Hide();
    for (int i = 0; i < static_cast<int>(options_.size()); ++i) {
        if (itemRect(i).Contains(canvasPoint)) {
            SetValue(i);
            break;
        }
    }
    return true;
}

}  // namespace platform
