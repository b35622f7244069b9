/*
 * Empties SDL's event queue once a frame and sends each event through one switch, which either
 * raises a window signal or passes the input on. The pressed_ flag turns the left button into a
 * single finger, so moves and releases count only after a press seen here. Pointer events reach
 * the UI event system first and the polled touches second, both with the same position.
 */
#include "render/WindowInput.h"

#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace render {

namespace {
constexpr int kMouseFinger = 0;
}  // namespace

// Takes the centre of the window point and flips y. With an 800x600 window and a 1600x1200
// drawable, x 10 becomes 21 and y 0 becomes 1199.
glm::vec2 WindowInput::ToScreen(int x, int y) const {
    int windowW = 1;
    int windowH = 1;
    int drawW = 1;
    int drawH = 1;
    SDL_GetWindowSize(window_, &windowW, &windowH);
    SDL_GL_GetDrawableSize(window_, &drawW, &drawH);
    // High-density screens have more drawable pixels than window points.
    const float sx = windowW > 0 ? static_cast<float>(drawW) / static_cast<float>(windowW) : 1.f;
    const float sy = windowH > 0 ? static_cast<float>(drawH) / static_cast<float>(windowH) : 1.f;
    return {(static_cast<float>(x) + 0.5f) * sx, static_cast<float>(drawH) - (static_cast<float>(y) + 0.5f) * sy};
}

void WindowInput::Pump(WindowSignals& signals) {
    // Comes before polling, so that the events below belong to the new frame.
    platform::Input::BeginFrame();
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) Deliver(event, signals);
}

// Signals are only raised here; lowering them is left to the caller.
void WindowInput::Deliver(const SDL_Event& event, WindowSignals& signals) {
    switch (event.type) {
        case SDL_QUIT:
            signals.closeRequested = true;
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) signals.closeRequested = true;
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) signals.minimised = true;
            if (event.window.event == SDL_WINDOWEVENT_RESTORED) signals.restored = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // A second press without a release between is ignored, which keeps downs and ups in
            // pairs.
            if (event.button.button == SDL_BUTTON_LEFT && !pressed_) {
                pressed_ = true;
                const glm::vec2 p = ToScreen(event.button.x, event.button.y);
                platform::EventSystem::PointerDown(p, kMouseFinger);
                platform::Input::TouchDown(kMouseFinger, p);
            }
            break;
        // Hovering without the button held does not reach the game.
        case SDL_MOUSEMOTION:
            if (pressed_) {
                const glm::vec2 p = ToScreen(event.motion.x, event.motion.y);
                platform::EventSystem::PointerMove(p, kMouseFinger);
                platform::Input::TouchMove(kMouseFinger, p);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && pressed_) {
                pressed_ = false;
                const glm::vec2 p = ToScreen(event.button.x, event.button.y);
                platform::EventSystem::PointerUp(p, kMouseFinger);
                platform::Input::TouchUp(kMouseFinger, p);
            }
            break;
        case SDL_KEYDOWN:
            // A held Escape counts once, while key repeats of Backspace and Enter go through, so
            // holding Backspace keeps deleting.
            if (event.key.keysym.sym == SDLK_ESCAPE && event.key.repeat == 0) {
                platform::Input::PressKey(platform::KeyCode::Escape);
            } else if (event.key.keysym.sym == SDLK_BACKSPACE) {
                platform::EventSystem::Backspace();
            } else if (event.key.keysym.sym == SDLK_RETURN || event.key.keysym.sym == SDLK_KP_ENTER) {
                platform::EventSystem::Submit();
            }
            break;
        case SDL_TEXTINPUT:
            platform::EventSystem::TextInput(event.text.text);
            break;
        default:
            break;
    }
}

}  // namespace render
