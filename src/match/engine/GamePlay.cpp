/*
 * Carries a ball from the bowler's release to its score. SimulateBallPathToPitchMark moves it
 * along a computed arc and hands it to the physics, GetShot and Launch choose and play the stroke,
 * and a throw brings it back to the crease. ResetBeforeThrowNewBall then clears the shared flags
 * and, in the local modes, books the ball through BallResetProcessLocal. The result travels in
 * ballTyp, ballExtraTyp, WktTyp and runExtraTyp, so these must be set before the reset reads them.
 * The last methods play out an innings by chance, using the table row kept in robotSmartnessIndex.
 */
#include "match/engine/GamePlay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/PitchMark.h"
#include "match/engine/ShotConfig.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/StumpControler.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/Umpire.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/SpiderCamera.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using platform::Mathf;
using platform::Random;
using platform::Vector3;

namespace {

constexpr const char* kLog = "GamePlay";
// The delivery leaves at 10 degrees. The range formula d = v * v * sin(2a) / g needs the sine of
// 20, and the sine and cosine of 10 split the speed into height and distance.
constexpr float kSin20 = 0.34202012f;
constexpr float kCos10 = 0.9848077f;
constexpr float kSin10 = 0.17364818f;
constexpr float kThirtieth = 0.033333335f;
// Pulls the ball down inside the throw loop, while the launch speed there comes from the engine's
// gravity; the two must agree for the arc to end at the target.
constexpr float kThrowGravity = 9.81f;

// Runs a simulated ball can score, by the integer part of its draw.
constexpr std::array<int, 6> kRunValues{0, 1, 2, 3, 4, 6};

// (least runs, most runs, wicket chance) by robot strength.
constexpr std::array<Vector3, 5> kAutoPlayBatting{{{3, 6, 10}, {3, 6, 20}, {2, 6, 20}, {2, 5, 20}, {1, 5, 25}}};
// Row 0 means a run draw between 0 and 5 and a wicket on about 35 balls in 100. Higher rows cost
// the bowling side more.
constexpr std::array<Vector3, 5> kAutoPlayBowling{{{0, 5, 35}, {1, 5, 25}, {1, 6, 25}, {2, 6, 25}, {2, 6, 15}}};

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

bool IsLocalScoringMode() {
    return GS::CurrentMode() == GameMode::Practice || GS::CurrentMode() == GameMode::Endless;
}

// An index outside the table gives a zero row. CalculateScore then draws run index 0 and its
// wicket test 0 > k fails, so the balls are played out as dots.
Vector3 SimulationRow(const std::array<Vector3, 5>& table, int index) {
    if (index < 0 || index >= static_cast<int>(table.size())) return Vector3(0.f);
    return table[static_cast<std::size_t>(index)];
}

}  // namespace

// Takes the hand of whichever side bats: the user's own setting, or the opponent's from the
// innings. RIGHTY stands in when the innings or the user info is missing. A current innings is
// taken to mean that GS::Inst exists.
HandTyp GamePlay::BattingHand() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning) return HandTyp::RIGHTY;
    if (inning->isMyBatting) return GS::Inst->userInfo ? GS::Inst->userInfo->handTyp : HandTyp::RIGHTY;
    return inning->OppHandTyp;
}

void GamePlay::Awake() {
    _config = CricketConfig{};
    ballExtraTyp = BallExtraType::none;
    ballTyp = BallType::Dot;
    WktTyp = WicketType::none;
    // Dead is what BoundaryTrigger::CountBoundary refuses, so nothing can score before a ball is
    // made live.
    ballState = BallState::Dead;
    bowlingSide = BowlingSide::Left;
    ShotTimimgTyp = BatsmanHitSelType::Early;
    regiontyp = ShotRegionType::Bottom;
    shotTyp = ShotType::Loft;
    isCanSwitchCrve = false;
    isThrowBack = false;
    MaxRunSpeed = 5.f;
    FielderToBActive.clear();
    isResetAll = true;
}

void GamePlay::Start() {
    const int hand = static_cast<int>(BattingHand());
    // The hand's enum value doubles as the index into BatsManPrefb, so the order of the templates
    // must follow HandTyp.
    if (hand >= 0 && hand < static_cast<int>(BatsManPrefb.size()) && BatsManPrefb[static_cast<std::size_t>(hand)]) {
        platform::Instantiate(BatsManPrefb[static_cast<std::size_t>(hand)]);
    } else {
        platform::LogWarning(kLog, "no striker template for batting hand " + std::to_string(hand));
    }
    const MatchData* inning = GS::CurrentInning();
    // Timing triggers serve a batting user. The hit and footwork triggers stay off until
    // SetBatsmanHitTrigger arms them for a delivery.
    SetTimingTrigger(inning && inning->isMyBatting);
    HideBatsManHitTrigger();
}

// ---- ball in play ----

