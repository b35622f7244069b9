/*
 * Drives one fielder through a ball as a state machine: Update runs the chase states every frame,
 * while coroutines play out the pick-up, catch, dive and slide. Contact with the scanner makes an
 * idle man active; the hub's target event then gives him a marker, and he runs to it and on after
 * the ball until he fields or catches. A file-wide holder handle lets one fielder at a time own
 * the ball, and ThrowBack sends it to the nearer end. Reset returns him to Ideal, which the
 * coroutines' waiting loops take as their signal to stop.
 */
#include "match/players/Fielder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/StumpControler.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/FieldingCommon.h"
#include "match/players/InterceptionPoint.h"
#include "match/players/NonStriker.h"
#include "match/players/PlayerDress.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/SpiderCamera.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/object/Templates.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using FieldingCommon::BallGrounded;
using FieldingCommon::BallPosition;
using FieldingCommon::PointerPosition;
using platform::Random;
using platform::Time;
using platform::Vector3;

namespace {

constexpr const char* kLog = "Fielder";
constexpr float kTurnRate = 5.f;
constexpr float kAcceleration = 2.f;
constexpr float kArrivedAtMarker = 2.5f;
constexpr float kSlowArrival = 2.f;
constexpr float kFastArrival = 10.f;
constexpr float kFastBall = 20.f;
constexpr float kPickUpReach = 5.f;
constexpr float kCatchWait = 2.f;          // under the ball within this of the landing point
constexpr float kHandReach = 2.f;          // the ball pointer this close is in his hands
constexpr float kPickUpMoment = 0.6f;      // of the "Field" animation
constexpr float kPickUpAtTheLatest = 1.f;  // seconds with the ball stopped at his hands
constexpr float kDiveTakeMoment = 0.7f;    // of the "Dive" animation
constexpr float kCatchDecision = 0.75f;
constexpr float kDiveVerdictWait = 1.5f;
constexpr float kDiveMinSpeed = 25.f;
constexpr float kDiveMaxSpeed = 35.f;
constexpr float kThrowStrength = 2.f;
constexpr float kOneBounceShort = 10.f;  // a one-bounce throw pitches this far short of its target

// The fielder holding the ball now; only he may throw it.
platform::Handle<Fielder> gHolder;

// An empty part never matches here, whereas std::string::find would report it at position 0 of
// every text.
bool Contains(const std::string& text, const std::string& part) {
    return !part.empty() && text.find(part) != std::string::npos;
}

bool BallLive() {
    return GamePlay::Inst && GamePlay::Inst->ballState == BallState::Active;
}

// The ball's own pointer comes first and the published one is the fallback, so the result is null
// when there is neither and callers have to check it.
platform::Transform* PointerTransform() {
    Ball* ball = Ball::Inst;
    if (ball && ball->ballPointer) return ball->ballPointer->transform();
    return BallPointer::Inst ? BallPointer::Inst->transform() : nullptr;
}

// The ball's height above its ground follower.
float BallHeight() {
    return platform::Distance(BallPosition(), PointerPosition());
}

// Without a ball or a body the speed reads 0, which also rules out a dive, since
// CheckForSlideAndDive asks for at least 25.
float BallSpeed() {
    Ball* ball = Ball::Inst;
    return ball && ball->body ? platform::Magnitude(ball->body->velocity()) : 0.f;
}

Vector3 BallVelocity() {
    Ball* ball = Ball::Inst;
    return ball && ball->body ? ball->body->velocity() : platform::vec3::zero;
}

void SetBallVelocity(const Vector3& velocity) {
    Ball* ball = Ball::Inst;
    if (ball && ball->body) ball->body->SetVelocity(velocity);
}

// Stops the ball where it is: no speed, no physics.
void StopBall() {
    SetBallVelocity(platform::vec3::zero);
    if (Ball* ball = Ball::Inst) ball->SetPhysics(false);
}

// Falls back to forward, not to zero, because callers turn it into a facing or a look rotation and
// a zero vector has no direction.
Vector3 ShotDirection() {
    return TargetRegion::Inst ? TargetRegion::Inst->shotDirection : platform::vec3::forward;
}

// With no landing target this is the origin, the point fielders treat as the centre of the field,
// and distances to the landing point are then measured from there.
Vector3 LandingPoint() {
    TargetRegion* region = TargetRegion::Inst;
    return region && region->LandingTarget ? region->LandingTarget->position() : platform::vec3::zero;
}

// Falls back to the ball itself, so that a dive or slide still has a point to head for.
Vector3 ForwardPoint() {
    Ball* ball = Ball::Inst;
    return ball && ball->forwdTarget ? ball->forwdTarget->transform()->position() : BallPosition();
}

// The caught batsman's dismissal as this client records and reports it.
void DeclareCaught() {
    if (GamePlay* play = GamePlay::Inst) play->WktTyp = WicketType::caught;
    if (BattingController* batting = BattingController::Inst) {
        batting->cbState = BattingController::ControlButtonState::None;
    }
    MatchRequests::SendOutEventToServer(WicketType::caught);
}

void SetWicket(WicketType typ) {
    if (GamePlay* play = GamePlay::Inst) play->WktTyp = typ;
}

}  // namespace

void Fielder::RegisterMethods() {
    platform::Methods::Register<Fielder>("ThrowBack", &Fielder::ThrowBack);
    // PlayGesture invokes this method by the same string, so the two have to be changed together.
    platform::Methods::Register<Fielder>("BackFootOneStep", &Fielder::BackFootOneStep);
}

// ---- lifecycle ----

void Fielder::Awake() {
    _trans = transform();
    // References set in the scene are kept; only empty ones are searched for, the two hand balls
    // under their hand transforms.
    if (!_collider) _collider = GetComponent<platform::SphereCollider>();
    if (!animator) animator = GetComponent<platform::Animator>();
    if (_HandTransfL && !rendLeftBall)
        rendLeftBall = _HandTransfL->GetComponentInChildren<platform::MeshRenderer>(true);
    if (_HandTransfR && !rendRightBall) {
        rendRightBall = _HandTransfR->GetComponentInChildren<platform::MeshRenderer>(true);
    }
    _pd = GetComponent<PlayerDress>();
    mystatus = Status::Ideal;
    if (GS::CurrentMode() == GameMode::Training) {
        // Net practice has no fielders: they stand out of sight.
        const Vector3 at = _trans->position();
        // This height is also above kOffTheField, so OnTheField leaves him out when a nearest
        // fielder or one on the ball is looked for.
        _trans->SetPosition({at.x, 5000.f, at.z});
    }
    if (animator) FieldingCommon::SetAnimatorTimeBase(*animator);
}

