// The HUD's match set-up and count-down, the exit box, the online throw-timer ring, and the innings card of a
// practice match: the target card with its count-down into the second innings, and the result card.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/GS.h"
#include "match/controls_support.h"
#include "match/engine/Ball.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/CameraMovements.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/RisingLabel.h"
#include "match/ui/ScoreBoard.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using namespace Halvex::Cricket::Engine;
using controls_test::Tap;
using controls_test::Wait;
using match_test::MatchScene;
using match_test::Setup;
using Status = BowlingController::Status;

namespace {

// Looked up on each call, because several tests load the match scene again and each load brings a
// new HUD.
HUDManager& Hud() {
    return *HUDManager::Inst;
}

// A match scene that opens as a fresh match does: fly-in, count-down, first ball.
struct FreshMatch : MatchScene {
    // The base class has already built a scene. The opponent's name is set before the second load,
    // since the title is made from it as the match opens. Everything reached through an Inst
    // belongs to the second scene, so tests must not keep references from before it.
    explicit FreshMatch(Setup setup = {}) : MatchScene(setup) {
        gs().OppInfo->Name = "Robo";
        // A fatal ASSERT cannot be used in a constructor, because it returns from the function
        // with a value-less return that gtest allows only in void functions. The check is
        // therefore an EXPECT.
        EXPECT_TRUE(game().GoTo("Cricket"));
        Step();
    }
};

}  // namespace

TEST(MatchHud, TheTitleOfTheTwoSides) {
    struct Case {
        bool myBatting;
        int overs;
        const char* title;
    };
    // The number of overs chooses the form of the title. With 1 and 5 overs both sides appear, the
    // batting side first; with 6 and 500 only the batting side does. The local player is always
    // "YOU" and the opponent's name is put in capitals.
    const Case cases[] = {{true, 5, "YOU <size=35><color=yellow>vs</color></size> ROBO"},
                          {false, 1, "ROBO <size=35><color=yellow>vs</color></size> YOU"},
                          {true, 500, "YOU"},
                          {false, 6, "ROBO"}};
    for (const Case& c : cases) EXPECT_EQ(HUDManager::TeamTitle(c.myBatting, "Robo", c.overs), c.title);
    // Letters beyond ASCII take their own capitals; bytes that are not UTF-8 pass unchanged.
    EXPECT_EQ(HUDManager::TeamTitle(false, "jos\u00e9 \u00fc\u0444", 6), "JOS\u00c9 \u00dc\u0424");
    // The byte 0xff can never occur in UTF-8. It passes through as it is, while the letter before
    // it still gets its capital.
    EXPECT_EQ(HUDManager::TeamTitle(false, std::string("a\xff", 2), 6), std::string("A\xff", 2));
    // Uses the same side, overs and opponent as the first case, so the score board must show that
    // very title.
    FreshMatch scene({.overs = 5});
    EXPECT_EQ(ScoreBoard::Inst->battingTeamTitleTxt->text(), cases[0].title);
}

// While the robot bowls to the player, the bowler's slider and arrows run beside the batsman's controls, and the
// ball's speed rises under them: none of them may hide another.
TEST(MatchHud, TheBowlersAndTheBatsmansControlsDoNotCoverEachOther) {
    MatchScene scene;
    const BowlingController& bowling = *BowlingController::Inst;
    const BattingController& batting = *BattingController::Inst;
    // The rectangles are all taken in canvas space, so objects under different parents can be
    // compared directly.
    const auto area = [](const platform::GameObject& object) {
        return object.GetComponent<platform::RectTransform>()->canvasRect();
    };
    // The comparisons are strict, so areas that only share an edge do not count as overlapping:
    // with one ending at x = 10 and the next starting there, 10 < 10 is false.
    const auto overlap = [](const platform::Rect& a, const platform::Rect& b) {
        return a.x < b.max().x && b.x < a.max().x && a.y < b.max().y && b.y < a.max().y;
    };
    struct Case {
        const char* what;
        platform::Rect a, b;
    };
    const platform::Rect slider = area(*bowling.ForceSliderObj);
    const platform::Rect arrows = area(*bowling.SwingTypObj);
    // The ball's speed rises under the shot buttons after every delivery.
    RisingLabel::SetY(ScoreBoard::Inst->BowlSpeedParent, ScoreBoard::kLabelsUp);
    // Measured only after the label has been raised. The rectangle is stored as a value, so one
    // taken earlier would keep the lowered position and miss the overlap this test is about.
    const platform::Rect speed = ScoreBoard::Inst->BowlSpeedParent->canvasRect();
    const Case cases[] = {
        {"the risen speed label and the loft button", speed, area(*batting.LoftBtn)},
        {"the risen speed label and the ground button", speed, area(*batting.StrokeBtn)},
        {"the slider and the loft button", slider, area(*batting.LoftBtn)},
        {"the slider and the ground button", slider, area(*batting.StrokeBtn)},
        {"the slider and the auto-direction switch", slider, area(*batting.StrokeDirHelpObj)},
        {"the slider and the switch's caption", slider, batting.StrokeHelpLblTxt->rectTransform()->canvasRect()},
        {"the arrows and the timing bar", arrows, area(*batting.TimingBar)},
        {"the arrows and the timing word", arrows, batting.ShotTimingLblRect->canvasRect()},
    };
    for (const Case& c : cases) EXPECT_FALSE(overlap(c.a, c.b)) << c.what;
}

