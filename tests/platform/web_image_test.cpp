/*
 * Checks that PNG and JPEG bytes decode into RGBA pixels and that unsuitable input is refused with
 * a reason. The pictures are encoded in memory, so neither files nor a server are needed. A
 * refusal is an empty result together with a filled reason text.
 */
#include <gtest/gtest.h>

#include "fixtures/TestPictures.h"
#include "platform/web/WebImage.h"

using platform::DecodeWebImage;
using platform::WebImageLimits;
using testing_fixtures::EncodeJpeg;
using testing_fixtures::EncodePng;
using testing_fixtures::GradientPixels;

namespace {

TEST(WebImage, PngDecodesToTheSameRgbaPixels) {
    const auto pixels = GradientPixels(3, 2);
    std::string reason;
    const auto image = DecodeWebImage(EncodePng(3, 2, pixels), {}, &reason);
    ASSERT_TRUE(image) << reason;
    EXPECT_EQ(image->width, 3);
    EXPECT_EQ(image->height, 2);
    EXPECT_EQ(image->rgba, pixels);
}

// JPEG is lossy, so the size and the four bytes per pixel are checked but not the colours.
TEST(WebImage, JpegDecodesToItsSize) {
    std::string reason;
    const auto image = DecodeWebImage(EncodeJpeg(16, 8, GradientPixels(16, 8)), {}, &reason);
    ASSERT_TRUE(image) << reason;
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->height, 8);
    EXPECT_EQ(image->rgba.size(), 16u * 8u * 4u);
}

struct RefusedPicture {
    const char* what;
    std::string bytes;
    WebImageLimits limits;
};

TEST(WebImage, RefusesBodiesThatAreTooLargeTooWideTooTallOrNoPicture) {
    const std::string small = EncodePng(4, 4, GradientPixels(4, 4));
    std::string truncated = EncodePng(64, 64, GradientPixels(64, 64));
    // Half the file keeps a valid header with the right size, so the failure has to come from the
    // missing pixel data.
    truncated.resize(truncated.size() / 2);
    // Each size case breaks one limit by the smallest step: one byte too many, or 33 pixels
    // against 32.
    const std::vector<RefusedPicture> cases{
        {"empty", "", {}},
        {"over the byte limit", small, {small.size() - 1, 4096}},
        {"too wide", EncodePng(33, 1, GradientPixels(33, 1)), {1 << 20, 32}},
        {"too tall", EncodePng(1, 33, GradientPixels(1, 33)), {1 << 20, 32}},
        {"not a picture", "<html>not found</html>", {}},
        {"cut short", truncated, {}},
    };
    for (const auto& c : cases) {
        std::string reason;
        EXPECT_FALSE(DecodeWebImage(c.bytes, c.limits, &reason)) << c.what;
        EXPECT_FALSE(reason.empty()) << c.what;
    }
}

// The counterpart of the refusals: both limits are inclusive.
TEST(WebImage, PictureExactlyAtTheLimitsIsAccepted) {
    const std::string png = EncodePng(32, 32, GradientPixels(32, 32));
    std::string reason;
    EXPECT_TRUE(DecodeWebImage(png, {png.size(), 32}, &reason)) << reason;
}

}  // namespace
