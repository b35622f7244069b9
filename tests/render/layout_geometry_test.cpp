// The renderer's pure pieces: the shape a fill amount shows, text placement with a fixed-width measurer,
// the player figure's kinds, the primitive meshes' sizes, and the polled input's frame rules.
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "render/ImageFill.h"
#include "render/PlayerFigure.h"
#include "render/PrimitiveMesh.h"
#include "render/TextLayout.h"

namespace render_test {
namespace {

using platform::Image;

// Takes each run of three points as a triangle of its own and halves the length of its cross
// product. The absolute value makes the winding irrelevant, and overlapping triangles count twice.
// An empty list gives 0, and writing the bound as i + 2 < size keeps the unsigned arithmetic from
// wrapping on short lists.
float Area(const std::vector<glm::vec2>& triangles) {
    float area = 0.f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i];
        const glm::vec2 b = triangles[i + 2] - triangles[i];
        area += 0.5f * std::abs(a.x * b.y - a.y * b.x);
    }
    return area;
}

// Weights each triangle's middle by its area, so the way a shape is cut up does not shift the
// result and slivers without area add nothing. A shape with no area gives (-1, -1), which lies
// outside the unit square and so cannot pass for a quadrant's centre.
glm::vec2 Centroid(const std::vector<glm::vec2>& triangles) {
    glm::vec2 sum{0.f};
    float total = 0.f;
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const glm::vec2 a = triangles[i + 1] - triangles[i];
        const glm::vec2 b = triangles[i + 2] - triangles[i];
        const float area = 0.5f * std::abs(a.x * b.y - a.y * b.x);
        sum += area * (triangles[i] + triangles[i + 1] + triangles[i + 2]) / 3.f;
        total += area;
    }
    return total > 0.f ? sum / total : glm::vec2(-1.f);
}

// The shapes lie in a unit square, so the area is the filled share itself. Origins 0 to 3 and both
// directions go to the straight fills too, which must keep the same share whatever they are given.
TEST(ImageFill, EveryMethodAndOriginShowsTheFilledShare) {
    for (const auto method :
         {Image::FillMethod::Horizontal, Image::FillMethod::Vertical, Image::FillMethod::Radial360}) {
        for (int origin = 0; origin < 4; ++origin) {
            for (const bool clockwise : {true, false}) {
                // The radial fill goes by angle: its share of the square is the amount at each eighth.
                for (const float amount : {0.f, 0.125f, 0.25f, 0.5f, 0.75f, 1.f}) {
                    EXPECT_NEAR(Area(render::FilledShape(method, origin, clockwise, amount)), amount, 1e-4f)
                        << static_cast<int>(method) << " origin " << origin << " amount " << amount;
                }
            }
        }
    }
    // Amounts between the eighths are checked on a straight fill only: there the area grows evenly
    // with the amount, while a radial fill matches it just at the eighths.
    for (const float amount : {0.1f, 0.3f, 0.8f}) {
        EXPECT_NEAR(Area(render::FilledShape(Image::FillMethod::Horizontal, 0, true, amount)), amount, 1e-5f);
    }
}

// A tenth of a turn is 36 degrees. The triangle from the centre is 0.5 high and 0.5 x 0.7265 =
// 0.363 wide, so its area is about 0.0908 and not 0.1.
TEST(ImageFill, RadialFillFollowsTheAngle) {
    // 36 degrees from the bottom centre: the triangle to the bottom edge, 0.5 x tan(36) wide.
    EXPECT_NEAR(Area(render::FilledShape(Image::FillMethod::Radial360, 0, true, 0.1f)),
                0.5f * 0.5f * 0.5f * std::tan(36.f * 3.14159265f / 180.f), 1e-5f);
}

