/*
 * Makes an object mirror another one each frame. LateUpdate refreshes the cached renderers and
 * trail if the components changed, copies the source's visibility to the renderers, then either
 * moves to the target with the trail or lies flat under it. Without a target only the visibility
 * is kept up.
 */
#include "scenes/GroundMarker.h"

#include <algorithm>

#include "platform/graphics/TrailRenderer.h"
#include "platform/object/GameObject.h"

// partsCount_ starts at -1, so the first call always reports a change.
bool GroundMarker::OwnPartsChanged() const {
    const int count = gameObject()->componentCount();
    // The marker itself is one of them, so there is always a last one.
    return count != partsCount_ || partsLast_.get() != gameObject()->componentAt(count - 1);
}

void GroundMarker::FindOwnParts() {
    renderers_ = gameObject()->GetComponents<platform::MeshRenderer>();
    trail_ = GetComponent<platform::TrailRenderer>();
    partsCount_ = gameObject()->componentCount();
    partsLast_ = gameObject()->componentAt(partsCount_ - 1);
}

void GroundMarker::LateUpdate() {
    if (OwnPartsChanged()) FindOwnParts();
    // A missing source counts as hidden.
    const bool shown = source && source->enabled() && source->gameObject()->activeInHierarchy();
    for (platform::MeshRenderer* renderer : renderers_) renderer->SetEnabled(shown);
    if (!follow) return;
    const platform::Vector3 at = follow->position();
    if (!onGround) {
        platform::TrailRenderer* trail = trail_;
        const platform::Vector3 from = transform()->position();
        // Compared squared, so 16 means a jump of more than 4 units in one frame.
        const float dx = at.x - from.x, dy = at.y - from.y, dz = at.z - from.z;
        // A ball put back in the bowler's hand leaves no streak across the field.
        if (trail && (!shown || dx * dx + dy * dy + dz * dz > 16.f)) trail->Clear();
        if (trail) trail->emitting = shown;
        transform()->SetPosition(at);
        return;
    }
    transform()->SetPosition({at.x, groundY, at.z});
    // With size 0.3, a target 6 up gives 0.15; from 7.2 up it stays at 0.12.
    const float across = size * std::clamp(1.f - at.y / 12.f, 0.4f, 1.f);
    transform()->SetLocalScale({across, 0.005f, across});
}
