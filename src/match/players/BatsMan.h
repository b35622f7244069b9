// The batsman on strike: his per-frame state machine (idle actions, stance, stroke, the bat-contact decision,
// side-steps under drag, tap, the robot's aim or the opponent's relayed position, the wide marker that follows
// him, the reaction to a ball on the body, the see-through leg-before replay, the end-of-match pose, the reset
// between balls) and the running between the wickets, which moves both batsmen.
// Contract: main thread. Published in BatsMan::Inst; one per match scene, made from the striker's template for
// the batting hand. The striker's animator and kit are looked up on his model when he is created. Relayed
// values (the opponent's side-step position) are checked before use; a bad one is dropped with a log line.
#pragma once

#include <string>

#include "match/players/PlayerShadow.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/physics/BoxCollider.h"
#include "platform/routine/Routine.h"

class Ball;
class PlayerDress;

class BatsMan : public platform::Published<BatsMan> {
public:
    enum class Status { InCrease = 0, Running = 1, Active = 2, Win = 3, Ideal = 4 };

    static constexpr float kRunSpeedAtReset = 24.f;
    static constexpr float kReachAtReset = 5.f;

    // The ball has entered the striker's reach on this ball; the stroke's state behaviour consumes it.
    static inline bool isBallInRange = false;

    // Scene references.
    platform::Handle<platform::SkinnedMeshRenderer> rendBat;
    platform::Handle<platform::SkinnedMeshRenderer> Gloves;
    platform::Handle<platform::SkinnedMeshRenderer> Shoes;
    platform::Handle<platform::Transform> _shadow;
    platform::Handle<platform::Transform> _shadowPointer;
    platform::Handle<platform::Transform> WiningCamera;  // detached from the striker when he is created
    platform::Handle<platform::BoxCollider> batRange;    // on from the start of a stroke to the contact decision

    Status myStatus = Status::Ideal;
    platform::Handle<platform::Transform> _trans;
    bool isHitted = false;      // struck, or a leg bye taken, on this ball
    bool isBatTouch = false;    // the bat met the ball on this ball
    bool iscanRun = false;      // a run has been started on this ball
    bool isReceivedRO = false;  // the opponent's client reported a run-out
    float motion = 0.f;
    float speed = kRunSpeedAtReset;
    int completedRun = 0;
    int ShotID = 0;  // above 0 a shot id, 0 no stroke, -1 leave the ball
    float delayBtwnRun = 0.f;
    platform::Handle<PlayerDress> _pd;
    platform::Handle<platform::Animator> animator;
    platform::Vector3 endPos{0.f};
    platform::Vector3 defPos{0.f};
    platform::Vector3 footworkTarget{0.f};
    bool iscanDrag = false;
    bool isCanMakeFootWork = false;
    float reachDt = kReachAtReset;
    float iaInterval = 0.f;
    float footworkDuration = 3.f;
    float footworkTimer = 0.f;
    int curRunID = 0;      // 0 toward the bowling end, 1 toward the batting end
    int throwEnd = 0;      // the end a fielder throws to: 1 batting end, 0 bowling end
    int strokeStarts = 0;  // strokes begun on this ball

    static void RegisterMethods();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    // ---- the stroke ----
    void StartHitAction();
    // Animation event of a stroke clip: the contact moment.
    void OnHitShot(float time);
    // Listener of the hit event: does the bat meet the ball?
    void CheckAndHit();
    void TakeStance();
    void SetFootWorkInAnimator();
    void ApplyStrokeForce();
    void SetBatCollider(bool val);

    // ---- side-steps and the wide marker ----
    void AdjustBatsman(float dir);
    void AdjustBatsmanOnTap(int dir);
    platform::Routine AdjustRobot();
    void SendPositionLive();
    void OnReceiveBatsmanPosLive(float p);
    void UpdateWideTrigger();

    // ---- the ball on the body, the leg-before replay, dismissal and end of match ----
    void OnInjured(std::string TAG);
    platform::Routine OnLBW();
    void PlayOutGesture(int id);
    void OnOutAction(int id);
    void PlayWinningGestures(std::string typ);

    // ---- between balls ----
    void Reset();
    void ResetAnimator();
    float GetBallDistanceZ() const;

    // ---- running between the wickets ----
    void Run();
    void Run(int id);
    void CheckAndUpdateRun();
    void StopRun();
    void SetDragAndDiveOptions(int end);
    void CheckAndRunRobot();
    platform::Routine CheckRunningStatus(int run);
    void CheckAndUpdateRunLive();

    // Methods called by name after a delay or from tweens.
    void ResetLayerWaight();
    void ResetStrokeForce();
    void ResetSpeed();
    void ResetPOsition();
    void OnTakeStance(float val);
    void OnSmoodh(float val);
    void OnCompMovement();
    void OnMove(float val);
    void StopMove();

private:
    void PlayIdealAction();
    void ApplySmoodh();
    platform::Routine BackToCrease();
    void SkipBackToCrease();
    void SetWDTrigger();
    void SetWDTriggerPos();
    void CheckDiveAndArrival();
    void OfferRun();
    void SetX(float x);
    bool IsRightHanded() const;
    void SetBatMaterials(bool seeThrough);
    // Where an edged ball goes off the bat.
    static void DeflectEdge(Ball& ball);

    platform::RoutineHandle backToCrease_;
    PlayerShadow shadowPlace_;
};
