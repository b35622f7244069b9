/*
 * Runs an engine with a hidden window and keeps the last drawn frame as RGBA bytes for tests to
 * measure. SetUp opens the window and attaches a new world, Boot installs a scene and steps it,
 * and Step refreshes the pixels that At and the counting methods read. Nothing can therefore be
 * measured before the first Boot or Step. Input and event state is global and is reset around each
 * test. The game variant swaps in a world owned by the game and lets go of it after the window.
 */
#include "RenderFixture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace render_test {

namespace {
// Maps a colour component to 0..255 with rounding, so 0.5 becomes 128; values outside 0..1 are
// clamped first.
int Channel(float v) {
    return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
}  // namespace

// Alpha is left out of the comparison; each of the other channels must be within the tolerance on
// its own.
bool Pixel::Near(const platform::Color& c, int tolerance) const {
    return std::abs(r - Channel(c.r)) <= tolerance && std::abs(g - Channel(c.g)) <= tolerance &&
           std::abs(b - Channel(c.b)) <= tolerance;
}

void RenderFixture::OpenWindow() {
    platform::Input::Reset();
    platform::EventSystem::Reset();
    std::string why;
    window_ = render::DesktopWindow::Open({.width = kWidth, .height = kHeight, .hidden = true}, why);
    ASSERT_NE(window_, nullptr) << why;
    // The counting and the pixel index assume exactly this size, so a window of another size must
    // fail here.
    ASSERT_EQ(window_->size(), glm::ivec2(kWidth, kHeight));
}

void RenderFixture::SetUp() {
    OpenWindow();
    // A failed ASSERT returns from OpenWindow only, so SetUp has to notice the missing window
    // itself.
    if (!window_) return;
    ownWorld_ = std::make_unique<testing_support::TestWorld>();
    world_ = ownWorld_.get();
    window_->Attach(world_->engine());
}

void RenderFixture::TearDown() {
    // RENDER_TEST_PICTURES=folder keeps each test's last frame there, to look at.
    if (const char* folder = std::getenv("RENDER_TEST_PICTURES"); folder != nullptr && window_ && !pixels_.empty()) {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        // Names of parameterised tests contain slashes, which would be taken for folders in the
        // file path.
        for (char& c : name) c = c == '/' ? '_' : c;
        std::string ignored;
        window_->SaveScreenshot(std::string(folder) + "/" + name + ".png", ignored);
    }
    // The window goes first because it is attached to the engine inside the world.
    window_.reset();
    ownWorld_.reset();
    world_ = nullptr;
    platform::Input::Reset();
    platform::EventSystem::Reset();
}

void RenderFixture::Boot(std::function<void()> builder) {
    // The scene bears the test's name, so booting a second scene in one test needs Restart in
    // between to get a world where that name is unused.
    const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    world_->AddScene(name, std::move(builder));
    world_->Boot(name);
    Step();
}

void RenderFixture::Step(int frames) {
    world_->Step(frames);
    // Read once after the last of the frames; the frames before it are not kept.
    pixels_ = window_->ReadPixels();
}

void RenderFixture::Restart() {
    // The window must let go of the old engine before the world that owns it is destroyed. pixels_
    // keeps the old picture until the next Step.
    window_->Detach();
    ownWorld_.reset();
    ownWorld_ = std::make_unique<testing_support::TestWorld>();
    world_ = ownWorld_.get();
    window_->Attach(world_->engine());
}

// Flips y because callers count from the bottom: At(0, 0) reads row 719, which starts at byte 719
// x 1280 x 4 = 3681280. The coordinates are not checked and must lie inside the window.
Pixel RenderFixture::At(int x, int y) const {
    // The picture is stored top row first.
    const std::size_t i = (static_cast<std::size_t>(kHeight - 1 - y) * kWidth + static_cast<std::size_t>(x)) * 4;
    return {pixels_[i], pixels_[i + 1], pixels_[i + 2], pixels_[i + 3]};
}

int RenderFixture::CountNear(const platform::Rect& area, const platform::Color& color, int tolerance) const {
    int count = 0;
    // Clips the area to the window, which keeps At within its bounds. The right and top edges are
    // exclusive, so x 540 with width 200 covers columns 540 to 739.
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(kWidth, static_cast<int>(area.x + area.width));
    const int y1 = std::min(kHeight, static_cast<int>(area.y + area.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) count += At(x, y).Near(color, tolerance) ? 1 : 0;
    }
    return count;
}

int RenderFixture::CountNotNear(const platform::Rect& area, const platform::Color& color, int tolerance) const {
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(kWidth, static_cast<int>(area.x + area.width));
    const int y1 = std::min(kHeight, static_cast<int>(area.y + area.height));
    // Clips just as CountNear does, so that the total and the matches refer to the same pixels.
    return (x1 - x0) * (y1 - y0) - CountNear(area, color, tolerance);
}

// Width and height are the distance between the outermost ink pixels, so a single pixel gives 0
// and -1 is free to mean no ink.
platform::Rect RenderFixture::InkBox(const platform::Rect& area, const platform::Color& background,
                                     int tolerance) const {
    // The edges start outside the window on the wrong sides, so the first ink pixel sets all four,
    // and right stays at -1 if there is none.
    int left = kWidth;
    int right = -1;
    int bottom = kHeight;
    int top = -1;
    const int x0 = std::max(0, static_cast<int>(area.x));
    const int y0 = std::max(0, static_cast<int>(area.y));
    const int x1 = std::min(kWidth, static_cast<int>(area.x + area.width));
    const int y1 = std::min(kHeight, static_cast<int>(area.y + area.height));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            if (At(x, y).Near(background, tolerance)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            bottom = std::min(bottom, y);
            top = std::max(top, y);
        }
    }
    if (right < 0) return {0.f, 0.f, -1.f, -1.f};
    return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(right - left),
            static_cast<float>(top - bottom)};
}

bool GameWindowFixture::OpenGame(std::uint64_t seed, bool drawEveryFrame) {
    // Where the inherited SetUp has run, this replaces its window. The plain world it made stays
    // in ownWorld_ until TearDown, while world_ now points into the game.
    OpenWindow();
    if (!window_) return false;
    game_ = std::make_unique<testing_support::GameWorld>(nullptr, seed);
    world_ = &game_->world();
    window_->Attach(world_->engine());
    if (!drawEveryFrame) window_->DrawEveryFrame(false);
    return true;
}

void GameWindowFixture::TearDown() {
    // The base releases the window, and the game it draws may go only after that.
    RenderFixture::TearDown();
    game_.reset();
}

}  // namespace render_test
