/*
 * Cuts the runs into word, space and newline tokens, gathers those into lines by measured width,
 * then aligns each line and merges neighbouring tokens of equal style and colour into pieces. The
 * widths of single tokens decide the breaks and the alignment, while a merged piece is measured
 * again to find where the next one starts. As y grows upward, the lines step down from the top of
 * the block by subtraction.
 */
#include "render/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// A space token holds a whole stretch of blanks and tabs; a newline token has no text and only
// carries the style around it.
struct Token {
    std::string text;
    TextStyle style;
    platform::Color color;
    bool space = false;
    bool newline = false;
};

struct Line {
    std::vector<Token> tokens;
    float width = 0.f;
};

// Splits each run into words, spaces and line breaks, keeping the run's style.
std::vector<Token> Tokenise(const std::vector<platform::TextRun>& runs, float scale, bool bold) {
    std::vector<Token> tokens;
    for (const platform::TextRun& run : runs) {
        // Size 14 at scale 1.5 gives 21 pixels; a size that rounds to 0 or less becomes 1.
        const int pixels = std::clamp(static_cast<int>(std::lround(run.size * scale)), 1, kMaxTextPixels);
        const TextStyle style{pixels, run.bold || bold, run.italic};
        std::size_t i = 0;
        while (i < run.text.size()) {
            const char c = run.text[i];
            if (c == '\n') {
                tokens.push_back({"", style, run.color, false, true});
                ++i;
                continue;
            }
            const bool space = c == ' ' || c == '\t';
            // Extends over characters of the same kind, so "a  b" gives "a", two blanks as one
            // token, and "b".
            std::size_t end = i;
            while (end < run.text.size() && run.text[end] != '\n' &&
                   ((run.text[end] == ' ' || run.text[end] == '\t') == space)) {
                ++end;
            }
            tokens.push_back({run.text.substr(i, end - i), style, run.color, space, false});
            i = end;
        }
    }
    return tokens;
}

std::vector<Line> BreakLines(const std::vector<Token>& tokens, float maxWidth, TextMeasurer& measurer) {
    // Starting with one line keeps back() valid from the first token on.
    std::vector<Line> lines(1);
    for (const Token& token : tokens) {
        if (token.newline) {
            // An empty line still has the height of the text around it.
            if (lines.back().tokens.empty()) lines.back().tokens.push_back({"", token.style, token.color, true, false});
            lines.emplace_back();
            continue;
        }
        const float width = measurer.Width(token.text, token.style);
        Line* line = &lines.back();
        // A line with nothing but spaces does not wrap, so an overlong word stays behind its
        // indent instead of leaving an empty line above it.
        const bool hasWords =
            std::any_of(line->tokens.begin(), line->tokens.end(), [](const Token& t) { return !t.space; });
        // Half a pixel of slack absorbs rounding in the summed widths: at a limit of 100, a line
        // reaching 100.4 stays and one reaching 100.6 wraps.
        if (!token.space && hasWords && line->width + width > maxWidth + 0.5f) {
            // Spaces at the break go with it.
            while (!line->tokens.empty() && line->tokens.back().space) {
                // Taken off the width too, or centred and right-aligned lines would be shifted by
                // spaces that are not there.
                line->width -= measurer.Width(line->tokens.back().text, line->tokens.back().style);
                line->tokens.pop_back();
            }
            lines.emplace_back();
            line = &lines.back();
        }
        line->tokens.push_back(token);
        line->width += width;
    }
    return lines;
}

}  // namespace

std::vector<PlacedText> LayoutText(const std::vector<platform::TextRun>& runs, const platform::Rect& box,
                                   platform::TextAnchor alignment, float scale, bool bold, TextMeasurer& measurer) {
    using platform::TextAnchor;
    std::vector<PlacedText> placed;
    const std::vector<Token> tokens = Tokenise(runs, scale, bold);
    if (tokens.empty()) return placed;
    const std::vector<Line> lines = BreakLines(tokens, std::abs(box.width), measurer);

    std::vector<float> heights;
    std::vector<float> ascents;
    float total = 0.f;
    for (const Line& line : lines) {
        float height = 0.f;
        float ascent = 0.f;
        // The largest ascent sets the baseline: on a line whose ascent is 20, a piece with ascent
        // 12 has its top 8 pixels lower.
        for (const Token& t : line.tokens) {
            height = std::max(height, measurer.LineHeight(t.style));
            ascent = std::max(ascent, measurer.Ascent(t.style));
        }
        // Happens for the last line after a trailing newline; it takes the height of the first
        // token's style.
        if (line.tokens.empty()) {
            height = measurer.LineHeight(tokens.front().style);
            ascent = measurer.Ascent(tokens.front().style);
        }
        heights.push_back(height);
        ascents.push_back(ascent);
        total += height;
    }

    const bool top = alignment == TextAnchor::UpperLeft || alignment == TextAnchor::UpperCenter ||
                     alignment == TextAnchor::UpperRight;
    const bool bottom = alignment == TextAnchor::LowerLeft || alignment == TextAnchor::LowerCenter ||
                        alignment == TextAnchor::LowerRight;
    const bool left =
        alignment == TextAnchor::UpperLeft || alignment == TextAnchor::MiddleLeft || alignment == TextAnchor::LowerLeft;
    const bool right = alignment == TextAnchor::UpperRight || alignment == TextAnchor::MiddleRight ||
                       alignment == TextAnchor::LowerRight;
    const float boxTop = box.y + std::abs(box.height);
    // y is the top edge of the first line. With box.y 0, height 100 and total 40 it is 100 for
    // top, 40 for bottom and 70 for middle. A block taller than the box sticks out equally at both
    // ends when centred.
    float y = top ? boxTop : bottom ? box.y + total : boxTop - 0.5f * (std::abs(box.height) - total);

    for (std::size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        float x = left    ? box.x
                  : right ? box.x + std::abs(box.width) - line.width
                          : box.x + 0.5f * (std::abs(box.width) - line.width);
        // Starts the line on a whole pixel, so 10.5 becomes 11; later pieces may begin between
        // pixels.
        x = std::floor(x + 0.5f);
        for (std::size_t i = 0; i < line.tokens.size();) {
            // Join the tokens of one style and colour.
            PlacedText piece{line.tokens[i].text, line.tokens[i].style, line.tokens[i].color, {x, 0.f}, 0.f};
            std::size_t j = i + 1;
            while (j < line.tokens.size() && line.tokens[j].style == piece.style &&
                   line.tokens[j].color == piece.color) {
                piece.text += line.tokens[j].text;
                ++j;
            }
            piece.width = measurer.Width(piece.text, piece.style);
            // Pieces of one line share a baseline.
            piece.topLeft.y = std::floor(y - (ascents[n] - measurer.Ascent(piece.style)) + 0.5f);
            x += piece.width;
            // A blank piece is not drawn, but x has already moved past it, so the gap stays.
            const bool blank = piece.text.find_first_not_of(" \t") == std::string::npos;
            if (!blank) placed.push_back(std::move(piece));
            i = j;
        }
        y -= heights[n];
    }
    return placed;
}

}  // namespace render