TEST(ImageFill, RadialQuarterSweepsFromItsOriginInItsDirection) {
    struct Case {
        int origin;
        bool clockwise;
        glm::vec2 quadrant;  // centre of the quarter it covers
    };
    // With y up, the expected quadrants place origin 0 at the bottom, 1 at the right, 2 at the top
    // and 3 at the left. Clockwise from the bottom therefore runs to the left, into the quadrant
    // round (0.25, 0.25), and anticlockwise from the left edge ends in the same one.
    for (const Case c : {Case{0, true, {0.25f, 0.25f}}, Case{0, false, {0.75f, 0.25f}}, Case{1, true, {0.75f, 0.25f}},
                         Case{2, true, {0.75f, 0.75f}}, Case{3, false, {0.25f, 0.25f}}}) {
        const glm::vec2 centre =
            Centroid(render::FilledShape(Image::FillMethod::Radial360, c.origin, c.clockwise, 0.25f));
        // A quarter from an edge's middle is one quadrant of the square.
        EXPECT_LT(glm::length(centre - c.quadrant), 1e-4f)
            << "origin " << c.origin << (c.clockwise ? " clockwise" : " anticlockwise");
    }
}

TEST(ImageFill, AmountOutsideTheRangeIsClampedOrEmpty) {
    EXPECT_TRUE(render::FilledShape(Image::FillMethod::Horizontal, 0, true, -1.f).empty());
    // NaN compares false with everything, so a plain range check can let it through; it has to
    // give no triangles, as a negative amount does.
    EXPECT_TRUE(render::FilledShape(Image::FillMethod::Radial360, 0, true, std::nanf("")).empty());
    EXPECT_NEAR(Area(render::FilledShape(Image::FillMethod::Radial360, 0, true, 7.f)), 1.f, 1e-5f);
}

// Every character 10 pixels per size-10 unit wide; lines 1.2 x size, ascent 0.8 x size.
class FixedMeasurer : public render::TextMeasurer {
public:
    // Counts the bytes of the string, so the expected widths hold for plain ASCII text: "one two"
    // at size 10 is 7 x 10 = 70.
    float Width(const std::string& text, const render::TextStyle& style) override {
        return static_cast<float>(text.size()) * static_cast<float>(style.pixelSize);
    }
    float Ascent(const render::TextStyle& style) override { return 0.8f * static_cast<float>(style.pixelSize); }
    float LineHeight(const render::TextStyle& style) override { return 1.2f * static_cast<float>(style.pixelSize); }
};

// Goes through the real markup parser, so these tests cover parsing and layout together. The size
// and white are what text outside any tag gets.
std::vector<platform::TextRun> Runs(const std::string& markup, float size = 10.f) {
    return platform::ParseRichText(markup, platform::Color::white, size);
}

TEST(TextLayout, WrapsBetweenWordsAtTheRectangleWidth) {
    FixedMeasurer m;
    // "one two" is 70 wide and fits into 75; with " three" it would be 130, so the line breaks
    // there. The space at the break belongs to neither piece.
    const auto placed = render::LayoutText(Runs("one two three"), {0.f, 0.f, 75.f, 100.f},
                                           platform::TextAnchor::UpperLeft, 1.f, false, m);
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_EQ(placed[0].text, "one two");
    EXPECT_EQ(placed[1].text, "three");
    // y points up: the first line starts at the rectangle's top, 100, and the next is one line
    // height of 12 lower.
    EXPECT_FLOAT_EQ(placed[0].topLeft.y, 100.f);
    EXPECT_FLOAT_EQ(placed[1].topLeft.y, 88.f);
    EXPECT_FLOAT_EQ(placed[1].topLeft.x, 0.f);
}

TEST(TextLayout, LineBreaksAndAlignment) {
    FixedMeasurer m;
    struct Case {
        platform::TextAnchor anchor;
        // Left edge of "ab", aligned by its own width and not by the block's: centred it is (100 -
        // 20) / 2 = 40, where the 40-wide block would start at 30.
        float firstX;
        // Top of the first line: for the middle anchor 50 + 24 / 2 = 62, for the lower one the
        // block's height, 24.
        float firstTop;
    };
    // Two lines "ab" (20 wide) and "abcd" (40) in a 100 x 100 box at (0, 0): block 24 high.
    for (const Case c :
         {Case{platform::TextAnchor::UpperLeft, 0.f, 100.f}, Case{platform::TextAnchor::MiddleCenter, 40.f, 62.f},
          Case{platform::TextAnchor::LowerRight, 80.f, 24.f}}) {
        const auto placed = render::LayoutText(Runs("ab\nabcd"), {0.f, 0.f, 100.f, 100.f}, c.anchor, 1.f, false, m);
        ASSERT_EQ(placed.size(), 2u);
        EXPECT_FLOAT_EQ(placed[0].topLeft.x, c.firstX);
        EXPECT_FLOAT_EQ(placed[0].topLeft.y, c.firstTop);
        EXPECT_FLOAT_EQ(placed[1].topLeft.y, c.firstTop - 12.f);
    }
}

