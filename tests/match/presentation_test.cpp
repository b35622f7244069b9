// The match's presentation: the pause screen and the game clock, the banner chosen for a ball and its
// pictures, the hat-trick banner, the over strip over an over with extras, the final result card's faces by
// game type, reason and side, and the endless card.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/EnumNames.h"
#include "core/GS.h"
#include "lobby/AdMobAdsManager.h"
#include "lobby/BusyAlertBox.h"
#include "match/controls_support.h"
#include "match/engine/GamePlay.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/OverView.h"
#include "match/ui/PauseScreen.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/ScoreboardChallenge.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/time/Time.h"

using namespace Halvex::Cricket::Engine;
using controls_test::Tap;
using controls_test::Wait;
using match_test::MatchScene;

namespace {

// Each link is tested before it is followed, so a scene without a HUD, or a HUD without its pause
// rect, reads as not paused instead of crashing the test.
bool PauseShown() {
    const HUDManager* hud = HUDManager::Inst;
    return hud && hud->PauseScreenRect && hud->PauseScreenRect->gameObject()->activeSelf();
}

// ---- the pause screen ----

TEST(PauseScreen, ALocalMatchStopsItsClockUntilResumed) {
    // With no options the scene is a practice match against the robot, which is why the clock may
    // stop here and AutoPlay is offered.
    MatchScene scene;
    ASSERT_TRUE(Tap("PauseBtnRect"));
    EXPECT_TRUE(PauseShown());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    Wait(scene, 1.1);  // the options grow in whatever the time scale
    ASSERT_NE(PauseScreen::Inst, nullptr);
    EXPECT_TRUE(PauseScreen::Inst->ResumeBtn->activeSelf());
    EXPECT_FALSE(PauseScreen::Inst->BackBtn->activeSelf());
    EXPECT_TRUE(PauseScreen::Inst->AutoPlay->activeSelf()) << "a practice match can play itself";
    ASSERT_TRUE(Tap("QuitBtn"));
    EXPECT_TRUE(PauseShown()) << "quit does nothing";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    // The menu opens the exit box over the pause screen; the clock stays stopped.
    ASSERT_TRUE(Tap("MenuBtn"));
    Wait(scene, 0.6);
    // The path names the box as well as its button, and the spelling must match the scene object's
    // own. The 0.6 s waits on either side let the box open before it is tapped and close before
    // ResumeBtn is.
    ASSERT_TRUE(Tap("AlertBoxObj/Cancle"));
    Wait(scene, 0.6);
    // Closing the exit box must not restart the match behind the pause screen. The time scale is
    // still 0 here and goes back to 1 only with the tap on ResumeBtn.
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.f);
    ASSERT_TRUE(Tap("ResumeBtn"));
    EXPECT_FALSE(PauseShown());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
}

// The same button opens the same screen, but the time scale stays 1 throughout. BackBtn takes the
// place of ResumeBtn, and closing the screen has no clock to restore.
TEST(PauseScreen, AnOnlineMatchNeverStopsAndOffersBack) {
    MatchScene scene({.mode = GameMode::Online, .playingRobot = false});
    ASSERT_TRUE(Tap("PauseBtnRect"));
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    Wait(scene, 1.1);
    EXPECT_FALSE(PauseScreen::Inst->ResumeBtn->activeSelf());
    EXPECT_TRUE(PauseScreen::Inst->BackBtn->activeSelf());
    EXPECT_FALSE(PauseScreen::Inst->AutoPlay->activeSelf());
    ASSERT_TRUE(Tap("BackBtn"));
    EXPECT_FALSE(PauseShown());
}

TEST(PauseScreen, SoundTwiceRestoresThePreferenceAndThePicture) {
    MatchScene scene;
    // Written before the screen opens, so that the icon's first picture is known. ON goes with the
    // Normal sprite and OFF with Selected, and each tap has to flip the stored preference and the
    // picture together.
    platform::Prefs::SetString("SFX", "ON");
    HUDManager::Inst->OnOpenPauseScreen();
    Wait(scene, 1.1);
    PauseScreen& pause = *PauseScreen::Inst;
    EXPECT_EQ(pause.SoundIcon->sprite, pause.SoundSprite.Normal);
    ASSERT_TRUE(Tap("SoundBtn"));
    EXPECT_EQ(platform::Prefs::GetString("SFX"), "OFF");
    EXPECT_EQ(pause.SoundIcon->sprite, pause.SoundSprite.Selected);
    ASSERT_TRUE(Tap("SoundBtn"));
    EXPECT_EQ(platform::Prefs::GetString("SFX"), "ON");
    EXPECT_EQ(pause.SoundIcon->sprite, pause.SoundSprite.Normal);
}

// One tap closes the screen, sets the time scale back to 1 and plays out the innings. The checks
// follow with no wait, so the innings must be finished by the time the tap returns, not simulated
// over later frames.
TEST(PauseScreen, AutoPlayFinishesTheBattingInningsAndCloses) {
    MatchScene scene;
    HUDManager::Inst->OnOpenPauseScreen();
    Wait(scene, 1.1);
    ASSERT_TRUE(Tap("AutoPlayBtn"));
    EXPECT_FALSE(PauseShown());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.f);
    EXPECT_EQ(scene.gs().AutoPlayId, 1);
    EXPECT_TRUE(scene.inning().isFinished) << "the rest of the innings was simulated";
}

// ---- banners ----

struct BallCase {
    // The first three fields are the ball itself and the only ones Bowl reads. The last three are
    // what the banner should show, so tests that only need a ball pass empty strings for them.
    BallExtraType extra;
    BallType runs;
    WicketType wicket;
    const char* tag;    // the banner chosen, "" for none
    const char* run;    // the run slot's picture, "" when the slot is off
    const char* other;  // the extra slot's picture, "" when the slot is off
};

// Writes a ball's result straight into GamePlay, where the banner code looks for it, without
// playing a delivery. The score, the wicket count and the last-ball flag are not touched, so a
// test that depends on them sets them itself. A MatchScene must be alive, since GamePlay::Inst is
// dereferenced unchecked.
void Bowl(const BallCase& c) {
    GamePlay& play = *GamePlay::Inst;
    play.ballExtraTyp = c.extra;
    play.ballTyp = c.runs;
    play.WktTyp = c.wicket;
}

// The caption counts only while its slot is enabled, because a slot that was switched off may
// still hold text. Off, missing or without a caption all read as "", the same value the case table
// uses for an empty slot.
std::string Shown(const platform::Handle<platform::Image>& slot, const platform::Handle<platform::Text>& caption) {
    return slot && slot->enabled() && caption ? caption->text() : std::string();
}

