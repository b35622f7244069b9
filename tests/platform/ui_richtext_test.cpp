/*
 * Checks how marked-up text is split into runs of one colour, size, bold and italic setting,
 * starting from a base style. The table fixes what counts as a tag and what is shown as written;
 * two more tests tie the parser to escaping, for text typed by users, and to stripping, for the
 * bare characters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/RichText.h"

namespace platform {
namespace {

const Color kBase = Color::white;
constexpr float kSize = 30.f;

// A run in the base style, the expected result wherever no valid tag is in force.
TextRun Plain(std::string text) {
    return {std::move(text), kBase, kSize, false, false};
}
TextRun Styled(std::string text, Color color, float size, bool bold = false, bool italic = false) {
    return {std::move(text), color, size, bold, italic};
}

struct RichCase {
    const char* name;
    const char* text;
    std::vector<TextRun> runs;
};

class RichTextParse : public ::testing::TestWithParam<RichCase> {};

TEST_P(RichTextParse, GivesTheseRuns) {
    const RichCase& c = GetParam();
    EXPECT_EQ(ParseRichText(c.text, kBase, kSize), c.runs) << c.text;
}

const Color kYellow{1, 1, 0, 1};
// Channels are written as byte / 255 to match the hex notation: D4 is 212, and 212 / 255 is about
// 0.831.
const Color kTeal{0, 1, 0xD4 / 255.f, 1};
const Color kBlue{0, 0x95 / 255.f, 1, 1};

// Closing a tag brings back the style around it. In the nested case a is bold, b bold and yellow,
// c also italic, and d is plain again. Tags that are unknown, badly valued, unfinished or closed
// without being opened stay as literal text and join the text beside them, so "a</b>c" is one run
// and not three.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    ::testing::Values(
        RichCase{"PlainText", "Hello", {Plain("Hello")}},
        RichCase{
            "SizeTagRunsToItsEnd", "SIX: <size=65>6</size>!", {Plain("SIX: "), Styled("6", kBase, 65), Plain("!")}},
        RichCase{"UnclosedSizeRunsToTheEnd", "SIX: <size=65>6", {Plain("SIX: "), Styled("6", kBase, 65)}},
        RichCase{"NamedColour", "<color=yellow>WIN</color>", {Styled("WIN", kYellow, kSize)}},
        RichCase{
            "HexColourWithAlpha", "a<color=#00FFD4FF>b</color>c", {Plain("a"), Styled("b", kTeal, kSize), Plain("c")}},
        RichCase{"QuotedColourValue", "<color=\"#0095FFFF\">x</color>", {Styled("x", kBlue, kSize)}},
        RichCase{"NestedTagsRestoreOuterStyle",
                 "<b>a<color=yellow>b<i>c</i></color></b>d",
                 {Styled("a", kBase, kSize, true), Styled("b", kYellow, kSize, true),
                  Styled("c", kYellow, kSize, true, true), Plain("d")}},
        RichCase{"LineBreakStaysInTheRun", "one\ntwo", {Plain("one\ntwo")}},
        RichCase{"UnknownTagShownAsWritten", "<u>x</u>", {Plain("<u>x</u>")}},
        RichCase{"BadColourValueShownAsWritten", "<color=rose>x</color>", {Plain("<color=rose>x</color>")}},
        RichCase{"BadSizeValueShownAsWritten", "<size=-3>x", {Plain("<size=-3>x")}},
        RichCase{"StrayClosingTagShownAsWritten", "a</b>c", {Plain("a</b>c")}},
        RichCase{"UnfinishedTagShownAsWritten", "3 < 4 <b", {Plain("3 < 4 <b")}},
        RichCase{"EntitiesShowTheirCharacter", "&lt;b&gt; &amp; &x", {Plain("<b> & &x")}}),
    [](const auto& info) { return std::string(info.param.name); });

// Escaping must survive a parse unchanged. The sample with a typed "&lt;" needs the ampersand
// escaped as well, or it would come out as "<".
TEST(RichTextEscape, UserTextShowsExactlyAsTyped) {
    const std::vector<std::string> userTexts{"<color=red>hacked</color>", "<size=500>BIG", "a & b &lt; c",
                                             "</b></color>", "plain"};
    for (const std::string& typed : userTexts) {
        const std::string shown = "<b>Chat:</b> " + EscapeRichText(typed);
        const auto runs = ParseRichText(shown, kBase, kSize);
        // Exactly two runs: the bold "Chat:" and everything after it. A tag taking effect in the
        // typed text would change the style or the wording of the second run, or split it.
        ASSERT_EQ(runs.size(), 2u) << typed;
        EXPECT_EQ(runs[1], Plain(" " + typed)) << typed;
    }
}

TEST(RichTextStrip, LeavesOnlyVisibleCharacters) {
    // Removing a tag leaves the spaces around it alone.
    EXPECT_EQ(StripRichText("SIX: <size=65>6</size> <color=#00FFD4FF>runs</color>"), "SIX: 6 runs");
}

}  // namespace
}  // namespace platform
