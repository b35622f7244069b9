/*
 * Carries the ball through the triggers laid along the pitch and in the field and checks what each
 * sets off: the stroke, its timing, a wide, a fielder's dive or a marker to carry along. The
 * ball's ground follower meets many of these triggers, and it moves a frame behind, so the helpers
 * let the scene settle before anything is read. The order of a test follows the order of a
 * delivery: force, footwork and shot are set first, then the hit trigger is placed from them, then
 * the ball runs. The last tests send the ball at full speed through walls 3 cm deep to show that
 * none is skipped.
 */
#include <gtest/gtest.h>

#include "core/CricketEventManager.h"
#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/BallPointer.h"
#include "match/engine/GamePlay.h"
#include "match/engine/PitchMark.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/physics/Physics.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector3;

namespace {

// The ground follower moves after each frame and physics steps every 0.02 s, so what it meets at its last
// place is reported within the next two frames.
void Settle(MatchScene& scene) {
    scene.Step(2);
}

// Carries the ball down the pitch at 1 m a frame from `fromZ` to `toZ` along x = `x`.
void RunDownThePitch(MatchScene& scene, float fromZ, float toZ, float x = 0.f) {
    // The ball stops at the last whole step that is not past `toZ`: a run from 12 to -6 ends at
    // -6, while one from 12 to -12.7 ends at -12. Equal ends place the ball once, and a start
    // beyond the end places nothing.
    for (float z = fromZ; z >= toZ; z -= 1.f) scene.PlaceBall({x, 1.f, z});
    Settle(scene);
}

// A handle that holds no object counts as inactive, so a trigger that was destroyed and one that
// was switched off read the same.
bool Active(const platform::Handle<platform::GameObject>& object) {
    return object && object->activeSelf();
}

// Counts the strokes the striker starts, by the line each start writes.
class StrokeCounter {
public:
    // The sink keeps a pointer to this counter, so the counter must stay where it was built for as
    // long as the sink is set. It needs verbose logging to see the line that a stroke writes.
    StrokeCounter() {
        platform::SetVerboseLogging(true);
        platform::SetLogSink([this](platform::LogLevel, std::string_view, std::string_view text) {
            if (text.starts_with("StartHitAction-->")) ++count_;
        });
    }
    // The sink is removed before the counter goes away, so no later log line can reach a dead
    // object. Tests declare the counter after the scene, so it is also gone before the scene is
    // torn down.
    ~StrokeCounter() {
        platform::SetLogSink({});
        platform::SetVerboseLogging(false);
    }
    int count() const { return count_; }

private:
    int count_ = 0;
};

}  // namespace

TEST(PointerTriggers, HitTriggerSitsByTheForceAndStartsTheStroke) {
    for (const float force : {0.f, 2.f, 4.f}) {
        MatchScene scene;
        StrokeCounter strokes;
        // The trigger is placed from the force, so the force has to be set first.
        Ball::Inst->force = force;
        GamePlay::Inst->SetBatsmanHitTrigger();
        // A faster ball needs an earlier start, so the trigger moves towards the bowler: force 0
        // gives z -5, force 2 gives 1 and force 4 gives 7.
        EXPECT_FLOAT_EQ(GamePlay::Inst->BatsmanHitTrigger->transform()->position().z, 3.f * force - 5.f);
        // This run ends 2 m before the trigger, and the next one goes from 1 m before it to 3 m
        // past it, so the stroke must start in between.
        RunDownThePitch(scene, 12.f, 3.f * force - 3.f);
        EXPECT_EQ(strokes.count(), 0) << force;
        RunDownThePitch(scene, 3.f * force - 4.f, 3.f * force - 8.f);
        EXPECT_EQ(strokes.count(), 1) << force;
        // The trigger switches its collider off once used, which keeps the same ball from starting
        // a second stroke.
        EXPECT_FALSE(GamePlay::Inst->BatsmanHitTrigger->GetComponent<platform::BoxCollider>()->enabled());
    }
}

