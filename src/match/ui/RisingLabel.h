// The speed and six-distance labels of the scoreboards: a figure written as a caption, a larger number and a unit
// ("Speed:<size=65>131.5</size> km/h"), and its parent rectangle rising into view by a value tween over 1 s
// (ease-out-expo, game time) whose every value is handed to the board's own move step.
// Contract: main thread; the tween belongs to `owner` and ends with it.
#pragma once

#include <functional>
#include <string>

#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class RisingLabel {
public:
    // caption + "<size=" + size + ">" + the value with two decimals, ".00" dropped + "</size>" + unit.
    static std::string Figure(const std::string& caption, int size, float value, const std::string& unit);
    // Writes `text` into the label and starts the rise from `from` to `to`.
    static void Rise(platform::GameObject& owner, const platform::Handle<platform::Text>& label, std::string text,
                     float from, float to, std::function<void(float)> move);
    // The parent's anchored y, x unchanged.
    static void SetY(const platform::Handle<platform::RectTransform>& rect, float y);
};
