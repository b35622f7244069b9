/*
 * Turns the UI graphics into triangles in screen pixels and draws them in batches. Draw sets the
 * GL state and walks the canvases; DrawImage and DrawText append vertices to batch_, and Flush
 * sends them. Neighbours that share a texture and clip go out in one draw call, and nothing is
 * reordered, so overlaps stay right. Anything that appends must first call UseClip and UseTexture,
 * because these flush what was queued under the old state.
 */
#include "render/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/graphics/Sprite.h"
#include "platform/object/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "render/ImageFill.h"

namespace render {

namespace {

// Positions arrive in pixels with y up from the bottom: on a 1920x1080 screen (0, 0) becomes (-1,
// -1), and (960, 540) the centre (0, 0).
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// A plain panel would only multiply by the white texel: its own program skips the fetch, the dearest step of
// a software rasteriser, over the large panels and buttons.
const char* kPlainFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// The given alpha replaces c.a, so callers must pass the final value with the group's alpha
// already in it.
glm::vec4 ToVec(const platform::Color& c, float alpha) {
    return {c.r, c.g, c.b, alpha};
}

// A sprite's corner in GL texture coordinates: sprite rectangles count y up from the bottom row, textures
// are stored top row first.
glm::vec2 SpriteUv(const platform::Sprite* sprite, glm::vec2 unit) {
    if (sprite == nullptr || !sprite->texture()) return unit;
    const platform::Rect& r = sprite->rect();
    const auto w = static_cast<float>(sprite->texture()->width());
    const auto h = static_cast<float>(sprite->texture()->height());
    // For a 512x256 texture and a sprite rectangle at (128, 64) of 64x32, the corner (0, 0) gives
    // (0.25, 0.75) and (1, 1) gives (0.375, 0.625).
    return {(r.x + unit.x * r.width) / w, 1.f - (r.y + unit.y * r.height) / h};
}

}  // namespace

CanvasRenderer::CanvasRenderer(TextureCache& textures, FontLibrary& fonts)
    : textures_(textures),
      fonts_(fonts),
      shader_(kVertexShader, kFragmentShader),
      plainShader_(kVertexShader, kPlainFragmentShader) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the pointers below are set: each glVertexAttribPointer stores the
    // buffer bound at that moment in the vertex array. The locations 0, 1 and 2 match those in
    // kVertexShader.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

// Needs the context still current, so the owner must destroy the renderer before the context.
CanvasRenderer::~CanvasRenderer() {
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void CanvasRenderer::Flush() {
    // With nothing queued no GL state is touched; clip and texture changes cost nothing until
    // vertices use them.
    if (batch_.empty()) return;
    if (clipped_) {
        glEnable(GL_SCISSOR_TEST);
        const int x = static_cast<int>(std::floor(clip_.x));
        const int y = static_cast<int>(std::floor(clip_.y));
        // Rounds outwards so that partly covered pixels stay: x 10.4 with width 20.2 starts at 10
        // and ends at 31, a width of 21. A negative size would be a GL error, hence the floor of
        // 0.
        glScissor(x, y, std::max(0, static_cast<int>(std::ceil(clip_.x + clip_.width)) - x),
                  std::max(0, static_cast<int>(std::ceil(clip_.y + clip_.height)) - y));
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    const ShaderProgram& program = texture_ == textures_.white() ? plainShader_ : shader_;
    // current_ must name the program really in use, or the switch is wrongly skipped; Draw sets it
    // anew each frame.
    if (&program != current_) {
        program.Use();
        current_ = &program;
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // Fresh storage for every batch, so the driver need not wait for an earlier draw that still
    // reads the old data.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)), batch_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch_.size()));
    glBindVertexArray(0);
    // Keeps the capacity, so later batches rarely allocate.
    batch_.clear();
}

void CanvasRenderer::UseTexture(GLuint texture) {
    // Flush binds texture_, so the queued vertices must go before it changes.
    if (texture != texture_) Flush();
    texture_ = texture;
}

void CanvasRenderer::UseClip(const platform::GameObject& object, float scale) {
    bool clipped = false;
    platform::Rect clip = platform::RectMask2D::ClipRectOf(object, clipped);
    clip = {clip.x * scale, clip.y * scale, clip.width * scale, clip.height * scale};
    // The rectangle matters only while clipping is on; two unclipped graphics share a batch
    // whatever rectangles came back.
    if (clipped != clipped_ || (clipped && !(clip == clip_))) Flush();
    clipped_ = clipped;
    clip_ = clip;
}

void CanvasRenderer::DrawImage(const platform::Image& image, float scale) {
    const platform::RectTransform* rt = image.rectTransform();
    if (rt == nullptr) return;
    const float alpha = image.drawnAlpha();
    if (alpha <= 0.f) return;
    platform::Rect local = rt->rect();
    const platform::Sprite* sprite = image.sprite.get();
    // The height checks keep the divisions defined and skip a rectangle with no height.
    if (image.preserveAspect && sprite != nullptr && sprite->rect().height > 0.f && local.height != 0.f) {
        // The largest rectangle of the sprite's shape that fits, centred.
        const float spriteAspect = sprite->rect().width / sprite->rect().height;
        // A square sprite in a 200x100 rectangle gets w = min(200, 100) = 100 and h = 100, and
        // moves 50 to the right to be centred.
        const float w = std::min(local.width, local.height * spriteAspect);
        const float h = w / spriteAspect;
        local = {local.x + 0.5f * (local.width - w), local.y + 0.5f * (local.height - h), w, h};
    }
    // Three mapped corners give an origin and two edges. Any point of the unit square then follows
    // by adding, so (0.5, 1) is the middle of the edge opposite the origin, also when the edges
    // are not parallel to the screen.
    const glm::vec2 origin = rt->LocalToCanvas(local.min()) * scale;
    const glm::vec2 alongX = rt->LocalToCanvas({local.x + local.width, local.y}) * scale - origin;
    const glm::vec2 alongY = rt->LocalToCanvas({local.x, local.y + local.height}) * scale - origin;

    UseClip(*image.gameObject(), scale);
    UseTexture(textures_.Get(sprite != nullptr ? sprite->texture() : nullptr));
    const glm::vec4 color = ToVec(image.color, alpha);
    // The points come in threes, one triangle each. The same p sets position and texture
    // coordinate, so a partial fill cuts the picture off instead of squeezing it.
    for (const glm::vec2 p : FilledShape(image)) {
        batch_.push_back({origin + alongX * p.x + alongY * p.y, SpriteUv(sprite, p), color});
    }
    ++stats_.images;
}

void CanvasRenderer::DrawText(const platform::Text& text, float scale) {
    const platform::RectTransform* rt = text.rectTransform();
    if (rt == nullptr || !fonts_.ok()) return;
    const float groupAlpha = platform::CanvasGroup::AlphaOf(*text.gameObject());
    if (groupAlpha <= 0.f) return;
    const platform::Rect local = rt->rect();
    const glm::vec2 a = rt->LocalToCanvas(local.min()) * scale;
    const glm::vec2 b = rt->LocalToCanvas(local.max()) * scale;
    // Layout works in an upright box, so two opposite corners are enough here.
    const platform::Rect box = platform::Rect::MinMax(a, b);
    // Texts grow and shrink with the scales of their chain (the pop-in tweens).
    const float chainScale = local.height != 0.f ? std::abs(b.y - a.y) / (std::abs(local.height) * scale) : 1.f;
    // The canvas scale is divided out of chainScale and multiplied in again here. A rectangle 40
    // high on a canvas of scale 2, shown 40 pixels high, has chainScale 0.5, so its text is laid
    // out at scale 1.
    const std::vector<PlacedText> pieces =
        LayoutText(text.runs(), box, text.alignment, scale * chainScale, text.bold, fonts_);
    UseClip(*text.gameObject(), scale);
    for (const PlacedText& piece : pieces) {
        const FontLibrary::Picture picture = fonts_.Draw(piece.text, piece.style);
        // A piece without a picture adds no vertices, but the pieces after it are still drawn.
        if (picture.texture == 0) continue;
        UseTexture(picture.texture);
        const glm::vec4 color = ToVec(piece.color, piece.color.a * groupAlpha);
        const float x0 = piece.topLeft.x;
        const float y1 = piece.topLeft.y;
        const float x1 = x0 + static_cast<float>(picture.width);
        // y grows upwards, so the bottom edge is the top minus the height. Below, the top edge
        // takes v = 0, the picture's first row.
        const float y0 = y1 - static_cast<float>(picture.height);
        batch_.insert(batch_.end(), {{{x0, y0}, {0.f, 1.f}, color},
                                     {{x1, y0}, {1.f, 1.f}, color},
                                     {{x1, y1}, {1.f, 0.f}, color},
                                     {{x0, y0}, {0.f, 1.f}, color},
                                     {{x1, y1}, {1.f, 0.f}, color},
                                     {{x0, y1}, {0.f, 0.f}, color}});
    }
    ++stats_.texts;
}

void CanvasRenderer::Draw(glm::ivec2 screen) {
    // Reset before the validity check, so a renderer without shaders reports zeros and not an
    // older frame.
    stats_ = {};
    if (!valid()) return;
    const glm::vec2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    glViewport(0, 0, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that the target keeps full coverage: alpha 0.5 over an opaque
    // pixel gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Uniforms belong to a program and are written to the one in use, so both need the size.
    // shader_ comes last and stays in use, as current_ then records.
    for (const ShaderProgram* program : {&plainShader_, &shader_}) {
        program->Use();
        glUniform2f(program->Uniform("uScreen"), size.x, size.y);
    }
    shader_.Set("uTexture", 0);
    current_ = &shader_;
    glActiveTexture(GL_TEXTURE0);
    texture_ = textures_.white();
    clipped_ = false;

    for (const platform::Canvas* canvas : platform::Canvas::allCanvases()) {
        const float scale = canvas->scaleFactor(size);
        for (const platform::Graphic* graphic : canvas->GraphicsInDrawOrder()) {
            // A graphic that is neither an image nor a text is passed over.
            if (const auto* image = dynamic_cast<const platform::Image*>(graphic)) {
                DrawImage(*image, scale);
            } else if (const auto* text = dynamic_cast<const platform::Text*>(graphic)) {
                DrawText(*text, scale);
            }
        }
    }
    // No state change follows the last graphic, so its batch must be sent here.
    Flush();
    // A scissor left on would also cut later clears and framebuffer blits.
    glDisable(GL_SCISSOR_TEST);
}

}  // namespace render