// A shot played with footwork needs time for the steps, so its stroke starts before the ball
// reaches the hit trigger. Both the footwork and a shot of that kind are required, and either one
// alone leaves the start to the trigger.
TEST(PointerTriggers, FootworkShotStartsEarlyAndTheHitTriggerThenStartsNothing) {
    struct Case {
        int footwork;
        int shotId;
        float startedBy;  // z where the stroke must have started
    };
    // 3 is played with footwork, 2 is not.
    for (const Case c : {Case{1, 3, 4.f}, Case{1, 2, -6.f}, Case{0, 3, -6.f}}) {
        MatchScene scene;
        StrokeCounter strokes;
        scene.inning().FootWorkID = c.footwork;
        BatsMan::Inst->ShotID = c.shotId;
        // Force 0 puts the hit trigger at z -5. A stroke seen by z 4 was therefore started ahead
        // of it, while -6 lies just beyond it.
        Ball::Inst->force = 0.f;
        GamePlay::Inst->SetBatsmanHitTrigger();
        RunDownThePitch(scene, 12.f, c.startedBy);
        EXPECT_EQ(strokes.count(), 1) << c.footwork << " " << c.shotId;
        // The ball runs on past the trigger to -12, where a stroke that had already begun must not
        // be started again.
        RunDownThePitch(scene, c.startedBy - 1.f, -12.f);
        EXPECT_EQ(strokes.count(), 1) << c.footwork << " " << c.shotId;
    }
}

TEST(PointerTriggers, TimingBandsSetTheTimingAndLateWithdrawsTheHit) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    // A pending hit is set up here so that its withdrawal by the late band can be seen.
    BattingController::Inst->cbState = BattingController::ControlButtonState::Hit;
    struct Step {
        float z;
        BatsmanHitSelType timing;
    };
    // The places follow the ball's way towards the striker, each inside a different band, and each
    // run begins 1 m ahead so that the follower enters the band on the move.
    for (const Step s : {Step{-13.f, BatsmanHitSelType::Early}, Step{-16.f, BatsmanHitSelType::EGood},
                         Step{-17.7f, BatsmanHitSelType::Perfect}, Step{-19.f, BatsmanHitSelType::LGood}}) {
        RunDownThePitch(scene, s.z + 1.f, s.z);
        EXPECT_EQ(play.ShotTimimgTyp, s.timing) << s.z;
    }
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::Hit);
    // One placement at -20 is enough to enter the last band, which ends the chance to hit.
    RunDownThePitch(scene, -20.f, -20.f);
    EXPECT_EQ(play.ShotTimimgTyp, BatsmanHitSelType::Late);
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::None);
    EXPECT_FALSE(Active(play.BatsmanHitTrigger));
    // Once the ball is late, all bands are switched off, so none can change the timing afterwards.
    for (const auto& band : play.TimingTrigger) EXPECT_FALSE(band->activeSelf());
}

// A striker who steps down the pitch meets the ball 5 m nearer the bowler: the bands go with him, so the ball
// that is early for a batsman in his crease is perfectly timed for him; the next ball finds them at the crease.
TEST(PointerTriggers, TimingBandsGoWithAStrikerWhoStepsDownThePitch) {
    struct Case {
        int footwork;
        int shotId;  // 3 is played with footwork, 2 is not (its stroke starts at the hit trigger)
        float z;     // where the ball is when the timing is read
        BatsmanHitSelType timing;
    };
    // With the bands shifted by 5 m, z -12.7 matches -17.7 at the crease and is perfect, -11
    // matches -16 and -14 matches -19. The shift goes by the footwork, whichever shot is played,
    // as the case with shot 2 shows.
    for (const Case c :
         {Case{1, 3, -12.7f, BatsmanHitSelType::Perfect}, Case{1, 2, -12.7f, BatsmanHitSelType::Perfect},
          Case{1, 3, -11.f, BatsmanHitSelType::EGood}, Case{1, 3, -14.f, BatsmanHitSelType::LGood},
          Case{0, 3, -12.7f, BatsmanHitSelType::Early}, Case{0, 3, -17.7f, BatsmanHitSelType::Perfect}}) {
        MatchScene scene;
        GamePlay& play = *GamePlay::Inst;
        BattingController::Inst->cbState = BattingController::ControlButtonState::Hit;
        scene.inning().FootWorkID = c.footwork;
        BatsMan::Inst->ShotID = c.shotId;
        Ball::Inst->force = 0.f;
        play.SetBatsmanHitTrigger();
        RunDownThePitch(scene, 12.f, c.z);
        EXPECT_EQ(play.ShotTimimgTyp, c.timing) << c.footwork << " " << c.shotId << " " << c.z;
        // The ball goes on well beyond the striker, so the bands are used up as they would be at
        // the end of a delivery.
        RunDownThePitch(scene, c.z - 1.f, -24.f);

        // Clearing the footwork and placing the hit trigger again stands for the next ball. The
        // advance must return to 0, or a ball that is perfect at the crease would be judged by
        // bands 5 m up the pitch.
        scene.inning().FootWorkID = 0;
        play.SetBatsmanHitTrigger();
        EXPECT_EQ(play.TimingTriggersAdvance(), 0.f);
        RunDownThePitch(scene, 12.f, -17.7f);
        EXPECT_EQ(play.ShotTimimgTyp, BatsmanHitSelType::Perfect) << "the ball after " << c.footwork << " " << c.z;
    }
}