// Between hints the panel shows no empty line with arrows around it: only the switch stays.
TEST(MatchHud, TheHintPanelShowsItsArrowsOnlyWithAHint) {
    MatchScene scene;
    InteractiveHelp& help = *InteractiveHelp::Inst;
    struct Case {
        HelpType type;
        bool shown;
    };
    // One panel goes through all three steps. The order shows that the arrows go off with the hint
    // and also come back with the next one.
    for (const Case c :
         {Case{HelpType::BallForce, true}, Case{HelpType::None, false}, Case{HelpType::PitchMarkDrag, true}}) {
        help.SetHelp(c.type);
        EXPECT_EQ(help.hintTxt->text().empty(), !c.shown);
        for (const auto& image : {help.arrowLeft, help.arrowRight, help.hintFace})
            EXPECT_EQ(image->enabled(), c.shown) << image->gameObject()->name();
        EXPECT_TRUE(help.tutSwitch->enabled());
    }
}

TEST(MatchHud, AFreshMatchTurnsTheAutomaticDirectionOn) {
    MatchScene scene;
    // Stores the opposite value first, so that "ON" can only come from opening the match. It also
    // means that a test which needs "OFF" has to store it after the scene has opened.
    platform::Prefs::SetString("DIR", "OFF");
    ASSERT_TRUE(scene.game().GoTo("Cricket"));
    scene.Step();
    EXPECT_EQ(platform::Prefs::GetString("DIR"), "ON");
}

TEST(MatchHud, TheCountDownArmsTheBatsmansFirstBall) {
    FreshMatch scene;
    EXPECT_TRUE(CameraMovements::Inst->isStartupAnim);
    // The fly-in ends about 6.5 s after the start, so the checks at 6.4 and 6.6 s bracket the
    // moment when the controls are armed.
    Wait(scene, 6.4);
    EXPECT_FALSE(BattingController::Inst->isInitialized);
    Wait(scene, 0.2);
    EXPECT_TRUE(BattingController::Inst->isInitialized);
    EXPECT_EQ(BowlingController::Inst->curState, Status::None);
    // This brings the clock to 8.4 s, and the next wait to 8.6 s. The robot's delivery has to
    // start between them, 2 s after the controls were armed, which gives the player time to get
    // ready.
    Wait(scene, 1.8);
    EXPECT_EQ(BowlingController::Inst->curState, Status::None);
    Wait(scene, 0.2);
    EXPECT_EQ(BowlingController::Inst->curState, Status::Pitch) << "the robot's first delivery 2 s later";
}

TEST(MatchHud, TheCountDownArmsTheBowlersFirstBall) {
    FreshMatch scene({.myBatting = false});
    Wait(scene, 6.4);
    EXPECT_EQ(BowlingController::Inst->curState, Status::None);
    // The bowler is armed at the same moment as the batsman in the test above, but goes straight
    // to Init without the robot's 2 s pause. The tap then shows that the pitch button really
    // accepts input.
    Wait(scene, 0.2);
    EXPECT_EQ(BowlingController::Inst->curState, Status::Init);
    EXPECT_TRUE(Tap("btnSetPitch"));
}

