// The state behaviour on the striker's stroke states: once the ball is within the striker's reach and the
// stroke has passed `eventTrigger` of its length, it raises the hit event and consumes the reach flag, so it
// fires at most once per ball however many states carry it.
// Contract: main thread, from the animator phase of the frame. Registered under "AnimatorStateHandler".
#pragma once

#include "platform/anim/StateMachineBehaviour.h"

class AnimatorStateHandler : public platform::StateMachineBehaviour {
public:
    float eventTrigger = 0.5f;

    static void Register();

    void Configure(const platform::StateBehaviourFields& fields) override;
    void OnStateUpdate(platform::Animator& animator, const platform::AnimatorStateInfo& state, int layer) override;
};
