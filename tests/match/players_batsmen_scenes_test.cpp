/*
 * Tests the scenes around the play: batsmen and fielders walking on, a batsman walking off, the
 * poses at the end of a match, and also the non-striker's place, the leg-before replay and a
 * stroke that has no animation. Walk scenes are instantiated by template name and given known
 * clips before their first step. Their removal is proved by looking the clone up by name shortly
 * before and after the expected moment. The end-of-match poses are read straight after the call,
 * before any frame has run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/players/BatsManEntry.h"
#include "match/players/BatsmanEntryOut.h"
#include "match/players/FiederEntry.h"
#include "match/players/PlayerDress.h"
#include "match/players_batsmen_scene.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using batsmen_test::BatsmenScene;
using batsmen_test::CameraLog;
using BatsmenWorld::Controller;
using platform::GameObject;
using platform::Vector3;

namespace {

// A walk scene made now, its animators switched to the built-in clips before it starts.
GameObject* Make(const char* templateName, Controller walks) {
    // The controllers have to be replaced between this call and the first step, since the walk
    // picks its animation state when it starts. The object belongs to the running world and some
    // walks remove themselves, so callers look it up by name at the end and do not reuse the
    // pointer.
    GameObject* scene = platform::Instantiate(templateName);
    for (platform::Animator* animator : scene->GetComponentsInChildren<platform::Animator>()) {
        animator->SetController(BatsmenWorld::LeastController(walks));
    }
    return scene;
}

// The camera's bearing around the pivot (centre x, 1, centre z), in degrees.
float Bearing(const platform::Transform& camera, Vector3 centre) {
    const Vector3 at = camera.position();
    // With x as the first argument the angle is 0 towards +z and grows towards +x. A camera 5
    // units along x from the centre gives 90. The result lies between -180 and 180.
    return std::atan2(at.x - centre.x, at.z - centre.z) * 57.29578f;
}

// Returns the signed shorter turn, so that a camera crossing the half-turn mark is still measured
// correctly. From 179 to -175 the plain difference is -354; adding 360 gives 6.
float Turned(float from, float to) {
    float d = to - from;
    while (d > 180.f) d -= 360.f;
    while (d < -180.f) d += 360.f;
    return d;
}

}  // namespace

TEST(OpeningWalk, OneOfFivePairsWalksInTheBattersKitAndTheSceneGoesAfterThreeSeconds) {
    struct Case {
        int pick;
        const char* first;
        const char* second;
        float firstSpeed, secondSpeed;
    };
    // Five picks give four different pairs, because picks 1 and 4 both choose E2 and E4. E1 and E2
    // play at 0.75 of their speed, the other walks at full speed.
    const Case cases[] = {
        {0, "E1", "E2", 0.75f, 0.75f}, {1, "E2", "E4", 0.75f, 1.f}, {2, "E1", "E3", 0.75f, 1.f},
        {3, "E3", "E5", 1.f, 1.f},     {4, "E2", "E4", 0.75f, 1.f},
    };
    for (const Case& c : cases) {
        BatsmenScene scene({.myBatting = false});
        // The pick has to be forced before the walk exists, as it is drawn when the scene starts.
        scene.random().ForceInts({c.pick});
        GameObject* walk = Make("BatsManEntry", Controller::OpeningPair);
        scene.Step();
        const BatsManEntry& entry = *walk->GetComponent<BatsManEntry>();
        ASSERT_EQ(entry.batsmans.size(), 2u);
        EXPECT_EQ(entry.batsmans[0]->GetCurrentStateName(), c.first) << c.pick;
        EXPECT_EQ(entry.batsmans[1]->GetCurrentStateName(), c.second) << c.pick;
        EXPECT_FLOAT_EQ(entry.batsmans[0]->speed, c.firstSpeed) << c.pick;
        EXPECT_FLOAT_EQ(entry.batsmans[1]->speed, c.secondSpeed) << c.pick;
        const PlayerDress& dress = *entry.batsmans[1]->GetComponent<PlayerDress>();
        // The user bowls here, so the batsmen are the opponent's men and wear the opponent's
        // materials.
        EXPECT_EQ(dress.rend_dress->sharedMaterials(), scene.gs().O_rend_dress);
        // The two waits add up to 3.1 seconds, which places the removal between 2.9 and 3.1, give
        // or take the one step made above.
        scene.world().RunFor(2.9);
        EXPECT_NE(GameObject::Find("BatsManEntry(Clone)"), nullptr);
        scene.world().RunFor(0.2);
        EXPECT_EQ(GameObject::Find("BatsManEntry(Clone)"), nullptr);
    }
}

TEST(FieldersWalk, EachFielderPlaysHisOwnWalkInTheFieldersKitAndTheSceneGoesAfterThreeAndAHalfSeconds) {
    // The user bats, so the fielders are the opponent's men. This is the reverse of the opening
    // walk, yet the same set of materials is expected.
    BatsmenScene scene({.myBatting = true});
    GameObject* walk = Make("FiederEntry", Controller::FieldersWalkOut);
    scene.Step();
    const FiederEntry& entry = *walk->GetComponent<FiederEntry>();
    // The order is that of the fielders list. Eight men share seven walks, with G1 played by the
    // second and the third.
    const std::vector<std::string> walks{"G2", "G1", "G1", "G3", "G4", "G6", "G5", "G7"};
    ASSERT_EQ(entry.fielders.size(), walks.size());
    for (std::size_t i = 0; i < walks.size(); ++i) {
        EXPECT_EQ(entry.fielders[i]->GetCurrentStateName(), walks[i]) << i;
        EXPECT_EQ(entry.fielders[i]->GetComponent<PlayerDress>()->rend_dress->sharedMaterials(),
                  scene.gs().O_rend_dress);
    }
    // Checks at 3.4 and again at 3.6 seconds, on either side of the expected three and a half.
    scene.world().RunFor(3.4);
    EXPECT_NE(GameObject::Find("FiederEntry(Clone)"), nullptr);
    scene.world().RunFor(0.2);
    EXPECT_EQ(GameObject::Find("FiederEntry(Clone)"), nullptr);
}

TEST(WalkScenes, CamerasCircleTheirSceneAtTheirOwnRateLookingAtIt) {
    struct Case {
        const char* walk;
        Controller walks;
        float degreesPerSecond;
        float from;  // the walk-off's camera is on only once the gesture starts
    };
    // A negative rate means that the camera circles the other way. The walk-off is first measured
    // at 0.65 seconds, after its camera has come on.
    const Case cases[] = {
        {"BatsManEntry", Controller::OpeningPair, 6.f, 0.f},
        {"FiederEntry", Controller::FieldersWalkOut, -6.f, 0.f},
        {"BatsmanOut", Controller::WalkOff, 5.f, 0.6f},
        {"BatsmanEntry", Controller::WalkOn, 5.f, 0.f},
    };
    for (const Case& c : cases) {
        BatsmenScene scene;
        GameObject* walk = Make(c.walk, c.walks);
        scene.world().RunFor(c.from + 0.05);
        const platform::Transform& camera = *walk->GetComponentInChildren<platform::Camera>()->transform();
        Vector3 centre = walk->transform()->position();
        // The cameras look at a point one unit above the ground at the scene's position, so the
        // pivot is raised before any direction is taken.
        centre.y = 1.f;
        const float before = Bearing(camera, centre);
        // Measured over exactly one second, the change in bearing is itself the rate in degrees
        // per second.
        scene.world().RunFor(1.0);
        EXPECT_NEAR(Turned(before, Bearing(camera, centre)), c.degreesPerSecond, 0.3f) << c.walk;
        const Vector3 toPivot = platform::Normalize(centre - camera.position());
        // Both vectors have length 1, so their dot product is the cosine of the angle between
        // them. At least 0.999 allows the camera to be off by about two and a half degrees.
        EXPECT_NEAR(platform::Dot(camera.forward(), toPivot), 1.f, 1e-3f) << c.walk;
    }
}

TEST(WalkScenes, WalkOffCameraStaysStillUntilTheGestureStarts) {
    BatsmenScene scene;
    GameObject* walk = Make("BatsmanOut", Controller::WalkOff);
    const platform::Camera& camera = *walk->GetComponentInChildren<platform::Camera>();
    const Vector3 start = camera.transform()->position();
    // At 0.4 seconds the gesture has not begun. The camera must be both switched off and unmoved,
    // because circling while off would make it appear at the wrong place.
    scene.world().RunFor(0.4);
    EXPECT_FALSE(camera.enabled());
    EXPECT_FLOAT_EQ(platform::Distance(camera.transform()->position(), start), 0.f);
}

TEST(WalkScenes, EndOfWalkIsActedOnOnce) {
    BatsmenScene scene;
    GameObject* walk = Make("BatsmanEntry", Controller::WalkOn);
    scene.Step();
    BatsmanEntryOut& entry = *walk->GetComponent<BatsmanEntryOut>();
    entry.OnCompleteAction();
    // The second call must do nothing, or two balls would be asked for. The object outlives the
    // first call, since its removal comes later, within the 1.1 seconds below.
    entry.OnCompleteAction();
    EXPECT_EQ(scene.newBallRequests(), 1);
    scene.world().RunFor(1.1);
    EXPECT_EQ(GameObject::Find("BatsmanEntry(Clone)"), nullptr);
}

TEST(WalkScenes, AnotherBatsmanComesInWhileTheInningsGoesOn) {
    struct Case {
        GameMode mode;
        bool finished, lastBall;
        bool canEntry;
    };
    // Local modes go by the innings' finished flag and live modes by the last-ball flag. The rows
    // set the other flag against the expected answer: Practice with the last ball set still lets a
    // batsman in, and so does Online with a finished innings.
    const Case cases[] = {
        {GameMode::Practice, false, true, true}, {GameMode::Practice, true, false, false},
        {GameMode::Endless, false, false, true}, {GameMode::Online, true, false, true},
        {GameMode::Online, false, true, false},  {GameMode::RTChallenge, false, true, false},
    };
    for (const Case& c : cases) {
        BatsmenScene scene({.mode = c.mode});
        scene.inning().isFinished = c.finished;
        scene.gs().isLastBallOfING = c.lastBall;
        GameObject* walk = Make("BatsmanOut", Controller::WalkOff);
        // Asked straight after the scene is made, so the answer depends on the match state and not
        // on how far the walk has got.
        EXPECT_EQ(walk->GetComponent<BatsmanEntryOut>()->isCanEntry(), c.canEntry) << static_cast<int>(c.mode);
    }
}

TEST(EndOfMatch, StrikerPosesForHisSideAndTheBannerSpeaksForThisDevicesPlayer) {
    struct Case {
        const char* typ;
        bool myBatting;
        int winGesture;
        const char* trigger;
        const char* fieldingSide;
        CameraTAG camera;
        const char* banner;
        float yaw;
    };
    // The result is that of the batting side. The fielders are sent the opposite, and the banner
    // repeats it when the user bats and turns it round when he bowls: a win for the batting side
    // reads "lose" to a bowling user. The gesture number chooses between WG1 and WG2 for a win and
    // does not matter for a loss, which turns the striker by 45 degrees.
    const Case cases[] = {
        {"win", true, 1, "WG1", "lose", CameraTAG::WININGCAM, "win", 0.f},
        {"win", true, 0, "WG2", "lose", CameraTAG::WININGCAM, "win", 0.f},
        {"lose", true, 0, "SG1", "win", CameraTAG::WININGCAM, "lose", 45.f},
        {"win", false, 0, "WG2", "lose", CameraTAG::WINCAM1, "lose", 0.f},
        {"lose", false, 0, "SG1", "win", CameraTAG::WINCAM1, "win", 45.f},
    };
    for (const Case& c : cases) {
        BatsmenScene scene({.myBatting = c.myBatting});
        CameraLog cameras;
        std::vector<std::string> gestures;
        const auto key = CricketEventHandlerKey::Tagged(&gestures, &gestures);
        // The handler holds a reference to a vector that ends with this pass of the loop, so it
        // has to be unsubscribed below before the vector goes.
        CricketEventManager::OnDisplayWinGesture.Subscribe(key, [&](const std::string& t) { gestures.push_back(t); });
        scene.gs().winGesterId = c.winGesture;
        BatsMan& striker = *BatsMan::Inst;
        striker.PlayWinningGestures(c.typ);
        const std::string what = std::string(c.typ) + (c.myBatting ? " bats" : " bowls");
        EXPECT_EQ(striker.myStatus, BatsMan::Status::Win) << what;
        EXPECT_NEAR(platform::Distance(striker.transform()->position(), {0.f, 0.f, -10.f}), 0.f, 1e-5f) << what;
        EXPECT_NEAR(striker.transform()->localEulerAngles().y, c.yaw, 1e-3f) << what;
        EXPECT_TRUE(striker.animator->IsTriggerSet(c.trigger)) << what;
        EXPECT_FLOAT_EQ(striker.animator->GetLayerWeight(4), 1.f) << what;
        // Comparing the whole list also proves that the event was raised once.
        EXPECT_EQ(gestures, std::vector<std::string>{c.fieldingSide}) << what;
        EXPECT_EQ(cameras.tags.back(), c.camera) << what;
        EXPECT_EQ(HighLightEffect::Inst->resultShown, c.banner) << what;
        // From now on the winning camera keeps him in view.
        scene.Step();
        // The direction runs from the camera to the striker's shadow pointer, and it is taken
        // after a step because the camera is turned during the frame.
        const Vector3 toStriker =
            platform::Normalize(striker._shadowPointer->position() - striker.WiningCamera->position());
        EXPECT_NEAR(platform::Dot(striker.WiningCamera->forward(), toStriker), 1.f, 1e-3f) << what;
        CricketEventManager::OnDisplayWinGesture.Unsubscribe(key);
    }
}

// A tie has no pose and no banner, and the striker keeps both his status and his place.
TEST(EndOfMatch, TieLeavesTheStrikerWhereHeIs) {
    BatsmenScene scene;
    BatsMan& striker = *BatsMan::Inst;
    const Vector3 at = striker.transform()->position();
    striker.PlayWinningGestures("tie");
    EXPECT_EQ(striker.myStatus, BatsMan::Status::Ideal);
    EXPECT_FLOAT_EQ(platform::Distance(striker.transform()->position(), at), 0.f);
    EXPECT_TRUE(HighLightEffect::Inst->resultShown.empty());
}

TEST(NonStrikerPlace, StandsAwayFromTheBowlerWithTheBatInThatHand) {
    for (const BowlingSide side : {BowlingSide::Left, BowlingSide::Right}) {
        BatsmenScene scene;
        GamePlay::Inst->bowlingSide = side;
        NonStriker& partner = *NonStriker::Inst;
        // Sets a non-zero action first, so that the 0 read after Reset has to come from Reset.
        partner.OnAction(1);
        partner.Reset();
        const bool right = side == BowlingSide::Right;
        const Vector3 at = partner.transform()->position();
        // The x takes its sign from the bowling side while the z stays the same. One bat is shown
        // and the other hidden, so he never appears with two or none.
        EXPECT_FLOAT_EQ(at.x, right ? 3.5f : -3.5f);
        EXPECT_FLOAT_EQ(at.z, 17.5f);
        EXPECT_EQ(partner.RightBat->enabled(), right);
        EXPECT_EQ(partner.LeftBat->enabled(), !right);
        EXPECT_EQ(partner.anim->GetInteger("Action"), 0);
        EXPECT_EQ(partner.anim->GetInteger("Side"), static_cast<int>(side));
        // Running, he carries the bat in the right hand whatever the side.
        GamePlay::Inst->ballState = BallState::Active;
        // For the left side this run has to swap the bats; for the right side it has to leave them
        // alone.
        BatsMan::Inst->Run();
        EXPECT_TRUE(partner.RightBat->enabled());
        EXPECT_FALSE(partner.LeftBat->enabled());
    }
}

TEST(NonStrikerPlace, EndOfMatchPose) {
    struct Case {
        const char* typ;
        int winGesture;
        const char* trigger;
    };
    // Unlike the striker, the non-striker is placed, turned and given the pose layer even after a
    // tie; he just gets no trigger, which the null stands for.
    for (const Case c :
         {Case{"win", 1, "WG1"}, Case{"win", 0, "WG2"}, Case{"lose", 0, "SG1"}, Case{"tie", 0, nullptr}}) {
        BatsmenScene scene;
        scene.gs().winGesterId = c.winGesture;
        NonStriker& partner = *NonStriker::Inst;
        partner.PlayWinningGestures(c.typ);
        EXPECT_NEAR(platform::Distance(partner.transform()->position(), {-3.5f, 0.f, 10.f}), 0.f, 1e-5f);
        EXPECT_NEAR(partner.transform()->localEulerAngles().y, 180.f, 1e-3f);
        EXPECT_FLOAT_EQ(partner.anim->GetLayerWeight(1), 1.f);
        for (const char* t : {"WG1", "WG2", "SG1"}) {
            // The three triggers are tested one by one, so a wrong extra one is caught. The null
            // test has to come first, because comparing a string with a null pointer is undefined.
            EXPECT_EQ(partner.anim->IsTriggerSet(t), c.trigger != nullptr && std::string(t) == c.trigger) << c.typ << t;
        }
    }
}

TEST(LegBeforeReplay, PauseDuringTheReplayIsNotUndoneByItsEnd) {
    BatsmenScene scene({.overs = 3});
    scene.PlaceBall({0.05f, 0.9f, -17.8f});
    GamePlay::Inst->ballState = BallState::Active;
    // The ball goes on by 1.85 units towards the batting end while in play, with its line and
    // height unchanged, and this is given as leg before.
    scene.PlaceBall({0.05f, 0.9f, -19.65f});
    scene.world().RunFor(0.5);
    // Without the wicket there would be no replay to pause, and the rest would prove nothing.
    ASSERT_EQ(GamePlay::Inst->WktTyp, WicketType::lbw);
    HUDManager::Inst->OnOpenPauseScreen();
    scene.world().RunFor(2.0);
    // The ball is ending, so the replay got past its last step while paused. That step must not
    // bring the time scale back from 0.
    EXPECT_TRUE(Umpire::Inst->isBallEnding);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    // The pause is set through a static call and not held by the scene, so it is lifted here
    // before the test ends.
    MatchTimeScale::SetPaused(false);
}

TEST(StrikerStroke, ShotWithoutAnAnimationIsPlayedAsAMiss) {
    BatsmenScene scene;
    // No stroke animation belongs to this number, so the striker has to fall back to the state for
    // a miss, Stroke56. The step lets the animator enter it before its name is read.
    BatsMan::Inst->ShotID = 80;
    BatsMan::Inst->StartHitAction();
    scene.Step();
    EXPECT_EQ(BatsMan::Inst->animator->GetCurrentStateName(), "Stroke56");
}
