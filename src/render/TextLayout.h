// Places the styled runs of a UI text in its rectangle: lines broken at '\n' and wrapped between words at
// the rectangle's width, each line aligned left, centre or right and the block top, middle or bottom as the
// text's alignment says; pieces of one style on one line are joined so each is drawn once. A word wider than
// the rectangle stays whole (it runs over), as do lines below the bottom.
// Contract: pure given the measurer; any thread the measurer allows. Sizes are screen pixels.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace render {

struct TextStyle {
    int pixelSize = 14;
    bool bold = false;
    bool italic = false;
    friend bool operator==(const TextStyle&, const TextStyle&) = default;
    friend auto operator<=>(const TextStyle&, const TextStyle&) = default;
};

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // The width of `text` drawn in `style`, pixels.
    virtual float Width(const std::string& text, const TextStyle& style) = 0;
    // Above the baseline, and from one line to the next.
    virtual float Ascent(const TextStyle& style) = 0;
    virtual float LineHeight(const TextStyle& style) = 0;
};

struct PlacedText {
    std::string text;
    TextStyle style;
    platform::Color color;
    glm::vec2 topLeft;  // screen pixels, y up: the top edge of the piece's line box
    float width = 0.f;
};

// The largest pixel size drawn: bigger tags are drawn at this size.
inline constexpr int kMaxTextPixels = 256;

// `runs` in `box` (screen pixels, y up); `scale` turns the runs' sizes into pixels; `bold` is the text's own
// bold flag, added to every run.
std::vector<PlacedText> LayoutText(const std::vector<platform::TextRun>& runs, const platform::Rect& box,
                                   platform::TextAnchor alignment, float scale, bool bold, TextMeasurer& measurer);

}  // namespace render