void Fielder::Start() {
    // Reset uses the transform, collider and animator that Awake looked up, so it cannot run
    // before it.
    Reset();
    if (_pd) _pd->ApplyFieldingSideKit();
}

void Fielder::OnEnable() {
    Listen(true);
}

void Fielder::OnDisable() {
    Listen(false);
}

void Fielder::Listen(bool on) {
    using FieldingCommon::Listen;
    // One list serves both subscribing and unsubscribing, so a handler added here is also removed
    // in OnDisable. One hooked up elsewhere would need its own removal.
    Listen(CricketEventManager::OnSetFieldingTarget, this, &Fielder::SetTarget, on);
    Listen(CricketEventManager::OnResetPlayer, this, &Fielder::Reset, on);
    Listen(CricketEventManager::OnSwitchFielder, this, &Fielder::OnSlowDown, on);
    Listen(CricketEventManager::OnCheckForDive, this, &Fielder::CheckForSlideAndDive, on);
    Listen(CricketEventManager::OnPlayerTakePos, this, &Fielder::TakePosition, on);
    Listen(CricketEventManager::OnPlayGestures, this, &Fielder::PlayGesture, on);
    Listen(CricketEventManager::OnDisplayWinGesture, this, &Fielder::PlayWinningGestures, on);
    Listen(CricketEventManager::OnResetPlayerAnim, this, &Fielder::ResetAnimator, on);
}

void Fielder::Reset() {
    maxSpeed = 2.f;
    isChasing = false;
    speed = 0.f;
    distToTravel = 0.f;
    // Going back to Ideal also ends the last ball's routines: the loops in FieldNormal,
    // CatchNormal, DiveFlight and MakeSlide look for this status after each wait and give up.
    mystatus = Status::Ideal;
    hand = "R";
    // SetTarget and TakePosition read this later in the ball, so it describes where he stood at
    // the reset, not where he has run to since.
    isIn30Yard = platform::Magnitude(_trans->position()) < kInnerCircle;
    if (_collider) {
        _collider->SetEnabled(true);
        _collider->SetRadius(isIn30Yard ? kZoneInside : kZoneOutside);
    }
    if (animator) {
        animator->SetFloat("speed", 0.f);
        animator->SetTrigger("Reset");
        animator->SetInteger("Throw", 1);
    }
    ShowHandBall(false);
    // Only his own hold is dropped, since another fielder's reset must not take the ball from the
    // man who has it. A hold left over from the last ball would make TakeBall refuse everyone
    // else.
    if (gHolder.get() == this) gHolder.Reset();
    if (BatsMan* striker = BatsMan::Inst) _trans->LookAt(striker->transform()->position());
}

// ---- every frame ----

void Fielder::Update() {
    const float dt = Time::deltaTime();
    switch (mystatus) {
        case Status::Active:
            // Active men slow at 4 a second, other states that do not run at 1: from speed 2 he
            // stops after half a second here and after two seconds there.
            speed -= 4.f * dt;
            break;
        case Status::Running:
            OnRun();
            break;
        case Status::RunTOBall:
            RunToBall();
            break;
        case Status::ReadyToField:
            speed -= dt;
            ReadyToField();
            break;
        case Status::ReadyToCatch:
            speed -= dt;
            ReadyToCatch();
            break;
        default:
            speed -= dt;
            break;
    }
    // The state handlers add and subtract freely, and this clamp has to come after them and before
    // the animator and the movement read the value. With maxSpeed 2 from Reset and a MaxRunSpeed
    // of 5 he covers at most 2 * 5 = 10 units a second, or 0.2 in a frame of 0.02 s.
    speed = std::clamp(speed, 0.f, maxSpeed);
    if (platform::Animator* a = animator.get()) a->SetFloat("speed", speed);
    const float runSpeed = GamePlay::Inst ? GamePlay::Inst->MaxRunSpeed : 5.f;
    // Standing still he does not move at all.
    const float step = speed * runSpeed * dt;
    if (step != 0.f) _trans->Translate(platform::vec3::forward * step, platform::Space::Self);
    shadowPlace_.Place(_shadow.get(), _shadowPointer.get());
}

// Each call closes a share of the remaining angle, 5 * 0.02 = a tenth at a frame of 0.02 s, so the
// turn starts quickly and eases out. A point exactly where he stands gives no direction and leaves
// his rotation alone.
void Fielder::TurnToward(Vector3 point, float dt) {
    const Vector3 towards = point - _trans->position();
    if (platform::SqrMagnitude(towards) <= 0.f) return;
    _trans->SetRotation(platform::Slerp(_trans->rotation(), platform::LookRotation(towards), kTurnRate * dt));
}

void Fielder::FaceCentre() {
    _trans->LookAt(platform::vec3::zero);
}

void Fielder::BecomeActive() {
    FaceCentre();
    mystatus = Status::Active;
}

// As a child of the ball's pointer with no offset, the marker moves with the ball, so
// RunTowardMarker can chase a moving ball just as it runs to a fixed mark. AnyOnTheBall tells the
// two cases apart by the marker's parent.
void Fielder::AttachMarkerToBall() {
    platform::Transform* pointer = PointerTransform();
    if (!target || !pointer) return;
    target->SetParent(pointer, false);
    target->SetLocalPositionAndRotation(platform::vec3::zero, platform::quat::identity);
}

// One frame of running, shared by OnRun and RunToBall. True means he is within `arrival` of the
// marker and the caller decides what comes next. False means either that he is still on his way
// or, with his status now Active, that the chase is over.
bool Fielder::RunTowardMarker(float arrival) {
    // Without his marker, or once the ball is dead or held, he is out of the chase.
    if (!target) {
        mystatus = Status::Active;
        return false;
    }
    UpdateRunMeasures();
    if (!BallLive()) {
        mystatus = Status::Active;
        return false;
    }
    if (distToTravel <= arrival) return true;
    const float dt = Time::deltaTime();
    TurnToward(target->position(), dt);
    speed += kAcceleration * dt;
    return false;
}

