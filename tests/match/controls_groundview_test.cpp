// The mini-map: every field preset of both hands, presets that are refused, the map camera's size, aiming by
// touch, the close of the direction choice before the delivery, the robot's field changes and the blinks.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "match/controls_support.h"
#include "match/engine/TargetRegion.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/PrimaryTouch.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/store/TextResources.h"

using namespace Halvex::Cricket::Engine;
using controls_test::Wait;
using match_test::MatchScene;
using match_test::Setup;

namespace {

// The instance is looked up anew on each call because loading the match scene again replaces it. A
// reference kept across GoTo would point at the old map.
GroundView& Map() {
    return *GroundView::Inst;
}

// Reads the same text as the game and parses it with the game's own parser. A missing resource and
// a refused text both come back as an empty list, so callers check for nine entries before they
// index.
std::vector<platform::Vector2> PresetLines(const std::string& side, int id) {
    const auto text = platform::TextResources::Load("FildingPos/" + side + "_" + std::to_string(id));
    if (!text) return {};
    return GroundView::ParsePreset(*text).value_or(std::vector<platform::Vector2>{});
}

// The screen point that shows the map point (x, z) of the ground.
glm::vec2 ScreenOf(float x, float z) {
    // The offset is added in world space to the map's own position, and the map camera then
    // projects it. The depth of the result is dropped, since a touch has only two coordinates.
    const platform::Vector3 at = Map().RendGroundMap->transform()->position() + platform::Vector3(x, 0.f, z);
    const glm::vec3 screen = Map().cam->WorldToScreenPoint(at);
    return {screen.x, screen.y};
}

// With x as the first argument, 0 degrees points along +z and the angle grows towards +x, so (1,
// 0, 1) gives 45. Results run from -180 to 180, while the scanner's yaw is tested below with
// values up to 355.
float YawOf(platform::Vector3 forward) {
    return std::atan2(forward.x, forward.z) * 57.29578f;
}

}  // namespace

TEST(FieldPresets, EveryPresetPlacesTheNineFielders) {
    for (const HandTyp hand : {HandTyp::RIGHTY, HandTyp::LEFTY}) {
        MatchScene scene({.hand = hand});
        const std::string side(EnumName(hand));
        // The side has to be right before any fielder is compared, or the positions would be
        // checked against the other hand's preset.
        ASSERT_EQ(Map().Side, side);
        for (int id = 1; id <= 10; ++id) {
            const auto lines = PresetLines(side, id);
            ASSERT_EQ(lines.size(), 9u) << side << " " << id;
            Map().LoadFilding(id);
            EXPECT_EQ(Map().fildID, id);
            // The choice is stored in the preferences as well as in the map, and both must name
            // the same preset.
            EXPECT_EQ(platform::Prefs::GetInt("FILD_ID"), id);
            ASSERT_EQ(Map()._tranPlayers.size(), 9u);
            for (std::size_t i = 0; i < 9; ++i) {
                // A preset line is a pair on the ground plane: its first number is the world x and
                // its second, held in the vector's y, is the world z.
                const platform::Vector3 at = Map()._tranPlayers[i]->position();
                EXPECT_FLOAT_EQ(at.x, lines[i].x) << side << " " << id << " fielder " << i;
                EXPECT_FLOAT_EQ(at.z, lines[i].y) << side << " " << id << " fielder " << i;
                EXPECT_FLOAT_EQ(at.y, 0.f) << "a fielder keeps his height";
            }
        }
    }
}

TEST(FieldPresets, TheLeftHandersFieldMirrorsTheRightHanders) {
    for (int id = 1; id <= 10; ++id) {
        const auto right = PresetLines("RIGHTY", id);
        const auto left = PresetLines("LEFTY", id);
        ASSERT_EQ(right.size(), 9u);
        ASSERT_EQ(left.size(), 9u);
        for (std::size_t i = 0; i < 9; ++i) {
            // The mirror runs along the line x = 0: a fielder at (12, 30) for one hand stands at
            // (-12, 30) for the other. A fielder on the line passes too, because the float
            // comparison treats 0 and -0 as equal.
            EXPECT_FLOAT_EQ(left[i].x, -right[i].x) << id << " " << i;
            EXPECT_FLOAT_EQ(left[i].y, right[i].y) << id << " " << i;
        }
    }
}

TEST(FieldPresets, TheBatsmansHandChoosesTheSide) {
    MatchScene batting({.myBatting = true, .hand = HandTyp::LEFTY});
    EXPECT_EQ(Map().Side, "LEFTY");
}