TEST(Banner, TheBallChoosesItsBannerAndPictures) {
    using E = BallExtraType;
    using R = BallType;
    using W = WicketType;
    // An extra and a boundary combine into one tag and fill both slots: a no-ball hit for four is
    // NB4 with FOUR and NO BALL. Caught has a tag of its own while bowled and lbw share WKT. The
    // last two rows pin down the run-out: on a wide with one run it gives the wicket banner, and
    // with two runs and no extra it gives none.
    const BallCase cases[] = {
        {E::none, R::Four, W::none, "4", "FOUR", ""},
        {E::none, R::Six, W::none, "6", "SIX", ""},
        {E::none, R::One, W::none, "", "", ""},
        {E::nb, R::Dot, W::none, "NB", "", "NO BALL"},
        {E::wd, R::Dot, W::none, "WD", "", "WIDE"},
        {E::nb, R::Four, W::none, "NB4", "FOUR", "NO BALL"},
        {E::nb, R::Six, W::none, "NB6", "SIX", "NO BALL"},
        {E::wd, R::Four, W::none, "WD4", "FOUR", "WIDE"},
        {E::none, R::Dot, W::w, "WKT", "", "WICKET"},
        {E::none, R::Dot, W::lbw, "WKT", "", "WICKET"},
        {E::none, R::Dot, W::caught, "CATCH", "", "CAUGHT"},
        {E::wd, R::One, W::runout, "WKT", "", "WICKET"},
        {E::none, R::Two, W::runout, "", "", ""},
    };
    for (const BallCase& c : cases) {
        SCOPED_TRACE(c.tag);
        // A scene for each case, so that the boundary flag, the list of shown tags and the slots
        // start afresh and no row depends on the one before it.
        MatchScene scene;
        HighLightEffect& banner = *HighLightEffect::Inst;
        Bowl(c);
        // The choice is checked apart from the drawing: BannerTag reads only the ball that Bowl
        // has just stored, before DisplayEffect has run.
        EXPECT_EQ(HighLightEffect::BannerTag(), c.tag);
        banner.DisplayEffect();
        // At 0.8 s the banner is fully in, so positions and sizes can be compared exactly. By 3.4
        // s, after the second wait, it has to be gone.
        Wait(scene, 0.8);
        EXPECT_EQ(Shown(banner.RunIcon, banner.RunCaption), c.run);
        EXPECT_EQ(Shown(banner.ExtraIcon, banner.ExtraCaption), c.other);
        const bool both = *c.run != '\0' && *c.other != '\0';
        if (both) {
            // The run picture above the extra one, each as wide as its picture's name is long.
            EXPECT_FLOAT_EQ(banner.RunIconRect->anchoredPosition().y, 50.f);
            EXPECT_FLOAT_EQ(banner.ExtraIconRect->anchoredPosition().y, -100.f);
            // The extra slot gets 100 units a character, spaces included: NO BALL has 7 characters
            // and so is 700 wide, WIDE is 400.
            EXPECT_FLOAT_EQ(banner.ExtraIconRect->sizeDelta.x, 100.f * std::string(c.other).size());
        }
        if (*c.run != '\0') {
            // The run slot gets 200 units a character, whether or not an extra is shown with it:
            // FOUR is 800 wide and SIX 600.
            EXPECT_FLOAT_EQ(banner.RunIconRect->sizeDelta.x, 200.f * std::string(c.run).size());
        }
        // Strips in, then everything away.
        EXPECT_EQ(banner.blueRect->anchoredPosition().x == 0.f, *c.tag != '\0');
        Wait(scene, 2.6);
        EXPECT_EQ(banner.ParentObj->transform()->localScale().x, 0.f);
        // One unit of slack is left for the end of the slide. Rows without a banner pass through
        // here too, so their strips and parent must be in the put-away state as well.
        EXPECT_LE(banner.blueRect->anchoredPosition().x, -HighLightEffect::kStripsAway + 1.f);
    }
}

TEST(Banner, ABoundaryAlreadyShownGivesNoSecondBannerButTheOverStillShows) {
    MatchScene scene;
    scene.gs().prevInningInfo = std::make_shared<MatchData>();
    // A first innings of 30 makes the target 31. With the chase level on 30 the match is still
    // open, so the end of the over deserves its banner.
    scene.gs().prevInningInfo->score = 30;
    scene.inning().isSecondInning = true;
    scene.inning().score = 30;
    HighLightEffect& banner = *HighLightEffect::Inst;
    Bowl({BallExtraType::none, BallType::Four, WicketType::none, "", "", ""});
    // Marks the boundary as already announced. The four just bowled would otherwise put the tag 4
    // in the list of shown tags ahead of OVER.
    banner.isBoundary = true;
    scene.gs().isLastBallOfOver = true;
    banner.DisplayEffect();
    Wait(scene, 0.1);
    EXPECT_EQ(banner.shownTags, std::vector<std::string>{"OVER"});
    EXPECT_EQ(Shown(banner.ExtraIcon, banner.ExtraCaption), "OVER");
    // One more run wins the chase: no over banner.
    Wait(scene, 3.0);
    scene.inning().score = 31;
    // Set again so that a missing over banner can only come from the score: 31 is more than the
    // first innings' 30, and the chase is won.
    scene.gs().isLastBallOfOver = true;
    Bowl({BallExtraType::none, BallType::One, WicketType::none, "", "", ""});
    banner.DisplayEffect();
    Wait(scene, 0.1);
    // The list keeps the tags of earlier balls, so a size of 1 means that the first OVER is still
    // the only entry.
    EXPECT_EQ(banner.shownTags.size(), 1u);
}

TEST(Banner, TheThirdWicketInARowIsAHatTrickOnTheBowlersSideOnly) {
    for (const bool myBatting : {false, true}) {
        SCOPED_TRACE(myBatting ? "batting" : "bowling");
        MatchScene scene({.myBatting = myBatting});
        HighLightEffect& banner = *HighLightEffect::Inst;
        // The run of wickets is counted in the innings, not in the banner, so it must start from 0
        // for the third ball to be the third in a row.
        scene.inning().PrevWicketCount = 0;
        std::vector<std::string> pictures;
        for (int ball = 0; ball < 3; ++ball) {
            // The middle wicket is a catch, which has a tag and a picture of its own. It must
            // still count towards the same run of three.
            Bowl({BallExtraType::none, BallType::Dot, ball == 1 ? WicketType::caught : WicketType::w, "", "", ""});
            banner.DisplayEffect();
            // The picture is read 0.1 s in, while this ball's banner is up. Another 3 s pass
            // before the next ball, so that the banners do not overlap.
            Wait(scene, 0.1);
            pictures.push_back(banner.ExtraCaption->text());
            Wait(scene, 3.0);
        }
        const std::vector<std::string> expected{"WICKET", "CAUGHT", myBatting ? "WICKET" : "HAT-TRICK"};
        EXPECT_EQ(pictures, expected);
        EXPECT_EQ(banner.hatTrickShown, !myBatting);
    }
}

TEST(Banner, TheWinnerBannerStaysAndPutsTheControlsAway) {
    MatchScene scene;
    HighLightEffect& banner = *HighLightEffect::Inst;
    banner.StartCoroutine(banner.ShowResultHighlight("win"));
    // An ordinary ball's banner is gone within 3.4 s, so one still in place after 5 s is there to
    // stay.
    Wait(scene, 5.0);
    EXPECT_EQ(Shown(banner.ExtraIcon, banner.ExtraCaption), "YOU WON");
    EXPECT_FLOAT_EQ(banner.blueRect->anchoredPosition().x, 0.f);
    EXPECT_FLOAT_EQ(banner.ParentObj->transform()->localScale().x, 1.f);
    EXPECT_FALSE(HUDManager::Inst->PauseBtnRect->gameObject()->activeSelf());
    EXPECT_FLOAT_EQ(ScoreBoard::Inst->footerRect->anchoredPosition().y, -ScoreBoard::kFooterShown);
}