void Fielder::UpdateRunMeasures() {
    const Vector3 at = _trans->position();
    distToTravel = platform::Distance(at, target->position());
    // He is chasing when the ball's pointer is more than 1 unit farther from the centre than he
    // is: pointer at 50 and fielder at 45 is a chase, pointer at 45.5 is not. FieldNormal picks
    // his facing and clip by this.
    isChasing = platform::Magnitude(PointerPosition()) - platform::Magnitude(at) > 1.f;
}

void Fielder::TakeChargeOfTheCatch() {
    // The name has to be in place before the switch is announced: OnSlowDown takes everyone not
    // named there out of the chase, and would do the same to him.
    if (GamePlay* play = GamePlay::Inst) play->FielderToBActive = name();
    CricketEventManager::SwitchFielder();
    mystatus = Status::ReadyToCatch;
}

void Fielder::OnRun() {
    // On reaching his mark he has three ways on. A grounded ball within 5 units is fielded, a ball
    // in the air due to land within 2 units is waited for, and otherwise the marker is tied to the
    // ball and a second run begins. A ball rolling 12 units away is the third case.
    if (!RunTowardMarker(kArrivedAtMarker)) return;
    _trans->SetPosition(target->position());
    // The negated shot direction points back to where the ball comes from. A man chasing keeps the
    // facing he ran with.
    if (!isChasing) _trans->SetForward(-ShotDirection());
    speed = 0.2f;
    const Vector3 here = _trans->position();
    if (BallGrounded() && platform::Distance(here, PointerPosition()) < kPickUpReach) {
        mystatus = Status::ReadyToField;
    } else if (!BallGrounded() && platform::Distance(here, LandingPoint()) < kCatchWait) {
        TakeChargeOfTheCatch();
    } else {
        AttachMarkerToBall();
        mystatus = Status::RunTOBall;
    }
}

void Fielder::RunToBall() {
    // The faster the ball, the earlier he has to stop running: below speed 20 he closes to 2
    // units, from 20 up he is ready at 10, a gap that a ball at 20 crosses in half a second.
    if (!RunTowardMarker(BallSpeed() < kFastBall ? kSlowArrival : kFastArrival)) return;
    speed = 0.2f;
    if (BallGrounded()) {
        mystatus = Status::ReadyToField;
    } else {
        TakeChargeOfTheCatch();
    }
}

// ---- contacts ----

void Fielder::OnTriggerEnter(platform::Collider& other) {
    const std::string& otherName = other.gameObject()->name();
    if (otherName == "scaner") {
        // Counting goes with the change from Ideal to Active, so a second contact with the scanner
        // during the same ball does not count him twice.
        if (mystatus == Status::Ideal) {
            mystatus = Status::Active;
            if (GamePlay* play = GamePlay::Inst) ++play->ActiveFielderCount;
        }
        return;
    }
    if (otherName == "Ball" && mystatus == Status::Active && BallLive() && BallGrounded()) {
        // A rolling ball reached him although he was not chasing it.
        if (GamePlay* play = GamePlay::Inst) play->FielderToBActive = name();
        CricketEventManager::SwitchFielder();
        // Height 0 is under FieldNormal's limit of 1.5, so it settles on clip number 1 without a
        // random draw.
        StartCoroutine(FieldNormal(0.f));
    }
}

void Fielder::OnTriggerStay(platform::Collider& other) {
    platform::GameObject& object = *other.gameObject();
    if (object.name() == "col_boundary") {
        // Held up out there, he still comes in after a ball lying inside the line: chasing it, his marker rides
        // on it. Without that, one who ran out to his mark could never leave it again.
        const bool chasingInside =
            mystatus == Status::RunTOBall && target && platform::Magnitude(target->position()) <= kBoundaryRule;
        // Speed is halved again on every call for which this holds, 2 to 1 to 0.5, so he comes to
        // a stop soon after crossing the line. Ideal men are left alone because they have not
        // joined the play.
        if (mystatus != Status::Ideal && !chasingInside && platform::Magnitude(_trans->position()) > kBoundaryRule) {
            mystatus = Status::Active;
            speed *= 0.5f;
        }
        return;
    }
    // Most fielders standing near each other chase nothing: the other one is not even looked up.
    if (InTheChase() && object.CompareTag("Player")) {
        if (Fielder* b = object.GetComponent<Fielder>(); b && b != this) TwoChasers(*b);
    }
}

// Asking for a count of at least 1 also keeps TwoChasers, which checks this before it takes one
// off, from pushing the count below zero.
bool Fielder::InTheChase() const {
    const GamePlay* play = GamePlay::Inst;
    return play && play->ActiveFielderCount >= 1 && mystatus != Status::Ideal && mystatus != Status::Active && target;
}

// Settles which of two touching chasers goes on. This one gives way if he is farther from the ball
// or if the other stands deeper: with 6 and 8 units to the ball but 30 and 35 from the centre, he
// still yields to the deeper man. When the contact is reported to the other fielder too, that call
// returns early because one of them is already Active, so the count drops once.
void Fielder::TwoChasers(Fielder& b) {
    GamePlay* play = GamePlay::Inst;
    if (!InTheChase()) return;
    if (b.mystatus == Status::Active) return;
    const Vector3 pointer = PointerPosition();
    const Vector3 a = _trans->position();
    const Vector3 other = b._trans->position();
    const float dA = platform::Distance(a, pointer);
    const float dB = platform::Distance(other, pointer);
    const float cA = platform::Magnitude(a);
    const float cB = platform::Magnitude(other);
    if (dA > dB || cB > cA) {
        BecomeActive();
        if (_collider) _collider->SetRadius(kZoneGivenWay);
    } else {
        b.mystatus = Status::Active;
        b._trans->LookAt(_trans->right());
    }
    --play->ActiveFielderCount;
}

void Fielder::OnCollisionEnter(platform::Collision& collision) {
    if (platform::Transform* other = collision.transform()) other->SetForward(_trans->right());
}

// ---- hub events ----

