/*
 * Takes one delivery through its steps: place the pitch mark, fix the force, fix the swing, start
 * the run-up. SetControl picks the next step from curState, and CheckClickThreshold does the
 * delayed half of a step, so a tap, the pitch button and the automatic sequences all drive the
 * same machine. The chosen values land in GamePlay, Ball and GS, which the rest of the match
 * reads. In an online match the bowling client also relays its steps through MatchRequests. A
 * time-out skips the steps and fills in all the values at once.
 */
#include "match/ui/BowlingController.h"

#include <exception>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/NonStriker.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/LiveEventHandler.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Random;

namespace {

constexpr const char* kLog = "BowlingController";
// Swing ids run from 0 to 4 and serve both as SwingType values and as indexes into Arrows, so the
// three must change together.
constexpr int kSwingCount = 5;
const platform::Vector3 kPulseScale{0.9f, 0.9f, 1.f};

// In these modes a change of side or field is applied at once, without a relay.
bool IsLocalMode() {
    return GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless;
}

bool IsChallenge() {
    return GS::CurrentMode() == GameMode::TBChallenge || GS::CurrentMode() == GameMode::RTChallenge;
}

void SetShown(const platform::Handle<platform::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The tweens are cancelled before the scale is set; a pulse still running would overwrite the
// restored size on its next step.
void ResetScale(const platform::Handle<platform::GameObject>& object) {
    if (!object) return;
    platform::Tween::CancelAll(*object);
    object->transform()->SetLocalScale(platform::vec3::one);
}

void Pulse(const platform::Handle<platform::GameObject>& object) {
    if (!object) return;
    platform::Tween::Scale(*object, kPulseScale, 0.5f).SetLoops(-1, platform::LoopType::PingPong);
}

void SetHelp(HelpType type) {
    if (InteractiveHelp* help = InteractiveHelp::Inst) help->SetHelp(type);
}

void ScalePauseButton(float scale) {
    if (HUDManager* hud = HUDManager::Inst) hud->ScalePauseButton(scale);
}

}  // namespace

// Invoke finds its target by these strings, and five of them are used that way in this code.
// Renaming a method means changing both the string here and the one at each Invoke, because the
// compiler does not compare them.
void BowlingController::RegisterMethods() {
    using platform::Methods;
    Methods::Register<BowlingController>("CheckClickThreshold", &BowlingController::CheckClickThreshold);
    Methods::Register<BowlingController>("SetControl", &BowlingController::SetControl);
    Methods::Register<BowlingController>("StartRunning", &BowlingController::StartRunning);
    Methods::Register<BowlingController>("OnStartRunning", &BowlingController::OnStartRunning);
    Methods::Register<BowlingController>("CheckTimeOut", &BowlingController::CheckTimeOut);
    Methods::Register<BowlingController>("OnSetPitchMarkButtonClick", &BowlingController::OnSetPitchMarkButtonClick);
    Methods::Register<BowlingController>("OnChangeBowlingSide", &BowlingController::OnChangeBowlingSide);
    Methods::Register<BowlingController>("ChangeField", &BowlingController::ChangeField);
}

void BowlingController::Awake() {
    cSelected = {0.1882353f, 1.f, 1.f, 1.f};
    cNormal = platform::Color::white;
    SetShown(btnSetPitch, false);
}

// Delayed steps wait either as coroutines or as Invoke calls, so both kinds are dropped; otherwise
// a queued step could still move the delivery on after the component is disabled.
void BowlingController::OnDisable() {
    StopAllCoroutines();
    CancelInvoke();
}

// Without a current inning the answer is false, so a false result does not by itself mean that the
// local player bats.
bool BowlingController::LocalBowls() const {
    const MatchData* inning = GS::CurrentInning();
    return inning && !inning->isMyBatting;
}

float BowlingController::ForceFill() const {
    return forceSlider ? forceSlider->fillAmount() : 0.f;
}

// ---- touch entry points ----

void BowlingController::OnPointerClick(platform::PointerEventData& e) {
    const MatchData* inning = GS::CurrentInning();
    if (!inning || inning->isMyBatting) return;
    // Once the delivery is AllSet, nothing the bowler taps may change it.
    if (curState == Status::AllSet) return;
    // A time scale below 1 means the game is paused or slowed, and taps are ignored for as long as
    // that lasts.
    if (platform::Time::timeScale() < 1.f) return;
    if (!isCanSelectNext) return;
    if (inning->isFinished) return;
    if (isTimeOut) return;
    // A press that became a drag is never a tap.
    if (e.dragging || !e.eligibleForClick) return;
    // isValid lets one tap through and then stays false until CheckClickThreshold runs a second
    // later, so a quick double tap cannot fix the force and the swing together.
    if (!isValid) return;
    isValid = false;
    // During Init a tap only arms the re-arm: the mark is dragged and set by its button.
    if (curState != Status::Init) SetControl();
    // The delayed call does more than re-arm. A tap in Pitch fixes the force and the arrows start
    // a second later; a tap in Force fixes the swing and the run-up is ordered a second later.
    Invoke("CheckClickThreshold", 1.f);
}

void BowlingController::OnBeginDrag(platform::PointerEventData& /*e*/) {}

void BowlingController::OnDrag(platform::PointerEventData& e) {
    // The mark follows the finger only during Init; from Pitch on its place is already settled
    // and, for the local bowler, relayed.
    if (!LocalBowls() || curState != Status::Init) return;
    if (PitchMark* mark = PitchMark::Inst) mark->UpdatePos({e.delta.x, e.delta.y});
}

void BowlingController::OnEndDrag(platform::PointerEventData& /*e*/) {}

void BowlingController::OnSetPitchMarkButtonClick() {
    // The button is hidden before the step is taken: SetControl acts on whatever state is current,
    // so a second press would go on from Pitch and fix the force.
    SetShown(btnSetPitch, false);
    SetControl();
}

// ---- the step machine ----

void BowlingController::SetControl() {
    // One call takes one step: None to Init, Init to Pitch, Pitch to Force, Force to Spin. The
    // move from Spin to AllSet is not made here but by CheckClickThreshold through OnStartRunning,
    // so calls in the last two states do nothing.
    switch (curState) {
        case Status::None:
            Init();
            break;
        case Status::Init:
            OnSetPitchMark();
            break;
        case Status::Pitch:
            OnSetForce();
            break;
        case Status::Force:
            OnSetSpin();
            break;
        case Status::Spin:
        case Status::AllSet:
            break;
    }
}

// Acts on the state it finds when it runs, not on the one in which it was scheduled. In Init and
// Pitch it only re-arms the tap; in Force it starts the swing arrows, and in Spin it orders the
// run-up.
void BowlingController::CheckClickThreshold() {
    isValid = true;
    if (curState == Status::Spin) {
        OnStartRunning();
    } else if (curState == Status::Force) {
        SetShown(SwingTypObj, true);
        StartCoroutine(AnimateSwinArrows());
        if (LocalBowls()) SetHelp(HelpType::BallForce);
    }
}

void BowlingController::Init() {
    curState = Status::Init;
    isInitialized = true;
    // The previous ball's extras, runs and wicket are cleared before anything of the new ball is
    // decided.
    if (GamePlay* play = GamePlay::Inst) {
        play->ballExtraTyp = BallExtraType::none;
        play->ballTyp = BallType::Dot;
        play->runExtraTyp = RunExtraType::none;
        play->WktTyp = WicketType::none;
    }
    ScalePauseButton(1.f);
    PitchMark* mark = PitchMark::Inst;
    if (mark) {
        mark->Reset();
        mark->Hide();
    }
    // A missing preference counts as "ON", so the help moves in until the setting is stored with
    // another value.
    if (platform::Prefs::GetString("TUT", "ON") == "ON" && GS::CurrentMode() != GameMode::Training) {
        if (InteractiveHelp* help = InteractiveHelp::Inst) help->Move(true);
    }
    if (LocalBowls()) {
        if (mark) {
            mark->Show();
            mark->AnimatePitchMarkIcon();
        }
        SetShown(btnSetPitch, true);
        SetShown(ChangeFieldObj, true);
        if (GroundView* map = GroundView::Inst) StartCoroutine(map->BlinkGroundMap(3));
        ShowBowlingSideOptios(true);
        SetHelp(HelpType::PitchMarkDrag);
    }
    SetFreeHitLbl();
}

// The mark must already be in its final place when this runs, because the footwork test reads its
// position and the local bowler sends it to the other client.
void BowlingController::OnSetPitchMark() {
    curState = Status::Pitch;
    SetShown(ForceSliderObj, true);
    AnimateForceSlider();
    if (PitchMark* mark = PitchMark::Inst) {
        mark->StopAnimation();
        mark->Show();
    }
    // Every client that runs this step draws the footwork for itself.
    if (GS::CurrentMode() != GameMode::Training) SetFootWorkId();
    if (LocalBowls()) {
        SetShown(ChangeFieldObj, true);
        if (PitchMark* mark = PitchMark::Inst) mark->SendPosLive();
        SetHelp(HelpType::BallForce);
        ShowBowlingSideOptios(false);
    }
}

void BowlingController::AnimateForceSlider() {
    if (!forceSlider) return;
    // Old tweens go first, so that two sweeps never drive the same slider. The fill then swings
    // between 0.05 and 1 until StopForceSlider, and is never quite empty when the tap comes.
    platform::Tween::CancelAll(*forceSlider->gameObject());
    platform::Tween::Value(*forceSlider->gameObject(), 0.05f, 1.f, 1.f, [this](float v) {
        OnAnimate(v);
    }).SetLoops(-1, platform::LoopType::PingPong);
    if (LocalBowls()) Pulse(ForceSliderObj);
}

void BowlingController::StopForceSlider() {
    if (forceSlider) platform::Tween::CancelAll(*forceSlider->gameObject());
}

void BowlingController::OnAnimate(float val) {
    if (forceSlider) forceSlider->SetFillAmount(val);
}

void BowlingController::SetFootWorkId() {
    MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    // Cleared first, so a step chosen for the previous ball does not carry over when the mark is
    // absent, the length is outside the band or the draw fails. A mark at z = -10 is inside the
    // band; one at exactly -8.8 is not.
    inning->FootWorkID = 0;
    const PitchMark* mark = PitchMark::Inst;
    if (!mark) return;
    const float z = mark->transform()->position().z;
    // A ball pitched on a good length makes the batsman step out, 8 times in 10.
    if (z > -12.2f && z < -8.8f && Random::Range(0, 10) >= 2) {
        inning->FootWorkID = 1;
        if (BatsMan* striker = BatsMan::Inst) striker->SetFootWorkInAnimator();
    }
}

void BowlingController::OnSetForce() {
    curState = Status::Force;
    // The sweep has to stop before the force is stored, or its next step would move the fill away
    // from the chosen value.
    StopForceSlider();
    ResetScale(ForceSliderObj);
    UpdateForceVal();
    GamePlay* play = GamePlay::Inst;
    // Read after UpdateForceVal, which may have replaced the slider's fill with the robot's force;
    // the speed and the no-ball check must use that final value.
    const float fill = ForceFill();
    if (play) {
        play->SetBatsmanHitTrigger();
        if (GS::Inst) GS::Inst->BowlSpeed = play->GetBowlingSpeed(fill);
        play->CheckForNoBall(fill);
    }
    StartKeeperStance();
    SetHelp(HelpType::None);
    // Comes last because the message carries the speed and the extra type that the lines above
    // have just settled.
    SendForceLive();
}

void BowlingController::UpdateForceVal() {
    const MatchData* inning = GS::CurrentInning();
    // When the robot bowls to the local player, the slider's position is not a choice anyone made.
    // The listed modes draw a force instead; in the others the method leaves the slider and the
    // ball's force as they are.
    if (inning && inning->isPlayingRobot && inning->isMyBatting) {
        const GameMode mode = GS::CurrentMode();
        if (mode == GameMode::Online || mode == GameMode::TBChallenge || mode == GameMode::Practice ||
            mode == GameMode::Endless) {
            UpdateForceVal(GetForceForRobot());
        }
        return;
    }
    UpdateForceVal(ForceFill());
}

void BowlingController::UpdateForceVal(float force) {
    if (forceSlider) forceSlider->SetFillAmount(force);
    // The fill is read back from the slider rather than taken from the argument, so without a
    // slider the ball's force becomes 0.
    if (Ball* ball = Ball::Inst) ball->force = GamePlay::_config.Force * ForceFill();
}

// Takes the place of the tap in Pitch when the force comes from elsewhere. It enters Force
// directly and starts the arrows without the one-second wait. It does not set BowlSpeed, so a
// caller that needs the speed must set it, as the challenge sequence does.
void BowlingController::OnReceiveForceLive(float f) {
    curState = Status::Force;
    StopForceSlider();
    UpdateForceVal(f);
    if (GamePlay* play = GamePlay::Inst) {
        play->SetBatsmanHitTrigger();
        play->CheckForNoBall(ForceFill());
    }
    StartKeeperStance();
    CheckClickThreshold();
}

void BowlingController::StartKeeperStance() {
    WicketKeeper* keeper = WicketKeeper::Inst;
    // The stance is the one SetPredefData drew, so that draw has to come before the force step of
    // the ball.
    if (keeper && GS::Inst) StartCoroutine(keeper->TakeStance(GS::Inst->KeeperStanceID));
}

// Moves the swing back and forth over the five arrows for as long as the state is Force, then
// settles the swing according to who bowls. The loop looks at the state only after each 0.3 s
// wait, so this last part can run up to 0.3 s after OnSetSpin.
platform::Routine BowlingController::AnimateSwinArrows() {
    GamePlay* play = GamePlay::Inst;
    if (!play) co_return;
    int c = static_cast<int>(play->swingTyp);
    int a = Random::Range(1, 10) <= 5 ? -1 : 1;
    if (LocalBowls()) Pulse(SwingTypObj);
    while (curState == Status::Force) {
        // The ends turn the direction before the step is added, which keeps c within 0 to 4.
        // Starting at 2 and moving left it goes 1, 0, 1, 2, 3, 4, 3.
        if (c <= 0) a = 1;
        if (c >= kSwingCount - 1) a = -1;
        c += a;
        if (GamePlay* current = GamePlay::Inst) current->swingTyp = static_cast<SwingType>(c);
        ColourArrows(c);
        co_await platform::WaitForSeconds{0.3f};
    }
    // Fetched again because the match objects may have changed during the waits.
    play = GamePlay::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!play || !inning) co_return;
    if (!inning->isPlayingRobot) {
        // Against a human a time-out ends the routine here, so the swing already stored for the
        // ball is not replaced. The scale is not restored on this path; SetValuesOnTimeOut does
        // that itself.
        if (isTimeOut) co_return;
        if (LocalBowls()) play->swingTyp = static_cast<SwingType>(c);
        play->SetSwingTarget();
    } else if (inning->isMyBatting) {
        const GameMode mode = GS::CurrentMode();
        if (mode == GameMode::Online || IsChallenge()) {
            play->swingTyp = static_cast<SwingType>(c);
            ResetScale(SwingTypObj);
            play->SetSwingTarget();
        } else if (IsLocalMode()) {
            c = Random::Range(0, kSwingCount);
            play->swingTyp = static_cast<SwingType>(c);
            UpdateSwingTyp(c);
            play->SetSwingTarget();
        }
    }
    ResetScale(SwingTypObj);
}

