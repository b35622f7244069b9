// The UI canvas as drawn: fill amounts, hidden objects, sprites, text, anchoring, draw order and masks,
// checked on the pixels of a 1280 x 720 frame (canvas units are pixels at that size).
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace render_test {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::Rect;

const Color kRed{1.f, 0.f, 0.f, 1.f};
// Also the colour of an untouched frame, so whatever is not near it counts as ink.
const Color kBlack{0.f, 0.f, 0.f, 1.f};

// Adds no position or size of its own; the tests rely on the canvas filling the 1280 x 720 window.
GameObject* MakeCanvas(const std::string& name = "Canvas") {
    GameObject* canvas = GameObject::Create(name);
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>();
    return canvas;
}

// An image centred at `centre` (canvas units from the bottom-left), `size` wide and tall.
Image* AddImage(GameObject* parent, const std::string& name, glm::vec2 centre, glm::vec2 size, Color color) {
    GameObject* object = GameObject::Create(name, parent->transform());
    auto* rt = object->AddComponent<platform::RectTransform>();
    // Both anchors sit at the parent's bottom-left corner and the pivot in the middle, so the
    // position is the image's centre measured from that corner. Under a parent smaller than the
    // canvas it counts from the parent's corner.
    rt->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, centre, size);
    Image* image = object->AddComponent<Image>();
    image->color = color;
    return image;
}

// One way of filling an image, together with the half that must then be red.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    Rect shownHalf;  // inside the 200 x 200 image at (540..740, 260..460)
};

// gtest finds this by argument lookup and prints the case's name in messages instead of the raw
// bytes of the struct.
void PrintTo(const FillCase& c, std::ostream* out) {
    *out << c.name;
}

class FillAmount : public RenderFixture, public ::testing::WithParamInterface<FillCase> {};

// Fills half of a square and checks three things: how much is red, that nothing is drawn outside
// it, and that the red lies on the expected side.
TEST_P(FillAmount, HalfFilledImageCoversHalfItsRectangle) {
    const FillCase& c = GetParam();
    Boot([&c] {
        Image* image = AddImage(MakeCanvas(), "Bar", {640.f, 360.f}, {200.f, 200.f}, kRed);
        image->type = Image::Type::Filled;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->SetFillAmount(0.5f);
    });
    const Rect whole{540.f, 260.f, 200.f, 200.f};
    const int red = CountNear(whole, kRed);
    // The slack of 400 pixels is two full columns or rows of 200, which leaves room for a soft
    // edge along the cut.
    EXPECT_NEAR(red, 20000, 400) << "half of 200 x 200";
    // Ink in the whole frame less ink in the square must be nothing. The comparison is with black,
    // so stray pixels of any other colour are caught too.
    EXPECT_EQ(CountNotNear({0.f, 0.f, 1280.f, 720.f}, kBlack) - CountNotNear(whole, kBlack), 0) << "nothing outside";
    // The count above would also pass with the wrong half filled; this one asks for at least 19600
    // of the 20000 pixels in the right place.
    EXPECT_GE(CountNear(c.shownHalf, kRed), 19600) << "the half by the fill origin";
}

// The numbers after the method are fill origins, whose meaning depends on the method: 1 is the
// right for Horizontal, the top for Vertical and the right for Radial360. A clockwise half turn
// from the right passes the bottom, so the lower half is shown. The names become part of the test
// names and may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillAmount,
    ::testing::Values(FillCase{"HorizontalFromLeft", Image::FillMethod::Horizontal, 0, {540.f, 260.f, 100.f, 200.f}},
                      FillCase{"HorizontalFromRight", Image::FillMethod::Horizontal, 1, {640.f, 260.f, 100.f, 200.f}},
                      FillCase{"VerticalFromBottom", Image::FillMethod::Vertical, 0, {540.f, 260.f, 200.f, 100.f}},
                      FillCase{"VerticalFromTop", Image::FillMethod::Vertical, 1, {540.f, 360.f, 200.f, 100.f}},
                      // Clockwise from the bottom: through the left side to the top.
                      FillCase{"RadialFromBottom", Image::FillMethod::Radial360, 0, {540.f, 260.f, 100.f, 200.f}},
                      FillCase{"RadialFromTop", Image::FillMethod::Radial360, 2, {640.f, 260.f, 100.f, 200.f}},
                      FillCase{"RadialFromRight", Image::FillMethod::Radial360, 1, {540.f, 260.f, 200.f, 100.f}}),
    [](const auto& info) { return std::string(info.param.name); });