platform::Routine GamePlay::ResetBeforeThrowNewBall(float wait, bool onNewBall) {
    platform::LogInfo(
        kLog, "ResetBeforeThrowNewBall================== " + std::to_string(platform::Time::realtimeSinceStartup()));
    // The flags of the finished ball stay readable during the wait; they are cleared after it,
    // before the mode decides what to show or score.
    co_await platform::WaitForSeconds{wait};
    isReceivedLBW = false;
    ReceivedInjuryBoneTag.clear();
    isReceivedLegBye = false;
    if (GS::Inst) GS::Inst->receivedFieldID = 0;
    ActiveFielderCount = 0;
    if (BattingEnd) BattingEnd->isReceivedStumpEvent = false;
    isThrowBack = false;
    isResetAll = true;
    const MatchData* inning = GS::CurrentInning();
    switch (GS::CurrentMode()) {
        case GameMode::Online:
            // For the server-driven modes onNewBall ends the work here: the flags are cleared, but
            // the over display is not touched again.
            if (onNewBall) break;
            if (ScoreBoard* board = ScoreBoard::Inst) board->UpdateOverBallLive();
            // The value of ballTyp is its number of runs, so this comparison keeps the ground
            // camera away from fours and sixes.
            if (inning && !inning->isPlayingRobot && inning->isMyBatting && ballTyp <= BallType::Three) {
                if (CameraMovements* director = CameraMovements::Inst) director->Invoke("PlayGroundCamAnim", 1.f);
            }
            break;
        case GameMode::TBChallenge:
        case GameMode::RTChallenge:
            if (onNewBall) break;
            if (ScoreBoard* board = ScoreBoard::Inst) board->UpdateOverBallLive();
            break;
        case GameMode::Practice:
        case GameMode::Endless:
            // Scores the ball whatever onNewBall says. A second reset for the same ball would add
            // its runs and its place in the over again.
            BallResetProcessLocal();
            break;
        case GameMode::Training:
            if (Umpire* umpire = Umpire::Inst) umpire->DisplayUmpireAction();
            break;
        default:
            break;
    }
}

// A bowled wicket stands unless the ball is a no-ball or a free hit. A missing innings counts as
// no free hit.
bool GamePlay::IsBowled() const {
    const MatchData* inning = GS::CurrentInning();
    return ballExtraTyp != BallExtraType::nb && !(inning && inning->isFreeHit);
}

void GamePlay::GenerateBatsmanOutAction() {
    CricketEventManager::SetCamera(CameraTAG::ENTRYOUT);
}

// Sets the appeal and the stumps going but leaves WktTyp alone, so the dismissal itself has to be
// recorded by the caller's side.
void GamePlay::DisplayBattingStumpAnimation() {
    if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->myStatus = WicketKeeper::Status::Apeal;
    if (Bowler* bowler = Bowler::Inst) bowler->myStatus = Bowler::Status::Apeal;
    if (BattingEnd) BattingEnd->OnStumping();
}

// ---- delivery ----

void GamePlay::SetSwingTarget() {
    // Places the point the ball heads for after it pitches. The sideways shift starts from the
    // mark's own x: a mark at 0.2 gives 0.6 for Left and -0.2 for Right. Without a mark or a
    // target the old position stays.
    PitchMark* mark = PitchMark::Inst;
    if (!mark || !swingTarget) return;
    const MatchData* inning = GS::CurrentInning();
    const bool spinner = inning && inning->bowlingType == BowlingType::Spiner;
    const float sharp = IsLocalScoringMode() && spinner ? 0.8f : 0.6f;
    const Vector3 pitch = mark->transform()->position();
    // Height of the aim: 2.5 for pace, 1 for spin, and 1.5 for a pace ball with a cut that pitches
    // deep on the striker's side, below z -8.
    float y = 2.5f;
    if (spinner) {
        y = 1.f;
    } else if (pitch.z < -8.f && GS::Inst && GS::Inst->CutID > 0) {
        y = 1.5f;
    }
    float x = pitch.x;
    switch (swingTyp) {
        case SwingType::SharpLeft:
            x += sharp;
            break;
        case SwingType::Left:
            x += 0.4f;
            break;
        case SwingType::Straight:
            break;
        case SwingType::Right:
            x -= 0.4f;
            break;
        case SwingType::SharpRight:
            x -= sharp;
            break;
    }
    // In the frame of the target's holder, which the scene places across the striker's crease: x and y are
    // the holder's, z stays where the scene put it.
    const Vector3 current = swingTarget->localPosition();
    swingTarget->SetLocalPosition({x, y, current.z});
    platform::LogInfo(kLog, "SetSwingTarget--> " + std::string(EnumName(swingTyp)) + " " + std::to_string(x));
}

// Linear in the force, from a base set by the bowler's type: force 0.5 gives 35 + 90 = 125 for
// pace and 35 + 60 = 95 for a spinner.
float GamePlay::GetBowlingSpeed(float force) const {
    const MatchData* inning = GS::CurrentInning();
    const bool spinner = inning && inning->bowlingType == BowlingType::Spiner;
    return 70.f * force + (spinner ? 60.f : 90.f);
}

