/*
 * Checks the mark that shows where the bowler aims: how it glides, where it is clamped, how it
 * mirrors for left-handers, and what is relayed. A drag or a test writes targetPos, and while the
 * bowling controller is in Init the mark moves towards it frame by frame. In the Force step the
 * direction turns round and the target takes the mark's place. Automatic targets skip the glide
 * and set mark and target together.
 */
#include <gtest/gtest.h>

#include "match/MatchScene.h"
#include "match/engine/PitchMark.h"
#include "match/ui/BowlingController.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Vector3;

TEST(PitchMark, GlideStaysInsideTheClampsWhileTheTargetLiesOutside) {
    MatchScene scene({.myBatting = false});
    PitchMark& mark = *PitchMark::Inst;
    BowlingController::Inst->curState = BowlingControllerStatus::Init;
    // The far limit is a field of the mark, so the test sets it to have a known bound. The limits
    // of 2 to either side and -16.5 are the mark's own.
    mark.MaxClapZ = -3.f;
    mark.targetPos = {9.f, 5.f, 30.f};
    for (int frame = 0; frame < 240; ++frame) {
        scene.Step();
        const Vector3 at = mark.transform()->position();
        // The limits are checked in each frame, since a mark that overshot and came back would
        // still pass a check at the end.
        ASSERT_LE(at.x, 2.f);
        ASSERT_LE(at.z, -3.f);
        // The target's height of 5 is ignored and the mark stays just above the pitch.
        ASSERT_FLOAT_EQ(at.y, 0.08f);
    }
    EXPECT_NEAR(mark.transform()->position().x, 2.f, 1e-4f);
    EXPECT_NEAR(mark.transform()->position().z, -3.f, 1e-4f);
    // Clamping applies to the mark alone, and the target keeps the place it was given.
    EXPECT_EQ(mark.targetPos, Vector3(9.f, 5.f, 30.f));
    // A target beyond the opposite corner tests the other two limits: x -9 ends at -2 and z -40 at
    // -16.5.
    mark.targetPos = {-9.f, 0.f, -40.f};
    scene.Step(240);
    EXPECT_NEAR(mark.transform()->position().x, -2.f, 1e-4f);
    EXPECT_NEAR(mark.transform()->position().z, -16.5f, 1e-4f);
}

TEST(PitchMark, OutsideTheAimingStepTheTargetFollowsTheMark) {
    MatchScene scene({.myBatting = false});
    PitchMark& mark = *PitchMark::Inst;
    BowlingController::Inst->curState = BowlingControllerStatus::Force;
    mark.targetPos = {1.f, 0.f, -6.f};
    // The place is taken before the frame runs, so it proves that the mark stood still and the
    // target came to it.
    const Vector3 at = mark.transform()->position();
    scene.Step();
    EXPECT_EQ(mark.targetPos, at);
    EXPECT_EQ(mark.transform()->position(), at);
}

TEST(PitchMark, DragMovesTheTargetAgainstTheDrag) {
    MatchScene scene({.myBatting = false});
    PitchMark& mark = *PitchMark::Inst;
    const Vector3 at = mark.transform()->position();
    // Half the drag is applied with its sign reversed, and the drag's second axis runs along the
    // pitch: (2, -4) moves the target by x -1 and z +2.
    mark.UpdatePos({2.f, -4.f});
    EXPECT_EQ(mark.targetPos, at + Vector3(-1.f, 0.f, 2.f));
}

TEST(PitchMark, AutomaticTargetsLieInsideTheClampsAndMirrorForALeftHander) {
    for (const HandTyp hand : {HandTyp::RIGHTY, HandTyp::LEFTY}) {
        MatchScene scene({.myBatting = true, .hand = hand});
        PitchMark& mark = *PitchMark::Inst;
        // Multiplying by the sign folds a left-hander's x back onto the right-hander's range. For
        // example, x -1.5 becomes 1.5, which lies between -0.9 and 2.0.
        const float sign = hand == HandTyp::LEFTY ? -1.f : 1.f;
        // The targets are drawn at random, so many draws are needed to come near the limits.
        for (int draw = 0; draw < 200; ++draw) {
            mark.SetAutoTarget();
            const Vector3 at = mark.transform()->position();
            EXPECT_GE(at.z, -16.5f);
            EXPECT_LE(at.z, -5.f);
            EXPECT_GE(sign * at.x, -0.9f);
            EXPECT_LE(sign * at.x, 2.0f);
            // The target must move along with the mark, or the next aiming frame would glide the
            // mark away from its new place.
            EXPECT_EQ(mark.targetPos, at);
        }
    }
}