void Fielder::SetTarget() {
    if (mystatus == Status::Ideal) {
        // A man still Ideal was not reached by the scanner and sits this ball out. His contact
        // zone stays off until Reset or ChaseBallAtRest switches it on again.
        if (_collider) _collider->SetEnabled(false);
        return;
    }
    GamePlay* play = GamePlay::Inst;
    BallPointer* pointer = BallPointer::Inst;
    if (!play || !pointer || !play->BoundaryTarget) {
        platform::LogWarning(kLog, "no ball in play to intercept");
        return;
    }
    const Vector3 s = ShotDirection();
    Vector3 boundary = play->BoundaryTarget->position();
    boundary.y = 0.f;
    // The marker is made at the boundary first and moved once the interception point is known. If
    // it cannot be made, his status stays as it was and he does not set off.
    if (!MakeMarker(boundary, s)) return;

    InterceptionInputs in;
    in.fielder = _trans->position();
    in.landing = LandingPoint();
    in.boundary = boundary;
    in.shotDirection = s;
    // Taken in his own space, so the sign tells on which side of him the ball lands, positive
    // being his right. It depends on the way he faces at this moment.
    in.sideways = _trans->InverseTransformPoint(in.landing).x;
    in.lofted = play->shotTyp == ShotType::Loft;
    in.extraRun = play->runExtraTyp != RunExtraType::none;
    in.inInnerCircle = isIn30Yard;
    in.catchId = play->CatchID;
    target->SetPositionAndRotation(InterceptionPoint(in), platform::LookRotation(s));

    if (_collider) _collider->SetEnabled(true);
    // Set last, because from the next Update on OnRun steers by the marker, which must already
    // stand at its interception point.
    mystatus = Status::Running;
}

// `target` changes only on success, so after a false result a marker he had before is still his.
bool Fielder::MakeMarker(Vector3 at, Vector3 facing) {
    BallPointer* pointer = BallPointer::Inst;
    if (!pointer) return false;
    platform::GameObject* marker = platform::Instantiate(pointer->FieldTargetPrefb, at, platform::LookRotation(facing));
    if (!marker) return false;
    marker->SetName(name() + "_Target");
    marker->SetTag("FIELD_TARGET");
    target = marker->transform();
    return true;
}

namespace {

// Every fielder alive, in no particular order: the umpire asks every frame of a ball at rest whether one is
// on it, and that should not walk the whole scene.
std::vector<Fielder*>& AllFielders() {
    // A static inside a function is built on first use, so the list exists by the time the first
    // constructor adds to it, whatever the order in which files are initialized.
    static std::vector<Fielder*> all;
    return all;
}

constexpr float kOffTheField = 100.f;

// A fielder taking part in the game (the one fielder of an active object tagged "Player"): net practice lifts
// them far above the ground, out of it.
bool OnTheField(const Fielder& fielder) {
    return fielder.isActiveAndEnabled() && fielder.gameObject()->activeInHierarchy() &&
           fielder.gameObject()->tag() == "Player" && fielder.transform()->position().y <= kOffTheField;
}

// All of them, in the scene's order.
std::vector<Fielder*> FieldersOnTheField() {
    std::vector<Fielder*> on;
    for (platform::GameObject* object : platform::GameObject::FindGameObjectsWithTag("Player")) {
        Fielder* fielder = object->GetComponent<Fielder>();
        if (fielder && OnTheField(*fielder)) on.push_back(fielder);
    }
    return on;
}

}  // namespace

Fielder::Fielder() {
    // He is listed from construction to destruction, not just while enabled, so the list holds no
    // pointer to a destroyed fielder. Disabled ones stay in it and are filtered out by OnTheField.
    AllFielders().push_back(this);
}

Fielder::~Fielder() {
    std::erase(AllFielders(), this);
}

// Null when nobody is on the field. At equal distances the first in the scene's order wins, since
// only a strictly smaller distance replaces him.
Fielder* Fielder::NearestOnTheField(Vector3 point) {
    Fielder* nearest = nullptr;
    float best = 0.f;
    for (Fielder* fielder : FieldersOnTheField()) {
        const float d = platform::Distance(fielder->transform()->position(), point);
        if (!nearest || d < best) {
            nearest = fielder;
            best = d;
        }
    }
    return nearest;
}

bool Fielder::AnyOnTheBall() {
    const platform::Transform* pointer = PointerTransform();
    for (const Fielder* fielder : AllFielders()) {
        bool onTheBall = false;
        switch (fielder->mystatus) {
            case Status::Running:
                // Running to a mark of his own that a ball lying still will never reach: not on the ball.
                onTheBall = fielder->target && fielder->target->parent() == pointer;
                break;
            case Status::RunTOBall:
            case Status::ReadyToField:
            case Status::Fielding:
            case Status::ReadyToCatch:
            case Status::Catching:
            case Status::Throwing:
                onTheBall = true;
                break;
            default:
                break;
        }
        // The status test comes first, so the look at the object and its tag is made only for the
        // few men it lets through.
        if (onTheBall && OnTheField(*fielder)) return true;
    }
    return false;
}

// Sends him straight after a ball lying still, without the run to an interception mark. A marker
// he already has is used again, and if he has none and none can be made, nothing changes. The ball
// must still be live, or RunTowardMarker makes him Active in the next Update. His name is written
// before the switch is announced, so OnSlowDown stops the others and not him.
void Fielder::ChaseBallAtRest() {
    if (!target && !MakeMarker(PointerPosition(), ShotDirection())) return;
    AttachMarkerToBall();
    if (_collider) _collider->SetEnabled(true);
    if (GamePlay* play = GamePlay::Inst) play->FielderToBActive = name();
    CricketEventManager::SwitchFielder();
    mystatus = Status::RunTOBall;
}

void Fielder::OnSlowDown() {
    const GamePlay* play = GamePlay::Inst;
    // The fielder in charge is recognised by name, so whoever announces a switch has to write
    // FielderToBActive beforehand.
    if (play && Contains(play->FielderToBActive, name())) return;
    BecomeActive();
}

void Fielder::TakePosition(const std::string& type) {
    FaceCentre();
    if (!animator) return;
    if (type == "Stance") {
        // Men outside the inner circle turn to the centre like the rest but get no stance trigger.
        if (isIn30Yard) animator->SetTrigger("stance");
    } else if (type == "Reset") {
        animator->SetTrigger("Reset");
    }
}

