// The kit's patterns as the players wear them: pattern n shows the first n bands of the table over the shirt, in
// the pattern colour, the rest of the shirt in the dress colour (pattern 0 is the plain kit). A band is a rectangle
// of the shirt in shares of its width and height, measured from its top-left corner. The match models wear the
// bands through the alpha maps made here (GS.TextureDressPattern); the kit editor's preview lays out its stripes
// from the same table, so what the player buys is what his team wears.
// Contract: main thread.
#pragma once

#include <array>
#include <memory>

#include "platform/graphics/Texture.h"

namespace KitPatterns {

struct Band {
    float x, y, w, h;
};

inline constexpr int kPatterns = 4;
inline constexpr std::array<Band, kPatterns> kBands{{
    {0.f, 0.275f, 1.f, 0.15f},     // across the chest
    {0.1667f, 0.f, 0.1429f, 1.f},  // down the left side
    {0.f, 0.675f, 1.f, 0.15f},     // across the waist
    {0.6905f, 0.f, 0.1429f, 1.f},  // down the right side
}};

// The alpha map of pattern n: white texels, opaque where its bands are, clear elsewhere (all clear for 0 and for
// a number the table does not hold).
std::shared_ptr<platform::Texture> AlphaMap(int n);

}  // namespace KitPatterns
