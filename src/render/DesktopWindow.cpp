/*
 * Owns an SDL window with its OpenGL context and ties both to an engine. Open builds everything in
 * order of dependence, or returns null with a reason. Once attached, the pump hook feeds input and
 * the render hook calls RenderFrame, which draws the 3D scene and then the UI into an off-screen
 * target. A visible window gets a copy of that target; a hidden one only keeps it for ReadPixels
 * and SaveScreenshot. BetweenFrames holds the caller while the window is minimised.
 */
#include "render/DesktopWindow.h"

#include <algorithm>

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include "platform/graphics/Camera.h"
#include "platform/log/Log.h"
#include "platform/time/Time.h"
#include "render/FontLibrary.h"
#include "render/FrameTarget.h"
#include "render/PngFile.h"
#include "render/QuietStderr.h"
#include "render/TextureCache.h"
#include "render/WindowInput.h"

namespace render {

namespace {

#ifndef CRICKET_FONT_FILE
#define CRICKET_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

// Needs a current context. Version 4.1 passes by its major number alone, while 3.2 fails on the
// minor.
bool HasGl33() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv(GL_MAJOR_VERSION, &major);
    glGetIntegerv(GL_MINOR_VERSION, &minor);
    return major > 3 || (major == 3 && minor >= 3);
}

}  // namespace

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options, std::string& error) {
    // The display libraries print their probing; a failure comes back in `error`.
    auto quiet = std::make_unique<QuietStderr>();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("no display: ") + SDL_GetError();
        return nullptr;
    }
    // Without a desktop SDL still draws off-screen: good for pictures, but no window anyone could see.
    const std::string driver = SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "";
    if (!options.hidden && (driver == "offscreen" || driver == "dummy")) {
        // No DesktopWindow exists yet to do this in its destructor, so the subsystem is closed by
        // hand.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = "no display (DISPLAY is not set or cannot be opened)";
        return nullptr;
    }
    // SDL reads these attributes when it creates the window and context, so they must be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE;
    // From here on a failed return destroys the window object, whose destructor releases whatever
    // was already made.
    std::unique_ptr<DesktopWindow> window(new DesktopWindow());
    window->hidden_ = options.hidden;
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->window_ == nullptr) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (window->context_ == nullptr) {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    if (!HasGl33()) {
        error = "OpenGL 3.3 is not available";
        return nullptr;
    }
    // Set-up noise is over, so stderr works again from here; on the earlier returns the guard's
    // destruction ends the silence.
    quiet.reset();
    SDL_GL_SetSwapInterval(0);  // the engine keeps the frame rate
    window->glRenderer_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    window->textures_ = std::make_unique<TextureCache>();
    window->fonts_ = std::make_unique<FontLibrary>(CRICKET_FONT_FILE);
    // Pixels, not the requested window size: on a high-density display a 1280x720 window may have
    // 2560x1440 of them.
    const glm::ivec2 drawable = window->size();
    window->target_ = std::make_unique<FrameTarget>(drawable.x, drawable.y);
    // The renderers take references to the caches above, so the caches are made first and
    // destroyed last.
    window->scene_ = std::make_unique<SceneRenderer>(*window->textures_);
    window->canvas_ = std::make_unique<CanvasRenderer>(*window->textures_, *window->fonts_);
    window->input_ = std::make_unique<WindowInput>(window->window_);
    window->signals_ = std::make_unique<WindowSignals>();
    if (!window->target_->complete() || !window->scene_->valid() || !window->canvas_->valid()) {
        error = "the OpenGL drawing set-up failed: " + window->scene_->error();
        return nullptr;
    }
    platform::Camera::SetScreenSize({static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
    return window;
}

DesktopWindow::~DesktopWindow() {
    // The hooks capture this, so they must be gone before any member is.
    Detach();
    if (context_ != nullptr) {
        // GL objects go while their context is still current.
        canvas_.reset();
        scene_.reset();
        target_.reset();
        fonts_.reset();
        textures_.reset();
        SDL_GL_DeleteContext(context_);
    }
    // The window outlives its context, and the video subsystem outlives both.
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Attach(platform::Engine& engine) {
    // Attaching twice would otherwise pump and draw twice per frame.
    Detach();
    engine_ = &engine;
    hooks_.push_back(engine.AddPump([this] { Pump(); }));
    hooks_.push_back(engine.AddPhase(platform::Phase::Render, [this] {
        if (drawEveryFrame_) RenderFrame();
    }));
}

// Forgets the hooks and the engine in every case, so a second call finds nothing to remove.
void DesktopWindow::Detach() {
    // An engine already gone took its hooks with it.
    if (engine_ != nullptr && platform::Engine::Current() == engine_) {
        for (const platform::HookId id : hooks_) engine_->RemoveHook(id);
    }
    hooks_.clear();
    engine_ = nullptr;
}

glm::ivec2 DesktopWindow::size() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    // An empty drawable counts as 1x1, which keeps divisions by the screen size defined, such as
    // the one in the canvas vertex shader.
    return {std::max(w, 1), std::max(h, 1)};
}

void DesktopWindow::Pump() {
    const glm::ivec2 drawable = size();
    // Set before the input is delivered, so that code reacting to it sees the present size after a
    // resize.
    platform::Camera::SetScreenSize({static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
    input_->Pump(*signals_);
}

bool DesktopWindow::closeRequested() const {
    return signals_->closeRequested;
}

void DesktopWindow::BetweenFrames() {
    if (!signals_->minimised || engine_ == nullptr) return;
    signals_->minimised = false;
    // A restore signal from earlier would end the wait below at once.
    signals_->restored = false;
    engine_->Pause(true);
    // No frames while in the background; only the window's own events matter until it comes back.
    while (!signals_->restored && !signals_->closeRequested) {
        SDL_Event event;
        // A time-out returns 0 and leaves event unfilled, so the loop only checks its flags again.
        if (SDL_WaitEventTimeout(&event, 250) == 0) continue;
        if (event.type == SDL_QUIT || event.type == SDL_WINDOWEVENT) input_->Deliver(event, *signals_);
    }
    signals_->restored = false;
    signals_->minimised = false;
    // Reached after a close request as well; closeRequested stays set for the caller to see.
    engine_->Pause(false);
}

void DesktopWindow::RenderFrame() {
    const glm::ivec2 drawable = size();
    platform::Camera::SetScreenSize({static_cast<float>(drawable.x), static_cast<float>(drawable.y)});
    target_->Resize(drawable.x, drawable.y);
    target_->Bind();
    // Without a running engine there is no frame time to ask for, so the scene is drawn with a
    // step of 0.
    scene_->Draw(drawable, platform::Engine::Current() != nullptr ? platform::Time::deltaTime() : 0.f);
    // Drawn after the scene so that the UI lies on top.
    canvas_->Draw(drawable);
    textures_->EndFrame();
    fonts_->EndFrame();
    if (!hidden_) {
        target_->BlitToWindow(drawable.x, drawable.y);
        SDL_GL_SwapWindow(window_);
    }
    // Leaves the window's own framebuffer bound, so later GL calls do not draw into target_ by
    // accident.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<std::uint8_t> DesktopWindow::ReadPixels() const {
    return target_->ReadPixels();
}

bool DesktopWindow::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
    // The dimensions come from the target, not from size(): the window may have been resized since
    // the last frame, and the pixels must match their width and height.
    return WritePng(file, target_->width(), target_->height(), ReadPixels(), error);
}

}  // namespace render