TEST(PointerTriggers, HitPressKeepsTheLastBandPassed) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    play.shotTyp = ShotType::Loft;
    // At z -16 the ball is in the EGood band, which is the timing that the press below must hold
    // on to.
    RunDownThePitch(scene, -10.f, -16.f);
    BattingController::Inst->OnHitBtnClick();
    // The ball passes the perfect, later good and late bands after the press, and none of them may
    // replace the timing or take the hit back.
    RunDownThePitch(scene, -17.f, -21.f);
    EXPECT_EQ(play.ShotTimimgTyp, BatsmanHitSelType::EGood);
    EXPECT_TRUE(BattingController::Inst->isHitBtnClicked);
    // A loft with this timing lands from 35 up to, but not including, 70.
    EXPECT_GE(TargetRegion::Inst->landingDistZ, 35.f);
    EXPECT_LT(TargetRegion::Inst->landingDistZ, 70.f);
}

TEST(PointerTriggers, NoTimingInNetPractice) {
    MatchScene scene({.mode = GameMode::Training});
    // The bands are asked for here, so the unchanged timing cannot be put down to a missing
    // request.
    GamePlay::Inst->SetTimingTrigger(true);
    GamePlay::Inst->ShotTimimgTyp = BatsmanHitSelType::Perfect;
    // The run covers the places where the bands set a timing in a match, so the Perfect set above
    // would be overwritten if one acted.
    RunDownThePitch(scene, -10.f, -21.f);
    EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, BatsmanHitSelType::Perfect);
}

// A wide needs a ball with no other ruling on it: a no-ball keeps its own extra, and an edge or a
// leg bye means that the ball was touched.
TEST(PointerTriggers, WideOncePerBallAndNotOnANoBallAnEdgeOrALegBye) {
    struct Case {
        const char* why;
        BallExtraType extra;
        bool edged;
        RunExtraType bye;
        BallExtraType result;
    };
    const Case cases[] = {
        {"wide", BallExtraType::none, false, RunExtraType::none, BallExtraType::wd},
        {"no-ball", BallExtraType::nb, false, RunExtraType::none, BallExtraType::nb},
        {"edged", BallExtraType::none, true, RunExtraType::none, BallExtraType::none},
        {"leg bye", BallExtraType::none, false, RunExtraType::legbye, BallExtraType::none},
    };
    for (const Case& c : cases) {
        MatchScene scene;
        GamePlay& play = *GamePlay::Inst;
        play.SetWideTrigger(true);
        play.ballExtraTyp = c.extra;
        play.runExtraTyp = c.bye;
        Ball::Inst->isCut = c.edged;
        // The line x = -4.8 takes the ball past the striker far out to one side, through the wide
        // trigger.
        RunDownThePitch(scene, -15.f, -21.f, -4.8f);
        EXPECT_EQ(play.ballExtraTyp, c.result) << c.why;
        // Calling a wide switches the whole target group off, which is what limits it to one call
        // per ball. Without a wide the group stays on.
        EXPECT_EQ(play.WDTarget1->parent()->gameObject()->activeSelf(), c.result != BallExtraType::wd) << c.why;
    }
}

