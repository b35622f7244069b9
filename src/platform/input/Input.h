// Keys and touches as game code polls them during a frame: "did the back key go down this frame", "is the
// primary touch held, where, did it just begin or end". Contract: main thread. The input source (the desktop
// window's pump, or a test) calls BeginFrame once at the start of each frame's input delivery and then reports
// what happened; everything read afterwards in that frame sees it. Headless runs report nothing, so no key is
// ever down and there are no touches. GetTouch with an index outside 0..touchCount()-1 asserts.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace platform {

// Escape on the desktop stands for the phone's back key.
enum class KeyCode { Escape };

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    glm::vec2 position{0.f};       // screen pixels, origin bottom-left, y up
    glm::vec2 deltaPosition{0.f};  // movement since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // The key went down during this frame (held keys report once).
    static bool GetKeyDown(KeyCode key);
    // The key went down during this frame and nothing has asked GetKeyDown about it since: no screen handles
    // it (the desktop's way out of a screen that has no back step of its own).
    static bool KeyDownUnread(KeyCode key);
    // Touches held this frame, and those that ended in it (phase Ended), oldest first.
    static int touchCount();
    static Touch GetTouch(int index);

    // ---- the input source ----
    // Forgets the keys of the last frame; touches that ended leave, the others become Stationary.
    static void BeginFrame();
    static void PressKey(KeyCode key);
    static void TouchDown(int fingerId, glm::vec2 position);
    static void TouchMove(int fingerId, glm::vec2 position);
    static void TouchUp(int fingerId, glm::vec2 position);
    // Forgets every key and touch (test isolation).
    static void Reset();
};

}  // namespace platform
