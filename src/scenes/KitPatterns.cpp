#include "scenes/KitPatterns.h"

#include <cstdint>
#include <span>
#include <string>

namespace KitPatterns {

namespace {

// Five texels to a tenth of the shirt: the narrowest band is seven texels wide.
constexpr int kWidth = 42;
constexpr int kHeight = 40;

}  // namespace

std::shared_ptr<platform::Texture> AlphaMap(int n) {
    // Painted when a kit wearing it is first drawn.
    const auto paint = [n](std::span<std::uint8_t> rgba) {
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                // The texel's centre, in shares of the shirt from its top-left corner.
                const float u = (static_cast<float>(x) + 0.5f) / kWidth;
                const float v = (static_cast<float>(y) + 0.5f) / kHeight;
                bool inside = false;
                for (int i = 0; i < n && i < kPatterns; ++i) {
                    const Band& band = kBands[static_cast<std::size_t>(i)];
                    inside = inside || (u >= band.x && u < band.x + band.w && v >= band.y && v < band.y + band.h);
                }
                std::uint8_t* texel = &rgba[static_cast<std::size_t>((y * kWidth + x) * 4)];
                texel[0] = texel[1] = texel[2] = 255;
                texel[3] = inside ? 255 : 0;
            }
        }
    };
    return platform::Texture::Painted(kWidth, kHeight, paint, "pattern_" + std::to_string(n));
}

}  // namespace KitPatterns
