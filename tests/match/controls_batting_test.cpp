// The batsman's controls: the shot buttons, the Hit and Run buttons that follow cbState, the timing label, the
// automatic-direction switch, the striker's tap gate, and the relays of a match against a human.
#include <gtest/gtest.h>

#include <string>

#include "match/controls_support.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchTimeScale.h"
#include "match/players/BatsMan.h"
#include "match/ui/BattingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "net/NetworkCheck.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using controls_test::Tap;
using controls_test::TapAt;
using controls_test::Wait;
using match_test::MatchScene;
using match_test::Setup;
using State = BattingController::ControlButtonState;

namespace {

BattingController& Batting() {
    return *BattingController::Inst;
}

// The local player bats: the ball's controls are armed as the count-down arms them.
struct Batter : MatchScene {
    // Init runs once the base scene has been built, and one frame follows because the buttons are
    // shown by the frame update.
    explicit Batter(Setup setup = {}) : MatchScene(setup) {
        Batting().Init();
        Step();
    }
};

bool Shown(const platform::Handle<platform::GameObject>& object) {
    return object && object->activeInHierarchy();
}

}  // namespace

TEST(BattingControls, TheChosenShotsButtonCannotBePressedAgain) {
    Batter scene;
    ASSERT_TRUE(Tap("StrokeBtn"));
    EXPECT_EQ(GamePlay::Inst->shotTyp, ShotType::Stroke);
    EXPECT_FALSE(Tap("StrokeBtn"));
    EXPECT_EQ(Batting().StrokeIcon->sprite, Batting().StrokSel);
    EXPECT_EQ(Batting().LoftIcon->sprite, Batting().LoftDef);
    ASSERT_TRUE(Tap("LoftBtn"));
    EXPECT_EQ(GamePlay::Inst->shotTyp, ShotType::Loft);
    EXPECT_FALSE(Tap("LoftBtn"));
    EXPECT_EQ(Batting().LoftIcon->sprite, Batting().LoftSel);
    // A name that is no shot must not clear the choice already made.
    Batting().OnSelectShotType("X");
    EXPECT_EQ(GamePlay::Inst->shotTyp, ShotType::Loft);
    EXPECT_TRUE(scene.Relays("ST").empty()) << "a practice match relays nothing";
}

TEST(BattingControls, ShotTypeIsRelayedInServerModes) {
    Batter scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    Tap("StrokeBtn");
    ASSERT_EQ(scene.Relays("ST").size(), 1u);
    EXPECT_EQ(scene.Relays("ST")[0]["st"], 1);
}

TEST(BattingControls, TheBigButtonFollowsTheState) {
    Batter scene;
    EXPECT_FALSE(Shown(Batting().HitBtn));
    EXPECT_FALSE(Shown(Batting().RunBtn));
    // Tests may set cbState directly, but the buttons follow it only in the frame update, so each
    // change needs a Step before it can be checked.
    Batting().cbState = State::Hit;
    scene.Step();
    EXPECT_TRUE(Shown(Batting().HitBtn));
    EXPECT_FALSE(Shown(Batting().RunBtn));
    Batting().cbState = State::Run;
    scene.Step();
    EXPECT_FALSE(Shown(Batting().HitBtn));
    EXPECT_TRUE(Shown(Batting().RunBtn));
    // The flag works through cbState: the frame update itself sets Run back to None and hides the
    // button, so code that reads cbState sees the same end of running as the player.
    Ball::Inst->isReceivedFromFielder = true;
    scene.Step();
    EXPECT_EQ(Batting().cbState, State::None) << "the ball back with a fielder takes the Run button";
    EXPECT_FALSE(Shown(Batting().RunBtn));
}

TEST(BattingControls, ALegByeOffFootworkKeepsTheButtons) {
    Batter scene;
    Batting().cbState = State::Run;
    scene.Step();
    scene.inning().FootWorkID = 1;
    GamePlay::Inst->runExtraTyp = RunExtraType::legbye;
    // None normally takes the big button away at the next frame. A leg bye with FootWorkID 1 is
    // the exception, so the Run button shown before stays although the state no longer asks for
    // it.
    Batting().cbState = State::None;
    scene.Step();
    EXPECT_TRUE(Shown(Batting().RunBtn));
}

