// A UI text: one string in a font size, colour and alignment, optionally with rich-text markup.
// Contract: main thread. With supportRichText on, runs() parses the markup (see RichText.h); with it
// off the text shows exactly as written. Game code shows user-supplied texts (names, chat) with
// supportRichText off, or passes them through EscapeRichText first.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
public:
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    bool bold = false;

    const std::string& text() const { return text_; }
    void SetText(std::string value) { text_ = std::move(value); }
    // The styled runs to draw ('\n' inside a run is a line break).
    std::vector<TextRun> runs() const;
    // The characters a reader sees (markup removed when rich text is on).
    std::string visibleText() const;

private:
    std::string text_;
};

}  // namespace platform
