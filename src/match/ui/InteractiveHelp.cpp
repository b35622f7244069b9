/*
 * Guides the player with pointing hands, hint texts and spotlights, and runs the net practice
 * lesson. SetHelp picks a hint and an animator state, and Update moves the hand along that state's
 * playback time. In the lesson, StartNetPractice sets up a ball and its first step in `state`; the
 * endless tween from ScaleHand calls OnScale, which shows and pulses the pointer of the current
 * step. CheckNetPracticeDirection accepts the asked-for direction and lets the bowler go on, while
 * EndLessonBallAtRest closes a ball that has stopped. Hints depend on the stored "TUT" switch,
 * which Training mode overrides.
 */
#include "match/ui/InteractiveHelp.h"

#include <cmath>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"

using namespace Halvex::Cricket::Engine;

namespace {

// Without a global state the mode is None, so HintsOn then rests on the stored switch alone.
GameMode Mode() {
    return GS::Inst ? GS::Inst->gameMode : GameMode::None;
}

void Show(const platform::Handle<platform::RectTransform>& rect, bool val) {
    if (rect) rect->gameObject()->SetActive(val);
}

// Scales x and y and holds z at 1, as these are flat interface rectangles.
void Scale(const platform::Handle<platform::RectTransform>& rect, float v) {
    if (rect) rect->SetLocalScale({v, v, 1.f});
}

// Moves sideways and keeps the height the rectangle already has.
void PlaceX(const platform::Handle<platform::RectTransform>& rect, float x) {
    if (rect) rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
}

}  // namespace

void InteractiveHelp::RegisterMethods() {
    // Start invokes this one by its string, so the name here and the one there must match.
    platform::Methods::Register<InteractiveHelp>("ScaleHand", &InteractiveHelp::ScaleHand);
    platform::Methods::Register<InteractiveHelp>("OnToggleToturial", &InteractiveHelp::OnToggleToturial);
}

// A player who has never stored the switch counts as "ON". Training shows hints even after the
// switch was turned off.
bool InteractiveHelp::HintsOn() {
    return platform::Prefs::GetString("TUT", "ON") == "ON" || Mode() == GameMode::Training;
}

// Starts with masks, hands and hint hidden. The animator and hand images are fetched here because
// the later methods work on the stored handles.
void InteractiveHelp::Awake() {
    if (maskBG) maskBG->SetEnabled(false);
    ResetMasks();
    state = HelpState::None;
    animator = GetComponent<platform::Animator>();
    if (HandRect) Hand = HandRect->gameObject()->GetComponent<platform::Image>();
    if (PMHandRect) PMHand = PMHandRect->gameObject()->GetComponent<platform::Image>();
    SetHand(false);
    SetPMHand(false);
    ShowHintText("");
}

std::string InteractiveHelp::HintText(HelpType type) {
    switch (type) {
        case HelpType::PitchMarkDrag:
            return "Drag the pitch mark";
        case HelpType::BatsManAdjust:
            return "Drag to move the batsman";
        case HelpType::BallForce:
            return "Tap to set the force";
        case HelpType::BallSpin:
            return "Tap to pick the swing";
        // These two have no text, and ShowHintText hides the arrows and the face for an empty one.
        case HelpType::HitShot:
        case HelpType::None:
            break;
    }
    return {};
}

void InteractiveHelp::Trigger(const std::string& name) {
    // The name is remembered even when there is no animator to receive it.
    handTrigger = name;
    if (animator) animator->SetTrigger(name);
}

// Projects the pitch mark through the pitch camera to the screen, then to the canvas, and
// subtracts half the canvas size to measure from its centre: on a canvas 1920 wide, a canvas x of
// 1200 becomes 240. When a piece is absent or the camera is disabled, the fixed pitchMarkAt serves
// instead.
glm::vec2 InteractiveHelp::PitchMarkOnCanvas() const {
    const PitchMark* mark = PitchMark::Inst;
    const platform::GameObject* camObject = platform::GameObject::Find("PITCHCAM");
    const platform::Camera* cam = camObject ? camObject->GetComponent<platform::Camera>() : nullptr;
    const platform::Canvas* canvas =
        PMHandRect ? PMHandRect->gameObject()->GetComponentInParent<platform::Canvas>() : nullptr;
    if (!mark || !cam || !cam->enabled() || !canvas) return pitchMarkAt;
    const glm::vec2 screen = platform::Canvas::screenSize();
    const glm::vec3 point = cam->WorldToScreenPoint(mark->transform()->position(), screen);
    // A point at or behind the camera plane has no usable screen position, so the fixed place is
    // used.
    if (point.z <= 0.f) return pitchMarkAt;
    return canvas->ScreenToCanvas({point.x, point.y}, screen) - canvas->size(screen) / 2.f;
}

