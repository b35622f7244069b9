/*
 * Builds the figure text of the speed and six labels and moves their parents; a missing label or
 * rectangle is skipped, though the tween still runs.
 */
#include "match/ui/RisingLabel.h"

#include <cstdio>

#include "platform/tween/Tween.h"

std::string RisingLabel::Figure(const std::string& caption, int size, float value, const std::string& unit) {
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(value));
    std::string text = number;
    // A whole number loses its decimals, others keep both: 120 is printed as "120.00" and becomes
    // "120", while 131.5 stays "131.50".
    if (text.size() > 3 && text.compare(text.size() - 3, 3, ".00") == 0) text.erase(text.size() - 3);
    return caption + "<size=" + std::to_string(size) + ">" + text + "</size>" + unit;
}

void RisingLabel::Rise(platform::GameObject& owner, const platform::Handle<platform::Text>& label, std::string text,
                       float from, float to, std::function<void(float)> move) {
    if (label) label->SetText(std::move(text));
    platform::Tween::Value(owner, from, to, 1.f, std::move(move)).SetEase(platform::Ease::OutExpo);
}

void RisingLabel::SetY(const platform::Handle<platform::RectTransform>& rect, float y) {
    if (rect) rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}
