// The tutorial: the hint asked for at each control step (the hint panel sliding in and out, the pointing hands),
// and the two-ball net practice, whose steps freeze the game, spotlight one control and wait for the player.
// Published in InteractiveHelp::Inst. Main thread only. The hands and the spotlight are kept as state (which hand
// shows, which control is spotlit) and mirrored on the scene objects when the canvas gave them. The hint panel
// carries a line naming the step; the hands move as the hand animator's state says: "PMPos" drags the pitch-mark
// hand from the pitch mark (as the pitch camera shows it) towards the batsman and back, "BatsmanPos" sways the
// pointing hand across the crease, "Press" taps it.
#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "core/Enumerations.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Sprite.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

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
    platform::Handle<platform::Image> arrowLeft, arrowRight;
    platform::Handle<platform::Image> tutSwitch;  // the hint switch's face
    std::shared_ptr<platform::Sprite> switchOFF;  // its "off" face
    platform::Handle<platform::Image> maskBG;
    platform::Handle<platform::Text> hintTxt;    // the panel's line for the step hinted at
    platform::Handle<platform::Image> hintFace;  // the panel's backing behind the line and its arrows
    // Where the hands point (anchored positions on the canvas): the pointing hand's tap and sway, and the
    // pitch-mark hand when no pitch camera shows the mark.
    glm::vec2 pressAt{0.f, -100.f}, batsmanAt{0.f, -210.f}, pitchMarkAt{0.f, -60.f};

    HelpState state = HelpState::None;
    int balls = 0;
    std::string spotlit;  // the control spotlit by the mask, empty when none
    Halvex::Cricket::Engine::HelpType hint = Halvex::Cricket::Engine::HelpType::None;  // the hint asked for
    bool isPanelIn = false;      // the hint panel is on screen (or sliding in)
    bool isHandShown = false;    // the pointing hand
    bool isPMHandShown = false;  // the pitch-mark hand
    std::string handTrigger;     // the last hand animation asked for: "PMPos", "BatsmanPos", "Press", "Reset"
    platform::Handle<platform::Image> Hand, PMHand;  // taken from HandRect and PMHandRect when created
    platform::Handle<platform::Animator> animator;   // the hands' animation, taken when created

    static void RegisterMethods();
    void Awake() override;
    void Start() override;
    // Moves the shown hand by the hand animator's state.
    void Update() override;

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
    // The panel's line for a hint ("" for none).
    static std::string HintText(Halvex::Cricket::Engine::HelpType type);
    // How far the hands move, in canvas units.
    static constexpr float kDragDown = 110.f, kSway = 70.f, kPressDip = 14.f;

private:
    platform::RectTransform* Mask(const std::string& name) const;
    void Trigger(const std::string& name);
    // Writes the panel's line; between hints the line, its arrows and its backing hide, leaving the switch.
    void ShowHintText(const std::string& text);
    // The pitch mark where the pitch camera shows it, as an anchored position of the pitch-mark hand.
    glm::vec2 PitchMarkOnCanvas() const;
};