TEST(FieldPresets, ABadPresetLeavesTheField) {
    struct Case {
        const char* text;
        bool accepted;
    };
    // A preset needs nine pairs split by a comma. Text after the ninth line is ignored, and both
    // kinds of line ending pass, as does a missing last one. One line too few or one bad number
    // refuses the whole text. The "nan" case is separate because the standard number parsers read
    // that word as a valid float.
    const Case cases[] = {
        {"1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\n17,18\n", true},
        {"1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\n17,18\nextra lines\n", true},
        {"1,2\r\n3,4\r\n5,6\r\n7,8\r\n9,10\r\n11,12\r\n13,14\r\n15,16\r\n17,18", true},
        {"1,2\n3,4\n5,6\n7,8\n9,10\n11,12\n13,14\n15,16\n", false},
        {"1,2\n3,4\n5,6\n7;8\n9,10\n11,12\n13,14\n15,16\n17,18\n", false},
        {"1,2\n3,4\n5,6\n7,x\n9,10\n11,12\n13,14\n15,16\n17,18\n", false},
        {"1,2\n3,4\n5,6\n7,nan\n9,10\n11,12\n13,14\n15,16\n17,18\n", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(GroundView::ParsePreset(c.text).has_value(), c.accepted) << c.text;

    MatchScene scene;
    // Starts from a known preset, so that a refused id has something to leave in place. The ids 0
    // and 11 lie just outside the valid range of 1 to 10.
    Map().LoadFilding(3);
    const platform::Vector3 before = Map()._tranPlayers[0]->position();
    for (const int id : {0, 11, -4}) {
        Map().LoadFilding(id);
        EXPECT_EQ(Map().fildID, 3) << id;
        EXPECT_EQ(Map()._tranPlayers[0]->position(), before) << id;
    }
}

TEST(FieldPresets, PracticeOpensOnOneToNineAndTheRobotReachesTen) {
    MatchScene scene;
    bool sawOne = false, sawNine = false, sawTen = false;
    // Fixed seeds make the run repeatable, and sixty of them are enough to meet the ends of the
    // range: with even odds of one in ten, a value stays unseen with a chance of 0.9^60, about 0.2
    // percent.
    for (std::uint64_t seed = 1; seed <= 60; ++seed) {
        scene.random().Seed(seed);
        // Each load of the match scene draws a new opening preset, which stays within 1 to 9.
        // UpdateFieldID below draws again for the robot and can also give 10.
        ASSERT_TRUE(scene.game().GoTo("Cricket"));
        EXPECT_GE(Map().fildID, 1);
        EXPECT_LE(Map().fildID, 9);
        sawOne = sawOne || Map().fildID == 1;
        sawNine = sawNine || Map().fildID == 9;
        Map().UpdateFieldID();
        EXPECT_GE(Map().fildID, 1);
        EXPECT_LE(Map().fildID, 10);
        sawTen = sawTen || Map().fildID == 10;
    }
    EXPECT_TRUE(sawOne && sawNine && sawTen);
    EXPECT_TRUE(scene.Relays("field").empty());
}

TEST(FieldPresets, TheRobotKeepsItsFieldWhenBlockedOrBowledTo) {
    struct Case {
        bool myBatting, blocked;
    };
    // In the first case the local player bowls, so the field is not the robot's to change. In the
    // second the robot does set the field, but field changes are blocked.
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        MatchScene scene({.myBatting = c.myBatting});
        scene.inning().isBlockField = c.blocked;
        const int before = Map().fildID;
        // The forced draw always differs from the current preset: 10, or 1 when the field already
        // stands on 10. A draw equal to the current id would hide an unwanted change.
        scene.random().ForceInts({before == 10 ? 1 : 10});
        Map().UpdateFieldID();
        EXPECT_EQ(Map().fildID, before);
    }
}

TEST(FieldPresets, OnlineTheRobotsChoiceIsRelayed) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = true});
    scene.random().ForceInts({7});
    Map().UpdateFieldID();
    ASSERT_EQ(scene.Relays("field").size(), 1u);
    EXPECT_EQ(scene.Relays("field")[0]["id"], 7);
}