void Fielder::PlayGesture(const std::string& nm, const std::string& gesture) {
    // The man who raised the gesture skips it: CatchNormal and the dives fire his own celebration
    // themselves, and a second trigger would compete with it.
    if (nm == name()) return;
    if (gesture == "G2") {
        FieldingCommon::FireNumbered(animator.get(), "G", Random::Range(0, 5) + 1, 1, 5);
    } else if (gesture == "BF") {
        // The 1 is held for a second, until the delayed BackFootOneStep puts it back to 0.
        if (animator) animator->SetInteger("Foot", 1);
        Invoke("BackFootOneStep", 1.f);
    }
}

void Fielder::PlayWinningGestures(const std::string& typ) {
    FieldingCommon::PlayEndOfMatchGesture(animator.get(), typ, 1);
}

void Fielder::ResetAnimator() {
    if (animator) animator->SetTrigger("Reset");
}

void Fielder::BackFootOneStep() {
    if (animator) animator->SetInteger("Foot", 0);
}

void Fielder::OnFaceToPitch(const std::string& val) {
    if (val == name()) FaceCentre();
}

// ---- fielding and catching ----

void Fielder::ShowHandBall(bool show) {
    // Whatever is not "L" counts as the right hand, so at most one ball shows. `hand` therefore
    // has to be set before TakeBall, or the ball appears in the hand used last time.
    if (rendLeftBall) rendLeftBall->SetEnabled(show && hand == "L");
    if (rendRightBall) rendRightBall->SetEnabled(show && hand != "L");
}

bool Fielder::HoldsBall() const {
    return gHolder.get() == this;
}

// From here the renderer in his hand stands for the ball, while the real one is hidden and out of
// physics. ThrowBack reverses this by moving the real ball to the hand and showing it.
void Fielder::SetBallInHand() {
    if (Ball* ball = Ball::Inst) {
        ball->SetTail(false);
        ball->HideBall(true);
        ball->SetPhysics(false);
    }
    ShowHandBall(true);
    if (GamePlay* play = GamePlay::Inst) play->ballState = BallState::InHand;
    gHolder = this;
}

// First come, first served: while another fielder holds the ball the answer is false and nothing
// changes. The holder himself may ask again and gets true.
bool Fielder::TakeBall() {
    Fielder* holder = gHolder.get();
    if (holder && holder != this) return false;
    SetBallInHand();
    return true;
}

void Fielder::ReadyToField() {
    // Update calls this every frame while he is ready, so a ball still in the air just keeps him
    // waiting. The change to Fielding below ends those calls, so the pick-up routine is started
    // once.
    if (!BallGrounded()) return;
    mystatus = Status::Fielding;
    StartCoroutine(FieldNormal(BallHeight()));
}

void Fielder::ReadyToCatch() {
    // A ball that has come down before he could get under it is no longer a catch and goes to the
    // fielding path in the same frame.
    if (BallGrounded()) {
        ReadyToField();
        return;
    }
    mystatus = Status::Catching;
    _trans->SetForward(-ShotDirection());
    StartCoroutine(CatchNormal());
}

platform::Routine Fielder::FieldNormal(float hight) {
    const MatchData* inning = GS::CurrentInning();
    // The relay goes out only when the user is batting and the opponent is not a robot. With no
    // current inning nothing is sent.
    if (inning && !inning->isPlayingRobot && inning->isMyBatting) {
        platform::Json data = platform::Json::object();
        data["ev"] = "FA";
        data["typ"] = 1;
        MatchRequests::Relay(std::move(data));
    }
    // Up to a height of 1.5 the pick-up is clip number 1; a higher ball gets a random number from
    // 2 up. A man chasing ignores the number and plays F4.
    const int a = hight <= 1.5f ? 1 : Random::Range(2, 4);
    // Chasing, he has his back to the pitch and faces along the shot, and the Throw number stays
    // as it was. Otherwise he faces the oncoming ball and gets a throw number by his distance from
    // the centre.
    if (isChasing) {
        _trans->SetForward(ShotDirection());
        if (animator) animator->SetTrigger("F4");
    } else {
        _trans->SetForward(-ShotDirection());
        FieldingCommon::FireNumbered(animator.get(), "F", a, 1, 3);
        if (animator) animator->SetInteger("Throw", GetThrowID());
    }
    if (GamePlay* play = GamePlay::Inst) play->FielderToBActive = name();
    CricketEventManager::SwitchFielder();
    float heldFor = 0.f;
    while (true) {
        co_await platform::WaitForSeconds{Time::deltaTime()};
        if (mystatus == Status::Ideal) co_return;
        // A ball stopped at his hands is his: he picks it up at the moment of his fielding clip, or after a
        // little while when that clip is not what he is playing (it would otherwise lie there for good).
        if ((animator && animator->IsInState("Field") && animator->GetCurrentNormalizedTime() > kPickUpMoment) ||
            heldFor > kPickUpAtTheLatest) {
            StopBall();
            hand = "R";
            TakeBall();
            co_return;
        }
        // Within 2 units the ball is hidden and stopped on each pass and heldFor grows. At 0.02 s
        // a pass it exceeds 1 after about 50 passes, and the fallback above then takes the ball.
        // Until the ball has come that close, this clock does not run.
        if (platform::Distance(PointerPosition(), _trans->position()) < kHandReach) {
            if (Ball* ball = Ball::Inst) ball->HideBall(true);
            StopBall();
            heldFor += Time::deltaTime();
        }
    }
}

