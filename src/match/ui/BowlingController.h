// The bowling controls: one step machine per ball (None -> Init -> Pitch -> Force -> Spin -> AllSet) driven by
// the bowler's taps, drags and buttons, by the opponent's relayed steps, by the robot's and the late turn's
// timetables and by the server's time-out; the per-ball bowling side and field options; the free-hit label; the
// local draw of the ball's presentation values and the 20 s watchdog of a local ball.
// Contract: main thread. Published in BowlingController::Inst. The component sits on the bowler's touch area
// (a raycast-target image): the pointer events of that area are its touch entry points. A step acts on the
// step the machine is in when it runs; a tap or a step that does not fit is ignored without feedback.
// Disabling the component stops its routines and cancels its delayed calls.
#pragma once

#include <array>
#include <vector>

#include "core/Enumerations.h"
#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"

class BowlingController : public platform::Published<BowlingController>,
                          public platform::IPointerClickHandler,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler {
public:
    using Status = Halvex::Cricket::Engine::BowlingControllerStatus;

    static constexpr float kLocalTimeOutSeconds = 20.f;
    static constexpr float kNoBallFill = 0.74f;

    // Scene references, in declaration order.
    platform::Handle<platform::Image> forceSlider;
    platform::Handle<platform::GameObject> btnSetPitch;
    platform::Handle<platform::GameObject> ForceSliderObj;
    platform::Handle<platform::GameObject> SwingTypObj;
    platform::Handle<platform::GameObject> ChangeFieldObj;
    platform::Handle<platform::GameObject> FreeHitObj;
    std::array<platform::Handle<platform::GameObject>, 2> BowlSideObjs;
    std::vector<platform::Handle<platform::Image>> Arrows;  // by SwingType value

    Status curState = Status::None;
    bool isCanSelectNext = true;
    bool isValid = true;
    bool isTimeOut = false;
    bool isInitialized = false;
    platform::Color cSelected{0.1882353f, 1.f, 1.f, 1.f};
    platform::Color cNormal = platform::Color::white;

    static void RegisterMethods();

    void Awake() override;
    void OnDisable() override;

    // ---- touch entry points ----
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;
    // The set-pitch button.
    void OnSetPitchMarkButtonClick();
    // Either bowling-side button.
    void OnChangeBowlingSide();
    // The change-field button.
    void ChangeField();

    // ---- the step machine ----
    void SetControl();
    void CheckClickThreshold();
    void Init();
    void OnSetPitchMark();
    void OnSetForce();
    void OnSetSpin();
    void OnStartRunning();
    void StartRunning();
    // The force set from outside: the opponent's relay, a recorded delivery, net practice.
    void OnReceiveForceLive(float f);
    void UpdateSwingTyp(int id);
    // Hides the slider, the arrows, the set-pitch button and the side buttons (the release, the result).
    void Reset();
    void SetFreeHitLbl();
    void ShowBowlingSideOptios(bool val);
    void ShowHandAfterDelay() {}
    void OnAnimate(float val);

    // ---- relays of the bowler's own steps ----
    void SendForceLive();
    void SendSwingTypeLive();
    void SendTimerStopLive();
    void SendBowlingSideLive(int side);
    void SendFieldingLive(int id);

    // ---- automatic bowling and time-outs ----
    // The robot bowls one ball of a local match on its 5/10/12 s timetable.
    void SetBowlControlSequenceAuto();
    // The online timetable `state` (0..3); runs on the caller.
    platform::Routine SetBowlControlSequenceAutoLive(int state);
    // A recorded challenge delivery; runs on the caller.
    platform::Routine SetBowlControlSequenceAutoChallenge(float dx, float dz, float f, int s);
    // The server's delivery of a timed-out ball, applied at once.
    void SetValuesOnTimeOut(platform::Vector3 pitch, float f, int s);
    float GetForceForRobot();
    // Draws this ball's presentation values for a match without a server.
    void SetPredefData();
    void SetTUTTimerLocal();
    void ResetTUTTimerLocal();
    void CheckTimeOut();

    // The slider's current fill (the force of the coming ball).
    float ForceFill() const;

private:
    bool LocalBowls() const;
    // Relays one of the bowler's own steps of a live match and closes taps until its echo.
    void RelayOwnStep(platform::Json data);
    void UpdateForceVal();
    void UpdateForceVal(float force);
    void AnimateForceSlider();
    void StopForceSlider();
    void SetFootWorkId();
    void StartKeeperStance();
    // The automatic steps of a timetable.
    void AutoPitch();
    void AutoStep();
    platform::Routine AnimateSwinArrows();
    void ColourArrows(int selected);
};