TEST(MiniMap, TheCameraSizeFollowsTheScreensAspect) {
    // A 4:3 screen (1.333) needs the larger view. At 1.5 and at 16:9 (1.778) the size is the same
    // 120, so it does not shrink further between these two.
    EXPECT_NEAR(GroundView::ViewSizeFor(4.f / 3.f), 146.667f, 0.001f);
    EXPECT_FLOAT_EQ(GroundView::ViewSizeFor(1.5f), 120.f);
    EXPECT_FLOAT_EQ(GroundView::ViewSizeFor(16.f / 9.f), 120.f);
}

TEST(MiniMap, ATouchAimsThePointerAndTheShotWhenAimingIsOn) {
    MatchScene scene;
    // "DIR" stores the automatic direction, so "OFF" is the setting that lets the player aim.
    platform::Prefs::SetString("DIR", "OFF");
    Map().Set(true);
    const glm::vec2 point = ScreenOf(30.f, 40.f);
    PrimaryTouch::Press(point);
    scene.Step();
    EXPECT_TRUE(Map().isFingerTapped);
    // The direction is measured from a point 20 units behind the map's centre, not from the centre
    // itself. A touch at (30, 40) therefore gives (30, 60), a yaw of about 26.6 degrees.
    const float expected = YawOf({30.f, 0.f, 60.f});
    EXPECT_NEAR(YawOf(Map().regionPointer->forward()), expected, 0.5f);
    EXPECT_NEAR(YawOf(TargetRegion::Inst->fieldScaner->forward()), expected, 0.5f);
    PrimaryTouch::Release(ScreenOf(-30.f, 40.f));
    scene.Step();
    EXPECT_FALSE(Map().isFingerTapped);
    EXPECT_NEAR(YawOf(Map().regionPointer->forward()), YawOf({-30.f, 0.f, 60.f}), 0.5f)
        << "the release point aims once more";
}

TEST(MiniMap, TouchesDoNothingWithTheAutomaticDirectionOrOffTheMap) {
    MatchScene scene;
    Map().Set(true);
    const platform::Vector3 before = Map().regionPointer->forward();
    platform::Prefs::SetString("DIR", "ON");
    PrimaryTouch::Press(ScreenOf(30.f, 40.f));
    scene.Step();
    EXPECT_FALSE(Map().isFingerTapped);
    // The finger is lifted while the automatic direction is still on, so the second half begins
    // with a fresh press and the pointer has not moved.
    PrimaryTouch::Release(ScreenOf(30.f, 40.f));
    scene.Step();
    platform::Prefs::SetString("DIR", "OFF");
    PrimaryTouch::Press({100.f, 100.f});
    scene.Step();
    EXPECT_FALSE(Map().isFingerTapped) << "a touch off the map";
    EXPECT_EQ(Map().regionPointer->forward(), before);
    EXPECT_FALSE(Map().MapPointAt({100.f, 100.f}).has_value());
}

TEST(MiniMap, ATouchSlidingOntoTheMapAimsFromThere) {
    MatchScene scene;
    platform::Prefs::SetString("DIR", "OFF");
    Map().Set(true);
    PrimaryTouch::Press({100.f, 100.f});
    scene.Step();
    EXPECT_FALSE(Map().isFingerTapped);
    // The press began off the map, so it is this move that has to start the aiming. The point (20,
    // 20) gives the direction (20, 40), again about 26.6 degrees, and a release off the map must
    // not replace it.
    PrimaryTouch::Move(ScreenOf(20.f, 20.f));
    scene.Step();
    EXPECT_TRUE(Map().isFingerTapped);
    PrimaryTouch::Release({100.f, 100.f});
    scene.Step();
    EXPECT_NEAR(YawOf(Map().regionPointer->forward()), YawOf({20.f, 0.f, 40.f}), 0.5f) << "lifting off keeps the aim";
}

TEST(MiniMap, TheAutomaticDirectionHandsTheShotOverThreeQuartersOfASecondLater) {
    MatchScene scene;
    BattingController::Inst->Init();
    platform::Prefs::SetString("DIR", "ON");
    Map().DisableRegSelector();
    EXPECT_TRUE(Map().Tilt->activeSelf());
    EXPECT_TRUE(BattingController::Inst->isCanAdjBatsman);
    // The checks at 0.7 and 0.8 s bracket the hand-over at 0.75 s. Until then the batsman can
    // still be adjusted; afterwards that and the loft button are both off.
    Wait(scene, 0.7);
    EXPECT_TRUE(BattingController::Inst->isCanAdjBatsman);
    Wait(scene, 0.1);
    EXPECT_FALSE(BattingController::Inst->isCanAdjBatsman);
    EXPECT_FALSE(BattingController::Inst->_loftBtn->interactable);
    // The automatic choice avoids two sectors, from 149 to 210 degrees and from 355 through 0 to
    // 5. The two ranges are joined by "or" because the allowed directions lie on both sides of
    // these gaps.
    const float yaw = TargetRegion::Inst->ScannerYaw();
    EXPECT_TRUE((yaw >= 5.f && yaw <= 149.f) || (yaw >= 210.f && yaw <= 355.f)) << yaw;
}

