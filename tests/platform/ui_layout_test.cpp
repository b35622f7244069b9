/*
 * Checks how RectTransform turns anchors, pivot, position, size and scale into a rectangle in
 * canvas units, with the origin at the bottom left. The table cases put one child in a fixed
 * parent and compare canvasRect; the single tests cover the canvas itself, scaling along the
 * chain, mirroring, depth and the match between screen and reference size. The UiScene builders
 * make the objects, and the results are read straight from the components, without stepping the
 * world.
 */
#include <gtest/gtest.h>

#include "ui_test_scene.h"

namespace ui_test {
namespace {

// The parent is 400x200 at (100, 50). An anchor picks a point in it as a fraction, position shifts
// that point, and the child's pivot lands there: for the centred case 100 + 0.5 * 400 = 300, less
// half the width of 100, gives x = 250. When the anchors differ, size is added to the span between
// them, so -20 on a 400 span leaves 380.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, position, size;
    Rect expected;
};

class RectLayout : public UiScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, AnchorsPivotAndSizeGiveTheCanvasRect) {
    const LayoutCase& c = GetParam();
    GameObject* canvas = MakeCanvas();
    GameObject* parent = MakeRect("Parent", canvas, {100.f, 50.f, 400.f, 200.f});
    auto* rt = GameObject::Create("Child", parent->transform())->AddComponent<RectTransform>();
    rt->Set(c.anchorMin, c.anchorMax, c.pivot, c.position, c.size);
    EXPECT_EQ(rt->canvasRect(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RectLayout,
    ::testing::Values(
        LayoutCase{"CentredInParent", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 40}, {250, 130, 100, 40}},
        LayoutCase{"OffsetFromCentre", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {10, -20}, {100, 40}, {260, 110, 100, 40}},
        LayoutCase{"TopRightCornerPivot", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 30}, {450, 220, 50, 30}},
        LayoutCase{"FooterShownAtY88", {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, 88}, {200, 60}, {200, 138, 200, 60}},
        LayoutCase{"FooterHiddenAtYMinus88", {.5f, 0}, {.5f, 0}, {.5f, 0}, {0, -88}, {200, 60}, {200, -38, 200, 60}},
        LayoutCase{"StretchedWithMargins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -10}, {110, 55, 380, 190}},
        LayoutCase{"StretchedAcrossTheTop", {0, 1}, {1, 1}, {.5f, 1}, {0, 0}, {0, 40}, {100, 210, 400, 40}}),
    [](const auto& info) { return std::string(info.param.name); });

class UiLayout : public UiScene {};

TEST_F(UiLayout, CanvasCoversTheReferenceResolution) {
    GameObject* canvas = MakeCanvas();
    EXPECT_EQ(canvas->GetComponent<RectTransform>()->canvasRect(), (Rect{0, 0, 1280, 720}));
}

// The popup shrinks around its centre (640, 360) to 200x100, which puts its bottom-right corner at
// (740, 310). OK has its pivot on that corner and inherits the half scale, so it spans 50x25
// leftwards from 740, starting at 690.
TEST_F(UiLayout, ScaleOfTheChainScalesAroundEachPivot) {
    GameObject* canvas = MakeCanvas();
    auto* popup = GameObject::Create("Popup", canvas->transform())->AddComponent<RectTransform>();
    popup->Set({.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {400, 200});
    popup->SetLocalScale({0.5f, 0.5f, 1.f});
    auto* ok = GameObject::Create("OK", popup->transform())->AddComponent<RectTransform>();
    ok->Set({1, 0}, {1, 0}, {1, 0}, {0, 0}, {100, 50});
    EXPECT_EQ(popup->canvasRect(), (Rect{540, 310, 200, 100}));
    EXPECT_EQ(ok->canvasRect(), (Rect{690, 310, 50, 25}));
    EXPECT_EQ(ok->CanvasToLocal(ok->LocalToCanvas({-30.f, 10.f})), glm::vec2(-30.f, 10.f));
}

// The pivot stays at x = 100 and the negative scale makes the 60 units run left, from 40 to 100.
// The rectangle is reported from its lower edge with a positive width.
TEST_F(UiLayout, MirroredScaleKeepsAPositiveRect) {
    GameObject* canvas = MakeCanvas();
    auto* icon = GameObject::Create("Icon", canvas->transform())->AddComponent<RectTransform>();
    icon->Set({0, 0}, {0, 0}, {0, 0}, {100, 100}, {60, 20});
    icon->SetLocalScale({-1.f, 1.f, 1.f});
    EXPECT_EQ(icon->canvasRect(), (Rect{40, 100, 60, 20}));
}

TEST_F(UiLayout, AnchoredPositionAndDepthAreTheLocalPosition) {
    GameObject* canvas = MakeCanvas();
    auto* window = GameObject::Create("GenericWindow", canvas->transform())->AddComponent<RectTransform>();
    window->SetAnchoredPosition3D({0.f, 0.f, 1000.f});
    // Setting the 2D position must leave the depth of 1000 from the call before it untouched.
    window->SetAnchoredPosition({512.f, 30.f});
    EXPECT_EQ(window->transform()->localPosition(), Vector3(512.f, 30.f, 1000.f));
    window->transform()->SetLocalPosition({0.f, 100.f, 0.f});
    EXPECT_EQ(window->anchoredPosition(), glm::vec2(0.f, 100.f));
}

TEST_F(UiLayout, CanvasMatchesScreenBetweenWidthAndHeight) {
    GameObject* canvasObj = MakeCanvas();
    auto* canvas = canvasObj->GetComponent<Canvas>();
    canvas->matchWidthOrHeight = 1.f;
    // With a match of 1 the height decides: 1440 / 720 = 2. With 0 the width decides, so a
    // 1920x720 screen has scale 1.5 and the canvas becomes 1280x480.
    EXPECT_FLOAT_EQ(canvas->scaleFactor({2560.f, 1440.f}), 2.f);
    EXPECT_EQ(canvas->size({1920.f, 720.f}), glm::vec2(1920.f, 720.f));
    canvas->matchWidthOrHeight = 0.f;
    EXPECT_EQ(canvas->size({1920.f, 720.f}), glm::vec2(1280.f, 480.f));
    Camera::SetScreenSize({2560.f, 1440.f});
    EXPECT_EQ(canvasObj->GetComponent<RectTransform>()->canvasRect(), (Rect{0, 0, 1280, 720}));
}

}  // namespace
}  // namespace ui_test
