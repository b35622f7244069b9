/*
 * Checks HTML colour text, materials, textures and sprites, without needing an engine. Colours are
 * parsed from a table of accepted and refused forms, and printed back as hexadecimal. Materials
 * are held by shared pointer, so a write reaches each holder, while a clone keeps its own values.
 * Textures and sprites come from factories that return null on bad sizes, missing input or
 * rectangles outside the picture. A painted texture puts off its painting until its pixels are
 * first read.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "platform/graphics/ColorUtility.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"

namespace platform {
namespace {

// Refused texts also carry an expected colour, transparent black, since the parser must overwrite
// its output even when it fails.
struct ParseCase {
    const char* text;
    bool ok;
    Color expected;
};

class HtmlColourParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(HtmlColourParse, GivesTheColourOrTransparentBlack) {
    const ParseCase& c = GetParam();
    // Starts from a colour that no row expects, so a parser that left its output untouched would
    // be noticed.
    Color out{0.3f, 0.3f, 0.3f, 0.3f};
    EXPECT_EQ(ColorUtility::TryParseHtmlString(c.text, out), c.ok) << c.text;
    EXPECT_NEAR(out.r, c.expected.r, 1e-6f) << c.text;
    EXPECT_NEAR(out.g, c.expected.g, 1e-6f) << c.text;
    EXPECT_NEAR(out.b, c.expected.b, 1e-6f) << c.text;
    EXPECT_NEAR(out.a, c.expected.a, 1e-6f) << c.text;
}

// Turns a byte into a channel value: 0x80 * k is 128 / 255, about 0.502.
constexpr float k = 1.f / 255.f;

// Short forms double each digit, so "#0f08" means 00 FF 00 88, and forms without alpha are opaque.
// Names match in any case. Refused are wrong digit counts (0, 2, 5 and 7), digits outside
// hexadecimal, a missing "#", a trailing space, an unknown name and surrounding quotes.
INSTANTIATE_TEST_SUITE_P(
    Forms, HtmlColourParse,
    ::testing::Values(ParseCase{"#F00", true, {1, 0, 0, 1}}, ParseCase{"#0f08", true, {0, 1, 0, 0x88 * k}},
                      ParseCase{"#00FFD4", true, {0, 1, 0xD4 * k, 1}},
                      ParseCase{"#00FFD4FF", true, {0, 1, 0xD4 * k, 1}},
                      ParseCase{"#0095ff80", true, {0, 0x95 * k, 1, 0x80 * k}}, ParseCase{"yellow", true, {1, 1, 0, 1}},
                      ParseCase{"Red", true, {1, 0, 0, 1}}, ParseCase{"grey", true, {0x80 * k, 0x80 * k, 0x80 * k, 1}},
                      ParseCase{"orange", true, {1, 0xA5 * k, 0, 1}},
                      // Failures never leave a partial colour behind.
                      ParseCase{"", false, {0, 0, 0, 0}}, ParseCase{"#", false, {0, 0, 0, 0}},
                      ParseCase{"#12", false, {0, 0, 0, 0}}, ParseCase{"#12345", false, {0, 0, 0, 0}},
                      ParseCase{"#1234567", false, {0, 0, 0, 0}}, ParseCase{"#GG0000", false, {0, 0, 0, 0}},
                      ParseCase{"FF0000", false, {0, 0, 0, 0}}, ParseCase{"#FF0000 ", false, {0, 0, 0, 0}},
                      ParseCase{"rose", false, {0, 0, 0, 0}}, ParseCase{"\"#FF0000\"", false, {0, 0, 0, 0}}));

TEST(HtmlColourPrint, RoundsAndClampsEachChannel) {
    EXPECT_EQ(ColorUtility::ToHtmlStringRGB({0.f, 1.f, 0xD4 * k, 0.5f}), "00FFD4");
    // An alpha of 0.5 gives 127.5, which rounds up to 128, or 80 in hexadecimal. The RGB form
    // above leaves alpha out.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({0.f, 1.f, 0xD4 * k, 0.5f}), "00FFD480");
    // -1 is clamped to 00 and 2 to FF, while 0.1882353 * 255 is 48, or 30 in hexadecimal.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA({-1.f, 2.f, 0.1882353f, 1.f}), "00FF30FF");
}

TEST(HtmlColourPrint, ParsesBackToTheSameBytes) {
    Color back;
    const Color arrow{0.1882353f, 1.f, 1.f, 1.f};
    ASSERT_TRUE(ColorUtility::TryParseHtmlString("#" + ColorUtility::ToHtmlStringRGBA(arrow), back));
    // Compares printed text rather than floats, because only the byte value of each channel
    // survives printing.
    EXPECT_EQ(ColorUtility::ToHtmlStringRGBA(back), ColorUtility::ToHtmlStringRGBA(arrow));
}

TEST(SharedMaterial, WritingItRecoloursEveryUserButNotOwnCopies) {
    auto shirt = Material::Create("Shirt");
    auto firstUser = shirt;
    auto secondUser = shirt;
    // The two users above are pointers to the same material, while the clone is a separate one. It
    // is taken before the write and so stays white.
    auto ownCopy = shirt->Clone();
    shirt->SetColor(Material::kColor, Color::red);
    EXPECT_EQ(firstUser->color(), Color::red);
    EXPECT_EQ(secondUser->color(), Color::red);
    EXPECT_EQ(ownCopy->color(), Color::white);
    EXPECT_NE(ownCopy->name(), shirt->name());
}

TEST(SharedMaterial, UnsetPropertiesReadAsDefaults) {
    // An unset colour reads as white, a texture as null and a number as zero. Since these look
    // like real values, HasProperty is the way to tell whether something was set.
    Material m;
    EXPECT_EQ(m.GetColor(Material::kColor), Color::white);
    EXPECT_EQ(m.GetTexture(Material::kAlphaMap), nullptr);
    EXPECT_EQ(m.GetFloat("_Glossiness"), 0.f);
    EXPECT_FALSE(m.HasProperty(Material::kMainTex));
    m.SetTexture(Material::kAlphaMap, Texture::Solid(2, 2, 0, 0, 0));
    EXPECT_TRUE(m.HasProperty(Material::kAlphaMap));
}

TEST(TextureCreate, RefusesSizesThatDoNotMatchThePixels) {
    // Four bytes per pixel make 2 x 1 x 4 = 8 bytes, so 7 is refused. A zero side is refused even
    // though an empty buffer would match its size.
    EXPECT_NE(Texture::Create(2, 1, std::vector<std::uint8_t>(8)), nullptr);
    EXPECT_EQ(Texture::Create(2, 1, std::vector<std::uint8_t>(7)), nullptr);
    EXPECT_EQ(Texture::Create(0, 1, {}), nullptr);
    // The buffer has the right length for this width, so only the limit on the side can cause the
    // refusal.
    EXPECT_EQ(Texture::Create(Texture::kMaxSide + 1, 1, std::vector<std::uint8_t>((Texture::kMaxSide + 1) * 4)),
              nullptr);
    auto t = Texture::Solid(2, 2, 1, 2, 3);
    EXPECT_FALSE(t->SetPixels(std::vector<std::uint8_t>(3)));
    EXPECT_TRUE(t->SetPixels(std::vector<std::uint8_t>(16)));
    // A texture starts at revision 1 and each accepted write adds one. The refused 3-byte write
    // left the number alone, where 2 x 2 pixels need 16 bytes.
    EXPECT_EQ(t->revision(), 2u);
}

TEST(TexturePainted, PaintsOnceWhenItsPixelsAreFirstReadAndNotBefore) {
    int paints = 0;
    // Writes each byte's own index, so a later read shows that the bytes kept their places. With
    // 24 bytes the index never wraps. The counter is captured by reference and must outlive the
    // calls.
    const auto paint = [&paints](std::span<std::uint8_t> rgba) {
        ++paints;
        EXPECT_EQ(rgba.size(), 3u * 2u * 4u);
        for (std::size_t i = 0; i < rgba.size(); ++i) {
            EXPECT_EQ(rgba[i], 0) << "starts clear at byte " << i;
            rgba[i] = static_cast<std::uint8_t>(i);
        }
    };
    auto painted = Texture::Painted(3, 2, paint, "painted");
    ASSERT_NE(painted, nullptr);
    EXPECT_EQ(painted->width(), 3);
    EXPECT_EQ(painted->height(), 2);
    // Making a sprite needs only the texture's size, so it must not set off the painting.
    EXPECT_NE(Sprite::FromTexture(painted), nullptr);
    EXPECT_EQ(paints, 0);
    ASSERT_EQ(painted->pixels().size(), 24u);
    EXPECT_EQ(painted->pixels()[23], 23);
    EXPECT_EQ(painted->pixels()[5], 5);
    EXPECT_EQ(paints, 1);
    // The first painting does not count as a change, so the revision is still 1.
    EXPECT_EQ(painted->revision(), 1u);

    // Pixels set before the first read replace the painting, which never runs.
    auto replaced = Texture::Painted(1, 1, paint);
    ASSERT_TRUE(replaced->SetPixels({9, 8, 7, 6}));
    EXPECT_EQ(replaced->pixels(), (std::vector<std::uint8_t>{9, 8, 7, 6}));
    // The count is unchanged, so the painter did not run for the 1 x 1 texture; its check for 24
    // bytes would have failed there too.
    EXPECT_EQ(paints, 1);

    EXPECT_EQ(Texture::Painted(0, 2, paint), nullptr);
    EXPECT_EQ(Texture::Painted(2, Texture::kMaxSide + 1, paint), nullptr);
    EXPECT_EQ(Texture::Painted(2, 2, nullptr), nullptr);
}

TEST(SpriteFromTexture, CoversTheWholeTextureAroundItsCentre) {
    auto picture = Texture::Solid(64, 32, 255, 255, 255, 255, "avatar");
    auto sprite = Sprite::FromTexture(picture);
    ASSERT_NE(sprite, nullptr);
    // The rectangle is in pixels, while the pivot is a fraction of it, with the centre as default.
    EXPECT_EQ(sprite->rect(), (Rect{0, 0, 64, 32}));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.5f));
    EXPECT_EQ(sprite->texture(), picture);
    EXPECT_EQ(Sprite::FromTexture(picture, {0.f, 0.f})->pivot(), glm::vec2(0.f, 0.f));
}

TEST(SpriteCreate, RefusesAMissingTextureOrARectangleOutsideIt) {
    auto picture = Texture::Solid(8, 8, 0, 0, 0);
    EXPECT_EQ(Sprite::FromTexture(nullptr), nullptr);
    // 4 + 5 reaches 9 on a texture 8 wide and is refused. The last case ends exactly at 8, which
    // is allowed.
    EXPECT_EQ(Sprite::Create(picture, {4, 4, 5, 4}, {0.5f, 0.5f}), nullptr);
    EXPECT_EQ(Sprite::Create(picture, {-1, 0, 2, 2}, {0.5f, 0.5f}), nullptr);
    EXPECT_NE(Sprite::Create(picture, {4, 4, 4, 4}, {0.5f, 0.5f}), nullptr);
}

}  // namespace
}  // namespace platform
