// Turns the window's events into the game's input: the left mouse button is the finger (press, move while
// held, release) for the UI event system and for the touches game code polls on the field; Escape is the
// back key; typed text, Backspace and Enter go to the focused input field. Window events (close,
// minimise, restore) are only noted here; the window acts on them between frames.
// Contract: main thread, once per frame inside the engine's input step. Positions are drawable pixels,
// origin bottom-left, y up (the screen cameras and canvases use).
#pragma once

#include <SDL2/SDL.h>
#include <glm/vec2.hpp>

namespace render {

struct WindowSignals {
    bool closeRequested = false;
    bool minimised = false;
    bool restored = false;
};

class WindowInput {
public:
    explicit WindowInput(SDL_Window* window) : window_(window) {}

    // Starts the frame's input and delivers every waiting event.
    void Pump(WindowSignals& signals);
    // One event (tests feed made-up events through here).
    void Deliver(const SDL_Event& event, WindowSignals& signals);

private:
    glm::vec2 ToScreen(int x, int y) const;
    SDL_Window* window_;
    bool pressed_ = false;
};

}  // namespace render
