/*
 * Chooses the animator's clock from the game mode at the moment of the call, so a later change of
 * mode needs another call.
 */
#include "match/players/PlayerAnimatorClock.h"

#include "core/GS.h"
#include "platform/anim/Animator.h"

using Halvex::Cricket::Engine::GameMode;

void PlayerAnimatorClock::Apply(platform::Animator* animator) {
    if (!animator) return;
    const GameMode mode = GS::CurrentMode();
    const bool gameTime = mode == GameMode::Practice || mode == GameMode::Endless || mode == GameMode::Training;
    animator->updateMode = gameTime ? platform::AnimatorUpdateMode::Normal : platform::AnimatorUpdateMode::UnscaledTime;
}