TEST(MatchHud, TheSecondInningsShowsTheTarget) {
    MatchScene scene;
    // The target comes from the previous innings, so that object has to exist, and the flag has to
    // be set, before the scene loads.
    scene.gs().prevInningInfo = std::make_shared<MatchData>();
    // The target is one run more than the first innings. A score of 0 is the edge case: the footer
    // must still appear, with a target of 1.
    scene.gs().prevInningInfo->score = 0;
    scene.inning().isSecondInning = true;
    ASSERT_TRUE(scene.game().GoTo("Cricket"));
    scene.Step();
    EXPECT_TRUE(Hud().FooterTargetRect->gameObject()->activeSelf());
    EXPECT_EQ(Hud().TargetTxt->text(), "1");
}

TEST(MatchHud, TheExitMessageByMode) {
    struct Case {
        GameMode mode;
        const char* text;
    };
    // Online the coins are lost for certain, in a challenge only perhaps, and a practice match
    // mentions none.
    const Case cases[] = {
        {GameMode::Online, "Are you sure? \n You will lose 2,500 coins if you exit this match."},
        {GameMode::TBChallenge, "Are you sure? \n You may lose 2,500 coins if you exit this match."},
        {GameMode::Practice, "Are you sure you want to exit this practice match?"},
    };
    for (const Case& c : cases) {
        MatchScene scene({.mode = c.mode});
        // The bet is held as plain digits and gets its thousands separator in the message, "2500"
        // becoming "2,500". It is set before the load because the message is ready as soon as the
        // scene opens.
        scene.gs().CurBetCoin = "2500";
        ASSERT_TRUE(scene.game().GoTo("Cricket"));
        EXPECT_EQ(Hud().ExitAlertMsg->text(), c.text);
    }
}

TEST(MatchHud, OkLeavesAPracticeMatchAndCancelCloses) {
    MatchScene scene;
    Hud().ShowAlertBox(true);
    // The box needs time to open and to close, so a wait follows each change before its buttons
    // are tapped.
    Wait(scene, 0.6);
    // The path has to repeat the object's name exactly as it is spelled in the scene.
    ASSERT_TRUE(Tap("AlertBoxObj/Cancle"));
    Wait(scene, 0.6);
    // Tap reports whether a button took the tap. A false here shows that a closed box no longer
    // reacts.
    EXPECT_FALSE(Tap("AlertBoxObj/OK")) << "the box is closed";
    Hud().ShowAlertBox(true);
    Wait(scene, 0.6);
    ASSERT_TRUE(Tap("AlertBoxObj/OK"));
    EXPECT_TRUE(scene.gs().isBackThroughHome);
    EXPECT_TRUE(scene.gs().isQuitManually);
    const auto reports = scene.game().SentWithCode("TRACKREPO");
    ASSERT_EQ(reports.size(), 1u);
    // A match left early is reported as started and exited but not completed. The result card's
    // test below expects the completed flag to be 1 instead.
    EXPECT_EQ(reports[0]["data"]["start"], 1);
    EXPECT_EQ(reports[0]["data"]["comp"], 0);
    EXPECT_EQ(reports[0]["data"]["exit"], 1);
    // The scene change takes some frames, so the test runs the world until the menu is active and
    // gives up after 3 s.
    EXPECT_TRUE(scene.world().RunUntil([] { return platform::SceneManager::ActiveSceneName() == "Menu"; }, 3.0));
}

TEST(MatchHud, OkLeavesALiveMatchThroughTheServer) {
    MatchScene scene({.mode = GameMode::Online, .playingRobot = false});
    // Calls the button's handler directly, so no box has to be opened first. Against a live
    // opponent one press has to send both messages, each exactly once.
    Hud().OnClickAlertBtn("OK");
    ASSERT_EQ(scene.game().SentWithCode("PRC").size(), 1u);
    EXPECT_EQ(scene.game().SentWithCode("PRC")[0]["data"]["gt"], 1);
    EXPECT_EQ(scene.game().SentWithCode("HOME").size(), 1u);
}

TEST(ThrowTimer, TheRingFillsOverTheBallsTimeThenTheTurnIsOut) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    // The ring starts at 1 / time and fills to 1 over the ball's time. With 10 s it starts at 0.1,
    // and after 5 s it stands at 0.1 + 0.9 x 0.5 = 0.55.
    Ball::Inst->BallTimer = 10.f;
    Hud().StartThrowBallTimer();
    EXPECT_TRUE(Hud().ThrowBallTimer->activeSelf());
    EXPECT_FLOAT_EQ(Hud().BallTimerIcon->fillAmount(), 0.1f);
    Wait(scene, 5.0);
    EXPECT_NEAR(Hud().BallTimerIcon->fillAmount(), 0.55f, 0.01f);
    EXPECT_FALSE(BowlingController::Inst->isTimeOut);
    // The total is now 10.1 s, just past the ball's time: the ring is hidden and the turn is
    // marked as timed out.
    Wait(scene, 5.1);
    EXPECT_FALSE(Hud().ThrowBallTimer->activeSelf());
    EXPECT_TRUE(BowlingController::Inst->isTimeOut);
}