void InteractiveHelp::Update() {
    if (!animator) return;
    constexpr float kTurn = 6.2831853f;
    const float t = animator->GetCurrentNormalizedTime();
    // The whole part counts finished loops and the fraction is the place within the current one:
    // 2.25 gives 0.25, where the sway is at its full width and `out` is 0.5.
    const float pass = t - std::floor(t);
    const float out = 0.5f - 0.5f * std::cos(kTurn * pass);  // 0 at the start of a pass, 1 halfway, 0 again
    if (isPMHandShown && PMHandRect && animator->IsInState("PMPos")) {
        PMHandRect->SetAnchoredPosition(PitchMarkOnCanvas() + glm::vec2{0.f, -kDragDown * out});
    }
    if (!isHandShown || !HandRect) return;
    if (animator->IsInState("BatsmanPos")) {
        HandRect->SetAnchoredPosition(batsmanAt + glm::vec2{kSway * std::sin(kTurn * pass), 0.f});
        // Full size is restored here because the "Press" state may have left the hand shrunk, down
        // to 0.85 halfway through a pass.
        HandRect->SetLocalScale({1.f, 1.f, 1.f});
    } else if (animator->IsInState("Press")) {
        HandRect->SetAnchoredPosition(pressAt + glm::vec2{0.f, -kPressDip * out});
        const float s = 1.f - 0.15f * out;
        HandRect->SetLocalScale({s, s, 1.f});
    }
}

void InteractiveHelp::Start() {
    // Training alone starts the pulse here, and it is this pulse that drives the lesson's pointers
    // through OnScale.
    if (Mode() == GameMode::Training) Invoke("ScaleHand", 1.f);
}

void InteractiveHelp::SetHelp(HelpType type) {
    // With hints off even None returns here, so neither `hint` nor the animator changes; the hands
    // are kept hidden by SetHand and SetPMHand.
    if (!HintsOn()) return;
    hint = type;
    switch (type) {
        case HelpType::PitchMarkDrag:
            SetPMHand(true);
            SetHand(false);
            Trigger("PMPos");
            break;
        case HelpType::BatsManAdjust:
            SetPMHand(false);
            SetHand(true);
            Trigger("BatsmanPos");
            break;
        case HelpType::BallForce:
        case HelpType::BallSpin:
            SetPMHand(false);
            SetHand(true);
            Trigger("Press");
            break;
        case HelpType::None:
            Trigger("Reset");
            SetPMHand(false);
            SetHand(false);
            break;
        case HelpType::HitShot:
            // Leaves the hands and the text as they were, although `hint` has already taken the
            // new type.
            return;
    }
    ShowHintText(HintText(type));
}

void InteractiveHelp::ShowHintText(const std::string& text) {
    if (hintTxt) hintTxt->SetText(text);
    // Arrows and face frame the text, so they appear and vanish with it.
    const bool shown = !text.empty();
    for (const auto& image : {arrowLeft, arrowRight, hintFace}) {
        if (image) image->SetEnabled(shown);
    }
}

void InteractiveHelp::SetHand(bool val) {
    // A request to show is granted only while hints are on, and a request to hide always is.
    // Update reads the flag, so it must hold the outcome and not the request.
    isHandShown = val && HintsOn();
    Show(HandRect, isHandShown);
}

void InteractiveHelp::SetPMHand(bool val) {
    isPMHandShown = val && HintsOn();
    Show(PMHandRect, isPMHandShown);
}

// Slides the panel between x 512, out of place, and x 0, in place, within half a second. It eases
// out on arrival and in on leaving.
void InteractiveHelp::Move(bool isIn) {
    isPanelIn = isIn;
    const float from = isIn ? 512.f : 0.f;
    const float to = isIn ? 0.f : 512.f;
    platform::Tween::Value(*gameObject(), from, to, 0.5f, [this](float v) {
        OnMove(v);
    }).SetEase(isIn ? platform::Ease::OutExpo : platform::Ease::InExpo);
}

void InteractiveHelp::OnMove(float val) {
    PlaceX(TUTRect, val);
}

void InteractiveHelp::OnToggleToturial() {
    // Works in one direction: it turns hints off, and once they are off a further call returns
    // before the slide could replay.
    if (platform::Prefs::GetString("TUT", "ON") == "OFF") return;
    if (arrowLeft) arrowLeft->SetEnabled(false);
    if (arrowRight) arrowRight->SetEnabled(false);
    if (tutSwitch && switchOFF) tutSwitch->sprite = switchOFF;
    SetHand(false);
    SetPMHand(false);
    platform::Prefs::SetString("TUT", "OFF");
    // Hands hide for good outside the net practice.
    isHandShown = isPMHandShown = false;
    Show(HandRect, false);
    Show(PMHandRect, false);
    Move(false);
}