// One way to make an image vanish, through the image itself or through its parent. A plain
// function pointer is enough because the lambdas below capture nothing.
struct HiddenCase {
    const char* name;
    void (*hide)(Image& image, GameObject& parent);
};

void PrintTo(const HiddenCase& c, std::ostream* out) {
    *out << c.name;
}

class HiddenImage : public RenderFixture, public ::testing::WithParamInterface<HiddenCase> {};

// The twin is the control: without it, a frame in which nothing at all was drawn would pass.
TEST_P(HiddenImage, IsNotDrawnWhileItsTwinIs) {
    const HiddenCase& c = GetParam();
    Boot([&c] {
        GameObject* canvas = MakeCanvas();
        GameObject* holder = GameObject::Create("Holder", canvas->transform());
        // Stretched over the canvas, the holder leaves the hidden image's coordinates as they
        // would be directly on the canvas. The twin hangs beside it, so hiding the holder does not
        // touch the twin.
        holder->AddComponent<platform::RectTransform>()->Stretch();
        Image* hidden = AddImage(holder, "Hidden", {400.f, 360.f}, {100.f, 100.f}, kRed);
        AddImage(canvas, "Shown", {880.f, 360.f}, {100.f, 100.f}, kRed);
        // Runs while the scene is being built, before the first frame, so the image is hidden from
        // the start.
        c.hide(*hidden, *holder);
    });
    EXPECT_EQ(CountNear({350.f, 310.f, 100.f, 100.f}, kRed), 0);
    // 100 x 100 pixels exactly: the square centred at 880 starts at 830, and its edges fall on
    // whole pixels, so no slack is needed.
    EXPECT_EQ(CountNear({830.f, 310.f, 100.f, 100.f}, kRed), 10000);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, HiddenImage,
    ::testing::Values(HiddenCase{"Inactive", [](Image& image, GameObject&) { image.gameObject()->SetActive(false); }},
                      HiddenCase{"ParentInactive", [](Image&, GameObject& parent) { parent.SetActive(false); }},
                      HiddenCase{"ZeroScale",
                                 [](Image& image, GameObject&) {
                                     image.transform()->SetLocalScale({0.f, 0.f, 0.f});
                                 }},
                      HiddenCase{"ParentZeroXScale",
                                 [](Image&, GameObject& parent) {
                                     // A single zero axis is enough to flatten the children to no
                                     // area, even though the other two are untouched.
                                     parent.transform()->SetLocalScale({0.f, 1.f, 1.f});
                                 }},
                      HiddenCase{"ComponentDisabled", [](Image& image, GameObject&) { image.SetEnabled(false); }},
                      HiddenCase{"TransparentGroup",
                                 [](Image&, GameObject& parent) {
                                     // The image keeps its own full alpha; the group above it is
                                     // what makes it invisible.
                                     parent.AddComponent<platform::CanvasGroup>()->alpha = 0.f;
                                 }},
                      HiddenCase{"FillAmountZero",
                                 [](Image& image, GameObject&) {
                                     // The lower end of the fill range: at 0 not even a thin edge
                                     // may remain.
                                     image.type = Image::Type::Filled;
                                     image.SetFillAmount(0.f);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

using CanvasDrawing = RenderFixture;

TEST_F(CanvasDrawing, TextIsDrawnInsideItsRectangleInItsRunColours) {
    Boot([] {
        GameObject* object = GameObject::Create("Score", MakeCanvas()->transform());
        object->AddComponent<platform::RectTransform>()->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {640.f, 360.f},
                                                             {600.f, 100.f});
        auto* text = object->AddComponent<platform::Text>();
        text->fontSize = 48;
        text->alignment = platform::TextAnchor::MiddleCenter;
        // Both colours sit in one markup string, so a single text object has to draw in two
        // colours.
        text->SetText("<color=#FF0000FF>RED</color>   <color=#00FF00FF>GREEN</color>");
    });
    const Rect box{340.f, 310.f, 600.f, 100.f};
    // The box is split at the centre, 640. GREEN is the longer word, so centring the line leaves
    // RED wholly in the left half. The wide tolerance of 40 also accepts letter edges that are
    // slightly blended.
    const int red = CountNear({340.f, 310.f, 300.f, 100.f}, kRed, 40);
    const int green = CountNear({640.f, 310.f, 300.f, 100.f}, {0.f, 1.f, 0.f, 1.f}, 40);
    EXPECT_GT(red, 400) << "the red word on the left";
    EXPECT_GT(green, 400) << "the green word on the right";
    EXPECT_EQ(CountNear({640.f, 310.f, 300.f, 100.f}, kRed, 40), 0);
    // The tolerance drops to 4 here so that even faint edge pixels outside the box count as ink.
    EXPECT_EQ(CountNotNear({0.f, 0.f, 1280.f, 720.f}, kBlack, 4) - CountNotNear(box, kBlack, 4), 0)
        << "no ink outside the rectangle";
    // Colour runs must not split the object: it still counts as one text.
    EXPECT_EQ(window_->canvasStats().texts, 1);
}

TEST_F(CanvasDrawing, BiggerSizeTagDrawsTallerLetters) {
    // Boots a scene with one label and measures its ink, so the same set-up serves both markups.
    // The label's box is far taller than the letters and does not cut them.
    auto inkHeight = [this](const char* markup) {
        Boot([markup] {
            GameObject* object = GameObject::Create("Label", MakeCanvas()->transform());
            object->AddComponent<platform::RectTransform>()->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {640.f, 360.f},
                                                                 {800.f, 300.f});
            auto* text = object->AddComponent<platform::Text>();
            text->fontSize = 20;
            text->alignment = platform::TextAnchor::MiddleCenter;
            text->SetText(markup);
        });
        return InkBox({0.f, 0.f, 1280.f, 720.f}, kBlack).height;
    };
    const int plain = inkHeight("HH");
    // The second Boot uses the same scene name, and the first label must not be in the picture, so
    // it needs a new world.
    Restart();
    const int big = inkHeight("<size=65>HH</size>");
    // InkBox gives -1 for an empty picture, so this shows that there were letters to measure
    // before their height is used as a divisor.
    EXPECT_GT(plain, 10);
    // The tag replaces the font size of 20, so the expected ratio is 3.25. Letters are whole
    // pixels tall, hence the slack: a plain height of 15 allows 42 to 56 for the big one.
    EXPECT_NEAR(static_cast<float>(big) / static_cast<float>(plain), 65.f / 20.f, 0.5f);
}

TEST_F(CanvasDrawing, UserTextWithoutRichTextShowsItsTags) {
    auto inkWidth = [this](bool rich) {
        Boot([rich] {
            GameObject* object = GameObject::Create("Name", MakeCanvas()->transform());
            object->AddComponent<platform::RectTransform>()->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {640.f, 360.f},
                                                                 {1000.f, 100.f});
            auto* text = object->AddComponent<platform::Text>();
            text->fontSize = 30;
            text->supportRichText = rich;
            text->SetText("<b>Sam</b>");
        });
        // The strip from y 300 to 420 contains the whole text box, which runs from 310 to 410.
        return InkBox({0.f, 300.f, 1280.f, 120.f}, kBlack).width;
    };
    const int rich = inkWidth(true);
    Restart();
    const int literal = inkWidth(false);
    EXPECT_GT(rich, 20);
    // With rich text off, the seven characters of the two tags are drawn as well, and they must
    // add more than 60 pixels even though the name is then not bold.
    EXPECT_GT(literal, rich + 60) << "the tags are drawn as letters";
}

TEST_F(CanvasDrawing, AnchorsPlaceARectangleAtTheTopRightCorner) {
    Boot([] {
        GameObject* object = GameObject::Create("Coins", MakeCanvas()->transform());
        // Anchors and pivot are all at the top right, so the position is the offset of that
        // corner: the right edge is 1280 - 20 = 1260 and the top edge 720 - 10 = 710.
        object->AddComponent<platform::RectTransform>()->Set({1.f, 1.f}, {1.f, 1.f}, {1.f, 1.f}, {-20.f, -10.f},
                                                             {100.f, 50.f});
        object->AddComponent<Image>()->color = kRed;
    });
    // 100 x 50 whose top-right corner is 20 left of and 10 below the screen's.
    EXPECT_EQ(CountNear({1160.f, 660.f, 100.f, 50.f}, kRed), 5000);
    // The same count over the whole frame shows that no part of the image lies anywhere else.
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, kRed), 5000);
}