platform::Routine Fielder::CatchNormal() {
    const GamePlay* play = GamePlay::Inst;
    // For a lofted shot the catch begins when the ball is 10 units away, for others at 4.
    const float reach = play && play->shotTyp == ShotType::Loft ? 10.f : 4.f;
    while (!BallGrounded() && platform::Distance(BallPosition(), _trans->position()) > reach) {
        co_await platform::WaitForSeconds{Time::deltaTime()};
        if (mystatus == Status::Ideal) co_return;
    }
    const float groundGap = 0.5f * platform::Distance(_trans->position(), PointerPosition());
    // The steepness of the ball's fall picks the clip: its height over half the ground gap. Height
    // 6 with a gap of 4 gives 6 / 2 = 3, which is not above 3 but is above 2.5, so id 2. A ball
    // straight overhead has no gap, counts as infinitely steep and gets id 0. Ratios above 1 and
    // up to 2 keep the initial 5.
    const float ratio = groundGap > 0.f ? BallHeight() / groundGap : INFINITY;
    int id = 5;
    if (ratio > 5.f) {
        id = 0;
    } else if (ratio > 3.f) {
        id = 1;
    } else if (ratio > 2.5f) {
        id = 2;
    } else if (ratio > 2.f) {
        id = 3;
    } else if (!(ratio > 1.f)) {
        // Too low to catch: he fields it instead.
        mystatus = Status::Fielding;
        StartCoroutine(FieldNormal(ratio));
        co_return;
    }
    if (GamePlay* gp = GamePlay::Inst) gp->CatchID = id;
    // No throw is lined up while the catch is open; the missed-ball and not-out paths below put a
    // throw number back.
    if (animator) animator->SetInteger("Throw", 0);
    FieldingCommon::FireNumbered(animator.get(), "C", id, 0, 5);
    hand = "R";
    while (true) {
        if (mystatus == Status::Ideal) co_return;
        const Vector3 pointer = PointerPosition();
        const Vector3 at = _trans->position();
        if (platform::Distance(pointer, at) <= kHandReach) {
            SetBallVelocity(platform::vec3::zero);
            // Another fielder may have taken the ball first, in which case this catch ends without
            // a verdict.
            if (!TakeBall()) co_return;
            break;
        }
        // Being at least as far from the centre as he is, yet not within reach, means the ball is
        // beyond him: fielder at 40, pointer at 43.
        if (platform::Magnitude(at) <= platform::Magnitude(pointer)) {
            // The ball went past without coming into his hands: no catch; he goes on after it.
            if (animator) animator->SetInteger("Throw", GetThrowID());
            AttachMarkerToBall();
            mystatus = target ? Status::RunTOBall : Status::Active;
            co_return;
        }
        co_await platform::WaitForSeconds{Time::deltaTime()};
    }
    co_await platform::WaitForSeconds{kCatchDecision};
    // Looked at again after the wait, as the ball may count as grounded by now. On a refusal it
    // stays in his hands with the state InHand, so ThrowBack can still return it.
    if (BallGrounded() || !FieldingCommon::CatchCanBeGiven(1)) {
        SetWicket(WicketType::notout);
        if (animator) animator->SetInteger("Throw", GetThrowID());
        co_return;
    }
    FieldingCommon::FireNumbered(animator.get(), "G", GS::Inst ? GS::Inst->CatchGestureID : 0, 1, 5);
    CricketEventManager::PlayGestures(name(), "G2");
    FieldingCommon::CheerUnlessUserBats();
    DeclareCaught();
    // Dead also shuts out a late throw event, because ThrowBack insists on InHand.
    if (GamePlay* gp = GamePlay::Inst) gp->ballState = BallState::Dead;
    FieldingCommon::EndBall(*this, "Catch normal-" + name(), 2.f);
}

std::string Fielder::GetBallSide() const {
    // Measured in his own space, so he has to be turned towards the play before this is asked.
    // Within 4 units either way counts as straight: 5 gives "r", -3 gives "s".
    const float x = _trans->InverseTransformPoint(PointerPosition()).x;
    if (x < -4.f) return "l";
    if (x > 4.f) return "r";
    return "s";
}

void Fielder::CheckForSlideAndDive(const std::string& nm) {
    if (!Contains(nm, name()) || !target) return;
    const float ballSpeed = BallSpeed();
    // Both limits count as inside, so 25 and 35 still allow a dive. Slower or faster balls are
    // left to the ordinary run and pick-up.
    if (ballSpeed < kDiveMinSpeed || ballSpeed > kDiveMaxSpeed) return;
    if (GS::Inst && GS::Inst->receivedFieldID > 0) {
        // The batting client fielded it cleanly: no dive here either.
        _trans->SetPosition(target->position());
        return;
    }
    // This turn has to come before the side and the angle are worked out, since both are read from
    // his rotation.
    _trans->LookAt(ForwardPoint());
    const std::string side = GetBallSide();
    const platform::Transform* pointer = PointerTransform();
    // Without a pointer the angle is 0, which fails the tests for more than 30 degrees below, so
    // he does not dive.
    const float angle = pointer ? platform::Angle(_trans->forward(), pointer->forward()) : 0.f;
    const auto inDiveRange = [](float distance) { return distance > 7.f && distance < 10.f; };
    if (BallHeight() <= 1.5f) {
        // A low ball is judged by the distance to the ball's forward point, a high one by that to
        // its landing point. Height 1, forward point 8 units off, angle 45 and side "l" brings a
        // dive or slide; at 12 units he stays on his feet.
        if (inDiveRange(platform::Distance(_trans->position(), ForwardPoint())) && angle > 30.f && side != "s") {
            bool slide = GS::Inst && GS::Inst->SlideFactor > 0;
            if (slide) {
                const CameraMovements* director = CameraMovements::Inst;
                const bool hasView = director && !director->spiderCamVP.empty() && director->spiderCamVP[0];
                const float viewX = hasView ? director->spiderCamVP[0]->localPosition().x : 0.f;
                // A slide also needs the first spider camera view to lie on the side he goes to.
                // With no such view he dives.
                slide = hasView && ((side == "l" && viewX < 0.f) || (side == "r" && viewX > 0.f));
            }
            StartCoroutine(slide ? MakeSlide(side) : MakeDive(side));
            mystatus = Status::Fielding;
            return;
        }
    } else if (inDiveRange(platform::Distance(_trans->position(), LandingPoint())) && angle > 30.f && side != "s") {
        StartCoroutine(MakeHeightedDive(side));
        return;
    }
    // No dive after all, so the turn to the forward point is undone and he faces the oncoming ball
    // again.
    _trans->SetForward(-ShotDirection());
}