TEST(BattingControls, HitFreezesTheTimingAndClosesTheButton) {
    Batter scene;
    Batting().cbState = State::Hit;
    scene.Step();
    GamePlay::Inst->ShotTimimgTyp = BatsmanHitSelType::EGood;
    ASSERT_TRUE(Tap("HitBtn"));
    EXPECT_TRUE(Batting().isHitBtnClicked);
    EXPECT_EQ(Batting().cbState, State::None);
    for (const auto& band : GamePlay::Inst->TimingTrigger) EXPECT_FALSE(band->activeSelf());
    // The press has already set cbState to None, but hiding the button is left to the frame
    // update, so a frame has to pass before the second tap is refused.
    scene.Step();
    EXPECT_FALSE(Tap("HitBtn")) << "the button goes with the press";
}

TEST(BattingControls, RunTakesARunAndRelaysItOnlyOnline) {
    struct Case {
        GameMode mode;
        std::size_t relays;
    };
    const Case cases[] = {{GameMode::Practice, 0u}, {GameMode::Online, 1u}};
    for (const Case& c : cases) {
        Batter scene({.mode = c.mode, .myBatting = true, .playingRobot = true});
        // The relayed delay is the time since delayBtwnRun. Setting that to now and waiting 0.5 s
        // gives about 0.5, and the 0.02 tolerance covers the extra Step.
        BatsMan::Inst->delayBtwnRun = platform::Time::realtimeSinceStartup();
        Batting().cbState = State::Run;
        scene.Step();
        Wait(scene, 0.5);
        ASSERT_TRUE(Tap("RunBtn"));
        EXPECT_EQ(Batting().cbState, State::None);
        EXPECT_TRUE(BatsMan::Inst->iscanRun);
        const auto runs = scene.Relays("run");
        ASSERT_EQ(runs.size(), c.relays);
        // Practice leaves the list empty, so runs[0] may only be read when a relay is expected.
        if (c.relays) {
            EXPECT_NEAR(runs[0]["delay"].get<float>(), 0.5f, 0.02f);
        }
    }
}

TEST(BattingControls, TheTimingWordAndItsPlaceOnTheBar) {
    struct Case {
        BatsmanHitSelType timing;
        const char* word;
        float x;
    };
    // EGood and LGood share the word Good, so only the place tells them apart. The five timings
    // stand 50 units apart, from -100 to 100, with Perfect in the middle.
    const Case cases[] = {{BatsmanHitSelType::Early, "Early", -100.f},
                          {BatsmanHitSelType::EGood, "Good", -50.f},
                          {BatsmanHitSelType::Perfect, "Perfect", 0.f},
                          {BatsmanHitSelType::LGood, "Good", 50.f},
                          {BatsmanHitSelType::Late, "Late", 100.f}};
    Batter scene;
    for (const Case& c : cases) {
        GamePlay::Inst->ShotTimimgTyp = c.timing;
        Batting().UpdateShotTimingBar();
        EXPECT_EQ(Batting().TimingWord(), c.word);
        EXPECT_FLOAT_EQ(Batting().ShotTimingLblRect->anchoredPosition().x, c.x);
        EXPECT_FLOAT_EQ(Batting().ShotTimingIcon->rectTransform()->anchoredPosition().x, c.x);
    }
    EXPECT_TRUE(scene.Relays("STT").empty()) << "no timing relay against the robot";
    Batting().Init();
    EXPECT_EQ(Batting().TimingWord(), "");
}

TEST(BattingControls, TheTimingIsRelayedToAHuman) {
    Batter scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = false});
    GamePlay::Inst->ShotTimimgTyp = BatsmanHitSelType::LGood;
    Batting().UpdateShotTimingBar();
    ASSERT_EQ(scene.Relays("STT").size(), 1u);
    // The sign is the reverse of the bar's: LGood stands at x = 50 but is relayed as -1.
    EXPECT_EQ(scene.Relays("STT")[0]["st"], -1);
}