TEST(ThrowTimer, ASubSecondBallTimeStartsTheRingFull) {
    MatchScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
    // The starting fill of 1 / 0.5 would be 2, so it is held at 1, a full ring.
    Ball::Inst->BallTimer = 0.5f;
    Hud().StartThrowBallTimer();
    EXPECT_TRUE(Hud().ThrowBallTimer->activeSelf());
    EXPECT_FLOAT_EQ(Hud().BallTimerIcon->fillAmount(), 1.f);
}

TEST(ThrowTimer, TheRunUpStopsTheRingOnlineOnly) {
    for (const GameMode mode : {GameMode::Online, GameMode::Practice}) {
        MatchScene scene({.mode = mode});
        Ball::Inst->BallTimer = 10.f;
        Hud().StartThrowBallTimer();
        Hud().StopTimer();
        // Online the ring has to be gone after StopTimer. In practice the same call leaves it
        // showing, so the expected value is simply whether the mode is Practice.
        EXPECT_EQ(Hud().ThrowBallTimer->activeSelf(), mode == GameMode::Practice);
    }
}

TEST(ThrowTimer, NoTimeAndNoTurn) {
    struct Case {
        float seconds;
        Status state;
    };
    // Neither value may show a ring or end the turn as a time-out, but they differ in the state
    // they leave: 0 keeps None, while -1 moves the bowler on to AllSet.
    for (const Case c : {Case{0.f, Status::None}, Case{-1.f, Status::AllSet}}) {
        MatchScene scene({.mode = GameMode::Online, .myBatting = false, .playingRobot = false});
        Ball::Inst->BallTimer = c.seconds;
        Hud().StartThrowBallTimer();
        Wait(scene, 1.0);
        EXPECT_FALSE(Hud().ThrowBallTimer->activeSelf()) << c.seconds;
        EXPECT_FALSE(BowlingController::Inst->isTimeOut) << c.seconds;
        EXPECT_EQ(BowlingController::Inst->curState, c.state) << c.seconds;
    }
}

TEST(InningsCard, TheTargetCardCountsIntoTheSecondInnings) {
    MatchScene scene;
    scene.gs().OppInfo->Name = "Robo";
    scene.gs().userInfo->name = "Me";
    // The innings is filled in before the card is built, since the card takes its texts from it:
    // 40 runs give a target of 41.
    scene.inning().score = 40;
    scene.inning().wicket = 2;
    scene.inning().overs = 1;
    GameResult& card = *GameResult::Inst;
    card.FirstInningUILocal();
    EXPECT_EQ(card.WinTitle->text(), "Robo NEED");
    EXPECT_EQ(card.Windetail->text(), "41 runs <size=10>in 1 overs</size>");
    EXPECT_EQ(card.UserUI.Score->text(), "40/2");
    EXPECT_EQ(card.UserUI.Over->text(), "1.0/1.0");
    // This card is at full size at once, unlike the result card, which stays hidden for its first
    // 3 s.
    EXPECT_EQ(card._trans->localScale(), platform::vec3::one);
    // The count drops by one each second: it reads 5 at 1.05 s and 2 at 4.05 s. By 5.15 s the
    // first innings has been handed over.
    Wait(scene, 1.05);
    EXPECT_EQ(card.SecInnMsg->text(), "Second innings starts in 5 seconds");
    Wait(scene, 3.0);
    EXPECT_EQ(card.SecInnMsg->text(), "Second innings starts in 2 seconds");
    // Keeps hold of the first innings before the hand-over. The comparison below then shows that
    // the very same object becomes the previous innings, not a copy of it.
    const auto first = scene.gs().curInningInfo;
    Wait(scene, 1.1);
    EXPECT_EQ(scene.gs().prevInningInfo, first);
    // The instance can be empty while the scene changes, so it is tested first. The reload
    // replaces the card, so from here on only its address may be used, not the object.
    ASSERT_TRUE(scene.world().RunUntil([&] { return GameResult::Inst && GameResult::Inst != &card; }, 3.0))
        << "the match scene reloads for the second innings";
    EXPECT_TRUE(scene.inning().isSecondInning);
    // The roles have changed: the local player batted first and now bowls.
    EXPECT_FALSE(scene.inning().isMyBatting);
    EXPECT_EQ(scene.gs().prevInningInfo->score, 40);
}

