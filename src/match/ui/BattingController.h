// The batting controls: the lofted or ground stroke chosen before the ball, the striker's small moves across the
// crease by drag or tap, the Hit button that times the shot, the Run button that takes each run, the timing label
// after the contact and the switch of the automatic shot direction. Which big button shows (Hit or Run) follows
// cbState every frame; the match engine and the players set it. Against a human the batting client relays the
// shot type, the timing and each run.
// Contract: main thread. Published in BattingController::Inst. The component sits on the batsman's touch area
// (a raycast-target image): its pointer events and the buttons' handlers are the touch entry points. A tap that
// fails its gates is ignored without feedback; a failure while handling one is logged and the controls go on.
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/Camera.h"
#include "platform/graphics/Sprite.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BattingController : public platform::Published<BattingController>,
                          public platform::IPointerClickHandler,
                          public platform::IBeginDragHandler,
                          public platform::IDragHandler,
                          public platform::IEndDragHandler {
public:
    enum class ControlButtonState { Hit = 0, Run = 1, None = 2 };
    using SpriteRef = std::shared_ptr<platform::Sprite>;

    static constexpr float kPulseSeconds = 0.5f;

    // Scene references, in declaration order.
    platform::Handle<platform::GameObject> TimingBar;
    platform::Handle<platform::GameObject> StrokeDirHelpObj;
    platform::Handle<platform::Camera> RunCam;
    platform::Handle<platform::Image> ShotTimingIcon;
    platform::Handle<platform::Text> ShotTimingTxt;
    platform::Handle<platform::RectTransform> ShotTimingLblRect;
    platform::Handle<platform::GameObject> LoftBtn;
    platform::Handle<platform::GameObject> StrokeBtn;
    platform::Handle<platform::GameObject> HitBtn;
    platform::Handle<platform::GameObject> RunBtn;
    platform::Handle<platform::GameObject> HitHandObj;
    platform::Handle<platform::GameObject> RunHandObj;
    platform::Handle<platform::Image> LoftIcon;
    platform::Handle<platform::Image> StrokeIcon;
    platform::Handle<platform::Image> StrokrDirHelpBtnIcon;
    SpriteRef StrokSel, StrokeDis, StrokeDis_Sel, StrokDef;
    SpriteRef LoftSel, LoftDef, LoftDis, LoftDis_Sel;
    SpriteRef SwitchOff, SwitchON;
    platform::Handle<platform::Text> SwitchONTxt;
    platform::Handle<platform::Text> SwitchOFFTxt;
    platform::Handle<platform::Text> StrokeHelpLblTxt;
    ControlButtonState cbState = ControlButtonState::None;
    bool isCanAdjBatsman = false;
    bool isHitBtnClicked = false;
    bool isInitialized = false;
    platform::Handle<platform::Button> _loftBtn;
    platform::Handle<platform::Button> _strokeBtn;
    bool isCanSelectNext = true;

    static void RegisterMethods();

    void Awake() override;
    void Update() override;

    // ---- touch entry points ----
    void OnPointerClick(platform::PointerEventData& e) override;
    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;
    // The two shot buttons, with "L" or "S".
    void OnSelectShotType(std::string arg);
    void OnHitBtnClick();
    // The Run button; also the robot batsman's run decision.
    void OnRunClick();
    // The automatic-direction switch.
    void OnToggleStrokeDirectionToturial();

    // ---- per ball ----
    void Init();
    void OnSelectShotConfig();
    void UpdateShotTimingBar();
    void HideShotTimingLbl();
    void ShowLoftBtn();
    void HideLoftBtn();
    void DisableLoftBtn();
    void SetShotButtons();
    void SetStrokeHelp(bool val);
    void SetDCSwitch();
    void ResetDirectionController();
    void SetRunCamera(bool val);
    void AnimateHitButton(bool isAnimate);
    void AnimateRunButton(bool isAnimate);
    void CheckClickThreshold();

    // Whether a big button is pulsing.
    bool isHitButtonPulsing() const;
    bool isRunButtonPulsing() const;
    // The timing word shown, empty while the label is hidden.
    std::string TimingWord() const;

private:
    bool LocalBats() const;
    void HandleTap(const platform::PointerEventData& e);
    void Animate(const platform::Handle<platform::GameObject>& button,
                 const platform::Handle<platform::GameObject>& hand, bool isAnimate);
};