// Exactly 0.74 is still legal. A lower value does not clear an earlier no-ball, so ballExtraTyp
// must be reset between deliveries.
void GamePlay::CheckForNoBall(float f) {
    if (f > 0.74f) ballExtraTyp = BallExtraType::nb;
}

// Moves the ball by its transform, frame by frame, until it is almost at the mark, then sets it on
// the mark and gives it a real velocity toward swingTarget. Physics is switched on at that point,
// because a moving body would fight the computed arc.
platform::Routine GamePlay::SimulateBallPathToPitchMark(platform::Handle<platform::Transform> source,
                                                        platform::Handle<platform::Transform> target) {
    isCanSwitchCrve = false;
    const float g = std::abs(platform::Physics::gravity().y);
    const float d = platform::Distance(source->position(), target->position());
    // Range formula solved for speed. With 20 to cover and g at 9.81 the speed is about 23.95, of
    // which 23.59 is forward, so the flight lasts about 0.85.
    const float launchSpeed = std::sqrt(d / (kSin20 / g));
    const float Vx = launchSpeed * kCos10;
    const float Vy = launchSpeed * kSin10;
    const float flightDuration = d / Vx;
    source->LookAt(target->position());
    float elapse_time = 0.f;
    float dx = 1.f;
    // Zero distance ends in 0 / 0 and zero gravity in a division by a zero speed; neither gives a
    // finite duration, and an infinite one would keep the loop below running forever.
    if (!std::isfinite(flightDuration)) {
        // A ball released on its mark (or without gravity) has no arc to fly: it pitches at once.
        platform::LogWarning(kLog, "delivery arc refused: no finite flight from the release to the pitch mark");
    } else {
        // The last 2 percent are skipped because the ball is set exactly on the mark afterwards.
        while (elapse_time < 0.98f * flightDuration) {
            const MatchData* inning = GS::CurrentInning();
            const float force = Ball::Inst ? Ball::Inst->force : 0.f;
            // Force changes the pace and not the path, since the move and the elapsed time share
            // this step. Force equal to _config.Force runs the arc at 1.7 times the clock, force 0
            // at 0.7 times.
            const float step = platform::Time::deltaTime() * (force / _config.Force + 0.7f);
            source->Translate({0.f, step * (Vy - g * elapse_time), step * Vx}, platform::Space::Self);
            elapse_time += step;
            // The mark shrinks or grows by plain frame time, independent of the force that scales
            // the flight.
            dx -= platform::Time::deltaTime();
            if (PitchMark* mark = PitchMark::Inst) mark->ScalePitchMark(dx);
            // Raised from outside during the flight to break off the arc. Players and mark are put
            // back as at a normal end, but the ball is neither moved to the mark nor given a
            // velocity here.
            if (isCanSwitchCrve) {
                CricketEventManager::PlayerTakePos("Reset");
                if (PitchMark* mark = PitchMark::Inst) {
                    mark->StopAnimation();
                    mark->Hide();
                }
                co_return;
            }
            // With 70 percent of the flight gone and the live opponent's event still unconfirmed,
            // the bowling user is warned. The call repeats on later frames until the flight ends
            // or the event is confirmed.
            if (elapse_time > 0.7f * flightDuration && inning && !inning->isMyBatting && !inning->isPlayingRobot &&
                GS::Inst && !GS::Inst->isEventConformed) {
                if (HUDManager* hud = HUDManager::Inst) hud->ShowEventMissMatchWarning(true);
            }
            co_await platform::NextFrame{};
        }
    }
    // Training stops the match clock as the ball pitches and offers the hit button with its help.
    // The steps below still run, so the ball already has its velocity when the clock starts again.
    if (GS::CurrentMode() == GameMode::Training) {
        MatchTimeScale::Set(0.f);
        BatsMan::isBallInRange = true;
        if (BattingController* batting = BattingController::Inst) {
            batting->cbState = BattingController::ControlButtonState::Hit;
        }
        if (InteractiveHelp* help = InteractiveHelp::Inst) {
            help->state = InteractiveHelp::HelpState::Hit;
            help->ScaleINMaskObject("hit");
        }
    }
    CricketEventManager::PlayerTakePos("Reset");
    if (PitchMark* mark = PitchMark::Inst) {
        mark->StopAnimation();
        mark->Hide();
    }
    // Once the bat has touched the ball its motion belongs to the stroke; going on would pull it
    // back to the mark and overwrite that velocity.
    if (BatsMan::Inst && BatsMan::Inst->isBatTouch) co_return;
    if (swingTarget) {
        // A result that arrived before the ball bends its path to fit: a stump event aims at the
        // middle of the target's holder at height 1, a leg bye or leg before at the striker's x.
        if (BattingEnd && BattingEnd->isReceivedStumpEvent) swingTarget->SetLocalPosition({0.f, 1.f, 0.f});
        if ((isReceivedLegBye || isReceivedLBW) && BatsMan::Inst) {
            const Vector3 at = swingTarget->position();
            swingTarget->SetPosition({BatsMan::Inst->transform()->position().x, at.y, at.z});
        }
    }
    source->SetPosition(target->position());
    Ball* ball = Ball::Inst;
    if (!ball) co_return;
    ball->SetPhysics(true);
    // Mark positions below z -5 lie nearer the striker and leave less distance to rise in, so the
    // ball comes up at 20 degrees and not 12.
    const float angle = target->position().z < -5.f ? 20.f : 12.f;
    const Vector3 aim = swingTarget ? swingTarget->position() : target->position();
    ball->SetVelocity(CalculateValocityToTarget(*source, aim, angle));
}