// An unknown name gives null, which ScaleINMaskObject takes as no spotlight.
platform::RectTransform* InteractiveHelp::Mask(const std::string& name) const {
    if (name == "loft") return MaskLoftBtn.get();
    if (name == "stroke") return MaskStrokeBtn.get();
    if (name == "field") return MaskGroundView.get();
    if (name == "hit") return MaskHitBtn.get();
    if (name == "run") return MaskRunBtn.get();
    return nullptr;
}

// Puts each mask back to 25 times its size and switches it off, so the next spotlight has a wide
// start from which to close in to 1.2.
void InteractiveHelp::ResetMasks() {
    for (const auto* mask : {&MaskLoftBtn, &MaskStrokeBtn, &MaskGroundView, &MaskHitBtn, &MaskRunBtn}) {
        if (!*mask) continue;
        (*mask)->SetLocalScale({25.f, 25.f, 1.f});
        if (auto* image = (*mask)->gameObject()->GetComponent<platform::Image>()) image->SetEnabled(false);
    }
}

void InteractiveHelp::ScaleINMaskObject(std::string name) {
    const bool known = name == "loft" || name == "stroke" || name == "field" || name == "hit" || name == "run";
    // An unknown name is stored as empty and switches the dark background off, so passing one is
    // the way to end a spotlight.
    spotlit = known ? name : std::string();
    if (maskBG) maskBG->SetEnabled(known);
    // All masks are reset before one is enabled, which leaves a single spotlight lit when the step
    // changes.
    ResetMasks();
    platform::RectTransform* mask = Mask(spotlit);
    if (!mask) return;
    if (auto* image = mask->gameObject()->GetComponent<platform::Image>()) image->SetEnabled(true);
    // The spotlight closes in even while the game stands still.
    platform::Tween::Scale(*mask->gameObject(), {1.2f, 1.2f, 1.f}, 1.f)
        .SetEase(platform::Ease::OutExpo)
        .SetIgnoreTimeScale(true);
}

void InteractiveHelp::Reset() {
    SetHand(false);
    Trigger("Reset");
    // State None makes the next OnScale step hide the lesson's pointers, and it is also what
    // EndLessonBallAtRest requires before it counts a ball as resting.
    state = HelpState::None;
}

// One endless tween from 1 to 0.8 and back, 0.8 s for the round trip, serves all steps. It ignores
// the time scale, so the pointer goes on pulsing while the game is frozen.
void InteractiveHelp::ScaleHand() {
    platform::Tween::Value(*gameObject(), 1.f, 0.8f, 0.4f, [this](float v) { OnScale(v); })
        .SetEase(platform::Ease::Linear)
        .SetLoops(-1, platform::LoopType::PingPong)
        .SetIgnoreTimeScale(true);
}

// Runs at each tween step, so a change of `state` shows up at the next step without a call of its
// own. Steps that replace a pointer also hide the one before.
void InteractiveHelp::OnScale(float v) {
    switch (state) {
        case HelpState::Loft:
            Scale(LoftRect, v);
            break;
        case HelpState::Stroke:
            Scale(StrokeRect, v);
            break;
        case HelpState::Hit:
            Show(HitRect, true);
            Scale(HitRect, v);
            break;
        case HelpState::Run:
            Show(RunRect, true);
            Scale(RunRect, v);
            break;
        case HelpState::ShotDirL:
            if (GroundView* map = GroundView::Inst) map->SetAreaHighlighter("Stroke");
            Show(StrokeRect, false);
            Show(ChangeFieldRect, true);
            Show(DirRect, true);
            // The direction pointer is shared by both sides: -120 puts it left for the stroke ball
            // and 120 right for the loft ball.
            PlaceX(DirRect, -120.f);
            Scale(DirRect, v);
            break;
        case HelpState::ShotDirR:
            if (GroundView* map = GroundView::Inst) map->SetAreaHighlighter("Loft");
            Show(LoftRect, false);
            Show(DirRect, true);
            PlaceX(DirRect, 120.f);
            Scale(DirRect, v);
            break;
        case HelpState::Adjust:
            Show(DirRect, false);
            break;
        // Leaves the pointers as they are, unlike None, which hides them.
        case HelpState::Normal:
            break;
        case HelpState::None:
            for (const auto* rect : {&LoftRect, &StrokeRect, &HitRect, &RunRect, &DirRect}) Show(*rect, false);
            break;
    }
}