TEST(PitchMark, GivenTargetMirrorsForALeftHandedUser) {
    for (const HandTyp hand : {HandTyp::RIGHTY, HandTyp::LEFTY}) {
        MatchScene scene({.hand = hand});
        // The second argument is a distance down the pitch and is given as a positive number, so
        // 13 becomes z -13.
        PitchMark::Inst->SetAutoTarget(0.1f, 13.f);
        const Vector3 at = PitchMark::Inst->transform()->position();
        EXPECT_FLOAT_EQ(at.x, hand == HandTyp::LEFTY ? -0.1f : 0.1f);
        EXPECT_FLOAT_EQ(at.z, -13.f);
    }
}

// Left and right change places, sharp with sharp and plain with plain, and a straight ball maps to
// itself.
TEST(PitchMark, SwingSeenByALeftHanderIsMirrored) {
    const std::pair<SwingType, SwingType> lefty[] = {{SwingType::SharpLeft, SwingType::SharpRight},
                                                     {SwingType::Left, SwingType::Right},
                                                     {SwingType::Straight, SwingType::Straight},
                                                     {SwingType::Right, SwingType::Left},
                                                     {SwingType::SharpRight, SwingType::SharpLeft}};
    MatchScene left({.hand = HandTyp::LEFTY});
    for (const auto& [given, seen] : lefty) {
        EXPECT_EQ(PitchMark::Inst->GetSwingTypeAccordingToBatsman(static_cast<int>(given)), static_cast<int>(seen));
    }
}

TEST(PitchMark, ShrinksOnlyWhileGrownAndResetsToItsPlace) {
    MatchScene scene;
    PitchMark& mark = *PitchMark::Inst;
    mark.transform()->SetLocalScale({1.f, 1.f, 1.f});
    // A mark at scale 1 has not grown, so the request for 0.5 leaves it as it is.
    mark.ScalePitchMark(0.5f);
    EXPECT_EQ(mark.transform()->localScale(), Vector3(1.f));
    mark.transform()->SetLocalScale({1.4f, 1.2f, 1.4f});
    mark.ScalePitchMark(0.8f);
    // The width and depth take the requested value, while the height keeps its 1.2.
    EXPECT_EQ(mark.transform()->localScale(), Vector3(0.8f, 1.2f, 0.8f));
    mark.transform()->SetPosition({1.f, 0.08f, -7.f});
    mark.Reset();
    EXPECT_EQ(mark.transform()->position(), mark.defaultPos);
    // The resting height is 1.5, so a reset does not restore a uniform scale.
    EXPECT_EQ(mark.transform()->localScale(), Vector3(1.f, 1.5f, 1.f));
}

TEST(PitchMark, PositionRelayedOnlineOnly) {
    {
        MatchScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
        PitchMark::Inst->transform()->SetPosition({0.5f, 0.08f, -9.f});
        PitchMark::Inst->SendPosLive();
        ASSERT_EQ(scene.Relays("pMark").size(), 1u);
        const platform::Json relay = scene.Relays("pMark")[0];
        EXPECT_FLOAT_EQ(relay["x"].get<float>(), 0.5f);
        EXPECT_FLOAT_EQ(relay["z"].get<float>(), -9.f);
        EXPECT_EQ(relay["fw"], 1);
        // Sending the position also closes the selection, so the bowler cannot move on to the next
        // step yet.
        EXPECT_FALSE(BowlingController::Inst->isCanSelectNext);
    }
    MatchScene scene({.myBatting = false});
    PitchMark::Inst->SendPosLive();
    EXPECT_TRUE(scene.Relays("pMark").empty());
}
