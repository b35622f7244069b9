/*
 * Sets up the opening walk once in Start and lets it run: the models are dressed, one row of the
 * pair table is drawn, and its two triggers go to the two animators. LateUpdate then keeps the
 * camera circling and the shadows under the players until the delayed destroy ends the scene.
 */
#include "match/players/BatsManEntry.h"

#include <array>

#include "match/players/CutSceneCamera.h"
#include "match/players/PlayerDress.h"
#include "match/players/PlayerShadow.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"

namespace {

// The gesture pairs of the opening walk: the first and second batsman's triggers and who walks slower.
struct EntryPair {
    const char* first;
    const char* second;
    bool slowFirst;
    bool slowSecond;
};
constexpr std::array<EntryPair, 5> kPairs{{
    {"E1", "E2", true, true},
    {"E2", "E4", true, false},
    {"E1", "E3", true, false},
    {"E3", "E5", false, false},
    {"E2", "E4", true, false},
}};
constexpr float kSlowWalk = 0.75f;

}  // namespace

void BatsManEntry::RegisterMethods() {
    platform::Methods::Register<BatsManEntry>("OnCompleteAction", &BatsManEntry::OnCompleteAction);
}

void BatsManEntry::Start() {
    for (const auto& batsman : batsmans) {
        if (!batsman) continue;
        if (PlayerDress* dress = batsman->GetComponent<PlayerDress>()) dress->ApplyBattingSideKit();
    }
    const EntryPair& pair =
        kPairs[static_cast<std::size_t>(platform::Random::Range(0, static_cast<int>(kPairs.size())))];
    const std::array<const char*, 2> triggers{pair.first, pair.second};
    const std::array<bool, 2> slow{pair.slowFirst, pair.slowSecond};
    // The index ties each animator to its column in the drawn row, so an empty first slot is
    // skipped and the second batsman still gets the second trigger.
    for (std::size_t i = 0; i < batsmans.size() && i < triggers.size(); ++i) {
        if (!batsmans[i]) continue;
        batsmans[i]->SetTrigger(triggers[i]);
        // A batsman not marked slow keeps the speed his animator already has.
        if (slow[i]) batsmans[i]->speed = kSlowWalk;
    }
    platform::Destroy(gameObject(), kLifetime);
}

void BatsManEntry::LateUpdate() {
    if (_transCam && center) CutSceneCamera::Orbit(*_transCam, center->position(), kOrbitDegreesPerSecond);
    PlayerShadow::FollowAll(_shadow, _shadowPointer);
}