// Speed for a launch at the given angle. The height difference is turned into flat distance as h /
// tan(a), which is exact for level targets and an estimate otherwise: 6 away and 1 higher at 20
// degrees counts as 8.75 and gives a speed of about 11.5.
Vector3 GamePlay::CalculateValocityToTarget(const platform::Transform& source, Vector3 target, float angle) const {
    Vector3 dir = target - source.position();
    const float h = dir.y;
    dir.y = 0.f;
    float dist = platform::Magnitude(dir);
    const float a = angle * Mathf::Deg2Rad;
    dir.y = dist * std::tan(a);
    dist += h / std::tan(a);
    const float speed = std::sqrt(dist * platform::Magnitude(platform::Physics::gravity()) / std::sin(2.f * a));
    const Vector3 velocity = speed * platform::Normalize(dir);
    // A target too far below fails here: 1 lower at 12 degrees takes off 4.7, so one 4 away leaves
    // a negative root. Callers then get a zero velocity, not NaN.
    if (!std::isfinite(speed) || !IsFinite(velocity)) {
        platform::LogWarning(kLog, "no ballistic path reaches the target at " + std::to_string(angle) + " degrees");
        return Vector3(0.f);
    }
    return velocity;
}

// ---- leg before ----

void GamePlay::SetLBWMark(bool val) {
    if (LBWMarkObj) LBWMarkObj->SetEnabled(val);
    if (LBWCam) LBWCam->SetEnabled(val);
    // Switching the mark off makes no camera choice, so whoever hides it must also select the next
    // camera.
    if (val) CricketEventManager::SetCamera(CameraTAG::NONE);
}

// ---- batsman's triggers ----

void GamePlay::SetTimingTrigger(bool val) {
    for (const auto& trigger : TimingTrigger) {
        if (trigger) trigger->SetActive(val);
    }
}

void GamePlay::HideBatsManHitTrigger() {
    if (BatsmanHitTrigger) BatsmanHitTrigger->SetActive(false);
    if (BatsmanFootworkTrigger) BatsmanFootworkTrigger->SetActive(false);
}

namespace {
// Arms a batsman's trigger at z for the coming ball.
void ArmTrigger(platform::GameObject& trigger, float z) {
    trigger.SetActive(true);
    // The box has its own switch; activating the object would leave a box that was disabled by
    // itself without effect.
    if (auto* box = trigger.GetComponent<platform::BoxCollider>()) box->SetEnabled(true);
    const Vector3 at = trigger.transform()->position();
    trigger.transform()->SetPosition({at.x, at.y, z});
}
}  // namespace

// Arms the striker's triggers for the coming ball. The hit trigger moves toward the bowler with
// force, from z -5 at force 0 to -2 at force 1, so a faster ball is met earlier.
void GamePlay::SetBatsmanHitTrigger() {
    const MatchData* inning = GS::CurrentInning();
    const float force = Ball::Inst ? Ball::Inst->force : 0.f;
    if (BatsmanHitTrigger) ArmTrigger(*BatsmanHitTrigger, 3.f * force - 5.f);
    // Takes back the shift left by a striker who stepped out to an earlier ball.
    PlaceTimingTriggers(0.f);
    SetTimingTrigger(inning && inning->isMyBatting);
    if (inning && inning->FootWorkID > 0) SetBatsmanFootworkTrigger();
}

// Stands 10 nearer the bowler than the hit trigger at the same force, for example z 8 against -2
// at force 1, so the footwork comes before the stroke.
void GamePlay::SetBatsmanFootworkTrigger() {
    const MatchData* inning = GS::CurrentInning();
    const float force = Ball::Inst ? Ball::Inst->force : 0.f;
    if (BatsmanFootworkTrigger) ArmTrigger(*BatsmanFootworkTrigger, 3.f * force + 5.f);
    SetTimingTrigger(inning && inning->isMyBatting);
}

// The advance counts from the triggers' original places, not from the last call. Calls with 1.5,
// 1.5 and 0 move them by 1.5, 0 and -1.5. timingAdvance_ must therefore change together with the
// positions, or the triggers drift.
void GamePlay::PlaceTimingTriggers(float advance) {
    // The bowler's end is at positive z: a striker who steps out meets the ball that much nearer it.
    const float by = advance - timingAdvance_;
    timingAdvance_ = advance;
    if (by == 0.f) return;
    for (const auto& trigger : TimingTrigger) {
        if (!trigger) continue;
        platform::Transform& at = *trigger->transform();
        const Vector3 was = at.position();
        at.SetPosition({was.x, was.y, was.z + by});
    }
}