// ---- the scoreboard ----

std::vector<std::string> StripTexts() {
    // A missing label becomes "?" instead of being left out, so the list keeps its length and
    // order and a comparison shows which place is empty.
    std::vector<std::string> texts;
    for (const auto& label : ScoreBoard::Inst->ballLbls) texts.push_back(label ? label->text() : "?");
    return texts;
}

TEST(ScoreStrip, AnOverWithExtrasThenAnEleventhLabelAndTheOversEnd) {
    MatchScene scene;
    ScoreBoard& board = *ScoreBoard::Inst;
    const std::vector<std::string> over{"1", "wd", "1nb", "2lb", "4", "w", "0", "6"};
    for (const std::string& label : over) board.GenerateNewBall(label, false);
    EXPECT_EQ(StripTexts(), over);
    // The list of labels and the tagged objects in the scene are counted separately, since a label
    // dropped from the list could still be left standing on the strip.
    EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("OverBall").size(), over.size());
    // Eight labels and three more make eleven, one over the limit. The oldest, "1", has to go from
    // the front while the other ten keep their order.
    for (const char* label : {"nb", "1", "2"}) board.GenerateNewBall(label, false);
    // Ten labels at most: the first one went.
    const std::vector<std::string> latest{"wd", "1nb", "2lb", "4", "w", "0", "6", "nb", "1", "2"};
    EXPECT_EQ(StripTexts(), latest);
    EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("OverBall").size(), 10u);
    // An empty label with the flag true closes the over: it adds nothing and clears the strip.
    board.GenerateNewBall("", true);
    scene.Step();
    EXPECT_TRUE(board.ballLbls.empty());
    EXPECT_TRUE(platform::GameObject::FindGameObjectsWithTag("OverBall").empty());
}

TEST(ScoreStrip, SpeedSixAndTargetLabels) {
    MatchScene scene;
    ScoreBoard& board = *ScoreBoard::Inst;
    scene.gs().BowlSpeed = 140.f;
    board.DisplayBowlSpeed();
    EXPECT_EQ(board.ballSpeedTxt->text(), "Speed:<size=65>140</size> km/h");
    // Fractions are shown to two decimals and whole numbers without any: 81.456 becomes 81.46,
    // while the speed of 140 stays 140.
    scene.gs().SixDist = 81.456f;
    // On a free hit the six label rises to a height of its own, kSixUpOnFreeHit, while the speed
    // label still goes to kLabelsUp.
    scene.inning().isFreeHit = true;
    board.DisplaySixDist();
    EXPECT_EQ(board.SixDistTxt->text(), "SIX: <size=65>81.46</size>m");
    Wait(scene, 1.1);
    EXPECT_FLOAT_EQ(board.BowlSpeedParent->anchoredPosition().y, ScoreBoard::kLabelsUp);
    EXPECT_FLOAT_EQ(board.SixDistParent->anchoredPosition().y, ScoreBoard::kSixUpOnFreeHit);
    // The reset takes effect at once. The labels took about a second to rise, but their position
    // is checked here with no wait after the call.
    board.ResetLbls();
    EXPECT_FLOAT_EQ(board.SixDistParent->anchoredPosition().y, ScoreBoard::kLabelsDown);
    EXPECT_EQ(board.SixDistTxt->text(), "");

    // There is no previous innings yet, so there is nothing to chase and the 3D board shows a
    // plain heading in the target's place.
    board.UpdateScoreBoard();
    EXPECT_EQ(board.TargetTxt3D, "Scoreboard");
    scene.gs().prevInningInfo = std::make_shared<MatchData>();
    scene.gs().prevInningInfo->score = 45;
    scene.inning().isSecondInning = true;
    scene.inning().score = 12;
    scene.inning().wicket = 1;
    scene.inning().overs = 0;
    scene.inning().overBalls = 4;
    // The target is one more than the first innings, 45 + 1 = 46. Overs are written as overs and
    // balls, not as a decimal: 0 overs and 4 balls of a one-over match read 0.4/1.0.
    board.UpdateScoreBoard();
    EXPECT_EQ(board.targetTxt->text(), "46") << "the footer shows the number alone";
    EXPECT_EQ(board.TargetTxt3D, "Target: 46");
    EXPECT_EQ(board.ScoreTxt3D, "Score : 12/1");
    EXPECT_EQ(board.OverTxt3D, "Over : 0.4/1.0");
}

// ---- the hints ----

bool Active(const platform::Handle<platform::RectTransform>& rect) {
    // A missing rect counts as inactive, so a hand that was never set up fails the checks that
    // expect it instead of crashing them.
    return rect && rect->gameObject()->activeSelf();
}

