// A shape that goes with another: it is shown exactly while the `source` renderer is enabled, and, when it
// has a `follow` target, it lies on the ground under that target (the ball's shadow), smaller the higher the
// target is, or, with `onGround` off, it goes where the target goes and leaves its trail (the ball's streak,
// wiped when the target jumps or hides). Presentation only: it touches nothing of the game.
// Contract: main thread; updates in LateUpdate, after the game has moved and shown its objects this frame.
#pragma once

#include <vector>

#include "platform/graphics/MeshRenderer.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"

namespace platform {
class TrailRenderer;
}

class GroundMarker : public platform::Behaviour {
public:
    platform::Handle<platform::MeshRenderer> source;
    platform::Handle<platform::Transform> follow;
    float groundY = 0.02f;
    float size = 0.3f;  // across, with the target on the ground
    bool onGround = true;

    void LateUpdate() override;

private:
    // This object's renderers and trail, found again only when its components change: components are only
    // ever added at the end, so the count and the last one tell.
    bool OwnPartsChanged() const;
    void FindOwnParts();

    std::vector<platform::MeshRenderer*> renderers_;
    platform::TrailRenderer* trail_ = nullptr;
    int partsCount_ = -1;
    platform::Handle<platform::Component> partsLast_;
};