void BowlingController::ColourArrows(int selected) {
    for (std::size_t i = 0; i < Arrows.size(); ++i) {
        if (Arrows[i]) Arrows[i]->color = static_cast<int>(i) == selected ? cSelected : cNormal;
    }
}

// Only colours the arrows. The swing itself is in GamePlay::swingTyp, which callers store
// separately.
void BowlingController::UpdateSwingTyp(int id) {
    if (id < 0 || id >= kSwingCount) {
        platform::LogWarning(kLog, "swing " + std::to_string(id) + " is not one of the five arrows; ignored");
        return;
    }
    ColourArrows(id);
}

void BowlingController::OnSetSpin() {
    curState = Status::Spin;
    // The pause button stays shrunk to nothing from here until Init of the next ball restores it.
    ScalePauseButton(0.f);
    GamePlay* play = GamePlay::Inst;
    if (play) play->SetSwingTarget();
    const MatchData* inning = GS::CurrentInning();
    if (LocalBowls()) {
        SetShown(ChangeFieldObj, false);
        if (inning && inning->isPlayingRobot) {
            if (TargetRegion* region = TargetRegion::Inst) {
                // The robot batsman settles his shot before the run-up, and this must come before
                // PointAlong, which draws the direction chosen here.
                region->SetShotDirectionAndFootworkRobot();
                if (GroundView* map = GroundView::Inst) map->PointAlong(region->shotDirection);
            }
            if (GroundView* map = GroundView::Inst) map->ShowDirectionPointer(true);
        }
        SetHelp(HelpType::None);
    } else if (GS::CurrentMode() != GameMode::Training) {
        if (GroundView* map = GroundView::Inst) map->DisableRegSelector();
    }
    SendSwingTypeLive();
    SendTimerStopLive();
}

