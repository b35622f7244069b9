/*
 * Checks rules of a match played in a headless scene: field presets and their placing, the random
 * values drawn for a ball, the steps that follow a struck shot, the time limit on a ball, and the
 * hit button with its timing bar. The two parsing tests need no scene; the others build a
 * MatchScene first and then reach the engine through the Inst pointers, so the scene has to come
 * before any of those. Most then set a few public fields by hand, call one engine method and read
 * the outcome from other singletons. Where the outcome comes later, the scene's world is run
 * forward in seconds.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "core/CricketEventManager.h"
#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/engine/StrockSeletion.h"
#include "match/engine/TargetRegion.h"
#include "match/players/BatsMan.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "platform/store/Prefs.h"
#include "platform/store/TextResources.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector2;
using platform::Vector3;

// A preset is nine lines of x,y measured from the ground's centre. The left-hander's file has to
// be the right-hander's with x negated and y kept, so a fielder at 20,30 in RIGHTY_1 stands at
// -20,30 in LEFTY_1. Change one file of a pair and the other must follow.
TEST(FieldPresets, EveryPresetHoldsNineFieldersInsideTheRopeAndLeftyMirrorsRighty) {
    for (int id = 1; id <= 10; ++id) {
        const auto righty = platform::TextResources::Load("FildingPos/RIGHTY_" + std::to_string(id));
        const auto lefty = platform::TextResources::Load("FildingPos/LEFTY_" + std::to_string(id));
        ASSERT_TRUE(righty && lefty) << id;
        const auto right = GroundView::ParsePreset(*righty);
        const auto left = GroundView::ParsePreset(*lefty);
        ASSERT_TRUE(right && left) << id;
        int insideTheCircle = 0;
        // Two fielders on the same spot collapse into one entry, so the size falls below nine and
        // shows the duplicate.
        std::set<std::pair<float, float>> places;
        for (int i = 0; i < GroundView::kFielders; ++i) {
            const Vector2 r = (*right)[static_cast<std::size_t>(i)];
            const Vector2 l = (*left)[static_cast<std::size_t>(i)];
            EXPECT_FLOAT_EQ(l.x, -r.x) << id << " " << i;
            EXPECT_FLOAT_EQ(l.y, r.y) << id << " " << i;
            const float fromCentre = std::hypot(r.x, r.y);
            EXPECT_LT(fromCentre, 106.f) << id << " " << i;
            // Clear of the pitch between the stumps.
            EXPECT_FALSE(std::abs(r.x) < 3.f && std::abs(r.y) < 22.f) << id << " " << i;
            // Strictly inside: a fielder exactly 55 from the centre is not counted.
            if (fromCentre < 55.f) ++insideTheCircle;
            places.insert({r.x, r.y});
        }
        EXPECT_EQ(places.size(), 9u) << id;
        EXPECT_GE(insideTheCircle, 1) << id;
    }
}

// Lines after the ninth are ignored and Windows line ends are accepted. Too few lines, a line with
// one number and a word in place of a number are refused. So is inf, which the standard number
// parsers would read as a valid value.
TEST(FieldPresets, TextThatIsNotNinePairsOfNumbersIsRefused) {
    EXPECT_TRUE(GroundView::ParsePreset("1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\n17,18\nextra"));
    EXPECT_TRUE(GroundView::ParsePreset("1,2\r\n3,4\r\n5,6\r\n7,8\r\n9,10\r\n11,12\r\n13,14\r\n15,16\r\n17,18"));
    EXPECT_FALSE(GroundView::ParsePreset("1,2\n3,4"));
    EXPECT_FALSE(GroundView::ParsePreset("1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\n17"));
    EXPECT_FALSE(GroundView::ParsePreset("1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\nx,18"));
    EXPECT_FALSE(GroundView::ParsePreset("1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\ninf,18"));
    EXPECT_FALSE(GroundView::ParsePreset(""));
}

TEST(FieldPresets, LoadingOnePlacesTheFieldersAndTurnsThemToTheCentre) {
    for (const HandTyp hand : {HandTyp::RIGHTY, HandTyp::LEFTY}) {
        MatchScene scene({.hand = hand});
        GroundView& map = *GroundView::Inst;
        EXPECT_EQ(map.Side, hand == HandTyp::LEFTY ? "LEFTY" : "RIGHTY");
        // The handler adds 1 for the text "Dir" and 0 for any other, so the count below shows that
        // the turn was announced exactly once per load.
        int turned = 0;
        CricketEventManager::OnPlayerTakePos.Subscribe(CricketEventHandlerKey::Tagged(&turned, &turned),
                                                       [&turned](const std::string& how) { turned += how == "Dir"; });
        // The file is picked by Side and the id, here RIGHTY_3 and then LEFTY_3. The preset's y
        // becomes the world's z, with the height kept at 0.
        map.LoadFilding(3);
        const auto preset = GroundView::ParsePreset(*platform::TextResources::Load("FildingPos/" + map.Side + "_3"));
        for (int i = 0; i < GroundView::kFielders; ++i) {
            const Vector3 at = map._tranPlayers[static_cast<std::size_t>(i)]->position();
            EXPECT_FLOAT_EQ(at.x, (*preset)[static_cast<std::size_t>(i)].x);
            EXPECT_FLOAT_EQ(at.z, (*preset)[static_cast<std::size_t>(i)].y);
            EXPECT_FLOAT_EQ(at.y, 0.f);
        }
        EXPECT_EQ(turned, 1);
        // Loading also stores the chosen id in the preferences.
        EXPECT_EQ(platform::Prefs::GetInt("FILD_ID", 0), 3);
        // The event is static and outlives this pass of the loop, while the handler holds a
        // reference to the local counter. It has to be removed before the counter goes out of
        // scope.
        CricketEventManager::OnPlayerTakePos.Unsubscribe(CricketEventHandlerKey::Tagged(&turned, &turned));
    }
}

TEST(FieldPresets, AMissingPresetLeavesTheField) {
    MatchScene scene;
    GroundView& map = *GroundView::Inst;
    const Vector3 before = map._tranPlayers[0]->position();
    // Id 11 is one past the ten presets checked above.
    map.LoadFilding(11);
    EXPECT_EQ(map._tranPlayers[0]->position(), before);
}

TEST(PerBallDraws, PresentationValuesStayInTheirRanges) {
    MatchScene scene;
    GS& gs = scene.gs();
    std::set<int> legByeAngles;
    for (int draw = 0; draw < 400; ++draw) {
        // Set before each draw, so that the false below can come only from SetPredefData.
        Ball::Inst->isCut = true;
        BowlingController::Inst->SetPredefData();
        EXPECT_FALSE(Ball::Inst->isCut);
        EXPECT_TRUE(gs.SlideFactor == 0 || gs.SlideFactor == 1);
        EXPECT_EQ(gs.winGesterId, gs.SlideFactor);
        EXPECT_GE(gs.CatchGestureID, 1);
        EXPECT_LE(gs.CatchGestureID, 5);
        EXPECT_GE(gs.KeeperStanceID, 0);
        EXPECT_LE(gs.KeeperStanceID, 15);
        EXPECT_TRUE(gs.LBWApealID == 3 || gs.LBWApealID == 4);
        EXPECT_GE(gs.BKFieldID, 0);
        EXPECT_LE(gs.BKFieldID, 3);
        EXPECT_TRUE(gs.CutID == 0 || gs.CutID == 1);
        EXPECT_GE(gs.OutGestureID, 1);
        EXPECT_LE(gs.OutGestureID, 3);
        EXPECT_GE(gs.EntryGestureID, 1);
        EXPECT_LE(gs.EntryGestureID, 5);
        EXPECT_TRUE(gs.BowlerPickID == 0 || gs.BowlerPickID == 1);
        EXPECT_GE(gs.GroundTxtDispID, 0);
        EXPECT_LE(gs.GroundTxtDispID, 7);
        EXPECT_TRUE(gs.OnePitchID == 0 || gs.OnePitchID == 1);
        const int angle = gs.LegByeHitDirAngle;
        EXPECT_TRUE((angle >= 280 && angle <= 329) || (angle >= 45 && angle <= 99)) << angle;
        // The angle falls in one of two separate arcs. An angle of 60 records 0 and one of 300
        // records 1, and both must turn up within the 400 draws.
        legByeAngles.insert(angle < 200 ? 0 : 1);
        EXPECT_TRUE(gs.BatsmanDiveID == 2 || gs.BatsmanDiveID == 3);
    }
    EXPECT_EQ(legByeAngles.size(), 2u);
}

// The forced integers are consumed in the order in which SetPredefData draws them, so a new draw
// placed before the edge draw would shift the values and break this test.
TEST(PerBallDraws, EdgeOneTimeInFiveAndTheCutDrawDecidesIt) {
    MatchScene scene;
    // SlideFactor, CatchGesture, KeeperStance, LBWApeal, BKField, then the edge draw.
    scene.random().ForceInts({0, 1, 0, 3, 0, 80});
    BowlingController::Inst->SetPredefData();
    EXPECT_EQ(scene.gs().CutID, 1);
    // One below the previous edge draw: 80 gives the edge and 79 does not, which pins the
    // threshold between them.
    scene.random().ForceInts({0, 1, 0, 3, 0, 79});
    BowlingController::Inst->SetPredefData();
    EXPECT_EQ(scene.gs().CutID, 0);
}

TEST(GroundCameraStep, AfterALaunchTheSpiderCameraThenTheRunButton) {
    MatchScene scene;
    scene.PlaceBall({0.f, 1.f, -19.f});
    TargetRegion::Inst->landingDistZ = 60.f;
    StrockSeletion::Inst->ShotAngle = 30.f;
    Ball& ball = *Ball::Inst;
    // Starts as true so that the change to false marks the launch, which comes between 0.1 and
    // 0.25 seconds after HitShot.
    ball.isGrounded = true;
    // As the bat's contact leaves it: the striker keeps the trail of a struck ball on while it flies fast.
    BatsMan::Inst->isHitted = true;
    StrockSeletion::Inst->HitShot();
    scene.world().RunFor(0.1);
    EXPECT_TRUE(ball.isGrounded);
    scene.world().RunFor(0.15);
    EXPECT_FALSE(ball.isGrounded);
    EXPECT_TRUE(ball._trailRend->enabled());
    EXPECT_EQ(WicketKeeper::Inst->myStatus, WicketKeeper::Status::GoToStump);
    // The keeper is already on his way at 0.25 seconds, but the run button must wait; it is there
    // by 1.05 seconds.
    EXPECT_NE(BattingController::Inst->cbState, BattingController::ControlButtonState::Run);
    scene.world().RunFor(0.8);
    EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::Run);
    EXPECT_TRUE(BattingController::Inst->isRunButtonPulsing());
    EXPECT_GT(BatsMan::Inst->delayBtwnRun, 0.f);
}

TEST(LocalWatchdog, EndsABallTwentySecondsAfterTheReleaseUnlessPaused) {
    MatchScene scene({.overs = 3});
    BowlingController::Inst->SetTUTTimerLocal();
    // Half a second short of the limit, so the ball must still be open.
    scene.world().RunFor(19.5);
    EXPECT_EQ(scene.inning().overBalls, 0);
    // Ended through the umpire: the reset a second later scores it as a dot.
    ASSERT_TRUE(scene.RunUntil([&] { return scene.inning().overBalls == 1; }, 3.0));

    // A second ball, now paused. The 21 seconds run below exceed the limit, yet with the time
    // scale at 0 the delayed CheckTimeOut stays pending and the count stays at 1.
    BowlingController::Inst->SetTUTTimerLocal();
    HUDManager::Inst->OnOpenPauseScreen();
    scene.world().RunFor(21.0);
    EXPECT_EQ(scene.inning().overBalls, 1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    EXPECT_TRUE(BowlingController::Inst->IsInvoking("CheckTimeOut"));
    MatchTimeScale::SetPaused(false);
    // Resetting cancels the call that was still pending.
    BowlingController::Inst->ResetTUTTimerLocal();
    EXPECT_FALSE(BowlingController::Inst->IsInvoking("CheckTimeOut"));
}

TEST(HitPress, NetPracticeResumesTimeAndTimesItPerfect) {
    MatchScene scene({.mode = GameMode::Training});
    // Time is stopped first, so the scale of 1 below has to come from the press itself.
    MatchTimeScale::Set(0.f);
    GamePlay::Inst->shotTyp = ShotType::Loft;
    BattingController::Inst->OnHitBtnClick();
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_TRUE(BatsMan::isBallInRange);
    EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, BatsmanHitSelType::Perfect);
    EXPECT_GE(TargetRegion::Inst->landingDistZ, 120.f);
    EXPECT_EQ(BattingController::Inst->TimingWord(), "Perfect");
    EXPECT_FALSE(GamePlay::Inst->BatsmanHitTrigger->activeSelf());
}

TEST(TimingBar, GoodTimingsReadGoodAndARelayGoesToAHuman) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    struct Case {
        BatsmanHitSelType timing;
        const char* word;
        float x;
    };
    // Each step of timing moves the label by 50. EGood and LGood share the word "Good", so their
    // positions, -50 and 50, tell them apart.
    const Case cases[] = {{BatsmanHitSelType::Early, "Early", -100.f},
                          {BatsmanHitSelType::EGood, "Good", -50.f},
                          {BatsmanHitSelType::Perfect, "Perfect", 0.f},
                          {BatsmanHitSelType::LGood, "Good", 50.f},
                          {BatsmanHitSelType::Late, "Late", 100.f}};
    for (const Case& c : cases) {
        GamePlay::Inst->ShotTimimgTyp = c.timing;
        BattingController::Inst->UpdateShotTimingBar();
        EXPECT_EQ(BattingController::Inst->TimingWord(), c.word);
        EXPECT_FLOAT_EQ(BattingController::Inst->ShotTimingLblRect->anchoredPosition().x, c.x);
        // The newest relay carries the timing as its enum number. Since each case has a different
        // timing, a relay left from the previous case would not match.
        EXPECT_EQ(scene.Relays("STT").back()["st"], static_cast<int>(c.timing));
    }
}