void GamePlay::SetWideTrigger(bool val) {
    // The switch is on the parent, so whatever shares that holder with WDTarget1 goes on or off
    // with it.
    if (WDTarget1 && WDTarget1->parent()) WDTarget1->parent()->gameObject()->SetActive(val);
}

// ---- launch, lookup, scan, throws ----

void GamePlay::Launch(Vector3 target, float _angle, bool isLegbye) {
    // Plays the stroke: the ball is turned toward the landing point, and the range formula gives
    // the speed for that distance. A target 40 away at 45 degrees needs about 19.8. The velocity
    // is built in the ball's own frame, so LookAt has to come before TransformVector.
    Ball* ball = Ball::Inst;
    if (!ball || !ball->body) return;
    platform::Transform& self = *ball->transform();
    const float d = platform::Distance(self.position(), target);
    self.LookAt(target);
    const float a = _angle * Mathf::Deg2Rad;
    const float v = std::sqrt(-(d * platform::Physics::gravity().y) / std::sin(2.f * a));
    Vector3 velocity = self.TransformVector({0.f, v * std::sin(a), v * std::cos(a)});
    // An angle of 0 divides by zero and one past 90 gives a negative root. The refusal comes
    // before physics is switched on, so the ball has been turned but not launched.
    if (!IsFinite(velocity)) {
        platform::LogWarning(kLog, "launch refused: no finite speed reaches the landing point at " +
                                       std::to_string(_angle) + " degrees");
        return;
    }
    // The factors multiply: a leg bye that is not lofted keeps 0.6 * 0.8 = 0.48 of the speed.
    // Distance goes with the square of speed, so these balls land short of the target.
    if (isLegbye) velocity *= 0.6f;
    ball->SetPhysics(true);
    ball->body->SetVelocity(velocity * (shotTyp == ShotType::Loft ? 1.f : 0.8f));
    const MatchData* inning = GS::CurrentInning();
    // Sends the velocity after the factors are applied, and just for a user batting against a live
    // opponent, whose side has to see the same stroke.
    if (inning && !inning->isPlayingRobot && inning->isMyBatting) {
        if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->SendHitShotLive(ball->body->velocity());
    }
}

// Picks a stroke id from the shot table by region, type, line and length of the ball. Both
// positions are read in the striker's frame, where x serves as the length and z as the line. The
// id stays 0 when an object or the table cell is missing.
int GamePlay::GetShot() {
    platform::LogInfo(kLog, "GetShot--> " + std::to_string(static_cast<int>(regiontyp)));
    BatsMan* striker = BatsMan::Inst;
    PitchMark* mark = PitchMark::Inst;
    const MatchData* inning = GS::CurrentInning();
    int id = 0;
    if (striker && mark && swingTarget && GS::Inst && GS::Inst->shotConfig) {
        const platform::Transform& frame = *striker->transform();
        const Vector3 sw = frame.InverseTransformPoint(swingTarget->position());
        const Vector3 pm = frame.InverseTransformPoint(mark->transform()->position());
        int length = 0;
        float lineValue = pm.z;
        if (!(pm.x > -5.f)) {
            length = pm.x > -8.f ? 1 : 2;
            lineValue = sw.z;
        }
        // Footwork turns the ball into length 0 but keeps the line value chosen above.
        if (inning && inning->FootWorkID > 0) length = 0;
        int line = 0;
        if (lineValue > 1.5f) {
            line = 0;
        } else if (lineValue > 0.5f) {
            line = 1;
        } else if (lineValue > -0.5f) {
            line = 2;
        } else if (lineValue > -1.f) {
            line = 3;
        }
        const int region = static_cast<int>(regiontyp);
        const int type = static_cast<int>(shotTyp);
        const std::vector<std::int32_t>* candidates = GS::Inst->shotConfig->Cell(region, type, line, length);
        if (!candidates || candidates->empty()) {
            platform::LogWarning(kLog,
                                 "no shot for region " + std::to_string(region) + " type " + std::to_string(type));
        } else {
            // The upper bound of the integer draw is exclusive, so the index stays inside the
            // cell.
            id = (*candidates)[static_cast<std::size_t>(Random::Range(0, static_cast<int>(candidates->size())))];
            if (id == 0) {
                if (StrockSeletion* stroke = StrockSeletion::Inst) stroke->isDummyShot = true;
                const std::string key =
                    std::to_string(region) + std::to_string(type) + std::to_string(line) + std::to_string(length);
                id = ShotConfig::GetDummyShot(key);
            }
        }
    }
    if (GS::CurrentMode() == GameMode::Training) {
        // Training replaces the looked-up id with a fixed stroke: 11 for the first two balls or
        // without the help object, 13 after that.
        const int balls = InteractiveHelp::Inst ? InteractiveHelp::Inst->balls : 0;
        return balls < 2 ? 11 : 13;
    }
    return id;
}