// Setting AllSet first closes the controls to further taps, even where the run-up itself is
// delayed. Online the delay is 0.5 s when the local player bats, 1 s when he bowls to the robot
// and 3 s when he bowls to a human; the challenge, local and training modes start at once.
void BowlingController::OnStartRunning() {
    curState = Status::AllSet;
    switch (GS::CurrentMode()) {
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
        case GameMode::Practice:
        case GameMode::Endless:
        case GameMode::Training:
            CricketEventManager::StartBowling();
            break;
        case GameMode::Online: {
            const MatchData* inning = GS::CurrentInning();
            float delay = 3.f;
            if (inning && inning->isMyBatting) {
                delay = 0.5f;
            } else if (inning && inning->isPlayingRobot) {
                delay = 1.f;
            }
            Invoke("StartRunning", delay);
            break;
        }
        default:
            break;
    }
}

void BowlingController::StartRunning() {
    CricketEventManager::StartBowling();
}

// Hides the controls only; curState and isInitialized keep their values, so this alone does not
// prepare a new delivery.
void BowlingController::Reset() {
    SetShown(ForceSliderObj, false);
    SetShown(SwingTypObj, false);
    SetShown(btnSetPitch, false);
    SetShown(BowlSideObjs[0], false);
    SetShown(BowlSideObjs[1], false);
}

