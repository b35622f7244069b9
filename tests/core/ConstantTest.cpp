/*
 * Pins down the constant helpers: shortening display names, completing picture addresses, the
 * footwork shot list, the device description and the range of robot pictures. Two of the tests
 * change global state, the storage address and the installed random source, and put it back at
 * their end.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/Constant.h"
#include "net/HalvexConfig.h"
#include "platform/random/Random.h"

struct FilterCase {
    const char* input;
    const char* expected;
};

// Googletest finds this by argument lookup and shows the input in reports instead of the struct's
// raw bytes.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << '"' << c.input << '"';
}

class FilterTxtTable : public testing::TestWithParam<FilterCase> {};

TEST_P(FilterTxtTable, ShortensTheDisplayName) {
    EXPECT_EQ(Constant::FilterTxt(GetParam().input), GetParam().expected) << "input: " << GetParam().input;
}

// The cases fix the limits: a first word of up to 8 characters keeps the next word's initial, one
// of 9 stands alone, and a longer one is cut to 10. Two blanks in a row make the second word
// empty, so no initial follows.
INSTANTIATE_TEST_SUITE_P(
    Names, FilterTxtTable,
    testing::Values(FilterCase{"Alpha Beta", "Alpha B."}, FilterCase{"Alphabetical Beta", "Alphabetic"},
                    FilterCase{"Alphabet Beta", "Alphabet B."}, FilterCase{"Alphabeta Beta", "Alphabeta"},
                    FilterCase{"Abcdefghijkl", "Abcdefghij"}, FilterCase{"", ""}, FilterCase{"Alpha  Beta", "Alpha"},
                    FilterCase{"Alpha ", "Alpha"}, FilterCase{" Beta", " B."},
                    FilterCase{"Alpha Beta Gamma", "Alpha B."},
                    // Multi-byte names are cut by characters, never inside one.
                    FilterCase{"Élodie Ünal", "Élodie Ü."}, FilterCase{"ÀÁÂÃÄÅÆÇÈÉÊË", "ÀÁÂÃÄÅÆÇÈÉ"},
                    FilterCase{"日本語の名前です 太郎", "日本語の名前です 太."},
                    FilterCase{"日本語の名前ですよ 太郎", "日本語の名前ですよ"},
                    FilterCase{"😀😀😀😀😀😀😀😀😀😀😀😀", "😀😀😀😀😀😀😀😀😀😀"}, FilterCase{"Ana 😀x", "Ana 😀."}));

TEST(Constant, CheckURLContainKeepsAnyAddressWithHttps) {
    HalvexConfig::S3URL = "https://store.example/";
    EXPECT_EQ(Constant::CheckURLContain("https://a/b.png"), "https://a/b.png");
    // The word may stand anywhere, not just at the front; plain "http" lacks the s, so that
    // address gets the prefix too.
    EXPECT_EQ(Constant::CheckURLContain("cdn/https/b.png"), "cdn/https/b.png");
    EXPECT_EQ(Constant::CheckURLContain("images/user_avatar/3.png"), "https://store.example/images/user_avatar/3.png");
    EXPECT_EQ(Constant::CheckURLContain("http://a/b.png"), "https://store.example/http://a/b.png");
    HalvexConfig::S3URL.clear();
}

TEST(Constant, ShotsWithFootworkAreTheTwentyFiveIds) {
    EXPECT_EQ(Constant::ShotsWithFW.size(), 25u);
    EXPECT_EQ(Constant::ShotsWithFW.front(), 3);
    EXPECT_EQ(Constant::ShotsWithFW.back(), 53);
}

TEST(Constant, DeviceDescriptionJoinsModelAndKindWithOneBlank) {
    EXPECT_EQ(Constant::DeviceDescription("Pixel 7", "Handheld"), "Pixel 7 Handheld");
}

TEST(Constant, RobotPictureAddressNeverUsesTheExcludedUpperBound) {
    auto random = std::make_shared<platform::RandomSource>(11);
    platform::Random::Install(random);
    std::set<std::string> seen;
    // With 19 possible addresses, 2000 draws make missing one practically impossible, and the
    // fixed seed keeps the run repeatable.
    for (int i = 0; i < 2000; ++i) seen.insert(Constant::GetRobotPicUrl());
    EXPECT_EQ(seen.size(), 19u);
    EXPECT_TRUE(seen.count("images/user_avatar/1.png"));
    EXPECT_TRUE(seen.count("images/user_avatar/19.png"));
    EXPECT_FALSE(seen.count("images/user_avatar/0.png"));
    EXPECT_FALSE(seen.count("images/user_avatar/20.png"));
    // Forces the next draw to 7, tying the drawn number directly to the file name.
    random->ForceInts({7});
    EXPECT_EQ(Constant::GetRobotPicUrl(), "images/user_avatar/7.png");
    platform::Random::Install(nullptr);
}
