/*
 * Turns the stored string into drawable runs or plain characters, parsing the markup again on each
 * call.
 */
#include "platform/ui/Text.h"

namespace platform {

std::vector<TextRun> Text::runs() const {
    const float size = static_cast<float>(fontSize);
    if (!supportRichText)
        return text_.empty() ? std::vector<TextRun>{} : std::vector<TextRun>{{text_, color, size, bold, false}};
    std::vector<TextRun> out = ParseRichText(text_, color, size);
    // Applied after parsing, so neighbouring runs that differed only in bold may end up with equal
    // styles.
    if (bold) {
        for (TextRun& run : out) run.bold = true;
    }
    return out;
}

std::string Text::visibleText() const {
    if (!supportRichText) return text_;
    return StripRichText(text_);
}

}  // namespace platform