void BowlingController::SetFreeHitLbl() {
    const MatchData* inning = GS::CurrentInning();
    SetShown(FreeHitObj, inning && inning->isFreeHit);
}

void BowlingController::ShowBowlingSideOptios(bool val) {
    if (!LocalBowls()) return;
    const GamePlay* play = GamePlay::Inst;
    const bool left = !play || play->bowlingSide == BowlingSide::Left;
    // The option shown is the one for changing over: object 1 while bowling from the left, object
    // 0 from the right. Without a GamePlay the side counts as left.
    SetShown(BowlSideObjs[left ? 1 : 0], val);
}

void BowlingController::OnChangeBowlingSide() {
    SetShown(BowlSideObjs[0], false);
    SetShown(BowlSideObjs[1], false);
    GamePlay* play = GamePlay::Inst;
    if (!play) return;
    const BowlingSide side = play->bowlingSide == BowlingSide::Left ? BowlingSide::Right : BowlingSide::Left;
    if (IsLocalMode()) {
        play->bowlingSide = side;
        CricketEventManager::SetBowlerPosition();
        if (NonStriker* partner = NonStriker::Inst) partner->Reset();
    } else if (GS::CurrentMode() == GameMode::Online) {
        // Both clients apply the side when the server passes it back.
        SendBowlingSideLive(static_cast<int>(side));
    }
}

