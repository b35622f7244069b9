// A headless engine with a hidden 1280 x 720 window attached: each Step runs one frame and draws it, and
// the picture can be read back pixel by pixel (origin bottom-left, as the screen is addressed).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/graphics/Color.h"
#include "platform/graphics/Rect.h"
#include "render/DesktopWindow.h"
#include "support/GameWorld.h"
#include "support/TestWorld.h"

namespace render_test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    // Within `tolerance` per channel of the colour.
    bool Near(const platform::Color& c, int tolerance = 12) const;
};

class RenderFixture : public ::testing::Test {
protected:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;

    void SetUp() override;
    void TearDown() override;
    // Opens the window (SetUp does, then attaches it to a fresh TestWorld).
    void OpenWindow();
    testing_support::TestWorld& world() { return *world_; }

    // Builds `builder` as the first scene and runs one frame.
    void Boot(std::function<void()> builder);
    void Step(int frames = 1);
    // A fresh engine with the window attached (a test that draws two scenes one after the other).
    void Restart();

    Pixel At(int x, int y) const;
    // Pixels of the rectangle (screen pixels, y up) that match the colour.
    int CountNear(const platform::Rect& area, const platform::Color& color, int tolerance = 12) const;
    // Pixels of the rectangle that differ from the colour.
    int CountNotNear(const platform::Rect& area, const platform::Color& color, int tolerance = 12) const;
    // The smallest rectangle holding every pixel of `area` that differs from `background` (width -1 if none).
    platform::Rect InkBox(const platform::Rect& area, const platform::Color& background, int tolerance = 60) const;

    std::unique_ptr<testing_support::TestWorld> ownWorld_;
    testing_support::TestWorld* world_ = nullptr;
    std::unique_ptr<render::DesktopWindow> window_;
    std::vector<std::uint8_t> pixels_;
};

// The whole game in the window: the tests of screens and matches as a player sees them.
class GameWindowFixture : public RenderFixture {
protected:
    // Opens the window and attaches a fresh game to it (not booted yet); false when there is no window.
    bool OpenGame(std::uint64_t seed = 7, bool drawEveryFrame = true);
    // The window goes before the game it draws.
    void TearDown() override;

    std::unique_ptr<testing_support::GameWorld> game_;
};

}  // namespace render_test
