// The primary touch as the match polls it each frame (held, where, released): the mini-map reads it outside the
// UI's pointer events. The window's input (or a scripted player) reports presses, moves and releases here.
// Contract: main thread. Positions are screen pixels, origin bottom-left, y up. A release is kept until the
// poller takes it (TakeRelease), so a press and release between two frames still reach the map once. Reset
// forgets everything (a new match scene).
#pragma once

#include <optional>

#include <glm/vec2.hpp>

class PrimaryTouch {
public:
    static void Press(glm::vec2 screenPos);
    static void Move(glm::vec2 screenPos);
    static void Release(glm::vec2 screenPos);

    static bool held();
    static glm::vec2 position();
    // The point of a release not yet taken, and forgets it.
    static std::optional<glm::vec2> TakeRelease();

    static void Reset();
};
