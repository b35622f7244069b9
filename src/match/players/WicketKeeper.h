// The wicket-keeper: goes down into his stance for every delivery, shuffles into the line of the pitch mark,
// takes the ball the striker does not hit (an edge taken in the air is a catch), runs to the stumps after a
// hit, breaks them for the throw-in and judges the run-out at the batting end, fields a leg bye that goes
// sideways, appeals, and plays small idle actions between balls.
// Contract: main thread. Published in WicketKeeper::Inst; one per match scene, his animator on the same
// object. Listens to the hub while enabled. The engine writes myStatus (Apeal, LBWApeal, None) and reads
// isDirectHit; both are his again at every reset.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class PlayerDress;

class WicketKeeper : public platform::Published<WicketKeeper> {
public:
    enum class Status {
        Ideal = 0,
        Active = 1,
        Move = 2,
        Pick = 3,
        Apeal = 4,
        LBWApeal = 5,
        GoToStump = 6,
        Stumping = 7,
        Cheers = 8,
        Fielding = 9,
        None = 10,
    };

    // The six small actions of the stances and the idle time, in the order the idle draw picks them.
    enum class Action { LeftHandCall, RightHandCall, BothHandCall, GlovesDashing, HeadMoveLR, HeadMoveCross };

    static constexpr float kLineUpLimit = 2.5f;

    // Fields in declaration order (set in the scene, or found when created).
    platform::Handle<platform::Animator> animator;
    platform::Handle<platform::Transform> HandLeft;
    platform::Handle<platform::Transform> HandRight;
    platform::Handle<platform::Camera> cam;
    platform::Handle<platform::Transform> target;
    platform::Handle<platform::Transform> _trans;
    Status myStatus = Status::Ideal;
    bool isDirectHit = false;
    platform::Handle<PlayerDress> _pd;
    platform::Handle<platform::MeshRenderer> rendLeftBall;
    platform::Handle<platform::MeshRenderer> rendRightBall;
    platform::Vector3 defPos{0.f};
    float move = 0.f;
    float speed = 3.f;
    float iaInterval = 6.f;

    // The methods animation events and delayed calls reach by name.
    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- taking the ball, stumping and appeals ----
    void Reset();
    void SetCamera(Halvex::Cricket::Engine::CameraTAG CamTag);
    void PlayGesture(const std::string& nm, const std::string& gesture);
    void PlayWinningGestures(const std::string& typ);
    // Runs to the batting-end stumps after a hit.
    void MoveToStump();
    // The run-out check at the batting end: breaks the stumps and declares a striker short of his crease out.
    platform::Routine CheckForRunOut(float wait, bool isdh);
    void CheckWhenBatsmanNotInCrease(bool isdh);
    // After a leg bye: "keeper" fields it himself, anything else sends the bowler.
    platform::Routine OnAction(std::string command);
    void ThrowBallToStump();
    platform::Routine LookAtStump(std::string end);
    void ShowBallInHand();
    void ThrowUpBall();
    void TakePosition();
    void OnRotate(float val);
    void resetPOsition();
    void OnActive();
    void OnMove();
    void OnPick();
    void OnApeal();
    void OnLBWApeal();
    void OnGoToStump();
    void OnStumping();
    void OnFieldNormal();

    // ---- stances and idle actions ----
    // The stance sequence `id` (0 to 15) for the coming delivery, then Active; runs on the caller's object.
    platform::Routine TakeStance(int id);
    void TakePose();
    void OnTakePos(float val);
    void PlayIdealAction();
    platform::Routine LeftHandCall();
    platform::Routine RightHandCall();
    platform::Routine BothHandCall();
    platform::Routine GlovesDashing();
    platform::Routine HeadMoveLR();
    platform::Routine HeadMoveCross();
    platform::Routine PlayAction(Action action);

    // The striker's hand: the user's when the user bats, the opponent's otherwise.
    static Halvex::Cricket::Engine::HandTyp StrikerHand();

private:
    void Listen(bool on);
    platform::Routine PlayComomGesture(std::string gesture);
    void Take();
    void ShowHandBalls(bool left, bool right);
};
