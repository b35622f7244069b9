// A screenshot is the frame as drawn: the PNG decodes to exactly the pixels read back from the window; a
// picture can be drawn without a display, a window to look at cannot.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

#include "RenderFixture.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/Paths.h"

namespace render_test {
namespace {

using Screenshot = RenderFixture;

// The background and the badge are far apart in colour, so the two single-pixel checks at the end
// can tell one from the other.
TEST_F(Screenshot, PngHoldsTheDrawnFrame) {
    Boot([] {
        platform::GameObject::Create("PITCHCAM")->AddComponent<platform::Camera>()->backgroundColor = {0.1f, 0.2f, 0.3f,
                                                                                                       1.f};
        platform::GameObject* canvas = platform::GameObject::Create("Canvas");
        canvas->AddComponent<platform::Canvas>();
        canvas->AddComponent<platform::RectTransform>();
        platform::GameObject* badge = platform::GameObject::Create("Badge", canvas->transform());
        // Hangs the badge from the canvas's top-left corner, 10 pixels in from both edges and 50
        // by 30 in size: x 10 to 60 and 10 to 40 down from the top. The pixel checked below,
        // column 20 of row 15, lies inside it.
        badge->AddComponent<platform::RectTransform>()->Set({0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {10.f, -10.f},
                                                            {50.f, 30.f});
        badge->AddComponent<platform::Image>()->color = {1.f, 0.5f, 0.f, 1.f};
    });
    platform_test::ScratchDir scratch;
    const auto file = scratch / "frame.png";
    std::string why;
    ASSERT_TRUE(window_->SaveScreenshot(file, why)) << why;
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for 4 channels gives RGBA bytes whatever the file stores; the file's own count goes
    // to channels and isn't used.
    unsigned char* decoded = stbi_load(file.c_str(), &w, &h, &channels, 4);
    ASSERT_NE(decoded, nullptr);
    // The sizes are checked first because the copy and the pixel index below depend on them.
    ASSERT_EQ(w, kWidth);
    ASSERT_EQ(h, kHeight);
    // Copied so that the decoder's buffer can be freed before the comparisons.
    const std::vector<std::uint8_t> png(decoded, decoded + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(decoded);
    EXPECT_EQ(png, pixels_);
    // The badge sits at the top-left of the picture (the first rows of the file).
    EXPECT_EQ(png[(15 * kWidth + 20) * 4 + 0], 255);
    // Blue tells the badge from the background, which has 0.3 of it where the badge has none.
    EXPECT_EQ(png[(15 * kWidth + 20) * 4 + 2], 0);
}

TEST_F(Screenshot, UnwritableFileIsReportedNotCrashed) {
    Boot([] {});
    std::string why;
    // The folder doesn't exist, so the file can't be created; the call has to return false with a
    // reason that names the file.
    EXPECT_FALSE(window_->SaveScreenshot("/nonexistent-folder/frame.png", why));
    EXPECT_NE(why.find("frame.png"), std::string::npos);
}

TEST(DesktopWindowOpen, VisibleWindowNeedsADisplayButAPictureDoesNot) {
    // Kept as a string of its own, because setenv may invalidate the pointer that getenv returned.
    const std::string display = std::getenv("DISPLAY") != nullptr ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", ":65000", 1);  // no server there
    std::string why;
    EXPECT_EQ(render::DesktopWindow::Open({.hidden = false}, why), nullptr);
    EXPECT_NE(why.find("no display"), std::string::npos) << why;
    // Emptied so that a failure message below shows the second attempt's reason and not the first
    // one's.
    why.clear();
    auto offscreen = render::DesktopWindow::Open({.width = 64, .height = 32, .hidden = true}, why);
    EXPECT_NE(offscreen, nullptr) << "drawn off-screen: " << why;
    // Closed before DISPLAY is put back, so the off-screen window lives its whole life without a
    // server.
    offscreen.reset();
    setenv("DISPLAY", display.c_str(), 1);
}

}  // namespace
}  // namespace render_test
