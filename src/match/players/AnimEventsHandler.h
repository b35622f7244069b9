// Turns the animation events of the bowler's and the wicket-keeper's models into their own steps: the
// throw-back moment of their throw animation and the ball back in the bowler's hand after a celebration.
// Contract: main thread. One per player model, beside the animator that sends the events; on a fielder's
// model both events do nothing here (the fielder hears "ThrowBack" himself).
#pragma once

#include "platform/anim/Animator.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

class Bowler;
class Fielder;

class AnimEventsHandler : public platform::Behaviour {
public:
    platform::Handle<platform::Animator> animator;
    platform::Handle<Fielder> fielder;
    platform::Handle<Bowler> bowler;

    static void RegisterMethods();

    void Awake() override;

    // "CheersAction": the bowler has the ball in his hand again.
    void CheersAction();
    // "ThrowBack": the keeper's or the bowler's throw at the stumps leaves his hand.
    void ThrowBack();
};
