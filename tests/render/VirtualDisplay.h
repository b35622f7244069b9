// Every test of this program draws through a real window on a display. When DISPLAY is not set, a private
// Xvfb server is started on a free display for the whole test program and stopped at its end. OpenGL is
// Mesa's software rasteriser (the same pixels on every machine) and sound goes to SDL's silent driver.
#pragma once

#include <gtest/gtest.h>

#include "render/PrivateDisplay.h"

namespace render_test {

class VirtualDisplay : public ::testing::Environment {
public:
    void SetUp() override;
    void TearDown() override;

private:
    render::PrivateDisplay display_;
};

}  // namespace render_test
