// The batsman at the bowling end: stands on the side of the crease away from the bowler, backs up at the
// delivery stride, stops when the ball hits the striker or a fielder throws before a run, runs with the
// striker (who moves him and drives his "Motion") and is reset between balls and on a change of bowling side.
// Contract: main thread. Published in NonStriker::Inst while the match scene has him. Animator parameters:
// "Action" (0 stand, 1 back up, 2 stop), "Side" (bowling side), "Reset", "Run", "Motion", "WG1", "WG2", "SG1";
// layer 1 holds the end-of-match gestures.
#pragma once

#include <string>

#include "match/players/PlayerShadow.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"

class PlayerDress;

class NonStriker : public platform::Published<NonStriker> {
public:
    platform::Handle<platform::SkinnedMeshRenderer> LeftBat;
    platform::Handle<platform::SkinnedMeshRenderer> RightBat;
    platform::Handle<platform::Transform> _shadow;
    platform::Handle<platform::Transform> _shadowPointer;
    platform::Handle<platform::Transform> _transf;
    platform::Handle<platform::Animator> anim;
    platform::Handle<PlayerDress> _pd;

    void Awake() override;
    void Start() override;

    // Back to the crease for the current bowling side.
    void Reset();
    // Placed on the side away from the bowler with the bat in the hand on that side.
    void ResetPos();
    void OnAction(int id);
    // Runs to the other end at the striker's speed: id 0 to z -22, id 1 to z 22.
    void Run(int id);
    void StopRun();
    void UpdateShadow();
    void PlayWinningGestures(std::string typ);

private:
    void ShowBat(bool rightHand);

    PlayerShadow shadowPlace_;
};
