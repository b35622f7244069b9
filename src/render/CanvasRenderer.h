// Draws the UI canvases over the 3D views: canvases in their sorting order, inside each the shown graphics in
// the UI model's draw order (the order hit-testing uses, so what is drawn on top is what a tap reaches).
// Images: colour (times the canvas groups' alpha), sprite, preserved aspect and fill amount; texts: the
// rich-text runs in their sizes, colours, bold and italic, wrapped and aligned in the rectangle. Rectangles
// follow anchors, pivots and the scales of the chain; masks clip; hidden objects are not drawn.
// Contract: needs a current OpenGL 3.3 core context; main thread; reads the UI, never writes it.
#pragma once

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/graphics/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "render/FontLibrary.h"
#include "render/ShaderProgram.h"
#include "render/TextureCache.h"

namespace render {

class CanvasRenderer {
public:
    CanvasRenderer(TextureCache& textures, FontLibrary& fonts);
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    bool valid() const { return shader_.valid() && plainShader_.valid(); }
    // Draws every canvas into the bound target of `screen` pixels.
    void Draw(glm::ivec2 screen);

    struct Stats {
        int images = 0;
        int texts = 0;
    };
    const Stats& lastFrame() const { return stats_; }

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void DrawImage(const platform::Image& image, float scale);
    void DrawText(const platform::Text& text, float scale);
    void UseTexture(GLuint texture);
    void UseClip(const platform::GameObject& object, float scale);
    void Flush();

    TextureCache& textures_;
    FontLibrary& fonts_;
    ShaderProgram shader_;
    ShaderProgram plainShader_;  // for the panels without a texture
    const ShaderProgram* current_ = nullptr;
    GLuint vao_ = 0;
    GLuint vbo_ = 0;
    std::vector<Vertex> batch_;
    GLuint texture_ = 0;
    bool clipped_ = false;
    platform::Rect clip_{};
    Stats stats_;
};

}  // namespace render