void BowlingController::ChangeField() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning || inning->isBlockField || inning->isMyBatting || isTimeOut) return;
    GroundView* map = GroundView::Inst;
    if (!map) return;
    int id = map->fildID + 1;
    // Field ids start at 1, not 0. With a maximum of 5, field 4 is followed by 5, and 5 by 1.
    if (id > GamePlay::_config.MaxFieldOptCount) id = 1;
    if (IsLocalMode()) {
        map->LoadFilding(id);
    } else if (GS::CurrentMode() == GameMode::Online) {
        SendFieldingLive(id);
    }
}

// ---- relays ----

void BowlingController::RelayOwnStep(platform::Json data) {
    // The step methods also run on the batting client and in offline modes; this test lets them
    // call the senders freely while only the online bowler's client sends.
    if (GS::CurrentMode() != GameMode::Online || !LocalBowls()) return;
    // Taps wait until the server's copy of this step comes back.
    isCanSelectNext = false;
    MatchRequests::Relay(std::move(data));
}

void BowlingController::SendForceLive() {
    const GamePlay* play = GamePlay::Inst;
    platform::Json data = platform::Json::object();
    data["ev"] = "force";
    data["f"] = ForceFill();
    data["spd"] = GS::Inst ? GS::Inst->BowlSpeed : 0.f;
    data["nb"] = std::string(EnumName(play ? play->ballExtraTyp : BallExtraType::none));
    RelayOwnStep(std::move(data));
}

