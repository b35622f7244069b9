// The off-screen picture a frame is drawn into (colour and depth), so screenshots and tests read exactly
// what was drawn whether or not the window is visible; the window shows it by copying it to the screen.
// Contract: needs a current OpenGL 3.3 context; main thread. Resize keeps nothing of the old picture.
#pragma once

#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace render {

class FrameTarget {
public:
    FrameTarget(int width, int height);
    ~FrameTarget();
    FrameTarget(const FrameTarget&) = delete;
    FrameTarget& operator=(const FrameTarget&) = delete;

    bool complete() const { return complete_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void Resize(int width, int height);
    void Bind() const;
    // Copies the picture to the window's own framebuffer of `windowWidth` x `windowHeight`.
    void BlitToWindow(int windowWidth, int windowHeight) const;
    // RGBA8 pixels, top row first (as image files store them).
    std::vector<std::uint8_t> ReadPixels() const;

private:
    void Create();
    void Release();
    int width_;
    int height_;
    GLuint fbo_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    bool complete_ = false;
};

}  // namespace render
