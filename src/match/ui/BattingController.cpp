/*
 * Turns the batting user's presses, taps and drags into shot type, hit, run and small side steps
 * of the striker. Init prepares each ball, and Update then shows the hit or the run button
 * according to cbState, which the click handlers put back to None. Choices are written to GamePlay
 * and the striker and, when the other side needs them, relayed as small messages. Training takes
 * its own branches, which also drive the interactive help.
 */
#include "match/ui/BattingController.h"

#include <cmath>
#include <exception>
#include <string>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "net/NetworkCheck.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;

namespace {

constexpr const char* kLog = "BattingController";
const platform::Color kSwitchGrey{0.6862745f, 0.6862745f, 0.6862745f, 1.f};
const platform::Vector3 kPulseScale{1.2f, 1.2f, 1.f};

// These small helpers do nothing when the object or singleton is absent, so their callers can run
// in a scene that lacks some of the controls.
void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetSprite(const platform::Handle<platform::Image>& image, const BattingController::SpriteRef& sprite) {
    if (image) image->sprite = sprite;
}

void SetInteractable(const platform::Handle<platform::Button>& button, bool interactable) {
    if (button) button->interactable = interactable;
}

void SetHelp(HelpType type) {
    if (InteractiveHelp* help = InteractiveHelp::Inst) help->SetHelp(type);
}

void AdjustStriker(float dx) {
    if (BatsMan* striker = BatsMan::Inst) striker->AdjustBatsman(dx);
}

void StepStriker(int dir) {
    if (BatsMan* striker = BatsMan::Inst) striker->AdjustBatsmanOnTap(dir);
}

}  // namespace

// Makes the handlers callable by name. CheckClickThreshold must keep this exact spelling, since
// HandleTap passes it to Invoke.
void BattingController::RegisterMethods() {
    using platform::Methods;
    Methods::Register<BattingController>("OnHitBtnClick", &BattingController::OnHitBtnClick);
    Methods::Register<BattingController>("OnRunClick", &BattingController::OnRunClick);
    Methods::Register<BattingController>("OnSelectShotType", &BattingController::OnSelectShotType);
    Methods::Register<BattingController>("OnToggleStrokeDirectionToturial",
                                         &BattingController::OnToggleStrokeDirectionToturial);
    Methods::Register<BattingController>("CheckClickThreshold", &BattingController::CheckClickThreshold);
}

void BattingController::Awake() {
    // The buttons are kept apart from their objects because showing works on the object and
    // greying out on the button.
    if (LoftBtn) _loftBtn = LoftBtn->GetComponent<platform::Button>();
    if (StrokeBtn) _strokeBtn = StrokeBtn->GetComponent<platform::Button>();
    SetShown(StrokeDirHelpObj, false);
}

// Without a current innings the answer is false, so no one can move the striker.
bool BattingController::LocalBats() const {
    const MatchData* inning = GS::CurrentInning();
    return inning && inning->isMyBatting;
}

// ---- per ball ----

void BattingController::Init() {
    isHitBtnClicked = false;
    isInitialized = true;
    // Every ball starts at Early; the timing bands change it as the ball passes them.
    if (GamePlay* play = GamePlay::Inst) play->ShotTimimgTyp = BatsmanHitSelType::Early;
    HideShotTimingLbl();
    SetShown(TimingBar, true);
    if (BowlingController* bowling = BowlingController::Inst) bowling->SetFreeHitLbl();
    if (HUDManager* hud = HUDManager::Inst) hud->ScalePauseButton(1.f);
    SetRunCamera(false);
    // Must be cleared for each ball: while it is set, Update forces cbState to None and neither
    // button could appear.
    if (Ball* ball = Ball::Inst) ball->isReceivedFromFielder = false;
    GroundView* map = GroundView::Inst;
    // Training returns early, so the direction switch stays grey, the region selector stays off
    // until a shot type is chosen, and isCanAdjBatsman keeps its earlier value.
    if (GS::CurrentMode() == GameMode::Training) {
        SetStrokeHelp(false);
        if (map) {
            map->EnableRegSelector(false);
            map->ShowDirectionPointer(true);
        }
        if (GamePlay* play = GamePlay::Inst) play->SetBatsmanHitTrigger();
        return;
    }
    isCanAdjBatsman = true;
    if (map) map->EnableRegSelector(true);
    // Only the batting user gets the shot buttons and the direction switch. ShowLoftBtn also
    // selects the type that GamePlay still holds from the last ball.
    if (LocalBats()) {
        SetShown(StrokeDirHelpObj, true);
        SetStrokeHelp(true);
        ShowLoftBtn();
        cbState = ControlButtonState::None;
        if (map) map->ShowDirectionPointer(true);
        SetHelp(HelpType::BatsManAdjust);
    } else {
        SetShown(StrokeDirHelpObj, false);
        if (map) map->ShowDirectionPointer(false);
    }
}