void BowlingController::SendSwingTypeLive() {
    const GamePlay* play = GamePlay::Inst;
    platform::Json data = platform::Json::object();
    data["ev"] = "swing";
    data["typ"] = static_cast<int>(play ? play->swingTyp : SwingType::Straight);
    RelayOwnStep(std::move(data));
}

void BowlingController::SendTimerStopLive() {
    if (GS::CurrentMode() != GameMode::Online) return;
    const Ball* ball = Ball::Inst;
    const MatchData* inning = GS::CurrentInning();
    if (!ball || !inning || ball->BallTimer <= 0.f) return;
    // Against the robot the local client sends the stop whichever side it plays; against a human
    // only the bowler's client does, so it is not sent twice.
    if (!inning->isPlayingRobot && !LocalBowls()) return;
    // Against the robot the ball is named by its "timer" message; against a human by the bowler's own id.
    std::string id = GS::Inst->userInfo ? GS::Inst->userInfo->ID : std::string();
    if (inning->isPlayingRobot) id = LiveEventHandler::Inst ? LiveEventHandler::Inst->ID : std::string();
    platform::Json data = platform::Json::object();
    data["ID"] = id;
    platform::Json request = platform::Json::object();
    request["en"] = "TBTSO";
    request["data"] = std::move(data);
    if (SocketHandler* socket = SocketHandler::Inst) socket->SendData(request);
}

// Side and field changes are sent directly, not through RelayOwnStep, so they do not block the
// bowler's next tap.
void BowlingController::SendBowlingSideLive(int side) {
    platform::Json data = platform::Json::object();
    data["ev"] = "bside";
    data["sd"] = side;
    MatchRequests::Relay(std::move(data));
}

void BowlingController::SendFieldingLive(int id) {
    if (GS::CurrentMode() != GameMode::Online) return;
    platform::Json data = platform::Json::object();
    data["ev"] = "field";
    data["id"] = id;
    MatchRequests::Relay(std::move(data));
}

// ---- automatic bowling and time-outs ----

void BowlingController::AutoPitch() {
    SetControl();
    CheckClickThreshold();
    if (PitchMark* mark = PitchMark::Inst) mark->SetAutoTarget();
    SetControl();
    CheckClickThreshold();
}

// Runs both halves of a step without the one-second wait. From Pitch it fixes the force and starts
// the arrows; from Force it passes through Spin to AllSet in the same call.
void BowlingController::AutoStep() {
    SetControl();
    CheckClickThreshold();
}

void BowlingController::SetBowlControlSequenceAuto() {
    try {
        const MatchData* inning = GS::CurrentInning();
        if (!inning || inning->isFinished) return;
        ResetTUTTimerLocal();
        // Init has already run for this delivery, so a second sequence is not laid over it. The
        // local time-out has been cancelled by then either way.
        if (isInitialized) return;
        curState = Status::None;
        AutoPitch();
        // In each pair SetControl must run before CheckClickThreshold. At 5 s the first enters
        // Force and the second starts the arrows; in the opposite order the second would find
        // Pitch and only re-arm the tap. The calls at 10 s fix the swing and order the run-up.
        Invoke("SetControl", 5.f);
        Invoke("CheckClickThreshold", 5.f);
        Invoke("SetControl", 10.f);
        Invoke("CheckClickThreshold", 10.f);
        Invoke("SetControl", 12.f);
    } catch (const std::exception& error) {
        platform::LogWarning(kLog, std::string("robot delivery dropped: ") + error.what());
    }
}

