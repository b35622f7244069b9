// One fielder: waits in his place, wakes when the shot's sector is swept, runs to his interception point,
// closes on the ball, picks it up, catches, dives or slides, and throws it back to the nearer end.
// Fielders are told apart by their object names only (the ball pointer, GamePlay.FielderToBActive and the
// interception markers name them), so no fielder's name may be contained in another's.
// Contract: main thread. One component per fielder model (tag "Player", layer 9, a sphere trigger as his
// zone, the animator on the same object); listens to the hub while enabled. Of all fielders only the one
// holding the ball throws it, once per ball.
#pragma once

#include <string>

#include "match/players/PlayerShadow.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Transform.h"
#include "platform/physics/Physics.h"
#include "platform/routine/Routine.h"

class PlayerDress;

class Fielder : public platform::Behaviour {
public:
    enum class Status {
        None = 0,
        Ideal = 1,
        Active = 2,
        Stance = 3,
        Running = 4,
        RunTOBall = 5,
        ReadyToField = 6,
        Fielding = 7,
        ReadyToCatch = 8,
        Catching = 9,
        Throwing = 10,
        Cheers = 11,
    };

    static constexpr float kInnerCircle = 55.f;
    static constexpr float kBoundaryRule = 106.f;  // beyond this a fielder holds up, and a throw is a four
    static constexpr float kZoneInside = 10.f;
    static constexpr float kZoneOutside = 12.f;
    static constexpr float kZoneGivenWay = 6.f;

    // Fields in declaration order (set in the scene, or looked up when created).
    platform::Handle<platform::Transform> _HandTransfL;
    platform::Handle<platform::Transform> _HandTransfR;
    platform::Handle<platform::Transform> _shadowPointer;
    platform::Handle<platform::Transform> _shadow;
    platform::Handle<platform::Transform> _trans;
    platform::Handle<platform::Transform> target;  // this ball's interception marker; absent once destroyed
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::SphereCollider> _collider;
    platform::Handle<platform::MeshRenderer> rendLeftBall;
    platform::Handle<platform::MeshRenderer> rendRightBall;
    platform::Handle<PlayerDress> _pd;
    Status mystatus = Status::Ideal;
    bool isChasing = false;
    bool isIn30Yard = false;
    float speed = 0.f;
    float maxSpeed = 2.f;
    float distToTravel = 0.f;
    std::string hand = "R";

    // The methods animation events and delayed calls reach by name.
    static void RegisterMethods();

    Fielder();
    ~Fielder() override;
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnCollisionEnter(platform::Collision& collision) override;

    // ---- hub events ----
    // Back in his place, waiting for the next ball.
    void Reset();
    // The shot is launched: a woken fielder gets his interception marker and runs to it.
    void SetTarget();
    // Someone else took charge of the ball.
    void OnSlowDown();
    // The ball pointer entered a zone: a dive, a high dive or a slide when it is his.
    void CheckForSlideAndDive(const std::string& nm);
    void TakePosition(const std::string& type);
    void PlayGesture(const std::string& nm, const std::string& gesture);
    void PlayWinningGestures(const std::string& typ);
    void ResetAnimator();

    void BackFootOneStep();
    void OnFaceToPitch(const std::string& val);
    bool isThrow() const { return true; }

    // ---- fielding and catching ----
    void ReadyToField();
    void ReadyToCatch();
    // The ball is in his hand.
    void SetBallInHand();
    platform::Routine FieldNormal(float hight);
    platform::Routine CatchNormal();
    platform::Routine MakeDive(std::string side);
    platform::Routine MakeHeightedDive(std::string side);
    platform::Routine MakeSlide(std::string side);
    // "l", "r" or "s": where the ball pointer passes him.
    std::string GetBallSide() const;

    // ---- throwing back ----
    // The "ThrowBack" animation event.
    void ThrowBack();
    // The throw animation for how deep he stands: 1, 2 or 3.
    int GetThrowID() const;
    platform::Routine LookAtPitchEnd(int end);

    // Whether he is the fielder holding the ball now.
    bool HoldsBall() const;

    // ---- a ball nobody gathers ----
    // The fielder on the field (not lifted out of sight) nearest to `point`; null when there is none.
    static Fielder* NearestOnTheField(platform::Vector3 point);
    // Some fielder is running to the ball (not to a mark of his own), gathering, catching or throwing it.
    static bool AnyOnTheBall();
    // He takes charge of a ball lying still and runs to pick it up; everyone else stands down.
    void ChaseBallAtRest();

private:
    void Listen(bool on);
    void OnRun();
    void RunToBall();
    // The common part of both running steps: true once he is within `arrival` of his marker.
    bool RunTowardMarker(float arrival);
    void UpdateRunMeasures();
    void TakeChargeOfTheCatch();
    void TurnToward(platform::Vector3 point, float dt);
    void FaceCentre();
    void BecomeActive();
    void AttachMarkerToBall();
    // A new interception marker named after him at `at`, facing `facing`; false without the marker template.
    bool MakeMarker(platform::Vector3 at, platform::Vector3 facing);
    // He runs for the ball while others are active: another chaser he meets may have to give way.
    bool InTheChase() const;
    void TwoChasers(Fielder& other);
    // Takes the ball into his hand unless another fielder already holds it.
    bool TakeBall();
    void ShowHandBall(bool show);
    // The start of either dive; false when the ball comes straight at him and a pick-up takes over.
    bool BeginDive(const std::string& side, platform::Vector3& dp);
    // Carries him across with the dive until it takes the ball (diveTook_) or he is reset.
    platform::Routine DiveFlight(platform::Vector3 dp);

    bool diveTook_ = false;
    PlayerShadow shadowPlace_;
};