TEST(MiniMap, AnAimedDirectionIsHandedOverAtOnce) {
    // "OFF", and a missing key too: only a stored "ON" chooses the automatic direction here.
    for (const bool missing : {false, true}) {
        MatchScene scene;
        BattingController::Inst->Init();
        platform::Prefs::SetString("DIR", "OFF");
        if (missing) platform::Prefs::DeleteKey("DIR");
        // The yaw of 33 is a marker: it shows that the hand-over keeps the aimed direction. No
        // wait follows the call below, so the change has to happen within it.
        TargetRegion::Inst->SetScannerYaw(33.f);
        Map().DisableRegSelector();
        EXPECT_FALSE(BattingController::Inst->isCanAdjBatsman) << missing;
        EXPECT_FLOAT_EQ(TargetRegion::Inst->ScannerYaw(), 33.f) << missing;
    }
}

TEST(MiniMap, TheSwingStepClosesTheSelectorWhenTheLocalPlayerBats) {
    MatchScene scene;
    BattingController::Inst->Init();
    // Puts the bowling sequence at its Force step by hand and lets SetControl act on it. The Tilt
    // object being on is the same sign that DisableRegSelector leaves in the tests above.
    BowlingController::Inst->curState = BowlingController::Status::Force;
    BowlingController::Inst->SetControl();
    EXPECT_TRUE(Map().Tilt->activeSelf());
}

TEST(MiniMap, TargetAreas) {
    struct Case {
        const char* type;
        bool loft, stroke;
    };
    const Case cases[] = {{"Loft", true, false}, {"Stroke", false, true}, {"", false, false}, {"loft", false, false}};
    MatchScene scene;
    // One scene serves all the cases, so each call also has to switch off the area lit before it.
    // The type is matched exactly: "loft" in small letters lights neither area.
    for (const Case& c : cases) {
        Map().SetAreaHighlighter(c.type);
        EXPECT_EQ(Map().AreaHighlighterLoft->activeSelf(), c.loft) << c.type;
        EXPECT_EQ(Map().AreaHighlighterStroke->activeSelf(), c.stroke) << c.type;
    }
}

TEST(MiniMap, BlinksEndAtTheirRestingAlpha) {
    MatchScene scene({.myBatting = false});
    Map().StartCoroutine(Map().BlinkGroundMap(3));
    // The waits allow 1.5 s for each blink and 0.1 s to spare: 3 x 1.5 + 0.1 = 4.6 here and 1.6
    // for the single blink below. The map comes to rest at 0.75, the pointer at full alpha.
    Wait(scene, 4.6);
    EXPECT_FLOAT_EQ(Map().RendGroundMap->material()->color().a, 0.75f);
    Map().StartCoroutine(Map().BlinkDirectionPointer(1));
    Wait(scene, 1.6);
    EXPECT_FLOAT_EQ(Map().rendDirectionPointer->material()->color().a, 1.f);
}

TEST(MiniMap, ABlockedFieldDoesNotBlink) {
    MatchScene scene({.myBatting = false});
    scene.inning().isBlockField = true;
    // The alpha is compared with its value before the call, not with the blink's resting value,
    // because a blocked field must be left exactly as it was.
    const float before = Map().RendGroundMap->material()->color().a;
    Map().StartCoroutine(Map().BlinkGroundMap(3));
    Wait(scene, 5.0);
    EXPECT_FLOAT_EQ(Map().RendGroundMap->material()->color().a, before);
}

TEST(MiniMap, InFrontOrBehindTheOverlays) {
    MatchScene scene;
    // The map is put behind first, so that the greater depth checked afterwards can only come from
    // the second call.
    Map().SetInFront(false);
    EXPECT_FLOAT_EQ(Map().cam->depth, 1.4f);
    Map().SetInFront(true);
    EXPECT_FLOAT_EQ(Map().cam->depth, 2.1f);
}