// "L" picks loft and "S" stroke. Another word leaves the type unchanged, yet the buttons are still
// refreshed and the current type is still relayed.
void BattingController::OnSelectShotType(std::string arg) {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    if (arg == "L") {
        play->shotTyp = ShotType::Loft;
        SetSprite(LoftIcon, LoftSel);
        SetSprite(StrokeIcon, StrokDef);
    } else if (arg == "S") {
        play->shotTyp = ShotType::Stroke;
        SetSprite(StrokeIcon, StrokSel);
        SetSprite(LoftIcon, LoftDef);
    }
    SetShotButtons();
    if (MatchRequests::IsServerMode()) {
        platform::Json data = platform::Json::object();
        data["ev"] = "ST";
        data["st"] = static_cast<int>(play->shotTyp);
        MatchRequests::Relay(std::move(data));
    }
    // What follows belongs to the lesson: with more than one ball left it teaches the left
    // direction and shows the pointer, otherwise the right.
    if (GS::CurrentMode() != GameMode::Training) return;
    InteractiveHelp* help = InteractiveHelp::Inst;
    GroundView* map = GroundView::Inst;
    if (help && help->balls > 1) {
        help->state = InteractiveHelp::HelpState::ShotDirL;
        if (map) map->ShowDirectionPointer(true);
    } else if (help) {
        help->state = InteractiveHelp::HelpState::ShotDirR;
    }
    if (map) map->EnableRegSelector(true);
    if (help) help->ScaleINMaskObject("field");
    // Must come after SetShotButtons, which has just enabled the type not chosen; this locks both,
    // so the choice stands.
    DisableLoftBtn();
    if (BowlingController* bowling = BowlingController::Inst) bowling->OnReceiveForceLive(0.6f);
}

// Draws both buttons from GamePlay's shot type. Anything that is not Loft, a missing GamePlay
// included, is shown as stroke.
void BattingController::SetShotButtons() {
    const GamePlay* play = GamePlay::Inst;
    // The chosen type's button cannot be pressed again.
    if (play && play->shotTyp == ShotType::Loft) {
        SetInteractable(_loftBtn, false);
        SetInteractable(_strokeBtn, true);
        SetSprite(LoftIcon, LoftSel);
        SetSprite(StrokeIcon, StrokDef);
    } else {
        SetInteractable(_strokeBtn, false);
        SetInteractable(_loftBtn, true);
        SetSprite(LoftIcon, LoftDef);
        SetSprite(StrokeIcon, StrokSel);
    }
}

void BattingController::ShowLoftBtn() {
    SetShown(LoftBtn, true);
    SetShown(StrokeBtn, true);
    // Refreshed on every showing, because DisableLoftBtn may have left both buttons locked with
    // their grey sprites.
    SetShotButtons();
}

void BattingController::HideLoftBtn() {
    SetShown(LoftBtn, false);
    SetShown(StrokeBtn, false);
}

// Locks both buttons but keeps the choice readable: the selected one gets its own disabled sprite.
void BattingController::DisableLoftBtn() {
    SetInteractable(_loftBtn, false);
    SetInteractable(_strokeBtn, false);
    const GamePlay* play = GamePlay::Inst;
    if (play && play->shotTyp == ShotType::Loft) {
        SetSprite(LoftIcon, LoftDis_Sel);
        SetSprite(StrokeIcon, StrokeDis);
    } else {
        SetSprite(LoftIcon, LoftDis);
        SetSprite(StrokeIcon, StrokeDis_Sel);
    }
}