// The face has no scale of its own. It stretches to the card's 400 x 400, and the card's scale of
// 0.5 brings that to 200 x 200 about the centre, from 540 to 740 across.
TEST_F(CanvasDrawing, ScaledParentShrinksItsChildren) {
    Boot([] {
        GameObject* canvas = MakeCanvas();
        GameObject* card = GameObject::Create("Card", canvas->transform());
        card->AddComponent<platform::RectTransform>()->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {640.f, 360.f},
                                                           {400.f, 400.f});
        card->transform()->SetLocalScale({0.5f, 0.5f, 1.f});
        GameObject* face = GameObject::Create("Face", card->transform());
        face->AddComponent<platform::RectTransform>()->Stretch();
        face->AddComponent<Image>()->color = kRed;
    });
    EXPECT_EQ(CountNear({540.f, 260.f, 200.f, 200.f}, kRed), 40000);
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, kRed), 40000);
}

// Tests two rules in one picture: order among siblings and order among canvases. Under spans x 550
// to 850, Over covers its left end up to 650 and Popup its right end from 750.
TEST_F(CanvasDrawing, LaterSiblingAndHigherSortingOrderAreOnTop) {
    const Color blue{0.f, 0.f, 1.f, 1.f};
    const Color green{0.f, 1.f, 0.f, 1.f};
    Boot([&] {
        GameObject* front = MakeCanvas("Front");
        // The front canvas is made first, so by creation order alone it would lie underneath; only
        // the sorting order can bring it up.
        front->GetComponent<platform::Canvas>()->sortingOrder = 5;
        AddImage(front, "Popup", {800.f, 360.f}, {100.f, 100.f}, green);
        GameObject* back = MakeCanvas("Back");
        AddImage(back, "Under", {700.f, 360.f}, {300.f, 100.f}, kRed);
        AddImage(back, "Over", {600.f, 360.f}, {100.f, 100.f}, blue);
    });
    EXPECT_TRUE(At(600, 360).Near(blue)) << "the later sibling covers the earlier one";
    // The middle of the wide image is covered by neither of the others, which proves that it was
    // drawn at all.
    EXPECT_TRUE(At(700, 360).Near(kRed));
    EXPECT_TRUE(At(800, 360).Near(green)) << "the canvas of the higher sorting order, made first, is on top";
}