// The common start of both dives. True means the dive goes on towards `dp`. False means a ball
// straight at him has already been handed to FieldNormal, and the caller must stop there. The
// state becomes InHand before he has the ball, which is why ThrowBack also asks HoldsBall.
bool Fielder::BeginDive(const std::string& side, Vector3& dp) {
    if (GamePlay* play = GamePlay::Inst) {
        play->ballState = BallState::InHand;
        play->FielderToBActive = name();
    }
    speed = 0.1f;
    dp = ForwardPoint();
    CricketEventManager::SwitchFielder();
    if (animator) animator->SetInteger("DC", 0);
    if (side != "s") return true;
    // Straight at him: a pick-up, no dive.
    StartCoroutine(FieldNormal(BallHeight()));
    return false;
}

// The outcome travels in diveTook_, because the routine itself hands nothing back; callers read it
// right after co_await. It is cleared first, so a dive cut short by a reset reads as a miss.
platform::Routine Fielder::DiveFlight(Vector3 dp) {
    diveTook_ = false;
    const Vector3 start = _trans->position();
    const Vector3 v = BallVelocity();
    const float D = platform::Distance(PointerPosition(), dp);
    while (true) {
        co_await platform::WaitForSeconds{Time::deltaTime()};
        if (mystatus == Status::Ideal) co_return;
        // The ball slows into his reach.
        const float r = platform::Distance(PointerPosition(), dp);
        // In the last 2 units the ball is slowed in proportion to what is left of its way: with D
        // = 10 and r = 1 it has a tenth of its first speed. The test on D prevents a division by
        // zero.
        if (r < 2.f && D > 0.f) SetBallVelocity(v * (r / D));
        if (!animator || !animator->IsInState("Dive")) continue;
        const float nt = animator->GetCurrentNormalizedTime();
        // His place follows the clip and not the clock: half way through he has covered 1.1 * 0.5
        // = 0.55 of the way, and about 0.77 when he takes the ball. Counting from the fixed start
        // overwrites the small steps Update adds.
        _trans->SetPosition(start + (dp - start) * (1.1f * nt));
        if (nt > kDiveTakeMoment) {
            diveTook_ = TakeBall();
            co_return;
        }
    }
}

platform::Routine Fielder::MakeDive(std::string side) {
    Vector3 dp;
    if (!BeginDive(side, dp)) co_return;
    // The hand has to be chosen before the flight, since the TakeBall inside it shows the ball
    // there.
    hand = side == "r" ? "L" : "R";
    if (animator) animator->SetTrigger(side == "r" ? "D2" : "D1");
    co_await DiveFlight(dp);
    // A ball taken on the ground is a stop, not a catch, so the dive ends without a verdict and he
    // keeps the ball.
    if (!diveTook_ || BallGrounded()) co_return;
    if (animator) animator->SetInteger("DC", 1);
    if (FieldingCommon::CatchCanBeGiven(1)) {
        CricketEventManager::PlayGestures(name(), "G2");
        DeclareCaught();
    } else {
        SetWicket(WicketType::notout);
    }
    co_await platform::WaitForSeconds{kDiveVerdictWait};
    FieldingCommon::FireNumbered(animator.get(), "G", GS::Inst ? GS::Inst->CatchGestureID : 0, 1, 5);
    FieldingCommon::EndBall(*this, "Make Dive->" + name(), 2.f);
}

platform::Routine Fielder::MakeHeightedDive(std::string side) {
    Vector3 dp;
    if (!BeginDive(side, dp)) co_return;
    if (side == "l") {
        hand = "R";
        if (animator) animator->SetTrigger("D3");
    } else if (side == "r") {
        hand = "L";
        if (animator) animator->SetTrigger("D4");
    }
    co_await DiveFlight(dp);
    if (!diveTook_ || BallGrounded() || !FieldingCommon::CatchCanBeGiven(1)) co_return;
    if (animator) animator->SetInteger("DC", 1);
    CricketEventManager::PlayGestures(name(), "G2");
    co_await platform::WaitForSeconds{kDiveVerdictWait};
    FieldingCommon::FireNumbered(animator.get(), "G", GS::Inst ? GS::Inst->CatchGestureID : 0, 1, 5);
    // Here the dismissal is declared after the wait, while MakeDive declares it before.
    DeclareCaught();
    FieldingCommon::EndBall(*this, "Make heighted dive->" + name(), 2.f);
}

platform::Routine Fielder::MakeSlide(std::string side) {
    float turnProgress = 0.f;
    bool mayTurn = false;
    bool ballToTake = true;
    speed = 0.f;
    if (GamePlay* play = GamePlay::Inst) play->ballState = BallState::InHand;
    if (animator) animator->SetInteger("Slide", 0);
    const Vector3 dp = ForwardPoint();
    // The slide aims 3 units past the meeting point, so he goes through the ball instead of
    // stopping on it: 8 units from dp makes 11 to tp.
    const Vector3 tp = dp + 3.f * platform::Normalize(dp - _trans->position());
    const float D = platform::Distance(PointerPosition(), dp);
    _trans->LookAt(dp);
    if (GamePlay* play = GamePlay::Inst) play->FielderToBActive = name();
    CricketEventManager::SwitchFielder();
    if (side == "l") {
        if (animator) animator->SetTrigger("S1");
        hand = "R";
    } else if (side == "r") {
        hand = "L";
        if (animator) animator->SetTrigger("S2");
    }
    if (animator) animator->SetInteger("Throw", GetThrowID());
    // Worked out while the ball is still on its way, so it holds the direction the ball comes
    // from. He turns to it as he gets up.
    const platform::Quaternion turnTo = platform::LookRotation(PointerPosition() - dp);
    const Vector3 v = BallVelocity();
    while (true) {
        co_await platform::WaitForSeconds{Time::deltaTime()};
        if (mystatus == Status::Ideal) co_return;
        const float dt = Time::deltaTime();
        const float r = platform::Distance(PointerPosition(), dp);
        // Slowed as in DiveFlight, but over the last unit and with a factor of 2: D = 8 and r =
        // 0.4 leave 2 * 0.4 / 8 = a tenth of the first speed.
        if (r < 1.f && D > 0.f) SetBallVelocity(v * (2.f * r / D));
        // The flag makes this happen once, while the loop goes on to finish the slide and the
        // getting up. If another fielder has the ball, the slide ends here.
        if (ballToTake && platform::Distance(_trans->position(), dp) < 1.f) {
            ballToTake = false;
            SetBallVelocity(platform::vec3::zero);
            if (animator) animator->SetInteger("Slide", 1);
            if (!TakeBall()) co_return;
        }
        if (animator && animator->IsInState("GetUp")) {
            if (animator->GetCurrentNormalizedTime() > 0.5f) mayTurn = true;
            if (mayTurn) {
                turnProgress += dt;
                // The share grows by dt, and the loop ends about 0.9 s after the turn begins.
                // Since each pass blends from the current rotation, most of the turn is done well
                // before that.
                _trans->SetRotation(platform::Lerp(_trans->rotation(), turnTo, turnProgress));
                if (turnProgress > 0.9f) co_return;
            }
        }
        // Each pass covers kTurnRate * dt of what remains, a tenth at 0.02 s, so he slides fast at
        // first and slows towards tp.
        _trans->SetPosition(platform::SlerpUnclamped(_trans->position(), tp, kTurnRate * dt));
    }
}