// A press fixes the timing and the landing distance and takes the button away. In training the
// timing is always Perfect and game time returns to normal speed.
void BattingController::OnHitBtnClick() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    if (GS::CurrentMode() == GameMode::Training) {
        // The lesson's press is a real press too: without it the striker would swing past the ball.
        isHitBtnClicked = true;
        MatchTimeScale::Set(1.f);
        BatsMan::isBallInRange = true;
        play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
        play->SetTimingTrigger(false);
        // With the timing already fixed as Perfect, the lesson's hit trigger is no longer needed.
        play->HideBatsManHitTrigger();
        if (TargetRegion* target = TargetRegion::Inst) target->SetLandingTargetDist();
        cbState = ControlButtonState::None;
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->state = InteractiveHelp::HelpState::None;
        UpdateShotTimingBar();
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->ScaleINMaskObject("");
        return;
    }
    isHitBtnClicked = true;
    // Switching the timing bands off keeps the last one the ball passed.
    play->SetTimingTrigger(false);
    if (TargetRegion* target = TargetRegion::Inst) target->SetLandingTargetDist();
    // The button goes at the next Update, which also stops its pulse before hiding it.
    cbState = ControlButtonState::None;
}

// Starts the run at once. Training then closes the help step and restores normal time; an online
// match tells the other side how long the user took.
void BattingController::OnRunClick() {
    cbState = ControlButtonState::None;
    if (BatsMan* striker = BatsMan::Inst) striker->Run();
    if (GS::CurrentMode() == GameMode::Training) {
        if (InteractiveHelp* help = InteractiveHelp::Inst) {
            help->state = InteractiveHelp::HelpState::None;
            help->ScaleINMaskObject("");
        }
        MatchTimeScale::Set(1.f);
    } else if (GS::CurrentMode() == GameMode::Online) {
        const float offered = BatsMan::Inst ? BatsMan::Inst->delayBtwnRun : 0.f;
        platform::Json data = platform::Json::object();
        data["ev"] = "run";
        // Real time is used so that slow motion does not shorten the delay. A run offered at 100.0
        // s and pressed at 101.4 s sends 1.4.
        data["delay"] = platform::Time::realtimeSinceStartup() - offered;
        MatchRequests::Relay(std::move(data));
    }
}

void BattingController::OnSelectShotConfig() {
    if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->ConfigureShot();
    // The scan is a routine started on this object, and only after the shot has been configured.
    if (GamePlay* play = GamePlay::Inst) StartCoroutine(play->ScaneFielderInSelectedArea());
}

// Places the marker and its label, writes the timing word and relays it when a person is on the
// other side.
void BattingController::UpdateShotTimingBar() {
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    if (GS::CurrentMode() == GameMode::Training) play->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    // Each step of the timing enum moves the marker 50 units to the left, so a value of 2 puts it
    // at x = -100. The y position is kept.
    const float x = static_cast<float>(static_cast<int>(play->ShotTimimgTyp)) * -50.f;
    if (ShotTimingIcon) {
        if (platform::RectTransform* marker = ShotTimingIcon->rectTransform()) {
            marker->SetAnchoredPosition({x, marker->anchoredPosition().y});
        }
        // Both the image and its object are switched on because HideShotTimingLbl switches both
        // off.
        ShotTimingIcon->SetEnabled(true);
        ShotTimingIcon->gameObject()->SetActive(true);
    }
    if (ShotTimingLblRect) {
        ShotTimingLblRect->SetAnchoredPosition({x, ShotTimingLblRect->anchoredPosition().y});
        ShotTimingLblRect->gameObject()->SetActive(true);
    }
    if (ShotTimingTxt) ShotTimingTxt->SetText(std::string(HitSelDisplayName(play->ShotTimimgTyp)));
    const MatchData* inning = GS::CurrentInning();
    // The test is for a human opponent and not for the mode, so nothing is sent against a robot.
    if (inning && inning->isMyBatting && !inning->isPlayingRobot) {
        platform::Json data = platform::Json::object();
        data["ev"] = "STT";
        data["st"] = static_cast<int>(play->ShotTimimgTyp);
        MatchRequests::Relay(std::move(data));
    }
}

void BattingController::HideShotTimingLbl() {
    if (ShotTimingTxt) ShotTimingTxt->SetText("");
    if (ShotTimingIcon) {
        ShotTimingIcon->SetEnabled(false);
        ShotTimingIcon->gameObject()->SetActive(false);
    }
    if (ShotTimingLblRect) ShotTimingLblRect->gameObject()->SetActive(false);
}

