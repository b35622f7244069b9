#include "scenes/GroundMarker.h"

#include <algorithm>

#include "platform/object/GameObject.h"

void GroundMarker::LateUpdate() {
    const bool shown = source && source->enabled() && source->gameObject()->activeInHierarchy();
    for (platform::MeshRenderer* renderer : gameObject()->GetComponents<platform::MeshRenderer>()) {
        renderer->SetEnabled(shown);
    }
    if (!follow) return;
    const platform::Vector3 at = follow->position();
    transform()->SetPosition({at.x, groundY, at.z});
    const float across = size * std::clamp(1.f - at.y / 12.f, 0.4f, 1.f);
    transform()->SetLocalScale({across, 0.005f, across});
}
