// The bowler: stands at the top of his run-up between balls, runs up when the controls start the delivery,
// backs the non-striker up at the delivery stride and hands the ball to the delivery flight at release; once
// the ball is struck he fields near the bowling end (gathers, catches, throws at the batting end, runs to his
// stumps for a throw-in, runs batsmen out there) and appeals.
// Contract: main thread. Published in Bowler::Inst; one per match scene, with a box trigger on his object as
// his fielding region and his animator on the same object. Listens to the hub while enabled. The engine
// writes myStatus (Apeal, LBWApeal, None) and reads isDirectHit; both are his again at every reset.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "match/players/PlayerShadow.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"

#include "core/Enumerations.h"

class PlayerDress;

class Bowler : public platform::Published<Bowler> {
public:
    enum class Status {
        Ideal = 0,
        Active = 1,
        Running = 2,
        Action = 3,
        Throwd = 4,
        GoToStump = 5,
        Stumping = 6,
        Fielding = 7,
        GoingToField = 8,
        GoingToCatch = 9,
        Catching = 10,
        Apeal = 11,
        LBWApeal = 12,
        Cheers = 13,
        None = 14,
    };

    static constexpr float kRunUpFast = 40.f;  // z of the top of the run-up
    static constexpr float kRunUpSpin = 30.f;

    // Fields in declaration order (set in the scene, or found when created).
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::MeshRenderer> LeftHandBall;
    platform::Handle<platform::MeshRenderer> RightHandBall;
    platform::Handle<platform::Camera> targetCam;
    platform::Handle<platform::Transform> _shadow;
    platform::Handle<platform::Transform> _shadowPointer;
    Status myStatus = Status::Ideal;
    platform::Handle<platform::Transform> _trans;
    platform::Handle<platform::Transform> target;
    bool isDirectHit = false;
    float MaxSpeed = 8.f;
    float speedDelta = 0.f;
    float iaInterval = 3.f;
    platform::Handle<platform::BoxCollider> _col;  // the fielding region the ball's ground follower wakes
    platform::Handle<PlayerDress> _pd;

    // The methods animation events and delayed calls reach by name.
    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- run-up and delivery ----
    void StartBowling();
    void SetBowlerPos();
    void SetRotation();
    void Reset();
    void SetCamera(Halvex::Cricket::Engine::CameraTAG TAG);
    void PlayWinningGestures(const std::string& typ);
    void SetBallInHand(bool val);
    void SetFieldingRegion(bool val);
    void OnBowlingAction();
    void OnThrow();
    void OnThrowedBall();
    void OnResetFilder(const std::string& clip);
    void ShowBallInHand();
    void OnStartBowling();
    void OnRunning();
    void ReseLayerWaight();
    void PlayIdealAction();
    platform::Routine LeftHandCall();
    platform::Routine RightHandCall();

    // ---- fielding, catching and run-outs ----
    void CheckForSlideAndDive(const std::string& nm);
    void OnField();
    void MoveToStump();
    void ThrowBallToStump();
    platform::Routine CheckForRunOut(float wait, bool isdh);
    void CheckWhenBatsmanNotInCrease(bool isDirectHit);
    platform::Routine LookAtStump(std::string end);
    platform::Routine OnFieldNormal();
    platform::Routine CatchNormal();
    void OnGoingToField();
    void PrepareForCatching();
    void OnGoToStump();
    void OnStumping();
    void OnApeal();
    void OnLBWApeal();
    void OnRotate(float val);

    // The bowler bowls a spinner this innings.
    static bool IsSpinner();
    // The bowling hand: the opponent's when the user bats, the user's own otherwise.
    static Halvex::Cricket::Engine::HandTyp BowlingHand();

private:
    void RaiseBowlingArm(bool up);
    void Listen(bool on);
    // Every reset starts a new ball for the bowler; a wait begun on an earlier ball gives up.
    std::uint32_t ballSerial_ = 0;
    std::optional<platform::Vector3> armRest_;  // the bowling hand's place by his side
    PlayerShadow shadowPlace_;
};
