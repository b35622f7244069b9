/*
 * Keeps the state of one touch for code that polls it. Press, Move and Release write it, while
 * held, position and TakeRelease read it, all through the single TouchState in State(). A release
 * waits until it is taken, so a quick tap between two polls is not lost.
 */
#include "match/ui/PrimaryTouch.h"

namespace {

struct TouchState {
    bool held = false;
    glm::vec2 position{0.f};
    std::optional<glm::vec2> release;
};

TouchState& State() {
    static TouchState state;
    return state;
}

}  // namespace

void PrimaryTouch::Press(glm::vec2 screenPos) {
    State().held = true;
    State().position = screenPos;
}

void PrimaryTouch::Move(glm::vec2 screenPos) {
    if (State().held) State().position = screenPos;
}

void PrimaryTouch::Release(glm::vec2 screenPos) {
    // A release without a press is dropped, so it is never reported.
    if (!State().held) return;
    State().held = false;
    State().position = screenPos;
    State().release = screenPos;
}

bool PrimaryTouch::held() {
    return State().held;
}

glm::vec2 PrimaryTouch::position() {
    return State().position;
}

std::optional<glm::vec2> PrimaryTouch::TakeRelease() {
    std::optional<glm::vec2> release = State().release;
    // Emptied on reading, so a release is handed out once; a newer release replaces one not yet
    // taken.
    State().release.reset();
    return release;
}

void PrimaryTouch::Reset() {
    State() = TouchState{};
}