// Gives the word only while its label is really on screen; a hidden label, or one under a hidden
// parent, yields an empty string.
std::string BattingController::TimingWord() const {
    if (!ShotTimingTxt || !ShotTimingLblRect || !ShotTimingLblRect->gameObject()->activeInHierarchy()) return {};
    return ShotTimingTxt->text();
}

// ---- the automatic-direction switch ----

void BattingController::OnToggleStrokeDirectionToturial() {
    // A setting never saved reads as "ON", so the first press stores "OFF".
    const bool turnOn = platform::Prefs::GetString("DIR", "ON") == "OFF";
    platform::Prefs::SetString("DIR", turnOn ? "ON" : "OFF");
    SetSprite(StrokrDirHelpBtnIcon, turnOn ? SwitchON : SwitchOff);
    // Once per ball: the switch greys out until the next ball.
    SetStrokeHelp(false);
}

// Locks or unlocks the switch and tints its icon and labels to match, so it never looks usable
// while locked. Init unlocks it for the batting user.
void BattingController::SetStrokeHelp(bool val) {
    if (StrokeDirHelpObj) {
        if (auto* button = StrokeDirHelpObj->GetComponent<platform::Button>()) button->interactable = val;
    }
    const platform::Color colour = val ? platform::Color::white : kSwitchGrey;
    if (SwitchONTxt) SwitchONTxt->color = colour;
    if (SwitchOFFTxt) SwitchOFFTxt->color = colour;
    if (StrokeHelpLblTxt) StrokeHelpLblTxt->color = colour;
    if (StrokrDirHelpBtnIcon) StrokrDirHelpBtnIcon->color = colour;
}

// Brings the icon in line with the saved setting without changing it.
void BattingController::SetDCSwitch() {
    SetSprite(StrokrDirHelpBtnIcon, platform::Prefs::GetString("DIR", "ON") == "ON" ? SwitchON : SwitchOff);
}

// Turns the field scanner and the map pointer back together, so that the two keep showing the same
// direction.
void BattingController::ResetDirectionController() {
    if (TargetRegion* target = TargetRegion::Inst) {
        if (target->fieldScaner) target->fieldScaner->SetLocalRotation(platform::quat::identity);
    }
    if (GroundView* map = GroundView::Inst) {
        if (map->regionPointer) map->regionPointer->SetLocalRotation(platform::quat::identity);
    }
}

void BattingController::SetRunCamera(bool val) {
    if (RunCam) RunCam->SetEnabled(val);
}

// ---- the big buttons ----

void BattingController::Animate(const platform::Handle<platform::GameObject>& button,
                                const platform::Handle<platform::GameObject>& hand, bool isAnimate) {
    if (!button) return;
    if (isAnimate) {
        // Clearing old tweens first keeps repeated calls from stacking several pulses on one
        // button.
        platform::Tween::CancelAll(*button);
        platform::Tween::Scale(*button, kPulseScale, kPulseSeconds).SetLoops(-1, platform::LoopType::PingPong);
        SetShown(hand, platform::Prefs::GetString("TUT", "ON") == "ON");
        return;
    }
    // Update asks for the stop every frame, so a button already hidden is left alone.
    if (!button->activeInHierarchy()) return;
    platform::Tween::CancelAll(*button);
    // A cancelled pulse leaves the button at whatever size it had reached, so the scale is put
    // back to 1.
    button->transform()->SetLocalScale(platform::vec3::one);
}

// Asks the tween system instead of keeping a flag; a tween of another kind on the button would
// count as well.
bool BattingController::isHitButtonPulsing() const {
    return HitBtn && platform::Tween::IsTweening(*HitBtn);
}

bool BattingController::isRunButtonPulsing() const {
    return RunBtn && platform::Tween::IsTweening(*RunBtn);
}

void BattingController::AnimateHitButton(bool isAnimate) {
    Animate(HitBtn, HitHandObj, isAnimate);
}

void BattingController::AnimateRunButton(bool isAnimate) {
    Animate(RunBtn, RunHandObj, isAnimate);
}

