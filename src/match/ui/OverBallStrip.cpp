/*
 * Adds ball labels to a strip and clears them, working only on the lists and objects passed in
 * Parts. Until the strip is full, Add creates an object for each ball; after that it reuses the
 * objects and only shifts their texts. Texts and labels are matched by index.
 */
#include "match/ui/OverBallStrip.h"

#include "platform/object/GameObject.h"

void OverBallStrip::Add(const Parts& strip, const std::string& lbl) {
    if (strip.texts.size() >= static_cast<std::size_t>(kMaxLabels)) {
        strip.texts.erase(strip.texts.begin());
        strip.texts.push_back(lbl);
        for (std::size_t i = 0; i < strip.labels.size(); ++i) {
            if (strip.labels[i]) strip.labels[i]->SetText(i < strip.texts.size() ? strip.texts[i] : "");
        }
        return;
    }
    strip.texts.push_back(lbl);
    platform::GameObject* made =
        strip.parent && strip.prefab ? platform::Instantiate(strip.prefab, strip.parent->transform()) : nullptr;
    if (!made) return;
    made->SetTag(strip.tag);
    if (auto* rect = made->GetComponent<platform::RectTransform>()) {
        // Centre of the leftmost slot: with a step of 20 it is -20 * 9 / 2 = -90, and the tenth
        // label lands at 90. The label count is read before this label is appended, so it equals
        // the new label's index.
        const float first = -strip.step * (kMaxLabels - 1) / 2.f;
        rect->SetAnchoredPosition({first + strip.step * static_cast<float>(strip.labels.size()), 0.f});
    }
    platform::Transform* child = made->transform()->childCount() > 0 ? made->transform()->GetChild(0) : nullptr;
    platform::Text* text = child ? child->gameObject()->GetComponent<platform::Text>() : nullptr;
    // Appended even when no text component was found, so the next label still gets its own slot.
    strip.labels.emplace_back(text);
    if (text) text->SetText(lbl);
}

void OverBallStrip::Clear(const Parts& strip) {
    strip.texts.clear();
    for (platform::GameObject* label : platform::GameObject::FindGameObjectsWithTag(strip.tag))
        platform::Destroy(label);
    strip.labels.clear();
}