platform::Routine BowlingController::SetBowlControlSequenceAutoLive(int state) {
    // Each timetable: (pitch, force, swing and run-up, last step) in seconds from its start.
    struct Timetable {
        float pitch, force, swing, last;
    };
    constexpr Timetable kTables[4] = {
        {0.f, 5.f, 10.f, 12.f}, {0.f, 5.f, 10.f, 12.f}, {0.5f, 5.5f, 10.5f, 12.5f}, {0.5f, 0.5f, 2.5f, 4.5f}};
    if (state < 0 || state > 3) {
        platform::LogWarning(kLog, "timetable " + std::to_string(state) + " does not exist; timetable 0 used");
        state = 0;
    }
    const Timetable table = kTables[state];
    curState = Status::None;
    float at = 0.f;
    // Table times count from the start, so each wait is the difference from the previous entry.
    // Timetable 3 waits 0.5 s, pitches and fixes the force without a pause, then waits 2 s before
    // the swing and 2 s more before the last step.
    if (table.pitch > at) co_await platform::WaitForSeconds{table.pitch - at};
    at = table.pitch;
    AutoPitch();
    if (table.force > at) co_await platform::WaitForSeconds{table.force - at};
    at = table.force;
    AutoStep();
    co_await platform::WaitForSeconds{table.swing - at};
    at = table.swing;
    AutoStep();
    co_await platform::WaitForSeconds{table.last - at};
    SetControl();
}

platform::Routine BowlingController::SetBowlControlSequenceAutoChallenge(float dx, float dz, float f, int s) {
    curState = Status::None;
    SetControl();
    // Placed after Init, which resets the mark, and before the Pitch step, whose footwork test
    // reads where the mark lies.
    if (PitchMark* mark = PitchMark::Inst) mark->SetAutoTarget(dx, dz);
    SetControl();
    co_await platform::WaitForSeconds{3.f};
    OnReceiveForceLive(f);
    if (GamePlay* play = GamePlay::Inst; play && GS::Inst) GS::Inst->BowlSpeed = play->GetBowlingSpeed(f);
    co_await platform::WaitForSeconds{4.f};
    const PitchMark* mark = PitchMark::Inst;
    const int seen = mark ? mark->GetSwingTypeAccordingToBatsman(s) : s;
    // The check is made on the converted id, since that is the one cast to SwingType. An id
    // outside 0 to 4 ends the sequence with the swing step not taken and no run-up ordered here.
    if (seen < 0 || seen >= kSwingCount) {
        platform::LogWarning(kLog, "recorded swing " + std::to_string(s) + " is not one of the five; ball left");
        co_return;
    }
    if (GamePlay* play = GamePlay::Inst) play->swingTyp = static_cast<SwingType>(seen);
    // The state is set again after the wait so that SetControl is sure to take the swing step;
    // CheckClickThreshold then finds Spin and orders the run-up at once.
    curState = Status::Force;
    UpdateSwingTyp(seen);
    SetControl();
    CheckClickThreshold();
}