platform::Routine GamePlay::ScaneFielderInSelectedArea() {
    // Sweeps two scanners from the sides toward the shot direction. From 36 degrees at 4 a frame
    // they meet after nine frames, whatever the frame rate.
    if (fielderScaner.size() < 2 || !fielderScaner[0] || !fielderScaner[1]) co_return;
    if (BallPointer* pointer = BallPointer::Inst) {
        if (TargetRegion* region = TargetRegion::Inst) {
            pointer->transform()->SetRotation(platform::LookRotation(region->shotDirection));
        }
    }
    platform::Handle<platform::GameObject> first = fielderScaner[0];
    platform::Handle<platform::GameObject> second = fielderScaner[1];
    first->SetActive(true);
    second->SetActive(true);
    Vector3 angles = first->transform()->localEulerAngles();
    // Angles may be reported from 0 to 360; 350 becomes -10, which counts as already past the
    // middle and skips the sweep.
    float yaw = angles.y > 180.f ? angles.y - 360.f : angles.y;
    while (yaw > 0.f) {
        yaw -= 4.f;
        first->transform()->SetLocalEulerAngles({angles.x, yaw, angles.z});
        second->transform()->SetLocalEulerAngles({angles.x, -yaw, angles.z});
        co_await platform::NextFrame{};
        // Either object may have been destroyed while the coroutine waited for the frame.
        if (!first || !second) co_return;
    }
    first->SetActive(false);
    second->SetActive(false);
    // Opens the pair to 36 degrees again, the start the next sweep relies on.
    first->transform()->SetLocalEulerAngles({0.f, 36.f, 0.f});
    second->transform()->SetLocalEulerAngles({0.f, -36.f, 0.f});
}

// Flies a fielder's throw to the crease along a computed arc. Progress is counted per frame:
// strength 1 advances the arc by 1/30, so a flight of duration 1 takes 30 frames. With isOnePitch
// the ball then bounces on under physics.
platform::Routine GamePlay::SimulateBallPathToCreaseEnd(Vector3 target, float angle, float strength,
                                                        Vector3 targetForword, bool isOnePitch) {
    Ball* ball = Ball::Inst;
    if (!ball) co_return;
    ball->SetPhysics(false);
    co_await platform::WaitForSecondsRealtime{0.02f};
    // The ball is fetched again because it may have gone during the wait.
    ball = Ball::Inst;
    if (!ball) co_return;
    platform::Transform& self = *ball->transform();
    const float d = platform::Distance(self.position(), target);
    const float a = angle * Mathf::Deg2Rad;
    const float v = std::sqrt(d / (std::sin(2.f * a) / std::abs(platform::Physics::gravity().y)));
    const float Vx = v * std::cos(a);
    const float Vy = v * std::sin(a);
    const float duration = d / Vx;
    const float mul = strength * kThirtieth;
    // A strength of zero or less would leave elapsed standing still and the loop without an end;
    // an angle of 0 gives an infinite speed.
    if (!std::isfinite(duration) || !std::isfinite(Vy) || !(mul > 0.f)) {
        platform::LogWarning(kLog, "throw refused: no finite arc to the crease end");
        co_return;
    }
    self.LookAt(target);
    float elapsed = 0.f;
    FOVAnimFactor = 1.f;
    while (elapsed < duration) {
        if (!Ball::Inst) co_return;
        self.Translate({0.f, mul * (Vy - kThrowGravity * elapsed), mul * Vx}, platform::Space::Self);
        elapsed += mul;
        // Counts as received from the fielder once 70 percent of the flight is over, before the
        // ball arrives.
        if (elapsed > 0.7f * duration) Ball::Inst->isReceivedFromFielder = true;
        co_await platform::NextFrame{};
    }
    if (!Ball::Inst) co_return;
    if (isOnePitch) {
        if (SpiderCamera* spider = SpiderCamera::Inst) {
            // With its own transform as target the camera has nothing to follow and holds its
            // place.
            spider->target = spider->transform();
            spider->isCanStay = true;
        }
        Ball::Inst->SetPhysics(true);
        if (Ball::Inst->body) Ball::Inst->body->SetVelocity(2.f * CalculateValocityToTarget(self, targetForword, 15.f));
    } else {
        // Counted in real time, so a slowed match clock does not stretch the two seconds before
        // its effect goes back to 1.
        co_await platform::WaitForSecondsRealtime{2.f};
        MatchTimeScale::SetEffect(1.f);
    }
}

// ---- local scoring ----