TEST(Hints, EachStepShowsItsHandItsLineAndMovesItAsTheAnimatorSays) {
    struct Case {
        HelpType type;
        bool hand;
        bool pitchMarkHand;
        const char* state;  // the hand animator's state
        const char* line;
    };
    const Case cases[] = {
        {HelpType::PitchMarkDrag, false, true, "PMPos", "Drag the pitch mark"},
        {HelpType::BatsManAdjust, true, false, "BatsmanPos", "Drag to move the batsman"},
        {HelpType::BallForce, true, false, "Press", "Tap to set the force"},
        {HelpType::BallSpin, true, false, "Press", "Tap to pick the swing"},
        {HelpType::None, false, false, "Still", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        MatchScene scene({.myBatting = false});
        // The hints obey this stored switch: with TUT off no hand appears, whatever step is set.
        // It is written before SetHelp so that the outcome does not depend on what was stored
        // earlier.
        platform::Prefs::SetString("TUT", "ON");
        InteractiveHelp& help = *InteractiveHelp::Inst;
        help.SetHelp(c.type);
        scene.Step();
        EXPECT_EQ(Active(help.HandRect), c.hand);
        EXPECT_EQ(Active(help.PMHandRect), c.pitchMarkHand);
        EXPECT_TRUE(help.animator->IsInState(c.state));
        EXPECT_EQ(help.hintTxt->text(), c.line);
        // Over one pass of the animation the shown hand moves and comes back.
        const platform::Handle<platform::RectTransform>& moving = c.pitchMarkHand ? help.PMHandRect : help.HandRect;
        const glm::vec2 start = moving->anchoredPosition();
        float farthest = 0.f;
        // The greatest distance from the start is kept, not the last one, because the hand returns
        // and could end the pass where it began.
        for (int frame = 0; frame < 60; ++frame) {
            scene.Step();
            farthest = std::max(farthest, glm::length(moving->anchoredPosition() - start));
        }
        const bool moves = c.hand || c.pitchMarkHand;
        // An equality of two truths again: a shown hand must travel more than 10 units, and the
        // None row must not.
        EXPECT_EQ(farthest > 10.f, moves) << "moved at most " << farthest;
    }
}

TEST(Hints, ThePitchMarkHandPointsAtTheMarkAsThePitchCameraShowsIt) {
    MatchScene scene({.myBatting = false});
    platform::Prefs::SetString("TUT", "ON");
    InteractiveHelp& help = *InteractiveHelp::Inst;
    help.SetHelp(HelpType::PitchMarkDrag);
    float top = -1e9f;
    // The hand is in motion the whole time, so a single frame could catch it at any point of its
    // swing. The highest y over 100 frames gives the one point that can be compared with the mark.
    for (int frame = 0; frame < 100; ++frame) {
        scene.Step();
        top = std::max(top, help.PMHandRect->anchoredPosition().y);
    }
    // The fingertip's highest point is the mark itself: not where the scene first put the hand.
    EXPECT_GT(std::abs(top - help.pitchMarkAt.y) + std::abs(help.PMHandRect->anchoredPosition().x - help.pitchMarkAt.x),
              1.f);
    EXPECT_LT(std::abs(help.PMHandRect->anchoredPosition().x), 200.f) << "near the middle of the screen";
}

TEST(Hints, TheSwitchTurnsThemOffForTheMatchAndNoneShowWhileOff) {
    MatchScene scene({.myBatting = false});
    platform::Prefs::SetString("TUT", "ON");
    InteractiveHelp& help = *InteractiveHelp::Inst;
    // Slides the panel in. It rests at x 0 when open and at 512 when away, and each slide is over
    // within the 0.6 s waited.
    help.Move(true);
    help.SetHelp(HelpType::PitchMarkDrag);
    Wait(scene, 0.6);
    EXPECT_FLOAT_EQ(help.TUTRect->anchoredPosition().x, 0.f) << "the panel slid in";
    ASSERT_TRUE(Tap("tutSwitch"));
    // The preference, the switch's sprite, the arrows and the hand all change with the tap itself,
    // before any wait. Only the panel's way out takes time.
    EXPECT_EQ(platform::Prefs::GetString("TUT"), "OFF");
    EXPECT_EQ(help.tutSwitch->sprite, help.switchOFF);
    EXPECT_FALSE(help.arrowLeft->enabled());
    EXPECT_FALSE(help.arrowRight->enabled());
    EXPECT_FALSE(Active(help.PMHandRect));
    Wait(scene, 0.6);
    EXPECT_FLOAT_EQ(help.TUTRect->anchoredPosition().x, 512.f) << "the panel slid out";
    // Asking for a step while the switch is off must not bring a hand back: SetHelp has to respect
    // the stored preference and not just the tap that changed it.
    help.SetHelp(HelpType::BallForce);
    scene.Step();
    EXPECT_FALSE(Active(help.HandRect)) << "no hand while the hints are off";
}

// ---- the real-time challenge's board ----

// A server answer about one innings of a real-time challenge, as "SLRR" carries it.
platform::Json ChallengeAnswer(const std::string& id, int score, int overs, int overBalls,
                               const std::vector<std::string>& balls, bool complete, int htk = 0) {
    // The wicket count is fixed at 1, so every score built here reads as runs/1. htk is the
    // server's hat-trick count and is 0 unless a test passes one.
    platform::Json live = {{"live_score", score},        {"live_wicket", 1}, {"live_over", overs},
                           {"live_overball", overBalls}, {"htk", htk},       {"ball", balls}};
    // ID decides which side the answer belongs to: "me" is the local player and "rival" the
    // opponent. The flag for a completed innings travels as the text "true" or "false", not as a
    // JSON boolean.
    return {{"ID", id}, {"liveScore", live}, {"_iic", complete ? "true" : "false"}};
}

std::vector<std::string> Texts(const std::vector<platform::Handle<platform::Text>>& labels) {
    std::vector<std::string> texts;
    for (const auto& label : labels) texts.push_back(label ? label->text() : "?");
    return texts;
}

// Visibility is judged by scale and not by an active flag: the pop-up counts as shown as soon as
// it has begun to grow, and as hidden only at scale 0.
bool PopupShown(const ScoreboardChallenge& board) {
    return board.waitingPopup->localScale().x > 0.f;
}

TEST(ChallengeBoard, InViewOnlyInTheRealTimeChallengeWithBothSidesAndTheOversLimit) {
    struct Case {
        GameMode mode;
        int overs;
        float y;
        const char* overLine;
    };
    // The limit shown after the slash stops at three overs: a challenge of 5 reads 0.0/3.0, the
    // same as one of 3. In the other modes the board is filled in as usual and merely kept at
    // kHiddenY.
    for (const Case& c : {Case{GameMode::RTChallenge, 1, ScoreboardChallenge::kShownY, "Over : 0.0/1.0"},
                          Case{GameMode::RTChallenge, 3, ScoreboardChallenge::kShownY, "Over : 0.0/3.0"},
                          Case{GameMode::RTChallenge, 5, ScoreboardChallenge::kShownY, "Over : 0.0/3.0"},
                          Case{GameMode::Practice, 1, ScoreboardChallenge::kHiddenY, "Over : 0.0/1.0"},
                          Case{GameMode::Online, 3, ScoreboardChallenge::kHiddenY, "Over : 0.0/3.0"}}) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + std::to_string(c.overs));
        MatchScene scene({.mode = c.mode, .playingRobot = false, .overs = c.overs});
        ScoreboardChallenge& board = *ScoreboardChallenge::Inst;
        EXPECT_FLOAT_EQ(board.rect->anchoredPosition().y, c.y);
        EXPECT_EQ(board.UserName->text(), scene.gs().userInfo->name);
        EXPECT_EQ(board.OppName->text(), scene.gs().OppInfo->Name);
        EXPECT_EQ(board.UserScore->text(), "0/0");
        EXPECT_EQ(board.UserOver->text(), c.overLine);
        EXPECT_EQ(board.OppOver->text(), c.overLine);
        if (c.mode == GameMode::RTChallenge) {
            EXPECT_EQ(ScoreBoard::Inst->ScoreTxt3D, "Score : 0/0");
            EXPECT_EQ(ScoreBoard::Inst->OverTxt3D, c.overLine);
        }
    }
}