TEST(BattingControls, TheDirectionSwitchFlipsOncePerBall) {
    Batter scene;
    platform::Prefs::DeleteKey("DIR");
    // Batter was set up before the key was deleted, so the switch has to be set again to pick up
    // the missing choice.
    Batting().SetDCSwitch();
    EXPECT_EQ(Batting().StrokrDirHelpBtnIcon->sprite, Batting().SwitchON) << "a missing choice is on";
    // The tap stores the new choice at once and locks the switch. Init unlocks it, and the next
    // tap turns OFF back to ON.
    ASSERT_TRUE(Tap("StrokeDirHelpObj"));
    EXPECT_EQ(platform::Prefs::GetString("DIR"), "OFF");
    EXPECT_EQ(Batting().StrokrDirHelpBtnIcon->sprite, Batting().SwitchOff);
    EXPECT_FALSE(Tap("StrokeDirHelpObj")) << "greyed until the next ball";
    EXPECT_NE(Batting().SwitchONTxt->color, platform::Color::white);
    Batting().Init();
    ASSERT_TRUE(Tap("StrokeDirHelpObj"));
    EXPECT_EQ(platform::Prefs::GetString("DIR"), "ON");
}

TEST(BattingControls, AnyStrikerTapClosesTapsForASecond) {
    struct Case {
        glm::vec2 viewport;
    };
    const Case cases[] = {{{0.55f, 0.8f}}, {{0.3f, 0.2f}}, {{0.8f, 0.8f}}};
    for (const Case& c : cases) {
        Batter scene;
        TapAt({c.viewport.x * 1280.f, c.viewport.y * 720.f});
        // In this controller isCanSelectNext is the one-second tap gate. In the bowling controller
        // the same name stands for the wait for the server's echo, and isValid is the one-second
        // gate.
        EXPECT_FALSE(Batting().isCanSelectNext);
        Wait(scene, 1.05);
        EXPECT_TRUE(Batting().isCanSelectNext);
    }
}

TEST(BattingControls, StrikerTapsFailingAGateAreIgnored) {
    struct Case {
        const char* name;
        void (*arrange)(MatchScene&);
    };
    const Case cases[] = {
        {"frozen", [](MatchScene&) { MatchTimeScale::SetPaused(true); }},
        {"after the direction closed", [](MatchScene&) { Batting().isCanAdjBatsman = false; }},
        {"innings over", [](MatchScene& s) { s.inning().isFinished = true; }},
    };
    for (const Case& c : cases) {
        Batter scene;
        c.arrange(scene);
        scene.Step();
        // On the 1280 x 720 screen this is about (0.78, 0.83), close to a point the test above
        // shows to be accepted, so only the arranged condition can be what stops the tap.
        TapAt({1000.f, 600.f});
        EXPECT_TRUE(Batting().isCanSelectNext) << c.name;
    }
}

TEST(BattingControls, InitArmsTheBallForTheBatsman) {
    Batter scene;
    EXPECT_TRUE(Batting().isCanAdjBatsman);
    EXPECT_TRUE(Batting().isInitialized);
    EXPECT_FALSE(Batting().isHitBtnClicked);
    EXPECT_EQ(GamePlay::Inst->ShotTimimgTyp, BatsmanHitSelType::Early);
    EXPECT_TRUE(Shown(Batting().LoftBtn));
    EXPECT_TRUE(Shown(Batting().StrokeDirHelpObj));
    EXPECT_TRUE(GroundView::Inst->isDirectionPointerShown());
    EXPECT_FALSE(GroundView::Inst->Tilt->activeSelf()) << "the direction selector is open";
}

TEST(BattingControls, WatchingTheRobotBatHidesTheSwitchAndPointer) {
    // With the robot batting, the same Init leaves out the two direction aids that
    // InitArmsTheBallForTheBatsman expects to be shown.
    Batter scene({.myBatting = false});
    EXPECT_FALSE(Shown(Batting().StrokeDirHelpObj));
    EXPECT_FALSE(GroundView::Inst->isDirectionPointerShown());
}

TEST(BattingControls, ASlowLinkWarnsTheBatsmanOnlyAgainstAHuman) {
    for (const bool robot : {false, true}) {
        Batter scene({.mode = GameMode::Online, .myBatting = true, .playingRobot = robot});
        NetworkCheck::RespTime = 2.5f;
        // A response time of 2.5 s warns and exactly 2 s does not. The warning is worked out again
        // in the frame update, so it also goes away when the link recovers.
        scene.Step();
        EXPECT_EQ(HUDManager::Inst->NtwWarningObj->activeSelf(), !robot) << robot;
        NetworkCheck::RespTime = 2.f;
        scene.Step();
        EXPECT_FALSE(HUDManager::Inst->NtwWarningObj->activeSelf()) << robot;
        // RespTime is static and outlives the scene; without the reset the next test would start
        // with this one's value.
        NetworkCheck::Reset();
    }
}
