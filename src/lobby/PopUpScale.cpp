/*
 * Scales a box evenly, at once or as a tween that applies Set at each step.
 */
#include "lobby/PopUpScale.h"

#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace PopUpScale {

void Set(const platform::Handle<platform::RectTransform>& box, float scale) {
    if (platform::RectTransform* rect = box.get()) rect->SetLocalScale(glm::vec3(scale));
}

void Tween(const platform::Handle<platform::RectTransform>& box, float from, float to, bool ignoreTimeScale) {
    platform::RectTransform* rect = box.get();
    if (rect == nullptr) return;
    // The callback holds the handle, not the pointer, so a box destroyed during the tween is
    // skipped instead of being written through a dangling pointer.
    platform::Handle<platform::RectTransform> target = box;
    platform::Tween::Value(*rect->gameObject(), from, to, kSeconds, [target](float v) { Set(target, v); })
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(ignoreTimeScale);
}

}  // namespace PopUpScale
