/*
 * Turns marked-up text into runs of uniformly styled characters. ParseRichText scans once from
 * left to right; ParseTag decides whether a bracketed piece has the form of a tag, and ApplyTag
 * whether it fits what is open at that point. Accepted tags change the current style, while
 * refused ones stay in the text. RunBuilder collects the output and joins neighbours of equal
 * style. Stripping reuses the same parser, so it drops exactly the markup that parsing would
 * consume.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>
#include <optional>

#include "platform/graphics/ColorUtility.h"

namespace platform {

namespace {

// The style in force at the scan position. Bold and italic are nesting depths, not flags: after
// "<b><b>x</b>" the depth is 1 and the text is still bold.
struct Style {
    Color color;
    float size;
    int bold = 0;
    int italic = 0;
};

enum class TagKind { Bold, Italic, Color, Size };

// The colour is filled only for an opening colour tag and the size only for an opening size tag; a
// closing tag carries just its kind.
struct Tag {
    TagKind kind;
    bool closing = false;
    Color color;
    float size = 0.f;
};

// Strips one pair of equal quotes. Mixed or single quotes stay and make the value fail later; the
// length check keeps a lone quote character from counting as both ends.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
        return v.substr(1, v.size() - 2);
    }
    return v;
}

// The whole value must be one finite number above zero, so "12px", "0", "-3" and an empty value
// are refused.
std::optional<float> ParseSize(std::string_view v) {
    float out = 0.f;
    const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
    if (ec != std::errc{} || end != v.data() + v.size() || !std::isfinite(out) || out <= 0.f) return std::nullopt;
    return out;
}

// The text between '<' and '>' as a known tag, or nothing (then it is shown as written).
std::optional<Tag> ParseTag(std::string_view body) {
    Tag tag{};
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // Without '=' the position is npos, and substr then takes the whole body as the name.
    const std::size_t eq = body.find('=');
    const std::string_view name = body.substr(0, eq);
    if (tag.closing) {
        // A closing tag takes no value: "</color=red>" stays visible text.
        if (eq != std::string_view::npos) return std::nullopt;
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else if (name == "color")
            tag.kind = TagKind::Color;
        else if (name == "size")
            tag.kind = TagKind::Size;
        else
            return std::nullopt;
        return tag;
    }
    // Only bold and italic open without a value, so a bare "<color>" is refused here; "<b=1>"
    // falls through to the last return.
    if (eq == std::string_view::npos) {
        if (name == "b")
            tag.kind = TagKind::Bold;
        else if (name == "i")
            tag.kind = TagKind::Italic;
        else
            return std::nullopt;
        return tag;
    }
    const std::string_view value = Unquote(body.substr(eq + 1));
    if (name == "color") {
        tag.kind = TagKind::Color;
        if (!ColorUtility::TryParseHtmlString(value, tag.color)) return std::nullopt;
        return tag;
    }
    if (name == "size") {
        tag.kind = TagKind::Size;
        const auto size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.size = *size;
        return tag;
    }
    return std::nullopt;
}

// Appends text to the run list, extending the last run when the style is the same. This keeps text
// split by an entity or by a tag without effect in one run.
class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& out) : out_(out) {}
    void Append(std::string_view text, const Style& s) {
        if (text.empty()) return;
        TextRun run{{}, s.color, s.size, s.bold > 0, s.italic > 0};
        if (!out_.empty()) {
            TextRun& last = out_.back();
            if (last.color == run.color && last.size == run.size && last.bold == run.bold &&
                last.italic == run.italic) {
                last.text.append(text);
                return;
            }
        }
        run.text = std::string(text);
        out_.push_back(std::move(run));
    }

private:
    std::vector<TextRun>& out_;
};

// Each entity is replaced in a single step and its result is not scanned again, so "&amp;lt;"
// shows as "&lt;".
constexpr struct {
    std::string_view entity;
    std::string_view shown;
} kEntities[] = {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}};

// Applies a known tag to the style stacks; a closing tag with nothing open is not a tag.
bool ApplyTag(const Tag& tag, Style& style, std::vector<Color>& colors, std::vector<float>& sizes) {
    switch (tag.kind) {
        case TagKind::Bold:
            if (tag.closing && style.bold == 0) return false;
            style.bold += tag.closing ? -1 : 1;
            return true;
        case TagKind::Italic:
            if (tag.closing && style.italic == 0) return false;
            style.italic += tag.closing ? -1 : 1;
            return true;
        case TagKind::Color:
            // The bottom entry is the base colour, not an open tag. Popping it would leave back()
            // on an empty vector, hence the refusal at size 1; the size stack below follows the
            // same rule.
            if (tag.closing && colors.size() == 1) return false;
            if (tag.closing)
                colors.pop_back();
            else
                colors.push_back(tag.color);
            style.color = colors.back();
            return true;
        case TagKind::Size:
            if (tag.closing && sizes.size() == 1) return false;
            if (tag.closing)
                sizes.pop_back();
            else
                sizes.push_back(tag.size);
            style.size = sizes.back();
            return true;
    }
    return false;
}

}  // namespace

// For "a<b>b</b>" the tag at index 1 flushes "a" in the base style and moves literalStart to 4;
// the closing tag at 5 flushes "b" in bold. The last flush is then empty and adds nothing.
std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor, float baseSize) {
    std::vector<TextRun> runs;
    RunBuilder builder(runs);
    std::vector<Color> colors{baseColor};
    std::vector<float> sizes{baseSize};
    Style style{baseColor, baseSize};

    std::size_t i = 0;
    std::size_t literalStart = 0;
    // Text since the last tag or entity keeps the style it was written in.
    auto flush = [&](std::size_t upTo) { builder.Append(text.substr(literalStart, upTo - literalStart), style); };
    while (i < text.size()) {
        const char c = text[i];
        if (c == '&') {
            const auto* hit = std::find_if(std::begin(kEntities), std::end(kEntities),
                                           [&](const auto& e) { return text.substr(i, e.entity.size()) == e.entity; });
            // An unknown '&' is plain text: only i moves, so it goes out with the next flush.
            if (hit == std::end(kEntities)) {
                ++i;
                continue;
            }
            flush(i);
            builder.Append(hit->shown, style);
            i += hit->entity.size();
            literalStart = i;
            continue;
        }
        if (c != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // A '<' that meets another '<' before any '>' is plain text. In "a < b <i>x" the first one
        // is therefore shown and "<i>" still works.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;
            continue;
        }
        const auto tag = ParseTag(text.substr(i + 1, close - i - 1));
        // The tag is tried on copies, because flush needs the old style for the text before the
        // tag and a refused tag must change nothing.
        Style next = style;
        std::vector<Color> nextColors = colors;
        std::vector<float> nextSizes = sizes;
        if (!tag || !ApplyTag(*tag, next, nextColors, nextSizes)) {
            // Only the '<' is passed over, so entities inside a refused tag are still replaced.
            ++i;
            continue;
        }
        // Must come before the style is replaced, or the pending text would take on the new tag's
        // style.
        flush(i);
        style = next;
        colors = std::move(nextColors);
        sizes = std::move(nextSizes);
        i = close + 1;
        literalStart = i;
    }
    flush(text.size());
    return runs;
}

// '>' needs no escape, since it means nothing without a '<' before it. '&' does, or a typed "&lt;"
// would turn into '<'. "<b>&" becomes "&lt;b>&amp;".
std::string EscapeRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

// White and size 1 are placeholders; only the text of the runs is used.
std::string StripRichText(std::string_view text) {
    std::string out;
    for (const TextRun& run : ParseRichText(text, Color::white, 1.f)) out += run.text;
    return out;
}

}  // namespace platform