TEST(TextLayout, StyledRunsShareABaselineAndKeepTheirLooks) {
    FixedMeasurer m;
    const auto placed = render::LayoutText(Runs("<size=20>Big</size> <color=yellow><b>x</b></color>"),
                                           {0.f, 0.f, 500.f, 100.f}, platform::TextAnchor::UpperLeft, 2.f, false, m);
    // The space between the two tags takes up width but comes back as no piece of its own.
    ASSERT_EQ(placed.size(), 2u);
    // The scale of 2 applies to tagged and base sizes alike: 20 becomes 40 and 10 becomes 20.
    EXPECT_EQ(placed[0].style, (render::TextStyle{40, false, false}));
    EXPECT_EQ(placed[1].style, (render::TextStyle{20, true, false}));
    EXPECT_GT(placed[1].color.r, 0.9f);
    EXPECT_LT(placed[1].color.b, 0.1f) << "yellow";
    // Baseline 0.8 x 40 below the top: the small run starts lower by the difference of the ascents.
    EXPECT_FLOAT_EQ(placed[0].topLeft.y, 100.f);
    EXPECT_FLOAT_EQ(placed[1].topLeft.y, 100.f - (32.f - 16.f));
    EXPECT_FLOAT_EQ(placed[1].topLeft.x, 140.f) << "after \"Big\" (3 x 40) and a space of the base size (20)";
}

TEST(TextLayout, HugeSizeTagIsDrawnAtTheLargestSize) {
    FixedMeasurer m;
    // The letter is far larger than the 10 x 10 rectangle, yet it is still placed and not dropped.
    const auto placed = render::LayoutText(Runs("<size=100000>W</size>"), {0.f, 0.f, 10.f, 10.f},
                                           platform::TextAnchor::UpperLeft, 1.f, false, m);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0].style.pixelSize, render::kMaxTextPixels);
}

TEST(PlayerFigure, ThePlayersClassesAreFigures) {
    EXPECT_EQ(render::FigureKindOfClass("BatsMan"), render::FigureKind::Batsman);
    EXPECT_EQ(render::FigureKindOfClass("NonStriker"), render::FigureKind::Batsman);
    EXPECT_EQ(render::FigureKindOfClass("WicketKeeper"), render::FigureKind::Keeper);
    EXPECT_EQ(render::FigureKindOfClass("LegUmpier"), render::FigureKind::Umpire);
    // A namespace in front of the class name does not hinder the match.
    EXPECT_EQ(render::FigureKindOfClass("game::Fielder"), render::FigureKind::Fielder);
    EXPECT_EQ(render::FigureKindOfClass("PlayerDress"), render::FigureKind::Player);
    EXPECT_FALSE(render::FigureKindOfClass("Ball"));
    // Containing a player's word is not enough; such a class gives an empty result.
    EXPECT_FALSE(render::FigureKindOfClass("BowlerCamera"));
}

TEST(PrimitiveMesh, ShapesHaveTheirUsualSizes) {
    struct Case {
        platform::PrimitiveKind kind;
        glm::vec3 extent;
    };
    for (const Case c :
         {Case{platform::PrimitiveKind::Cube, {1.f, 1.f, 1.f}}, Case{platform::PrimitiveKind::Sphere, {1.f, 1.f, 1.f}},
          Case{platform::PrimitiveKind::Cylinder, {1.f, 2.f, 1.f}},
          Case{platform::PrimitiveKind::Capsule, {1.f, 2.f, 1.f}},
          Case{platform::PrimitiveKind::Plane, {10.f, 0.f, 10.f}},
          Case{platform::PrimitiveKind::Quad, {1.f, 1.f, 0.f}}}) {
        const render::MeshData mesh = render::MakePrimitive(c.kind);
        // The bounds start inside out, so the first vertex replaces both. A mesh without vertices
        // would keep them and fail the size check.
        glm::vec3 lo(1e9f);
        glm::vec3 hi(-1e9f);
        for (const auto& v : mesh.vertices) {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
            EXPECT_NEAR(glm::length(v.normal), 1.f, 1e-4f);
        }
        EXPECT_LT(glm::length((hi - lo) - c.extent), 1e-4f) << static_cast<int>(c.kind);
        EXPECT_LT(glm::length(hi + lo), 1e-4f) << "centred";
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        for (const auto i : mesh.indices) EXPECT_LT(i, mesh.vertices.size());
    }
}