TEST_F(CanvasDrawing, SpriteShowsItsTextureTheRightWayUp) {
    Boot([] {
        // Top half red, bottom half blue, as the picture's rows are stored (top row first).
        std::vector<std::uint8_t> rgba;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool top = y < 2;
                rgba.insert(rgba.end(), {std::uint8_t(top ? 255 : 0), 0, std::uint8_t(top ? 0 : 255), 255});
            }
        }
        auto texture = platform::Texture::Create(4, 4, rgba, "flag");
        // White as the image colour leaves the texture's own colours unchanged.
        Image* image = AddImage(MakeCanvas(), "Flag", {640.f, 360.f}, {200.f, 200.f}, platform::Color::white);
        image->sprite = platform::Sprite::FromTexture(texture);
    });
    // Each of the four texture rows covers 50 pixels on screen. Samples 80 above and below the
    // middle fall in the outermost rows, well away from the blend between red and blue.
    EXPECT_TRUE(At(640, 440).Near(kRed));
    EXPECT_TRUE(At(640, 280).Near({0.f, 0.f, 1.f, 1.f}));
}

TEST_F(CanvasDrawing, ColourTintsAndGroupAlphaBlends) {
    Boot([] {
        GameObject* canvas = MakeCanvas();
        // The group sits on the canvas itself, so its alpha reaches the image, whose own colour is
        // fully opaque.
        canvas->AddComponent<platform::CanvasGroup>()->alpha = 0.5f;
        AddImage(canvas, "Half", {640.f, 360.f}, {100.f, 100.f}, kRed);
    });
    // Half red over black gives a red value of 128. The tolerance of 3 is tighter than the
    // default, since a blend that is slightly off would pass at 12.
    EXPECT_TRUE(At(640, 360).Near({0.5f, 0.f, 0.f, 1.f}, 3));
}

TEST_F(CanvasDrawing, MaskClipsWhatLiesOutsideIt) {
    Boot([] {
        GameObject* viewport = GameObject::Create("Viewport", MakeCanvas()->transform());
        viewport->AddComponent<platform::RectTransform>()->Set({0.f, 0.f}, {0.f, 0.f}, {0.5f, 0.5f}, {640.f, 360.f},
                                                               {200.f, 200.f});
        viewport->AddComponent<platform::RectMask2D>();
        // The position counts from the viewport's corner, so (100, 100) is the middle of its 200 x
        // 200. The row is 600 wide and sticks out 200 on either side.
        AddImage(viewport, "Row", {100.f, 100.f}, {600.f, 50.f}, kRed);  // centred in the viewport, overhanging
    });
    // Counted over the whole frame, so the overhang must be gone: what remains is the viewport's
    // width times the row's height, 10000 pixels.
    EXPECT_EQ(CountNear({0.f, 0.f, 1280.f, 720.f}, kRed), 200 * 50);
}

}  // namespace
}  // namespace render_test
