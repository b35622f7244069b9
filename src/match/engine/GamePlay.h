// The match scene's holder of the ball in play: the per-ball state every part of the match reads and writes,
// the batting end's stumps, triggers and targets, the delivery's flight and bounce, the trigger arming, the
// hit launch, the shot lookup, the fielder scan, the scripted throws, and the local scoring with the robot's
// strength and simulated overs.
// Contract: main thread. Published in GamePlay::Inst while the match scene lives. Scene references are set by
// the scene builder and read as absent once their objects are gone. Values that come from the server or the
// opponent are checked where they are used as indexes; a flight that would need a non-finite speed is
// refused with a log line.
#pragma once

#include <string>
#include <vector>

#include "core/CricketConfig.h"
#include "core/Enumerations.h"
#include "core/MatchData.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/math/Math.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"

class StumpControler;

class GamePlay : public platform::Published<GamePlay> {
public:
    using Vector3 = platform::Vector3;

    // The fixed match constants, made anew with each match scene.
    static inline Halvex::Cricket::Engine::CricketConfig _config;

    // Scene references.
    platform::Handle<StumpControler> BattingEnd;
    platform::Handle<StumpControler> BowlingEnd;
    std::vector<platform::Template> BatsManPrefb;  // by HandTyp: 0 right-handed, 1 left-handed
    std::vector<platform::Handle<platform::GameObject>> TimingTrigger;
    platform::Handle<platform::MeshRenderer> LBWMarkObj;
    platform::Handle<platform::Camera> LBWCam;
    platform::Handle<platform::GameObject> BatsmanHitTrigger;
    platform::Handle<platform::GameObject> BatsmanFootworkTrigger;
    std::vector<platform::Handle<platform::GameObject>> fielderScaner;
    platform::Handle<platform::Transform> swingTarget;
    platform::Handle<platform::Transform> BoundaryTarget;
    platform::Handle<platform::Transform> WDTarget1;
    platform::Handle<platform::Transform> WDTarget2;

    // The ball in play.
    Halvex::Cricket::Engine::BallState ballState = Halvex::Cricket::Engine::BallState::Dead;
    Halvex::Cricket::Engine::BallType ballTyp = Halvex::Cricket::Engine::BallType::Dot;
    Halvex::Cricket::Engine::BallExtraType ballExtraTyp = Halvex::Cricket::Engine::BallExtraType::none;
    Halvex::Cricket::Engine::RunExtraType runExtraTyp = Halvex::Cricket::Engine::RunExtraType::none;
    Halvex::Cricket::Engine::WicketType WktTyp = Halvex::Cricket::Engine::WicketType::none;
    Halvex::Cricket::Engine::BatsmanHitSelType ShotTimimgTyp = Halvex::Cricket::Engine::BatsmanHitSelType::Early;
    Halvex::Cricket::Engine::ShotRegionType regiontyp = Halvex::Cricket::Engine::ShotRegionType::Bottom;
    Halvex::Cricket::Engine::ShotType shotTyp = Halvex::Cricket::Engine::ShotType::Loft;
    Halvex::Cricket::Engine::SwingType swingTyp = Halvex::Cricket::Engine::SwingType::SharpLeft;
    Halvex::Cricket::Engine::BowlingSide bowlingSide = Halvex::Cricket::Engine::BowlingSide::Left;
    int CatchID = 5;
    bool isCanSwitchCrve = false;
    bool isResetAll = true;
    bool isIdealTime = true;

    // The opponent's relayed contacts.
    bool isReceivedLBW = false;
    Vector3 receivedLBWPos{0.f};
    bool isReceivedLegBye = false;
    std::string ReceivedInjuryBoneTag;

    // Fielding bookkeeping.
    std::string FielderToBActive;
    int ActiveFielderCount = 0;
    bool isThrowBack = false;
    float MaxRunSpeed = 5.f;
    float FOVAnimFactor = 1.f;

    int robotSmartnessIndex = 0;

    void Awake() override;
    void Start() override;

    // ---- ball in play ----
    platform::Routine ResetBeforeThrowNewBall(float wait, bool onNewBall);
    // Not a no-ball and not a free hit.
    bool IsBowled() const;
    void GenerateBatsmanOutAction();
    void DisplayBattingStumpAnimation();

    // ---- delivery ----
    // Places the swing target beside the pitch mark by the swing.
    void SetSwingTarget();
    // The speed shown, km/h, for the force slider's fill (0 to 1).
    float GetBowlingSpeed(float force) const;
    // A fill above 0.74 is a no-ball.
    void CheckForNoBall(float f);
    // The scripted arc from the release to the pitch mark, then the bounce into physics.
    platform::Routine SimulateBallPathToPitchMark(platform::Handle<platform::Transform> source,
                                                  platform::Handle<platform::Transform> target);
    // The velocity that carries `source` to `target` on a ballistic path launched at `angle` degrees; zero
    // (refused, logged) when no finite speed reaches it.
    Vector3 CalculateValocityToTarget(const platform::Transform& source, Vector3 target, float angle) const;

    // ---- leg before ----
    void SetLBWMark(bool val);

    // ---- batsman's triggers ----
    void SetTimingTrigger(bool val);
    void HideBatsManHitTrigger();
    void SetBatsmanHitTrigger();
    void SetBatsmanFootworkTrigger();
    // The timing bands lie along the last metres before the striker: they move with a striker who steps
    // `advance` metres down the pitch, so that a press is judged from where he meets the ball. 0 puts them back
    // at the crease, as every arming of the hit trigger does.
    void PlaceTimingTriggers(float advance);
    float TimingTriggersAdvance() const { return timingAdvance_; }
    void SetWideTrigger(bool val);

    // ---- launch, lookup, scan, throws ----
    void Launch(Vector3 target, float _angle, bool isLegbye);
    int GetShot();
    platform::Routine ScaneFielderInSelectedArea();
    platform::Routine SimulateBallPathToCreaseEnd(Vector3 target, float angle, float strength, Vector3 targetForword,
                                                  bool isOnePitch);

    // ---- local scoring ----
    void BallResetProcessLocal();
    int BattingSmartness();
    int BowlingSmartness();
    void AutoPlayBatting();
    void AutoPlayBowling();
    // Simulates `balls` balls with (least runs, most runs, wicket chance in percent).
    void CalculateScore(int balls, Vector3 minmax);
    std::string GetWinConditions() const;

    // The striker's hand this innings: the user's when the user bats, else the opponent's.
    static Halvex::Cricket::Engine::HandTyp BattingHand();

private:
    float timingAdvance_ = 0.f;  // how far down the pitch the timing bands stand from their place at the crease
};