TEST(InningsCard, TheResultFromTheLocalPlayersSide) {
    struct Case {
        int first, second;
        bool userBatsSecond;
        const char* result;
        const char* title;
        const char* detail;
    };
    // The same 20 and 19 runs are a loss or a win depending on who batted second. Equal scores are
    // a tie, which has its own title but shares its detail text with a defeat.
    const Case cases[] = {
        {20, 21, true, "win", "YOU WON", "Congratulation! You won this match."},
        {20, 19, true, "lose", "Robo WON", "Oops! You need to practice more"},
        {20, 19, false, "win", "YOU WON", "Congratulation! You won this match."},
        {20, 20, false, "tie", "IT'S TIE", "Oops! You need to practice more"},
    };
    for (const Case& c : cases) {
        MatchScene scene({.overs = 3});
        scene.gs().OppInfo->Name = "Robo";
        scene.gs().prevInningInfo = std::make_shared<MatchData>();
        scene.gs().prevInningInfo->score = c.first;
        // The two innings must name opposite sides as batting, because the card works out from
        // them which score is the local player's.
        scene.gs().prevInningInfo->isMyBatting = !c.userBatsSecond;
        scene.inning().isSecondInning = true;
        scene.inning().isMyBatting = c.userBatsSecond;
        scene.inning().score = c.second;
        GameResult& card = *GameResult::Inst;
        card.SetSecondInningUILocal();
        EXPECT_EQ(card.Result, c.result);
        EXPECT_EQ(card.WinTitle->text(), c.title);
        EXPECT_EQ(card.Windetail->text(), c.detail);
        // Only the lost match expects a count of 3; the wins and the tie expect -1.
        EXPECT_EQ(scene.gs().lostBatsCount, std::string(c.result) == "lose" ? 3 : -1);
        const auto reports = scene.game().SentWithCode("TRACKREPO");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0]["data"]["res"], c.result);
        EXPECT_EQ(reports[0]["data"]["comp"], 1);
        // Picks the innings in which the local player batted. In the third case he batted first,
        // so his score is 20, shown as "20/0" with no wickets fallen.
        const int myScore = c.userBatsSecond ? c.second : c.first;
        EXPECT_EQ(card.UserUI.Score->text(), std::to_string(myScore) + "/0");
        // The checks at 2.9 and 3.1 s bracket the card's appearance at 3 s. The Home button is
        // still locked at that point and opens within the following second.
        Wait(scene, 2.9);
        EXPECT_EQ(card._trans->localScale(), platform::vec3::zero) << "room for the winner's gesture first";
        Wait(scene, 0.2);
        EXPECT_EQ(card._trans->localScale(), platform::vec3::one);
        EXPECT_FALSE(card.BtnHome->interactable);
        Wait(scene, 1.0);
        EXPECT_TRUE(card.BtnHome->interactable);
        // Home and Replay stand as a pair centred on the card.
        const auto x = [](const platform::Button& button) {
            return button.gameObject()->GetComponent<platform::RectTransform>()->anchoredPosition().x;
        };
        // Opposite x positions of the same size put the middle of the pair at 0.
        EXPECT_FLOAT_EQ(x(*card.BtnHome), -x(*card.BtnRePlay));
    }
}

TEST(InningsCard, HomeGoesBackToTheLobby) {
    MatchScene scene;
    scene.gs().prevInningInfo = std::make_shared<MatchData>();
    scene.inning().isSecondInning = true;
    GameResult::Inst->SetSecondInningUILocal();
    // The card appears after 3 s and its buttons are unlocked by 4.1 s, so an earlier tap would
    // find the Home button locked.
    Wait(scene, 4.2);
    ASSERT_TRUE(Tap("BtnHome"));
    // Going home gives up the match for good: it can no longer be rejoined, and no previous match
    // is kept.
    EXPECT_FALSE(scene.gs().isCanRejoin);
    EXPECT_EQ(scene.gs().PrevMatch, 0);
    EXPECT_TRUE(scene.world().RunUntil([] { return platform::SceneManager::ActiveSceneName() == "Menu"; }, 3.0));
}
