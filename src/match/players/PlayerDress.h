// Puts a side's kit onto one player model: the local player's kit, the opponent's, or the see-through kit
// of the leg-before replay. The kits are the material lists the global state holds; a kit is assigned as
// those shared materials (so a later write of the kit shows at once), the see-through kit as own copies.
// Contract: main thread. Renderers are set in the model's template; the pads and the accessory may be
// absent and are then skipped. Without the global state nothing changes.
#pragma once

#include "core/Enumerations.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

class PlayerDress : public platform::Behaviour {
public:
    platform::Handle<platform::SkinnedMeshRenderer> rend_dress;
    platform::Handle<platform::SkinnedMeshRenderer> rend_skin_hand;
    platform::Handle<platform::SkinnedMeshRenderer> rend_skin_face;
    platform::Handle<platform::SkinnedMeshRenderer> rend_pads;  // may be absent
    platform::Handle<platform::MeshRenderer> rend_accessory;    // may be absent

    void ApplyPlayerAllColor();
    void ApplyOpponentAllColor();
    // The own kit on one group of parts: the dress, the pads with the accessory, or hands and face.
    void ApplyColor(Halvex::Cricket::Engine::DressTyp typ);
    void MakeBatsmanTransperent();

    // The batting side's kit (own when this device bats) or the fielding side's (the reverse).
    void ApplyBattingSideKit();
    void ApplyFieldingSideKit();
};
