// The batting controls, as far as the match engine needs them so far: which big button shows, the Hit press
// that freezes the shot timing, the Run press, the timing bar and its "STT" relay, and the per-ball reset.
// Published in BattingController::Inst. Main thread only.
#pragma once

#include <string>

#include "platform/object/Published.h"

class BattingController : public platform::Published<BattingController> {
public:
    enum class ControlButtonState { Hit = 0, Run = 1, None = 2 };

    ControlButtonState cbState = ControlButtonState::None;
    bool isCanAdjBatsman = false;
    bool isHitBtnClicked = false;
    bool isInitialized = false;
    bool isCanSelectNext = true;
    bool isRunCameraOn = false;
    bool isHitButtonPulsing = false;
    bool isRunButtonPulsing = false;
    std::string ShotTimingTxt;  // the timing word shown on the bar; empty while hidden
    float ShotTimingX = 0.f;    // the marker's place on the bar

    static void RegisterMethods();

    // Per-ball reset of the controls.
    void Init();
    // The Hit button: freezes the timing at the band the ball has reached and fixes the landing distance.
    void OnHitBtnClick();
    // The Run button (also pressed for the robot): one run.
    void OnRunClick();
    // Fixes the shot once the direction is chosen and starts the fielders' scan of that area.
    void OnSelectShotConfig();
    // Shows the timing of the shot; relays it to a human opponent.
    void UpdateShotTimingBar();
    void HideShotTimingLbl();
    void ResetDirectionController();
    void SetRunCamera(bool val) { isRunCameraOn = val; }
    void AnimateHitButton(bool isAnimate) { isHitButtonPulsing = isAnimate; }
    void AnimateRunButton(bool isAnimate) { isRunButtonPulsing = isAnimate; }
};
