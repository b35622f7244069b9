// Rich-text markup of UI texts: <color=…>, <size=…>, <b>, <i> and their closing tags, parsed into runs.
// Contract: pure functions, any thread. Markup that is not a well-formed known tag is shown as it is
// written; a tag left open runs to the end; "&lt;" and "&amp;" stand for '<' and '&', which is how
// EscapeRichText makes user-supplied text show literally inside rich text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics/Color.h"

namespace platform {

// One stretch of text in one style.
struct TextRun {
    std::string text;
    Color color;
    float size = 0.f;
    bool bold = false;
    bool italic = false;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};

// Runs of `text` drawn with `baseColor`, `baseSize` outside any tag. Adjacent runs differ in style.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, float baseSize);
// `text` made safe to place inside rich text: every '<' and '&' shows literally.
std::string EscapeRichText(std::string_view text);
// The visible characters of rich text (the runs joined).
std::string StripRichText(std::string_view text);

}  // namespace platform
