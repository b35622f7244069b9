// Which clock the players' animators run on: real time in the live and challenge modes (so that slow motion
// by the global time scale slows only the ball there), game time in practice, endless and training.
// Contract: main thread; a null animator is ignored.
#pragma once

namespace platform {
class Animator;
}

class PlayerAnimatorClock {
public:
    // Sets the animator's update mode for the current game mode.
    static void Apply(platform::Animator* animator);
};
