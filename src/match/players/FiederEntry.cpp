/*
 * Start dresses the models, sets them walking and books the scene's end; LateUpdate then turns the
 * camera and moves the shadows each frame.
 */
#include "match/players/FiederEntry.h"

#include <array>

#include "match/players/CutSceneCamera.h"
#include "match/players/PlayerDress.h"
#include "match/players/PlayerShadow.h"
#include "platform/object/GameObject.h"

namespace {

constexpr std::array<const char*, 8> kWalks{"G2", "G1", "G1", "G3", "G4", "G6", "G5", "G7"};

}  // namespace

void FiederEntry::Start() {
    for (std::size_t i = 0; i < fielders.size(); ++i) {
        // An empty slot keeps its number, so the models after it still get their own walks.
        if (!fielders[i]) continue;
        if (PlayerDress* dress = fielders[i]->GetComponent<PlayerDress>()) dress->ApplyFieldingSideKit();
        if (i < kWalks.size()) fielders[i]->SetTrigger(kWalks[i]);
    }
    platform::Destroy(gameObject(), kLifetime);
}

void FiederEntry::LateUpdate() {
    if (_transCam && center) CutSceneCamera::Orbit(*_transCam, center->position(), kOrbitDegreesPerSecond);
    PlayerShadow::FollowAll(_shadow, _shadowPointer);
}
