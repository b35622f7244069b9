/*
 * Raises the hit event from inside the stroke animation, at a progress threshold the state's
 * fields can override.
 */
#include "match/players/AnimatorStateHandler.h"

#include "core/CricketEventManager.h"
#include "match/players/BatsMan.h"

void AnimatorStateHandler::Register() {
    platform::RegisterStateBehaviour<AnimatorStateHandler>("AnimatorStateHandler");
}

void AnimatorStateHandler::Configure(const platform::StateBehaviourFields& fields) {
    eventTrigger = fields.Float("eventTrigger", eventTrigger);
}

void AnimatorStateHandler::OnStateUpdate(platform::Animator& /*animator*/, const platform::AnimatorStateInfo& state,
                                         int /*layer*/) {
    // With 0.5, progress 0.48 waits and 0.53 fires; a ball entering reach later still fires.
    if (BatsMan::isBallInRange && state.normalizedTime > eventTrigger) {
        CricketEventManager::HitShot();
        BatsMan::isBallInRange = false;
    }
}
