// The grow and shrink of the lobby's boxes and pop-ups: a value tween of a uniform scale from `from` to `to`
// over 0.5 s with ease-out-expo on the box's object, in game time or ignoring the time scale.
#pragma once

#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"

namespace PopUpScale {

constexpr float kSeconds = 0.5f;

void Tween(const platform::Handle<platform::RectTransform>& box, float from, float to, bool ignoreTimeScale = false);
void Set(const platform::Handle<platform::RectTransform>& box, float scale);

}  // namespace PopUpScale