TEST(PrimitiveMesh, EveryTriangleFacesOutwards) {
    // Back faces are not drawn, so a triangle wound the wrong way would leave a hole.
    for (const platform::PrimitiveKind kind : render::kAllPrimitives) {
        const render::MeshData mesh = render::MakePrimitive(kind);
        int inward = 0;
        for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const auto& a = mesh.vertices[mesh.indices[i]];
            const auto& b = mesh.vertices[mesh.indices[i + 1]];
            const auto& c = mesh.vertices[mesh.indices[i + 2]];
            // The cross product points to the side from which the corners run anticlockwise; it
            // must agree with the sum of the corner normals.
            const glm::vec3 facing = glm::cross(b.position - a.position, c.position - a.position);
            // A triangle collapsed to a line or point has no facing. Its product of about 0 would
            // otherwise count as inward.
            if (glm::length(facing) < 1e-6f) continue;  // the points of a pole
            if (glm::dot(facing, a.normal + b.normal + c.normal) <= 0.f) ++inward;
        }
        EXPECT_EQ(inward, 0) << static_cast<int>(kind);
    }
}

// The input state is static and outlives a test, so it is cleared on both sides: a touch left down
// here would show up in the next test.
class PolledInput : public ::testing::Test {
protected:
    void SetUp() override { platform::Input::Reset(); }
    void TearDown() override { platform::Input::Reset(); }
};

TEST_F(PolledInput, TouchGoesThroughItsPhasesOneFrameEach) {
    using platform::Input;
    using platform::TouchPhase;
    Input::BeginFrame();
    Input::TouchDown(0, {10.f, 20.f});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    // With no event since, the new frame turns Began into Stationary.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    Input::TouchMove(0, {15.f, 20.f});
    Input::TouchMove(0, {18.f, 24.f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    // Both moves add up: from (10, 20) to (18, 24) is (8, 4), while the last step alone would be
    // (3, 4).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(8.f, 4.f)) << "since the frame began";
    Input::BeginFrame();
    Input::TouchUp(0, {18.f, 24.f});
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    // A lifted touch stays listed for the rest of its frame and goes when the next one begins.
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(PolledInput, QuickTapInOneFrameIsStillSeenAsEnded) {
    using platform::Input;
    Input::BeginFrame();
    Input::TouchDown(0, {5.f, 5.f});
    Input::TouchUp(0, {5.f, 5.f});
    // The release must not remove the touch at once, or code that polls once a frame would miss
    // the tap.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, platform::TouchPhase::Ended);
    Input::TouchMove(0, {9.f, 9.f});
    EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(5.f, 5.f)) << "an ended touch no longer moves";
}

TEST_F(PolledInput, BackKeyCountsForTheFrameItWentDownIn) {
    using platform::Input;
    using platform::KeyCode;
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::PressKey(KeyCode::Escape);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // No release is sent: the new frame alone ends the key-down state.
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
}

TEST_F(PolledInput, BackKeyNoScreenAskedAboutIsUnread) {
    using platform::Input;
    using platform::KeyCode;
    Input::BeginFrame();
    Input::PressKey(KeyCode::Escape);
    EXPECT_TRUE(Input::KeyDownUnread(KeyCode::Escape)) << "no screen has looked at it";
    // Asking has a side effect: it marks the press as read. KeyDownUnread leaves the mark alone,
    // so it has to be asked after the screens have had their turn.
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::KeyDownUnread(KeyCode::Escape)) << "a screen handled it";
    Input::BeginFrame();
    EXPECT_FALSE(Input::KeyDownUnread(KeyCode::Escape)) << "not down in this frame";
}

}  // namespace
}  // namespace render_test