TEST(PointerTriggers, HitBallInAFieldersZonePicksHimOnce) {
    MatchScene scene;
    GamePlay& play = *GamePlay::Inst;
    std::vector<std::string> dives;
    // The list's address serves as the key, so that the same subscription can be found again and
    // removed at the end.
    CricketEventManager::OnCheckForDive.Subscribe(CricketEventHandlerKey::Tagged(&dives, &dives),
                                                  [&dives](const std::string& name) { dives.push_back(name); });
    platform::GameObject* fielder = platform::GameObject::Find("Fielder_4");
    ASSERT_NE(fielder, nullptr);
    fielder->transform()->SetPosition({40.f, 0.f, 0.f});
    // Fielders react to a ball that has been hit and is live, so both states are set before the
    // ball moves.
    BatsMan::Inst->isHitted = true;
    play.ballState = BallState::Active;
    for (float x = 20.f; x <= 40.f; x += 1.f) scene.PlaceBall({x, 1.f, 0.f});
    EXPECT_EQ(play.FielderToBActive, "Fielder_4");
    EXPECT_EQ(dives, std::vector<std::string>{"Fielder_4"});
    // The chosen fielder's zone has a radius of 6 after the pick.
    EXPECT_FLOAT_EQ(fielder->GetComponent<platform::SphereCollider>()->radius(), 6.f);
    // The ball leaves the zone and enters it again, and the single dive shows that a second entry
    // does not pick the fielder twice.
    for (float x = 40.f; x >= 20.f; x -= 1.f) scene.PlaceBall({x, 1.f, 0.f});
    for (float x = 20.f; x <= 40.f; x += 1.f) scene.PlaceBall({x, 1.f, 0.f});
    EXPECT_EQ(dives.size(), 1u);
    // The handler refers to a local list while the event belongs to no test, so it must be removed
    // before the list goes out of scope.
    CricketEventManager::OnCheckForDive.Unsubscribe(CricketEventHandlerKey::Tagged(&dives, &dives));
}

TEST(PointerTriggers, FieldersTargetMarkerTravelsWithTheBall) {
    MatchScene scene;
    GamePlay::Inst->ballState = BallState::Active;
    platform::GameObject* marker = platform::Instantiate(BallPointer::Inst->FieldTargetPrefb);
    ASSERT_NE(marker, nullptr);
    marker->SetName("Fielder_2_Target");
    marker->transform()->SetPosition({30.f, 0.f, 10.f});
    for (float x = 25.f; x <= 31.f; x += 1.f) scene.PlaceBall({x, 1.f, 10.f});
    Settle(scene);
    // Contact makes the marker a child of the ball's follower, and from then on it needs no code
    // of its own to keep up.
    EXPECT_EQ(marker->transform()->parent(), BallPointer::Inst->transform());
    scene.PlaceBall({0.f, 1.f, 0.f});
    Settle(scene);
    // The marker was first put at x 30, so finding it at 0 means that it has travelled with the
    // ball.
    EXPECT_NEAR(marker->transform()->position().x, 0.f, 1e-4f);
    // The reset before a new ball takes every marker away.
    Ball::Inst->ResetPos();
    scene.Step();
    EXPECT_TRUE(platform::GameObject::FindGameObjectsWithTag("FIELD_TARGET").empty());
}

TEST(PointerTriggers, HitBallAllButStoppedIsStopped) {
    MatchScene scene;
    Ball& ball = *Ball::Inst;
    scene.PlaceBall({0.f, 0.08f, 0.f});
    // The velocity set below belongs to the body, which has to be under physics for the check to
    // mean anything.
    ball.SetPhysics(true);
    BatsMan::Inst->isHitted = true;
    ball.body->SetVelocity({2.9f, 0.f, 0.f});
    scene.Step();
    // A ball that was hit is brought to a full stop from 2.9, not merely slowed down.
    EXPECT_EQ(ball.body->velocity(), Vector3(0.f));
    // The same speed without a hit is the counter-check: the ball must keep rolling, since a
    // delivery may not be halted by this rule.
    BatsMan::Inst->isHitted = false;
    ball.body->SetVelocity({2.9f, 0.f, 0.f});
    scene.Step();
    EXPECT_GT(platform::Magnitude(ball.body->velocity()), 2.f);
}