platform::Routine InteractiveHelp::StartNetPractice() {
    // Counts lesson balls: the first teaches the loft button and the later ones the stroke button.
    // The number also tells the watchers of EndLessonBallAtRest apart.
    balls += 1;
    // A lesson ball is a new ball: the last one's return to the keeper no longer holds the batting buttons.
    if (Ball* ball = Ball::Inst) ball->isReceivedFromFielder = false;
    if (BattingController* batting = BattingController::Inst) {
        batting->isHitBtnClicked = false;
        batting->HideShotTimingLbl();
    }
    // The lesson's pitch mark: a good length just outside off.
    if (PitchMark* mark = PitchMark::Inst) mark->SetAutoTarget(0.1f, 13.f);
    if (BowlingController* bowling = BowlingController::Inst) {
        bowling->curState = BowlingControllerStatus::Init;
        bowling->SetControl();
    }
    // Started after the count has gone up, so this watcher carries the new number and the previous
    // ball's watcher stops at its next check.
    StartCoroutine(EndLessonBallAtRest(balls));
    co_await platform::NextFrame{};
    const bool firstBall = balls <= 1;
    if (BatsMan* striker = BatsMan::Inst) {
        const platform::Vector3 at = striker->transform()->position();
        // Moves the striker sideways only, to 0.2 for the loft ball and -1.5 for the stroke ball;
        // height and depth stay.
        striker->transform()->SetPosition({firstBall ? 0.2f : -1.5f, at.y, at.z});
    }
    // The other type is preset, so only the asked-for button can be pressed.
    if (GamePlay* play = GamePlay::Inst) play->shotTyp = firstBall ? ShotType::Stroke : ShotType::Loft;
    if (BattingController* batting = BattingController::Inst) batting->ShowLoftBtn();
    if (firstBall) {
        Show(LoftRect, true);
        ScaleINMaskObject("loft");
        state = HelpState::Loft;
        if (Ball* ball = Ball::Inst) ball->HideBall(true);
    } else {
        Show(StrokeRect, true);
        ScaleINMaskObject("stroke");
        state = HelpState::Stroke;
    }
}

bool InteractiveHelp::CheckNetPracticeDirection() {
    const GamePlay* play = GamePlay::Inst;
    if (!play) return false;
    // The first ball passes in step ShotDirR with the bottom right region, later ones in ShotDirL
    // with the bottom left. Any other pairing returns false with nothing changed, so the call can
    // be repeated until the player picks the right side.
    const bool pass = (balls <= 1 && state == HelpState::ShotDirR && play->regiontyp == ShotRegionType::BottomRight) ||
                      (balls > 1 && state == HelpState::ShotDirL && play->regiontyp == ShotRegionType::BottomLeft);
    if (!pass) return false;
    // The lesson fixes the timing as perfect, so the outcome does not hang on how well the player
    // times the press.
    GamePlay::Inst->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    if (GroundView* map = GroundView::Inst) map->DisableRegSelector();
    ScaleINMaskObject("");
    if (BattingController* batting = BattingController::Inst) batting->isCanAdjBatsman = false;
    GamePlay::Inst->swingTyp = SwingType::SharpLeft;
    if (BowlingController* bowling = BowlingController::Inst) {
        // The state is set before SetControl and CheckClickThreshold, so that both run with the
        // force step current and the swing already chosen.
        bowling->curState = BowlingControllerStatus::Force;
        bowling->UpdateSwingTyp(static_cast<int>(SwingType::SharpLeft));
        bowling->SetControl();
        bowling->CheckClickThreshold();
    }
    Reset();
    return true;
}

platform::Routine InteractiveHelp::EndLessonBallAtRest(int ball) {
    float still = 0.f;
    // Ends without touching the umpire once a newer lesson ball has raised the count.
    while (balls == ball) {
        co_await platform::NextFrame{};
        // Fetched again after each frame, because the ball or the striker may have gone while the
        // routine waited.
        const Ball* theBall = Ball::Inst;
        const BatsMan* striker = BatsMan::Inst;
        // Only once the lesson's last step is done and the game runs: a ball frozen for a press is not at rest.
        const bool atRest = theBall && theBall->body && striker && striker->isHitted && state == HelpState::None &&
                            platform::Time::timeScale() > 0.f && platform::Magnitude(theBall->body->velocity()) < 0.01f;
        // Rest must be unbroken: one frame that fails the test sets the sum back to 0, so a brief
        // stop, as at the top of a bounce, does not end the ball.
        still = atRest ? still + platform::Time::deltaTime() : 0.f;
        if (still < kAtRestSeconds) continue;
        // The umpire takes one ender per ball: a boundary that ended it first keeps it.
        if (Umpire* umpire = Umpire::Inst) StartCoroutine(umpire->OnResetCurrentBall("lesson ball at rest", 0.f));
        co_return;
    }
}