void BowlingController::SetValuesOnTimeOut(platform::Vector3 pitch, float f, int s) {
    SetShown(btnSetPitch, false);
    // Leaving Force ends the arrow loop at its next look at the state, and AllSet refuses any tap
    // made while the values are filled in.
    curState = Status::AllSet;
    StopForceSlider();
    ResetScale(ForceSliderObj);
    ResetScale(SwingTypObj);
    GamePlay* play = GamePlay::Inst;
    if (play) {
        // Cleared before CheckForNoBall further down, so that the clearing cannot wipe out what
        // that check records for this force.
        play->ballExtraTyp = BallExtraType::none;
        play->ballTyp = BallType::Dot;
        play->runExtraTyp = RunExtraType::none;
        play->WktTyp = WicketType::none;
    }
    ShowBowlingSideOptios(false);
    if (PitchMark* mark = PitchMark::Inst) {
        mark->transform()->SetPosition(pitch);
        mark->Show();
        mark->StopAnimation();
    }
    SetShown(ForceSliderObj, true);
    UpdateForceVal(f);
    if (play) {
        play->SetBatsmanHitTrigger();
        if (GS::Inst) GS::Inst->BowlSpeed = play->GetBowlingSpeed(ForceFill());
        play->CheckForNoBall(ForceFill());
    }
    StartKeeperStance();
    const PitchMark* mark = PitchMark::Inst;
    const int seen = mark ? mark->GetSwingTypeAccordingToBatsman(s) : s;
    if (seen >= 0 && seen < kSwingCount) {
        if (play) play->swingTyp = static_cast<SwingType>(seen);
        UpdateSwingTyp(seen);
    } else {
        platform::LogWarning(kLog, "time-out swing " + std::to_string(s) + " is not one of the five; swing kept");
    }
    ScalePauseButton(0.f);
    if (play) play->SetSwingTarget();
    const MatchData* inning = GS::CurrentInning();
    if (inning && inning->isMyBatting) {
        if (GroundView* map = GroundView::Inst) map->DisableRegSelector();
    } else if (inning) {
        SetShown(ChangeFieldObj, false);
        if (inning->isPlayingRobot) {
            if (TargetRegion* region = TargetRegion::Inst) region->SetShotDirectionAndFootworkRobot();
        }
    }
    curState = Status::AllSet;
    // The run-up goes through OnStartRunning, so online its own delay is added: a local batsman
    // waits 1 s and then 0.5 s.
    Invoke("OnStartRunning", 1.f);
}

float BowlingController::GetForceForRobot() {
    const GS* gs = GS::Inst;
    const float safeChance = gs && gs->robotProbInfo ? gs->robotProbInfo->bowlingProb.NB : 0.f;
    const int r = Random::Range(0, 100);
    // The draw runs from 0 to 99 and equality counts, so a chance of 10 gives the lower band for 0
    // to 10, and without robot data only a draw of 0 does.
    if (static_cast<float>(r) <= safeChance) return Random::Range(0.5f, 0.6f);
    return Random::Range(0.7f, 0.95f);
}

void BowlingController::SetPredefData() {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (Ball* ball = Ball::Inst) ball->isCut = false;
    // Integer draws include both ends: Range(min, max + 1).
    gs->SlideFactor = Random::Range(0, 2);
    gs->CatchGestureID = Random::Range(1, 6);
    gs->KeeperStanceID = Random::Range(0, 16);
    gs->LBWApealID = Random::Range(3, 5);
    gs->BKFieldID = Random::Range(0, 4);
    // Draws of 80 to 99 give 1, so about one ball in five; the dive id below splits the same way
    // between 3 and 2.
    gs->CutID = Random::Range(0, 100) >= 80 ? 1 : 0;
    gs->OutGestureID = Random::Range(1, 4);
    gs->EntryGestureID = Random::Range(1, 6);
    gs->BowlerPickID = Random::Range(0, 2);
    gs->GroundTxtDispID = Random::Range(0, 8);
    gs->OnePitchID = Random::Range(0, 2);
    // Half the draws give an angle of 280 to 329, the other half one of 45 to 99.
    gs->LegByeHitDirAngle = Random::Range(0, 2) == 0 ? Random::Range(280, 330) : Random::Range(45, 100);
    gs->BatsmanDiveID = Random::Range(0, 100) >= 80 ? 3 : 2;
    gs->winGesterId = gs->SlideFactor;
}

void BowlingController::SetTUTTimerLocal() {
    Invoke("CheckTimeOut", kLocalTimeOutSeconds);
}

void BowlingController::ResetTUTTimerLocal() {
    if (IsInvoking("CheckTimeOut")) CancelInvoke("CheckTimeOut");
}

// Hands the overdue ball to the umpire's routine. That routine runs on this component, so
// disabling the component stops it too.
void BowlingController::CheckTimeOut() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning || inning->isFinished) {
        ResetTUTTimerLocal();
        return;
    }
    if (Umpire* umpire = Umpire::Inst) StartCoroutine(umpire->OnResetCurrentBall("CheckTimeOut", 0.f));
}
