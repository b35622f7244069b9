/*
 * Turns the sector collider just entered into a field region, and stores it in r and in the
 * published GamePlay, when there is one.
 */
#include "match/engine/RegionScanner.h"

#include <optional>

#include "match/engine/GamePlay.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"

using namespace Halvex::Cricket::Engine;

namespace {
constexpr int kTop = static_cast<int>(ShotRegionType::Top);
constexpr int kTopLeft = static_cast<int>(ShotRegionType::TopLeft);
constexpr int kTopRight = static_cast<int>(ShotRegionType::TopRight);
constexpr int kBottom = static_cast<int>(ShotRegionType::Bottom);
}  // namespace

int RegionScanner::RegionOf(int sector, bool leftHanded) {
    // Sector 7 gives 6, or 0 for a left-hander, so kTop itself is not returned.
    if (sector >= kTop) return leftHanded ? kTopRight : kTopLeft;
    // A left-hander's field is the mirror image: 0 and 6, 1 and 5, 2 and 4 swap.
    if (leftHanded && sector >= 0 && sector != kBottom) return kTopLeft - sector;
    return sector;
}

void RegionScanner::OnTriggerEnter(platform::Collider& other) {
    const std::optional<int> sector = platform::ParseInt(other.gameObject()->name());
    // Colliders not named by a number are ignored, and the last region stays.
    if (!sector) return;
    r = RegionOf(*sector, GamePlay::BattingHand() == HandTyp::LEFTY);
    if (GamePlay* play = GamePlay::Inst) play->regiontyp = static_cast<ShotRegionType>(r);
}
