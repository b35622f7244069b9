// The bowler's target on the pitch: dragged by the bowling player, placed automatically for the robot and
// net practice, set by the opponent's relay. Glides to its target while the controls are in their Init step,
// clamped to x -2..2 and z -16.5..MaxClapZ; its y never changes.
// Contract: main thread. Published in PitchMark::Inst while the match scene lives.
#pragma once

#include <array>

#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"

class PitchMark : public platform::Published<PitchMark> {
public:
    static constexpr float kMinClampZ = -16.5f;

    platform::Handle<platform::GameObject> pitchmarkArrow;
    platform::Handle<platform::Transform> _trans;
    platform::Handle<platform::MeshRenderer> pitchMarkRen;
    platform::Handle<platform::MeshRenderer> pitchMarkArrowRen;
    platform::Vector3 defaultPos{0.f};
    platform::Vector3 targetPos{0.f};
    float speed = 0.5f;
    float WDRange = 2.f;
    float MaxClapZ = -3.f;
    // The x of automatic targets for a right-handed batsman.
    static constexpr std::array<float, 13> posX{-0.5f, -0.7f, -0.9f, 0.1f, 0.3f, 0.5f, 0.7f,
                                                0.9f,  1.1f,  1.3f,  1.5f, 1.7f, 2.0f};

    void Awake() override;
    void Update() override;

    void UpdatePos(platform::Vector2 delta);
    void SendPosLive();
    void Show();
    void Hide();
    void Reset();
    void AnimatePitchMarkIcon();
    void AnimateArrow(float val);
    void StopAnimation();
    void ScalePitchMark(float val);
    // The robot's target: z from -16.5 to -5, x from posX, mirrored for a left-handed batsman.
    void SetAutoTarget();
    // A given target (dx, -dz), x mirrored when the user is left-handed.
    void SetAutoTarget(float dx, float dz);
    // The swing as the batsman sees it: a left-hander's left and right swap.
    int GetSwingTypeAccordingToBatsman(int s) const;
    void isCanAnimate(bool val);

private:
    void JumpTo(platform::Vector3 target);
};
