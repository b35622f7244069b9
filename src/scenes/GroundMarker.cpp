#include "scenes/GroundMarker.h"

#include <algorithm>

#include "platform/graphics/TrailRenderer.h"
#include "platform/object/GameObject.h"

void GroundMarker::LateUpdate() {
    const bool shown = source && source->enabled() && source->gameObject()->activeInHierarchy();
    for (platform::MeshRenderer* renderer : gameObject()->GetComponents<platform::MeshRenderer>()) {
        renderer->SetEnabled(shown);
    }
    if (!follow) return;
    const platform::Vector3 at = follow->position();
    if (!onGround) {
        auto* trail = GetComponent<platform::TrailRenderer>();
        const platform::Vector3 from = transform()->position();
        const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
        // A ball put back in the bowler's hand leaves no streak across the field.
        if (trail && (!shown || dx * dx + dy * dy + dz * dz > 16.f)) trail->Clear();
        if (trail) trail->emitting = shown;
        transform()->SetPosition(at);
        return;
    }
    transform()->SetPosition({at.x, groundY, at.z});
    const float across = size * std::clamp(1.f - at.y / 12.f, 0.4f, 1.f);
    transform()->SetLocalScale({across, 0.005f, across});
}