void GamePlay::BallResetProcessLocal() {
    // Books the finished ball into the innings. The order carries the rules: no-ball first, as it
    // can cancel a wicket, then over, wicket and runs, then the board, and the finish test last,
    // when the totals are complete.
    platform::LogInfo(kLog, "BallResetProcessLocal--> " + std::to_string(platform::Time::realtimeSinceStartup()));
    MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    GS& gs = *GS::Inst;
    // A one-bounce ball with the warning count above 1 becomes a no-ball. A run out survives it;
    // other wickets are wiped before they are counted.
    if (gs.isOneBounce && inning->NBWarning > 1) {
        ballExtraTyp = BallExtraType::nb;
        if (WktTyp == WicketType::runout) {
            if (Umpire* umpire = Umpire::Inst) umpire->SetRunOutWithNB();
        } else {
            WktTyp = WicketType::none;
        }
    }
    int runs = static_cast<int>(ballTyp);
    std::string tag = (runExtraTyp == RunExtraType::bye || runExtraTyp == RunExtraType::legbye) && runs > 0 ? "lb" : "";
    bool overComplete = false;
    // Wides and no-balls cost one run and do not use up a ball of the over. A no-ball hit for four
    // adds 1 here and 4 below, and its label is 4 followed by the extra's name.
    if (ballExtraTyp == BallExtraType::wd || ballExtraTyp == BallExtraType::nb) {
        tag = std::string(EnumName(ballExtraTyp));
        inning->score += 1;
    } else {
        inning->overBalls += 1;
        // The sixth legal ball closes the over. The bowling alternates with the count of finished
        // overs, pace after an even number and spin after an odd one, and the pitch mark's limit
        // follows the type.
        if (inning->overBalls >= 6) {
            inning->overs += 1;
            inning->bowlingType = inning->overs % 2 == 0 ? BowlingType::Faster : BowlingType::Spiner;
            if (PitchMark* mark = PitchMark::Inst)
                mark->MaxClapZ = inning->bowlingType == BowlingType::Spiner ? -5.f : -3.f;
            inning->NBWarning = 0;
            gs.isOneBounce = false;
            gs.isLastBallOfOver = inning->targetOvers >= 2;
            inning->overBalls = 0;
            overComplete = true;
        }
    }
    switch (WktTyp) {
        case WicketType::w:
        case WicketType::caught:
        case WicketType::lbw:
            // These dismissals wipe the runs of the ball; the run out below keeps them, so one run
            // and a run out is labelled "1w".
            runs = 0;
            inning->wicket += 1;
            tag = "w";
            if (!inning->isMyBatting) MatchRequests::SendQuestInfoToServer(0, 0, 0, 1, 0);
            break;
        case WicketType::runout:
            inning->wicket += 1;
            inning->PrevWicketCount = -1;
            tag = "w";
            if (!inning->isMyBatting) MatchRequests::SendQuestInfoToServer(0, 0, 0, 1, 0);
            break;
        case WicketType::none:
            inning->PrevWicketCount = -1;
            break;
        case WicketType::notout:
            break;
    }
    // Must follow the switch, which may have set the runs to 0.
    if (inning->isMyBatting) MatchRequests::SendQuestInfoToServer(0, 0, runs, 0, 0);
    inning->score += runs;
    if (HighLightEffect* banner = HighLightEffect::Inst) banner->DisplayEffect();
    if (ScoreBoard* board = ScoreBoard::Inst) board->UpdateScoreBoard();
    std::string label;
    if (tag.empty()) {
        label = std::to_string(runs);
    } else {
        label = runs > 0 ? std::to_string(runs) + tag : tag;
    }
    if (ScoreBoard* board = ScoreBoard::Inst) board->GenerateNewBall(label, overComplete);
    // A wide or no-ball leaves the free hit standing for the next ball. Clearing comes before
    // setting, so a no-ball bowled on a free hit earns another.
    if (inning->isFreeHit && ballExtraTyp == BallExtraType::none) {
        inning->isFreeHit = false;
        inning->isBlockField = false;
    }
    if (ballExtraTyp == BallExtraType::nb) {
        inning->isFreeHit = true;
        // An even number of runs leaves the same striker on strike, and the field stays blocked: 2
        // blocks it, 1 does not. With a run out the parity is reversed.
        inning->isBlockField = WktTyp == WicketType::runout ? runs % 2 == 1 : runs % 2 == 0;
    }
    inning->CheckForFinish();
    gs.isLastBallOfING = inning->isFinished;
    if (Umpire* umpire = Umpire::Inst) umpire->DisplayUmpireAction();
}

// Chooses the row of kAutoPlayBatting and keeps it for AutoPlayBatting, so it has to run first.
// Higher rows score less or lose more wickets. A first innings draws from 1 to 4; a second one
// goes by the score of the innings before.
int GamePlay::BattingSmartness() {
    const MatchData* inning = GS::CurrentInning();
    int index = 0;
    if (!inning || !inning->isSecondInning) {
        index = Random::Range(1, 5);
    } else {
        const int S = GS::Inst->prevInningInfo ? GS::Inst->prevInningInfo->score : 0;
        if (inning->targetOvers > 2) {
            // The limits are strict: a score of 51 draws row 2, 3 or 4, while 50 draws 1 or 2.
            // Innings of up to two overs use the lower limits of the other branch.
            if (S > 50)
                index = Random::Range(2, 5);
            else if (S > 30)
                index = Random::Range(1, 3);
            else if (S > 20)
                index = Random::Range(0, 2);
            else
                index = 0;
        } else {
            if (S > 25)
                index = Random::Range(2, 5);
            else if (S > 15)
                index = Random::Range(1, 3);
            else if (S > 10)
                index = Random::Range(0, 2);
            else
                index = 0;
        }
    }
    robotSmartnessIndex = index;
    return index;
}