TEST(ChallengeBoard, EachAnswerUpdatesItsOwnSideAndTheLastOverStaysWhenTheInningsEnds) {
    MatchScene scene({.mode = GameMode::RTChallenge, .playingRobot = false, .overs = 1});
    ScoreboardChallenge& board = *ScoreboardChallenge::Inst;
    // Put at 0 first, so that the 2 found afterwards can only have come from the htk of my own
    // answer.
    scene.inning().PrevWicketCount = 0;
    // Three balls in the list but one is a wide; the over text comes from live_over and
    // live_overball, here 0 and 3, and not from counting the labels.
    board.UpdateScoreBoardData(ChallengeAnswer("me", 7, 0, 3, {"1", "wd", "4"}, false, 2));
    EXPECT_EQ(board.UserScore->text(), "7/1");
    EXPECT_EQ(board.UserOver->text(), "Over : 0.3/1.0");
    EXPECT_EQ(Texts(board.UserballLbls), (std::vector<std::string>{"1", "wd", "4"}));
    EXPECT_EQ(scene.inning().PrevWicketCount, 2) << "the hat-trick count of the local innings";
    EXPECT_EQ(ScoreBoard::Inst->ScoreTxt3D, "Score : 7/1");

    // The opponent's answer: his side only, and the local hat-trick count untouched.
    board.UpdateScoreBoardData(ChallengeAnswer("rival", 12, 0, 5, {"6", "6"}, false, 3));
    EXPECT_EQ(board.OppScore->text(), "12/1");
    EXPECT_EQ(board.OppOver->text(), "Over : 0.5/1.0");
    EXPECT_EQ(Texts(board.OppballLbls), (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(scene.gs().OppInfo->balls, (std::vector<std::string>{"6", "6"}));
    EXPECT_EQ(board.UserScore->text(), "7/1");
    EXPECT_EQ(Texts(board.UserballLbls), (std::vector<std::string>{"1", "wd", "4"}));
    EXPECT_EQ(scene.inning().PrevWicketCount, 2);
    // Each side's labels carry their own tag, so the counts of 3 and 2 show that the opponent's
    // answer neither cleared nor added to mine.
    EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("UB").size(), 3u);
    EXPECT_EQ(platform::GameObject::FindGameObjectsWithTag("OB").size(), 2u);

    // The ball that ends the over and the innings: the over's labels stay, the side closes, the pop-up waits.
    scene.gs().SetPrevMatch(1);
    // This answer says 1 over and 0 balls with the innings complete. The seven labels, six balls
    // and a wide, must stay, and the over text reads 0.0/1.0, not 1.0/1.0.
    board.UpdateScoreBoardData(ChallengeAnswer("me", 9, 1, 0, {"1", "wd", "4", "0", "1", "0", "1"}, true));
    EXPECT_EQ(Texts(board.UserballLbls), (std::vector<std::string>{"1", "wd", "4", "0", "1", "0", "1"}));
    EXPECT_EQ(board.UserOver->text(), "Over : 0.0/1.0") << "the overs stay those of the last over";
    EXPECT_TRUE(ScoreboardChallenge::IsComplete(board.userSide));
    EXPECT_FALSE(ScoreboardChallenge::IsComplete(board.oppSide));
    EXPECT_TRUE(PopupShown(board));
    EXPECT_EQ(board.waitingPopupTxt->text(), "please wait,\nOpponent is playing.");
    EXPECT_EQ(scene.gs().PrevMatch, 0);

    // A new over of the opponent empties his strip.
    board.UpdateScoreBoardData(ChallengeAnswer("rival", 13, 1, 0, {"1"}, false));
    EXPECT_TRUE(board.OppballLbls.empty());
    scene.Step();
    EXPECT_TRUE(platform::GameObject::FindGameObjectsWithTag("OB").empty());

    // The challenge's result takes the pop-up away.
    board.HideWaitingPopup();
    EXPECT_FALSE(PopupShown(board));
}

TEST(ChallengeBoard, TheServersAnswerAboutTheOpponentReachesHisSideWithoutABanner) {
    MatchScene scene({.mode = GameMode::RTChallenge, .playingRobot = false, .overs = 1});
    platform::Json answer = ChallengeAnswer("rival", 15, 0, 4, {"4", "4", "6", "1"}, false);
    answer["_iopic"] = "false";
    // Goes in by the banner's handler and not by the board's own method, so the opponent's new
    // score shows that the handler passes the answer on.
    HighLightEffect::Inst->OnReceiveScoreFromServer(answer);
    EXPECT_EQ(ScoreboardChallenge::Inst->OppScore->text(), "15/1");
    EXPECT_EQ(ScoreboardChallenge::Inst->UserScore->text(), "0/0");
    EXPECT_EQ(HighLightEffect::Inst->verdicts, 0) << "no verdict, so no signal and no banner";
}

TEST(ChallengeBoard, NoWaitingPopUpWhenTheOpponentFinishedFirst) {
    for (const bool viaServerFlag : {true, false}) {
        SCOPED_TRACE(viaServerFlag ? "opponent's innings flagged complete" : "opponent's side closed");
        MatchScene scene({.mode = GameMode::RTChallenge, .playingRobot = false, .overs = 1});
        ScoreboardChallenge& board = *ScoreboardChallenge::Inst;
        if (viaServerFlag) {
            // The opponent can be known to have finished in two ways: this flag, or a complete
            // answer of his own that closed his side of the board. Either must be enough to keep
            // the pop-up away.
            scene.gs().OppInfo->isInnComp = true;
        } else {
            board.UpdateScoreBoardData(ChallengeAnswer("rival", 20, 1, 0, {}, true));
            EXPECT_TRUE(ScoreboardChallenge::IsComplete(board.oppSide));
        }
        board.UpdateScoreBoardData(ChallengeAnswer("me", 9, 1, 0, {}, true));
        EXPECT_TRUE(ScoreboardChallenge::IsComplete(board.userSide));
        // In the flagged case no answer about the opponent has arrived, yet his side must read
        // complete once mine has been handled.
        EXPECT_TRUE(ScoreboardChallenge::IsComplete(board.oppSide));
        EXPECT_FALSE(PopupShown(board));
    }
}

TEST(ChallengeBoard, ABadAnswerChangesNothingAndTheLabelsRiseAndGo) {
    MatchScene scene({.mode = GameMode::RTChallenge, .playingRobot = false, .overs = 1});
    ScoreboardChallenge& board = *ScoreboardChallenge::Inst;
    // A good answer comes first, so there are known values, 4/1 and an open side, that the bad one
    // could spoil.
    board.UpdateScoreBoardData(ChallengeAnswer("me", 4, 0, 2, {"4", "0"}, false));
    platform::Json bad = ChallengeAnswer("me", 30, 0, 4, {"6", "6"}, true);
    // Only this field is wrong; the score of 30 and the completed flag are well formed. The whole
    // answer therefore has to be read before any of it is stored, or 30 would be on the board by
    // the time the exception leaves.
    bad["liveScore"]["live_overball"] = "four";
    EXPECT_THROW(board.UpdateScoreBoardData(bad), platform::FieldError);
    EXPECT_EQ(board.UserScore->text(), "4/1");
    EXPECT_EQ(scene.inning().score, 4);
    EXPECT_FALSE(ScoreboardChallenge::IsComplete(board.userSide));

    scene.gs().BowlSpeed = 131.5f;
    board.DisplayBowlSpeed();
    scene.gs().SixDist = 88.f;
    board.DisplaySixDist();
    // The same number format as on the main scoreboard: 131.5 is padded to 131.50 and 88 stays
    // whole.
    EXPECT_EQ(board.ballSpeedTxt->text(), "Speed:<size=20>131.50</size> km/h");
    EXPECT_EQ(board.SixDistTxt->text(), "SIX: <size=20>88</size>m");
    Wait(scene, 1.1);
    EXPECT_FLOAT_EQ(board.BowlSpeedParent->anchoredPosition().y, ScoreboardChallenge::kLabelsUp);
    EXPECT_FLOAT_EQ(board.SixDistParent->anchoredPosition().y, ScoreboardChallenge::kLabelsUp);
    // The winner banner puts the board out of view and the labels back.
    HighLightEffect::Inst->StartCoroutine(HighLightEffect::Inst->ShowResultHighlight("win"));
    // A tenth of a second is enough because the board and its labels are put back at once and do
    // not slide down.
    Wait(scene, 0.1);
    EXPECT_FLOAT_EQ(board.rect->anchoredPosition().y, ScoreboardChallenge::kHiddenY);
    EXPECT_FLOAT_EQ(board.BowlSpeedParent->anchoredPosition().y, 0.f);
    EXPECT_EQ(board.SixDistTxt->text(), "");
}

// ---- the final result card ----

platform::Json FinalResult(int gt, const char* type, const char* reason) {
    // Coins, reason and isBuddy are sent as text, while the scores and overs are numbers. The
    // figures stay 30 against 28 whatever the type, so the card must take its verdict from the
    // type and not from comparing scores.
    platform::Json status = platform::Json::object();
    status["gt"] = gt;
    status["coins"] = "250";
    status["reason"] = reason;
    status["isBuddy"] = "true";
    status["type"] = type;
    status["userInfo"] = {{"un", "Me"}, {"pp", ""},      {"score", 30}, {"wicket", 2},
                          {"over", 2},  {"overball", 3}, {"rr", "12.8"}};
    status["compInfo"] = {{"un", "Rival"}, {"pp", ""},      {"score", 28}, {"wicket", 4},
                          {"over", 3},     {"overball", 0}, {"rr", "9.3"}};
    return status;
}

TEST(ResultCard, EveryFaceByGameTypeReasonAndSide) {
    struct Case {
        GameMode mode;
        const char* type;
        const char* reason;
        const char* title;
        const char* detail;
        bool rematch;       // the Rematch button offered
        const char* tag;    // the opponent's tag, 2 s later
        bool userTimedOut;  // my own marker, 2 s later
    };
    const Case cases[] = {
        {GameMode::Online, "win", "3", "YOU WON", "Congratulation! You won 500 coins", true, "", false},
        {GameMode::Online, "win", "2", "YOU WON", "Congratulation! You won 500 coins", false, "LEFT", false},
        {GameMode::Online, "win", "1", "YOU WON", "Congratulation! You won 500 coins", false, "TIME OUT", false},
        {GameMode::Online, "lose", "3", "Rival WON", "Oops! You need to practice more", true, "", false},
        {GameMode::Online, "lose", "2", "Rival WON", "Oops! You left", false, "", true},
        {GameMode::Online, "lose", "1", "Rival WON", "Oops! You missed six chances to bowl", false, "", true},
        {GameMode::Online, "tie", "3", "IT'S TIE", "Oops! You need to practice more", true, "", false},
        {GameMode::TBChallenge, "win", "3", "YOU WON", "Congratulation! You won 500 coins", false, "", false},
        {GameMode::TBChallenge, "lose", "1", "Rival WON", "Oops! You missed six chances to bowl", false, "", true},
        {GameMode::TBChallenge, "firstTurn", "3", "Robo NEED", "31 runs <size=10>in 3 overs</size>", false, "", false},
        {GameMode::RTChallenge, "win", "2", "YOU WON", "Congratulation! You won 500 coins", false, "LEFT", false},
        {GameMode::RTChallenge, "tie", "3", "IT'S TIE", "Oops! You need to practice more", false, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + " " + c.type + " " + c.reason);
        MatchScene scene({.mode = c.mode, .playingRobot = false});
        // The scene calls the opponent Robo and the answer calls him Rival, so the texts tell
        // which name was used. "Rival WON" comes from the answer, while "Robo NEED" and the
        // message about his turn come from the match.
        scene.gs().OppInfo->Name = "Robo";
        scene.inning().OppName = "Robo";
        scene.inning().isSecondInning = true;  // a final result closes the second innings
        // The stake and the coins in the answer are both 250, and the winner is told of 500, twice
        // that.
        scene.gs().CurBetCoin = "250";
        GameResult& card = *GameResult::Inst;
        platform::Json status = FinalResult(static_cast<int>(c.mode), c.type, c.reason);
        // Only a first turn needs the over limit. With my 30 runs the opponent is set 30 + 1 = 31
        // in these 3 overs.
        if (std::string(c.type) == "firstTurn") status["targetover"] = "3";
        card.OnCheckFinalStatus(status);
        EXPECT_EQ(card.WinTitle->text(), c.title);
        EXPECT_EQ(card.Windetail->text(), c.detail);
        EXPECT_EQ(card.UserUI.Score->text(), "30/2");
        // Only the first four characters are compared, the overs and the slash; the limit after it
        // is left out of the check.
        EXPECT_EQ(card.OPPUI.Over->text().substr(0, 4), "3.0/");
        EXPECT_TRUE(card.buddiesBtn->gameObject()->activeSelf()) << "the server said they are not friends yet";
        const bool live = c.mode == GameMode::Online;
        EXPECT_EQ(card.BtnUserRematch->gameObject()->activeSelf(), live && c.rematch);
        EXPECT_FALSE(card.BtnRePlay->gameObject()->activeSelf()) << "no replay of a server-run match";
        // The texts and the choice of buttons are there at once. The markers appear and the
        // buttons become pressable about 2 s later, so being active and being interactable are
        // checked on either side of this wait.
        Wait(scene, 2.1);
        EXPECT_EQ(card.OppLeftLBLObj->activeSelf(), *c.tag != '\0');
        EXPECT_EQ(card.OppLeftLBLTxt->text(), c.tag);
        EXPECT_EQ(card.UserTimeoutObj->activeSelf(), c.userTimedOut);
        EXPECT_EQ(card.BtnUserRematch->interactable, live && c.rematch);
        EXPECT_TRUE(card.BtnHome->interactable);
        if (std::string(c.type) == "firstTurn") {
            EXPECT_EQ(card.SecInnMsg->text(), "Robo will take his turn.");
        }
    }
}

TEST(ResultCard, AddFriendAsksOnceAndHomeShowsTheBusyIndicator) {
    MatchScene scene({.mode = GameMode::Online, .playingRobot = false});
    scene.inning().OppID = "rival-7";
    scene.inning().isSecondInning = true;
    GameResult& card = *GameResult::Inst;
    card.OnCheckFinalStatus(FinalResult(1, "win", "3"));
    Wait(scene, 1.2);
    ASSERT_TRUE(Tap("buddiesBtn"));
    // The button removes itself with the first tap, so the friend request cannot be sent twice.
    // That is why exactly one BR message is expected.
    EXPECT_FALSE(card.buddiesBtn->gameObject()->activeSelf());
    const auto asks = scene.game().SentWithCode("BR");
    ASSERT_EQ(asks.size(), 1u);
    // The request must carry the opponent's id from the current innings, since the result answer
    // holds no id.
    EXPECT_EQ(asks[0]["data"]["rUserId"], "rival-7");
    ASSERT_TRUE(Tap("BtnHome"));
    EXPECT_EQ(scene.game().SentWithCode("HOME").size(), 1u);
    EXPECT_FALSE(card.BtnHome->interactable);
}

// Works in canvas coordinates, so the centres of rects under different parents, such as a flying
// bat and a player's picture, can be measured against each other.
glm::vec2 CentreOf(const platform::RectTransform& rect) {
    const platform::Rect area = rect.canvasRect();
    return {area.x + area.width / 2.f, area.y + area.height / 2.f};
}

TEST(ResultCard, BatsFlyFromTheLosersPictureToTheWinnersAndATieHasNone) {
    struct Case {
        const char* type;
        int bats;
        bool toMine;  // the bats fly to my picture
    };
    for (const Case& c :
         {Case{"win", GameResult::kBats, true}, Case{"lose", GameResult::kBats, false}, Case{"tie", 0, false}}) {
        SCOPED_TRACE(c.type);
        MatchScene scene({.mode = GameMode::Online, .playingRobot = false});
        scene.inning().isSecondInning = true;
        GameResult& card = *GameResult::Inst;
        card.OnCheckFinalStatus(FinalResult(1, c.type, "3"));
        Wait(scene, 1.9);
        EXPECT_EQ(card.batsMade, 0) << "the bats wait 2 s";
        // This brings the time to 2.5 s. Bats leaving at 2.0, 2.1, 2.2, 2.3 and 2.4 s have all
        // been made by then, and the first has not yet gone.
        Wait(scene, 0.6);
        EXPECT_EQ(card.batsMade, c.bats) << "five, 0.1 s apart";
        // A tie makes no bats, so there is no path to measure.
        if (c.bats == 0) continue;
        const auto* mine = card.UserUI.loader->gameObject()->GetComponent<platform::RectTransform>();
        const auto* theirs = card.OPPUI.loader->gameObject()->GetComponent<platform::RectTransform>();
        // The target is the winner's picture and the start the loser's; swapping the two for a
        // loss lets the same checks serve both directions.
        const glm::vec2 target = CentreOf(c.toMine ? *mine : *theirs);
        const glm::vec2 start = CentreOf(c.toMine ? *theirs : *mine);
        const platform::Transform& parent = *card.batCutAnimParent->transform();
        ASSERT_EQ(parent.childCount(), c.bats);
        // The last bat has only just left; the first is nearly there and shrinking away.
        const auto* last =
            parent.GetChild(parent.childCount() - 1)->gameObject()->GetComponent<platform::RectTransform>();
        const auto* first = parent.GetChild(0)->gameObject()->GetComponent<platform::RectTransform>();
        const float way = glm::length(target - start);
        const glm::vec2 at = CentreOf(*last);
        EXPECT_GT(glm::length(at - target), 20.f) << "still on its way";
        // The distances to the two ends add up to the whole way only for a point on the straight
        // line between them; any sideways drift makes the sum longer. One unit is allowed for
        // rounding.
        EXPECT_NEAR(glm::length(at - start) + glm::length(at - target), way, 1.f) << "on the line between the pictures";
        EXPECT_LT(glm::length(CentreOf(*first) - target), 20.f);
        EXPECT_LT(first->localScale().x, 0.5f);
        Wait(scene, 1.5);
        EXPECT_EQ(parent.childCount(), 0) << "each bat goes once it has shrunk away";
    }
}

TEST(ResultCard, TheAdvertManagerIsAskedForAnAdvertASecondAfterTheCardOpens) {
    struct Case {
        GameMode mode;
        bool target;   // the target card (else the result card)
        double opens;  // seconds from the call to the card's opening effect
    };
    for (const Case& c : {Case{GameMode::Practice, true, 0.0}, Case{GameMode::Practice, false, 3.0},
                          Case{GameMode::TBChallenge, false, 0.0}}) {
        SCOPED_TRACE(std::string(EnumName(c.mode)) + (c.target ? " target" : " result"));
        MatchScene scene({.mode = c.mode, .playingRobot = c.mode == GameMode::Practice});
        // The scene may already hold the advert manager, so an existing object and component are
        // used before new ones are made. The card looks it up by this name.
        platform::GameObject* holder = platform::GameObject::Find(GameResult::kAdManager);
        if (!holder) holder = platform::GameObject::Create(GameResult::kAdManager);
        AdMobAdsManager* ads = holder->GetComponent<AdMobAdsManager>();
        if (!ads) ads = holder->AddComponent<AdMobAdsManager>();
        AdMobAdsManager::isCanDisaply = true;
        AdMobAdsManager::AdsProbability = 1;
        // Requested before the card opens, so that an advert is there to show and only the card's
        // timing decides when it appears.
        ads->RequestInterstitial();
        GameResult& card = *GameResult::Inst;
        if (c.target) {
            card.FirstInningUILocal();
        } else if (c.mode == GameMode::Practice) {
            // The local result card compares two innings, so a first one has to exist before it is
            // opened.
            scene.gs().prevInningInfo = std::make_shared<MatchData>();
            scene.inning().isSecondInning = true;
            card.SetSecondInningUILocal();
        } else {
            scene.inning().isSecondInning = true;
            card.OnCheckFinalStatus(FinalResult(2, "win", "3"));
        }
        // The effect waits 1 s, then the advert is asked for 1 s later.
        Wait(scene, c.opens + 1.9);
        // The advert is due 2 s after the card's effect begins, so it is looked for at 1.9 and 2.1
        // s. For the practice result, which opens 3 s late, that means 4.9 and 5.1 s after the
        // call.
        EXPECT_FALSE(ads->IsShowing());
        Wait(scene, 0.2);
        EXPECT_TRUE(ads->IsShowing());
        ads->OnCloseAdvert();
        // The display switch and the probability are static and outlive the scene. Without this
        // they would carry over into the next case and the tests after it.
        AdMobAdsManager::Reset();
    }
}

TEST(MatchHudPopUps, TheBusyFriendBoxGrowsToHalfSizeKeepsTheNameAndGoesByItself) {
    MatchScene scene;
    HUDManager& hud = *HUDManager::Inst;
    ASSERT_TRUE(hud.BusyFrndAlertPrefb);
    // The name arrives with quote marks inside the string itself, and they must be stripped before
    // it is kept or shown.
    hud.ShowBusyFrndAlert({{"un", "\"Priya\""}});
    EXPECT_EQ(hud.busyFriendName, "Priya");
    // Searches only the direct children of the HUD's root, and searches afresh on each call, since
    // the box removes itself and an earlier pointer cannot tell that it is gone.
    const auto boxUnderTheHud = [&hud]() -> const BusyAlertBox* {
        const platform::Transform& root = *hud._trans->transform();
        for (int i = 0; i < root.childCount(); ++i) {
            if (auto* found = root.GetChild(i)->gameObject()->GetComponent<BusyAlertBox>()) return found;
        }
        return nullptr;
    };
    const BusyAlertBox* box = boxUnderTheHud();
    ASSERT_NE(box, nullptr) << "made under the HUD";
    EXPECT_EQ(box->senderName, "Priya");
    EXPECT_EQ(box->Title->text(), "Busy");
    EXPECT_FALSE(box->OkBtn->activeSelf());
    Wait(scene, 0.6);
    EXPECT_FLOAT_EQ(box->transBox->localScale().x, 0.5f) << "half size outside the lobby";
    Wait(scene, 2.6);
    // 3.2 s have passed and the box has been destroyed, so its old pointer must not be read from
    // here on; only a new search gives an answer.
    EXPECT_EQ(boxUnderTheHud(), nullptr) << "gone 3 s after it came";
    // An answer without the sender's name is refused with an exception instead of showing a box
    // with a blank name.
    EXPECT_THROW(hud.ShowBusyFrndAlert(platform::Json::object()), platform::FieldError);
}

// ---- the endless card ----

TEST(EndlessCard, ShowsTheInningsAndReplaysOnTheSameSide) {
    MatchScene scene({.mode = GameMode::Endless, .myBatting = false, .overs = EndlessResult::kOvers});
    scene.gs().userInfo->name = "Me";
    scene.inning().score = 56;
    scene.inning().wicket = 10;
    scene.inning().overs = 9;
    // 9 overs and 4 balls are 58 balls, written 9.4.
    scene.inning().overBalls = 4;
    EndlessResult& card = *EndlessResult::Inst;
    card.Display();
    Wait(scene, 1.1);
    EXPECT_EQ(card.TitleTxt->text(), "YOUR SCORE");
    EXPECT_EQ(card.DetailTxt->text(), "56 in 9.4 overs");
    EXPECT_EQ(card.ScoreTxt->text(), "56/10");
    // The rate is worked out from balls: 56 runs off 58 balls is 56 * 6 / 58 = 5.79. Treating 9.4
    // as a decimal number of overs would give 5.96.
    EXPECT_EQ(card.RRTxt->text(), "RR 5.79");
    EXPECT_EQ(card.OverTxt->text(), "Overs: 9.4");
    EXPECT_EQ(card.NameTxt->text(), "Me");
    EXPECT_FLOAT_EQ(card.cardRect->localScale().x, 1.f);
    EXPECT_EQ(scene.game().SentWithCode("TRACKREPO").size(), 1u);
    ASSERT_TRUE(Tap("ReplayBtn"));
    // The innings is fetched again through the game state, because replaying starts a new one with
    // the score back at 0.
    EXPECT_EQ(scene.gs().curInningInfo->targetOvers, EndlessResult::kOvers);
    EXPECT_FALSE(scene.gs().curInningInfo->isMyBatting) << "the player bowls again";
    EXPECT_EQ(scene.gs().curInningInfo->score, 0);
    // Waits up to 3 s for a card that is neither null nor the old one. Only the old card's address
    // is used, because the object itself goes with its scene.
    EXPECT_TRUE(scene.world().RunUntil([&] { return EndlessResult::Inst && EndlessResult::Inst != &card; }, 3.0))
        << "a fresh match scene";
}

}  // namespace

