// HTML colour text: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" and the usual colour names.
// Contract: pure functions, any thread. A text that is not one of these forms fails: false and
// (0,0,0,0) in `out`, never a partial colour.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics/Color.h"

namespace platform {

class ColorUtility {
public:
    static bool TryParseHtmlString(std::string_view text, Color& out);
    // Upper-case hex without '#', channels clamped to [0, 1] and rounded: "RRGGBB" / "RRGGBBAA".
    static std::string ToHtmlStringRGB(const Color& c);
    static std::string ToHtmlStringRGBA(const Color& c);
};

}  // namespace platform
