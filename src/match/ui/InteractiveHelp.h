// The tutorial: the hint asked for at each control step (the hint panel sliding in and out, the pointing hands),
// and the two-ball net practice, whose steps freeze the game, spotlight one control and wait for the player.
// Published in InteractiveHelp::Inst. Main thread only. The hands and the spotlight are kept as state (which hand
// shows, which control is spotlit) and mirrored on the scene objects when the canvas gave them.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

class InteractiveHelp : public platform::Published<InteractiveHelp> {
public:
    enum class HelpState {
        Loft = 0,
        Stroke = 1,
        Hit = 2,
        Run = 3,
        ShotDirL = 4,
        ShotDirR = 5,
        Adjust = 6,
        Normal = 7,
        None = 8
    };

    // Scene references (any may be absent).
    platform::Handle<platform::RectTransform> HandRect, PMHandRect;
    platform::Handle<platform::RectTransform> LoftRect, StrokeRect, HitRect, RunRect, DirRect, ChangeFieldRect;
    platform::Handle<platform::RectTransform> TUTRect;
    platform::Handle<platform::RectTransform> MaskLoftBtn, MaskStrokeBtn, MaskGroundView, MaskHitBtn, MaskRunBtn;
    platform::Handle<platform::Image> maskBG;

    HelpState state = HelpState::None;
    int balls = 0;
    std::string spotlit;  // the control spotlit by the mask, empty when none
    Halvex::Cricket::Engine::HelpType hint = Halvex::Cricket::Engine::HelpType::None;  // the hint asked for
    bool isPanelIn = false;      // the hint panel is on screen (or sliding in)
    bool isHandShown = false;    // the pointing hand
    bool isPMHandShown = false;  // the pitch-mark hand
    std::string handTrigger;     // the last hand animation asked for: "PMPos", "BatsmanPos", "Press", "Reset"

    static void RegisterMethods();
    void Awake() override;
    void Start() override;

    void SetHelp(Halvex::Cricket::Engine::HelpType type);
    void Move(bool isIn);
    void OnMove(float val);
    void OnToggleToturial();
    void SetHand(bool val);
    void SetPMHand(bool val);
    void ScaleINMaskObject(std::string name);
    void ResetMasks();
    void Reset();
    void ScaleHand();
    void OnScale(float val);

    // One net-practice ball: counted, the pitch mark placed, the force slider started, and a frame later the
    // shot the lesson asks for: a lofted shot on the first ball, a ground stroke on the second.
    platform::Routine StartNetPractice();
    // After a release on the mini-map: the asked-for region (first ball BottomRight, second BottomLeft) lets the
    // ball go on, bowled at once with a perfect timing; any other keeps the lesson waiting. True on a pass.
    bool CheckNetPracticeDirection();
    // The net practice has no fielders to bring a ball back: a struck ball that has come to rest inside the rope
    // for a second of game time ends the lesson ball `ball` where it lies (a ball over the rope ends by itself).
    platform::Routine EndLessonBallAtRest(int ball);
    static constexpr float kAtRestSeconds = 1.f;

    // Hints show while "TUT" is "ON", and always in the net practice.
    static bool HintsOn();

private:
    platform::RectTransform* Mask(const std::string& name) const;
};