// ---- throwing back ----

int Fielder::GetThrowID() const {
    // The throw number follows his distance from the centre: at 30 it is 1, at 50 it is 1 or 3
    // with even odds, and from 65 outwards it is drawn at random.
    const float r = platform::Magnitude(_trans->position());
    if (r < 40.f) return 1;
    if (r < 65.f) return Random::Range(0, 10) < 5 ? 3 : 1;
    return Random::Range(1, 4);
}

void Fielder::ThrowBack() {
    GamePlay* play = GamePlay::Inst;
    // One throw per ball: the flag set below turns away a throw event that arrives twice.
    if (!play || play->isThrowBack) return;
    // Only the fielder who has the ball throws it; anyone else's throw event changes nothing.
    if (play->ballState != BallState::InHand || !HoldsBall()) return;
    play->FOVAnimFactor = -2.f;
    play->isThrowBack = true;
    mystatus = Status::Throwing;
    gHolder.Reset();
    const platform::Transform* throwingHand = hand == "L" ? _HandTransfL.get() : _HandTransfR.get();
    if (Ball* ball = Ball::Inst) {
        // The real ball is moved to the throwing hand while still hidden and shown afterwards, so
        // it does not flash up where it was gathered. Without a hand transform it starts from his
        // own position.
        ball->transform()->SetPosition(throwingHand ? throwingHand->position() : _trans->position());
        ball->HideBall(false);
    }
    ShowHandBall(false);

    if (Bowler* bowler = Bowler::Inst) bowler->MoveToStump();
    // The keeper comes up to his stumps for the throw, if he is not there already (a ball that went past him).
    if (WicketKeeper* keeper = WicketKeeper::Inst; keeper && keeper->myStatus != WicketKeeper::Status::GoToStump &&
                                                   keeper->myStatus != WicketKeeper::Status::Stumping) {
        keeper->MoveToStump();
    }
    play->SetWideTrigger(false);
    BatsMan* striker = BatsMan::Inst;
    if (!(striker && striker->iscanRun)) {
        if (NonStriker* partner = NonStriker::Inst) partner->OnAction(2);
    }
    const Vector3 at = _trans->position();
    if (platform::Magnitude(at) > kBoundaryRule) {
        // Taken beyond the rope: a four, whatever was run.
        if (striker) striker->completedRun = 0;
        play->ballTyp = BallType::Four;
    }
    // The throw goes to the nearer end: 30 to the batting end and 45 to the bowling end sends it
    // to the keeper. A tie goes to the bowler.
    const float dBat = play->BattingEnd ? platform::Distance(at, play->BattingEnd->transform()->position()) : 0.f;
    const float dBowl = play->BowlingEnd ? platform::Distance(at, play->BowlingEnd->transform()->position()) : 0.f;
    SpiderCamera* spider = SpiderCamera::Inst;
    const CameraMovements* director = CameraMovements::Inst;
    if (spider && director && !director->spiderCamVP.empty()) spider->target = director->spiderCamVP[0];
    Vector3 T;
    if (dBat < dBowl) {
        StartCoroutine(LookAtPitchEnd(1));
        if (striker) striker->SetDragAndDiveOptions(1);
        if (spider) spider->end = "Bat";
        const WicketKeeper* keeper = WicketKeeper::Inst;
        // The keeper's own target is preferred as the aim, with the end's position as the
        // fallback; the other branch does the same with the bowler's.
        T = keeper && keeper->target ? keeper->target->position()
                                     : (play->BattingEnd ? play->BattingEnd->transform()->position() : Vector3{});
    } else {
        StartCoroutine(LookAtPitchEnd(0));
        if (striker) striker->SetDragAndDiveOptions(0);
        const Bowler* bowler = Bowler::Inst;
        T = bowler && bowler->target ? bowler->target->position()
                                     : (play->BowlingEnd ? play->BowlingEnd->transform()->position() : Vector3{});
    }
    const float angle = static_cast<float>(Random::Range(15, 25));
    const float m = platform::Distance(at, T);
    // The throw must be longer than 10 units, because from closer in the bounce point would fall
    // at or behind the thrower.
    const bool onePitch = GS::Inst && GS::Inst->OnePitchID > 0 && m > kOneBounceShort;
    if (!onePitch) {
        StartCoroutine(play->SimulateBallPathToCreaseEnd(T, angle, kThrowStrength, platform::vec3::zero, false));
        return;
    }
    Vector3 w = at - T;
    w.y = 0.f;
    w = platform::Normalize(w);
    // w points along the ground from the target back to him, so subtracting it moves towards the
    // target: a throw of 50 bounces 50 - 10 = 40 units out, 10 short of the stumps.
    const Vector3 bounce = at - w * (m - kOneBounceShort);
    StartCoroutine(play->SimulateBallPathToCreaseEnd(bounce, angle, kThrowStrength, T, true));
}

platform::Routine Fielder::LookAtPitchEnd(int end) {
    // An end above 0 means the batting end, matching the 1 and 0 that ThrowBack passes. This is a
    // plain function that hands on the shared routine, so isChasing is read at the moment of the
    // call.
    return FieldingCommon::FaceStumps(_trans, end > 0, isChasing ? 3.f : 0.f);
}