// ---- the head-to-head card ----

namespace overview_test {

std::string TextOf(const platform::Handle<platform::Text>& label) {
    return label ? label->text() : "<none>";
}

}  // namespace overview_test

TEST(OverviewCard, EachFigureGoesToItsSlot) {
    MatchScene scene;
    ASSERT_NE(OverView::Inst, nullptr) << "a fresh practice match shows the card";
    const UIOverviewInfo& slots = OverView::Inst->OppInfo;
    struct Case {
        const char* six;
        const char* four;
        const char* played;
        const char* win;
        const char* sixSlot;
        const char* winSlot;
    };
    // The second case leaves the figures empty. The comma and the percent sign are added
    // regardless, so the slots read "," and "%".
    for (const Case& c : {Case{"12", "30", "41", "55", "12,30", "55%"}, Case{"", "", "", "", ",", "%"}}) {
        OverViewInfo info;
        info.TotalScore = "1520";
        info.Wickets = "33";
        info.BattingAvrg = "24.5";
        info.BowlingEcho = "7.1";
        info.TotalSix = c.six;
        info.TotalFours = c.four;
        info.TotalMatchPlayed = c.played;
        info.WinProb = c.win;
        OverView::SetData(slots, info);
        EXPECT_EQ(overview_test::TextOf(slots.RunTxt), "1520");
        EXPECT_EQ(overview_test::TextOf(slots.WicketTxt), "33");
        EXPECT_EQ(overview_test::TextOf(slots.BatAvgTxt), "24.5");
        EXPECT_EQ(overview_test::TextOf(slots.BowEchoTxt), "7.1");
        // One slot takes both boundary counts, sixes first: 12 and 30 become "12,30".
        EXPECT_EQ(overview_test::TextOf(slots.SixTxt), c.sixSlot);
        EXPECT_EQ(overview_test::TextOf(slots.FourTxt), c.played) << "the four slot shows the matches played";
        EXPECT_EQ(overview_test::TextOf(slots.WinProbTxt), c.winSlot);
    }
}

