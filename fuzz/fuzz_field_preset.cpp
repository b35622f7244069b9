// The field presets of the ground map: any text is nine finite places or nothing.
#include <cmath>

#include "FuzzInput.h"
#include "match/ui/GroundView.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto places = GroundView::ParsePreset(fuzz::AsText(data, size));
    if (!places) return 0;
    fuzz::Require(places->size() == static_cast<std::size_t>(GroundView::kFielders), "nine places");
    for (const auto& place : *places) {
        fuzz::Require(std::isfinite(place.x) && std::isfinite(place.y), "finite places");
    }
    return 0;
}