// The ball's ground follower and the ball itself cross a trigger a few centimetres deep at the fastest
// delivery and the fastest launch of the game.
class ThinTrigger : public platform::Behaviour {
public:
    // The ball and its follower are counted apart because they are separate colliders, and either
    // could miss a trigger that the other meets.
    int ballEntries = 0;
    int pointerEntries = 0;
    void OnTriggerEnter(platform::Collider& other) override {
        if (other.gameObject()->name() == "Ball") ++ballEntries;
        if (other.gameObject()->name() == "BallPointer") ++pointerEntries;
    }
};

namespace {

// The wall reaches 150 m to each side and from the ground up to 30 m, so neither line nor height
// can carry the ball around it. It is a trigger, so the ball passes through without being
// deflected.
ThinTrigger* AddThinWall(float z) {
    platform::GameObject* wall = platform::GameObject::Create("ThinWall");
    wall->transform()->SetPosition({0.f, 15.f, z});
    auto* box = wall->AddComponent<platform::BoxCollider>();
    box->SetSize({300.f, 30.f, 0.03f});
    box->SetIsTrigger(true);
    return wall->AddComponent<ThinTrigger>();
}

}  // namespace

TEST(ThinTriggers, FastestDeliveryNeverStepsOverOne) {
    MatchScene scene;
    // One in the scripted arc, one after the bounce.
    ThinTrigger* inFlight = AddThinWall(0.f);
    ThinTrigger* afterBounce = AddThinWall(-13.f);
    Ball& ball = *Ball::Inst;
    // Full force from the far end of a long run to the shortest mark.
    ball.transform()->SetPosition({1.f, 2.4f, 40.f});
    ball.force = GamePlay::_config.Force;
    // The mark lies between the two walls at z 0 and -13, so one is crossed before the bounce and
    // the other after it.
    PitchMark::Inst->transform()->SetPosition({0.f, 0.08f, -3.f});
    ball.Throw();
    // The run ends 1 m beyond the second wall, and the limit of 5 s makes a stuck ball fail the
    // test.
    ASSERT_TRUE(scene.RunUntil([&] { return ball.transform()->position().z < -14.f; }, 5.0));
    scene.Step(2);
    for (const ThinTrigger* wall : {inFlight, afterBounce}) {
        // Exactly one entry is expected: 0 would mean that the wall was stepped over, and 2 that
        // one crossing was reported twice.
        EXPECT_EQ(wall->ballEntries, 1);
        EXPECT_EQ(wall->pointerEntries, 1);
    }
    // The early timing band was entered and switched itself off.
    EXPECT_FALSE(GamePlay::Inst->TimingTrigger[0]->activeSelf());
}

TEST(ThinTriggers, FastestLaunchNeverStepsOverOne) {
    MatchScene scene;
    ThinTrigger* wall = AddThinWall(60.f);
    scene.PlaceBall({0.f, 1.f, -19.f});
    GamePlay& play = *GamePlay::Inst;
    play.shotTyp = ShotType::Loft;
    // A perfect loft's longest landing at its flattest angle.
    play.Launch({0.f, 0.f, 134.f}, 25.f, false);
    const float speed = platform::Magnitude(Ball::Inst->body->velocity());
    // Above 40 m/s a physics step of 0.02 s covers more than 0.8 m, over 26 times the depth of the
    // wall. Checking positions at the steps alone would miss it.
    EXPECT_GT(speed, 40.f);
    play.ballState = BallState::Active;
    // The run goes 10 m past the wall, which leaves the follower time to cross as well.
    ASSERT_TRUE(scene.RunUntil([&] { return Ball::Inst->transform()->position().z > 70.f; }, 5.0));
    EXPECT_EQ(wall->ballEntries, 1);
    EXPECT_EQ(wall->pointerEntries, 1);
}