// Applies cbState on every frame of the user's batting. It only shows, hides and stops pulses;
// starting one is left to AnimateHitButton and AnimateRunButton.
void BattingController::Update() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning || !inning->isMyBatting) return;
    const GamePlay* play = GamePlay::Inst;
    // A leg bye off a ball with footwork keeps the buttons as they were.
    if (inning->FootWorkID > 0 && play && play->runExtraTyp == RunExtraType::legbye) return;
    // Once the ball has been gathered this overrides whatever state was set, so no shot or run can
    // be called.
    if (const Ball* ball = Ball::Inst; ball && ball->isReceivedFromFielder) cbState = ControlButtonState::None;
    switch (cbState) {
        case ControlButtonState::None:
            // The pulse is stopped before the button is hidden: Animate ignores an inactive
            // button, and in the other order the tween and the enlarged scale would survive until
            // the button is next shown.
            AnimateHitButton(false);
            AnimateRunButton(false);
            SetShown(HitBtn, false);
            SetShown(RunBtn, false);
            break;
        case ControlButtonState::Run:
            AnimateHitButton(false);
            SetShown(HitBtn, false);
            SetShown(RunBtn, true);
            break;
        case ControlButtonState::Hit:
            SetShown(HitBtn, true);
            AnimateRunButton(false);
            SetShown(RunBtn, false);
            break;
    }
    if (!inning->isPlayingRobot) {
        // Called every frame, so the warning also goes away once the response time is back to 2 or
        // less.
        if (HUDManager* hud = HUDManager::Inst) hud->ShowEventMissMatchWarning(NetworkCheck::RespTime > 2.f);
    }
}

// ---- striker moves ----

void BattingController::OnPointerClick(platform::PointerEventData& e) {
    // An exception in the tap handling costs only that tap: it is logged and goes no further.
    try {
        HandleTap(e);
    } catch (const std::exception& error) {
        platform::LogWarning(kLog, std::string("tap failed: ") + error.what());
    }
}

// A tap in the upper half of the screen moves the striker one step, to the side that was tapped.
// The other checks keep taps out while the user is not batting or the striker may not move.
void BattingController::HandleTap(const platform::PointerEventData& e) {
    const MatchData* inning = GS::CurrentInning();
    if (!inning || !inning->isMyBatting) return;
    // Taps are ignored while the game is paused or in slow motion.
    if (platform::Time::timeScale() < 1.f) return;
    if (!isCanSelectNext || inning->isFinished || !isCanAdjBatsman) return;
    // A press that became a drag is never a tap.
    if (e.dragging || !e.eligibleForClick) return;
    // At most one tap a second is accepted. The second is used up even when the tap lands where no
    // step follows.
    isCanSelectNext = false;
    Invoke("CheckClickThreshold", 1.f);
    glm::vec2 viewport{0.f};
    if (const platform::Camera* view = platform::Camera::main()) {
        // Positions are brought to a range of 0 to 1, with or without a camera. On a 1600 by 900
        // screen a tap at (1200, 700) becomes about (0.75, 0.78) and steps the striker by 1.
        const glm::vec3 point = view->ScreenToViewportPoint({e.position.x, e.position.y, 0.f});
        viewport = {point.x, point.y};
    } else {
        const glm::vec2 screen = platform::Camera::screenSize();
        viewport = {e.position.x / screen.x, e.position.y / screen.y};
    }
    if (viewport.y <= 0.5f) return;
    // From 0.5 to 0.6 lies a dead strip in which a tap moves no one.
    if (viewport.x > 0.6f) {
        StepStriker(1);
    } else if (viewport.x < 0.5f) {
        StepStriker(-1);
    }
}

// Reopens the tap gate one second after the last accepted tap.
void BattingController::CheckClickThreshold() {
    isCanSelectNext = true;
}

// Nothing to prepare: OnDrag works from the movement of each event and needs no starting point.
void BattingController::OnBeginDrag(platform::PointerEventData& /*e*/) {}

// Moves the striker sideways with the finger, unless the finger is busy on the field map. Mostly
// level movement counts: a delta of (5, 0.4) passes on 5, while (5, 2) is dropped.
void BattingController::OnDrag(platform::PointerEventData& e) {
    if (!isCanAdjBatsman || !LocalBats()) return;
    if (const GroundView* map = GroundView::Inst; map && map->isFingerTapped) return;
    if (std::abs(e.delta.y) >= 1.f) return;
    AdjustStriker(e.delta.x);
}

// Reports a movement of zero when the finger lifts. It is sent without the checks of OnDrag, so
// the striker hears of the end even if moving was barred during the drag.
void BattingController::OnEndDrag(platform::PointerEventData& /*e*/) {
    AdjustStriker(0.f);
}