// Bowling counterpart, stored in the same index, so the later of the two calls decides. A first
// innings may draw any of the five rows.
int GamePlay::BowlingSmartness() {
    const MatchData* inning = GS::CurrentInning();
    int index = 0;
    if (!inning || !inning->isSecondInning) {
        index = Random::Range(0, 5);
    } else {
        const int S = GS::Inst->prevInningInfo ? GS::Inst->prevInningInfo->score : 0;
        // The rate the user must beat; an innings of no overs has none.
        const int q = inning->targetOvers > 0 ? S / inning->targetOvers : 0;
        // The rate is a whole number: 47 runs in 3 overs give 15, so row 1 or 2. A higher rate to
        // beat leads to lower rows, which concede less and take more wickets.
        if (q >= 21)
            index = Random::Range(0, 4);
        else if (q >= 16)
            index = Random::Range(0, 2);
        else if (q >= 11)
            index = Random::Range(1, 3);
        else if (q >= 6)
            index = Random::Range(2, 4);
        else
            index = Random::Range(3, 5);
    }
    robotSmartnessIndex = index;
    return index;
}

// Plays the balls left in the innings: with 5 overs to bowl, 3 finished and 2 balls gone, (5 - 3)
// * 6 - 2 = 10.
void GamePlay::AutoPlayBatting() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    CalculateScore((inning->targetOvers - inning->overs) * 6 - inning->overBalls,
                   SimulationRow(kAutoPlayBatting, robotSmartnessIndex));
}

void GamePlay::AutoPlayBowling() {
    const MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    CalculateScore((inning->targetOvers - inning->overs) * 6 - inning->overBalls,
                   SimulationRow(kAutoPlayBowling, robotSmartnessIndex));
}

// Simulates the balls one at a time on the real innings. The x and y of minmax bound the run draw,
// whose integer part is an index into kRunValues: 3.7 scores 3, but 5.2 scores 6. The z is the
// wicket chance in 100. With no balls left the score stays and the quest report still goes out
// with zeros.
void GamePlay::CalculateScore(int balls, Vector3 minmax) {
    MatchData* inning = GS::CurrentInning();
    if (!inning) return;
    int wickets = 0;
    int hatTricks = 0;
    int sixes = 0;
    int fours = 0;
    int runTotal = 0;
    // Wickets on consecutive balls, for the hat-trick count.
    int streak = 0;
    // Starts at -2 so that a wicket on ball 0 is not taken as following another one.
    int lastWicketBall = -2;
    for (int ball = 0; ball < balls; ++ball) {
        inning->overBalls += 1;
        const float r = Random::Range(minmax.x, minmax.y);
        const int k = Random::Range(0, 100);
        if (minmax.z > static_cast<float>(k)) {
            inning->wicket += 1;
            ++wickets;
            streak = ball == lastWicketBall + 1 ? streak + 1 : 1;
            lastWicketBall = ball;
            // The streak restarts after three, so wickets on six balls in a row count as two
            // hat-tricks, not four.
            if (streak == 3) {
                ++hatTricks;
                streak = 0;
            }
        } else {
            // A draw of exactly the top of the range scores the last run value.
            const int index = std::clamp(static_cast<int>(r), 0, static_cast<int>(kRunValues.size()) - 1);
            const int value = kRunValues[static_cast<std::size_t>(index)];
            inning->score += value;
            if (value == 4) ++fours;
            if (value == 6) ++sixes;
            runTotal += value;
        }
        if (inning->overBalls > 5) {
            inning->overs += 1;
            inning->overBalls = 0;
        }
        // Tested after each ball because the innings can end before the balls run out. The
        // next-ball step is then asked for once and the loop is left.
        inning->CheckForFinish();
        if (inning->isFinished) {
            MatchRequests::ReadyForNewBall();
            break;
        }
    }
    // Reports one side of the result: wickets and hat-tricks when the user bowls, boundaries and
    // runs when the user bats.
    if (!inning->isMyBatting) {
        MatchRequests::SendQuestInfoToServer(0, 0, 0, wickets, hatTricks);
    } else {
        platform::LogInfo(kLog, "RUN-> " + std::to_string(inning->score) + " " + std::to_string(runTotal));
        MatchRequests::SendQuestInfoToServer(sixes, fours, runTotal, 0, 0);
    }
}

// Compares the current innings with the one before, seen from the user. 42 against 40 is "win" if
// the user is batting now and "lose" if bowling. Equal scores or a missing innings give "tie".
std::string GamePlay::GetWinConditions() const {
    const MatchData* inning = GS::CurrentInning();
    const MatchData* first = GS::Inst ? GS::Inst->prevInningInfo.get() : nullptr;
    if (!inning || !first) return "tie";
    if (inning->score > first->score) return inning->isMyBatting ? "win" : "lose";
    if (inning->score < first->score) return inning->isMyBatting ? "lose" : "win";
    return "tie";
}