TEST(OverviewCard, FillsFromBothPlayersFadesInAndIsGoneAfterSixSeconds) {
    MatchScene scene;
    OverView* card = OverView::Inst;
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(overview_test::TextOf(card->PlayerInfo.Name), scene.gs().userInfo->name);
    EXPECT_EQ(overview_test::TextOf(card->OppInfo.Name), scene.gs().OppInfo->Name);
    EXPECT_EQ(overview_test::TextOf(card->PlayerInfo.WinProbTxt), scene.gs().userInfo->overView->WinProb + "%");
    EXPECT_FLOAT_EQ(card->group->alpha, 0.f) << "transparent for the first half second";
    // The checks fall at about 1.2, 5.1, 5.6 and 6.1 s. The card waits 0.5 s, stays for 5 and
    // takes 0.6 to fade, so the third check lands just inside the fade that starts at 5.5 s and
    // the last at its end.
    Wait(scene, 1.2);
    EXPECT_FLOAT_EQ(card->group->alpha, 1.f);
    Wait(scene, 3.9);
    ASSERT_EQ(OverView::Inst, card) << "it stays five seconds";
    EXPECT_FLOAT_EQ(card->group->alpha, 1.f);
    Wait(scene, 0.5);
    ASSERT_EQ(OverView::Inst, card);
    EXPECT_LT(card->group->alpha, 1.f) << "fading out";
    Wait(scene, 0.5);
    // Inst is compared with null and the saved pointer is left alone, since the card it pointed to
    // no longer exists.
    EXPECT_EQ(OverView::Inst, nullptr) << "gone 0.5 + 5 + 0.6 s after it came up";
    EXPECT_EQ(platform::GameObject::Find("OverView"), nullptr);
}

TEST(OverviewCard, NeitherTheLessonNorASecondInningsShowsIt) {
    {
        // Kept in its own block so that the lesson's scene is torn down before the second world is
        // built; both use the same static Inst pointers.
        MatchScene lesson({.mode = GameMode::Training});
        EXPECT_EQ(OverView::Inst, nullptr);
    }
    testing_support::GameWorld game;
    game.Boot();
    GS& gs = game.gs();
    gs.StartNewMatch(GameMode::Practice, 1);
    // The second innings has to be marked before the scene is loaded, because the card is decided
    // on as the match opens. That is why this part builds its world by hand instead of using
    // MatchScene.
    gs.curInningInfo->isSecondInning = true;
    ASSERT_TRUE(game.GoTo("Cricket"));
    // Two frames give the scene time to start up, so that a card which was going to appear would
    // be there to be found.
    game.world().Step(2);
    EXPECT_EQ(OverView::Inst, nullptr);
}
