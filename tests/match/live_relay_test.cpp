// A live match in one client, driven through the dispatcher as the server drives it: relay sub-events and their
// own copies, the server's new ball and time-out, its verdict of a ball, the first innings and the final result,
// the rematch and the faults of the bowling side that only a live match shows.
#include <gtest/gtest.h>

#include <string>

#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "lobby/TossSelectionPool.h"
#include "match/MatchScene.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/engine/PitchMark.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GameResult.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/LiveEventHandler.h"
#include "match/ui/ReMatch.h"
#include "match/ui/ScoreBoard.h"
#include "net/SocketEventReceiver.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Text.h"

using namespace Halvex::Cricket::Engine;
using match_test::MatchScene;
using platform::Json;

namespace {

// The match scene of a live match with the real dispatcher in front of it.
class LiveScene : public MatchScene {
public:
    // The base builds an online match first, then the receiver joins it, so that messages pass
    // through the dispatcher instead of calling the match's objects directly.
    explicit LiveScene(bool myBatting, bool robot = false)
        : MatchScene({.mode = GameMode::Online, .myBatting = myBatting, .playingRobot = robot}) {
        platform::GameObject* holder = platform::GameObject::Create("Receiver");
        holder->AddComponent<SocketEventReceiver>();
        gs().TableId = "t-1";
    }
    void Receive(const std::string& code, Json data) {
        SocketEventReceiver::Inst->ReceiveData(Json{{"en", code}, {"data", std::move(data)}});
    }
    // Stamps the sender on a sub-event. With "me" it is the client's own copy coming back from the
    // server, with "opp" it is the opponent's step; most relay tests turn on this difference.
    void Relay(Json sub, const std::string& from) {
        sub["ID"] = from;
        sub["gt"] = 1;
        Receive("CLR", std::move(sub));
    }
    std::vector<Json> Sent(const std::string& code) { return game().SentWithCode(code); }
};

// A new ball's message with the time left and the bowler's ID open to the test. "gt" is 1, the
// online match; a test of a challenge overwrites it with 2. The time-out tests reuse the message
// and add the delivery's fields to it.
Json Timer(float time, const std::string& bowler) {
    return {{"time", time}, {"nbwr", 0}, {"nbs", false}, {"slid", 1},        {"cgid", 2},    {"ksid", 3}, {"apid", 4},
            {"bkid", 1},    {"ctid", 0}, {"ogid", 2},    {"egid", 3},        {"gtid", 5},    {"opid", 1}, {"bdid", 0},
            {"lbid", 300},  {"gt", 1},   {"ID", bowler}, {"rUserId", "opp"}, {"_ibf", false}};
}

// The live score is 4 with one ball "4", whatever `run` says. A verdict with run 0 must therefore
// still bring the score to 4, which shows that the total is taken from the server's figures and
// not added up here. `lastOfInnings` travels as "_iic".
Json Verdict(int run, const std::string& extra, const std::string& wkt, bool lastOfInnings = false) {
    Json live{{"live_score", 4}, {"live_wicket", 0},          {"live_over", 0}, {"live_overball", 1}, {"htk", 0},
              {"fh", false},     {"ball", Json::array({"4"})}};
    return {{"liveScore", live}, {"_ilb", false}, {"_iic", lastOfInnings}, {"run", run}, {"extra", extra},
            {"bye", "none"},     {"wkt", wkt},    {"spinner", 0},          {"nbwr", 0},  {"nbwrd", false}};
}

}  // namespace

// Follows the gate isCanSelectNext on the bowler's own screen: a step closes it, the server's copy
// of that step opens it, and a step with another sender leaves it closed.
TEST(LiveRelay, TheBowlersOwnCopyReopensHisTapsAndTheOpponentsCopyIsReplayed) {
    LiveScene scene(false);
    scene.Receive("timer", Timer(10.f, "me"));
    BowlingController& bowling = *BowlingController::Inst;
    ASSERT_EQ(bowling.curState, BowlingController::Status::Init);
    // The bowler sets the pitch mark; his next tap waits for the server's copy.
    bowling.SetControl();
    ASSERT_EQ(scene.Relays("pMark").size(), 1u);
    EXPECT_FALSE(bowling.isCanSelectNext);
    scene.Relay({{"ev", "force"}, {"f", 0.5}, {"spd", 120.0}, {"nb", "none"}}, "opp");
    EXPECT_FALSE(bowling.isCanSelectNext) << "another's step is no echo";
    scene.Relay({{"ev", "pMark"}, {"x", 0.1}, {"z", -8.0}, {"fw", 1}}, "me");
    EXPECT_TRUE(bowling.isCanSelectNext);
    // The own copy of "force" re-arms the gate and changes neither the slider nor the speed.
    scene.gs().BowlSpeed = 99.f;
    // Closes the gate by hand, so that its opening below can come from the "force" copy alone.
    bowling.isCanSelectNext = false;
    scene.Relay({{"ev", "force"}, {"f", 0.9}, {"spd", 150.0}, {"nb", "none"}}, "me");
    EXPECT_TRUE(bowling.isCanSelectNext);
    EXPECT_FLOAT_EQ(scene.gs().BowlSpeed, 99.f);
}

// The batting client makes no bowling input of its own; the opponent's pitch mark, force and swing
// arrive in the order he sets them. The state stands at Pitch after the mark and reaches AllSet
// once the swing is in.
TEST(LiveRelay, TheBattersScreenReplaysTheBowlersSteps) {
    LiveScene scene(true);
    scene.Receive("timer", Timer(10.f, "opp"));
    BowlingController& bowling = *BowlingController::Inst;
    scene.Relay({{"ev", "pMark"}, {"x", 0.3}, {"z", -7.0}, {"fw", 1}}, "opp");
    EXPECT_EQ(bowling.curState, BowlingController::Status::Pitch);
    EXPECT_NEAR(PitchMark::Inst->transform()->position().x, 0.3f, 1e-4f);
    EXPECT_NEAR(PitchMark::Inst->transform()->position().z, -7.f, 1e-4f);
    scene.Relay({{"ev", "force"}, {"f", 0.5}, {"spd", 123.5}, {"nb", "none"}}, "opp");
    EXPECT_FLOAT_EQ(scene.gs().BowlSpeed, 123.5f);
    scene.Relay({{"ev", "swing"}, {"typ", 2}}, "opp");
    EXPECT_EQ(GamePlay::Inst->swingTyp, static_cast<SwingType>(2));
    EXPECT_EQ(bowling.curState, BowlingController::Status::AllSet);
}

TEST(LiveRelay, SideAndFieldActOnEveryCopyFieldOnlyOnline) {
    LiveScene scene(false);
    // Starts from Left so that "sd" 1, which stands for Right, makes a visible change. The message
    // is the client's own copy, and unlike the "force" copy it does take effect.
    GamePlay::Inst->bowlingSide = BowlingSide::Left;
    scene.Relay({{"ev", "bside"}, {"sd", 1}}, "me");
    EXPECT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Right);
    scene.Relay({{"ev", "bside"}, {"sd", 7}}, "opp");
    EXPECT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Right) << "a side that does not exist";
    scene.Relay({{"ev", "field"}, {"id", 4}}, "me");
    EXPECT_EQ(GroundView::Inst->fildID, 4);
    // An id of 11 leaves the field at 4, just as the side above outlives the value 7.
    scene.Relay({{"ev", "field"}, {"id", 11}}, "opp");
    EXPECT_EQ(GroundView::Inst->fildID, 4);
}

TEST(LiveRelay, OpponentsRunsWaitForTheHitAndEndWithTheBall) {
    {
        LiveScene scene(false);
        // Marks the ball as in play; with isResetAll set, a received run is dropped, as the second
        // half shows.
        GamePlay::Inst->isResetAll = false;
        BatsMan& striker = *BatsMan::Inst;
        scene.Relay({{"ev", "run"}, {"delay", 0.4}}, "opp");
        // One second is well past the 0.4 of delay, so what still holds the run back is the
        // missing hit.
        scene.world().RunFor(1.0);
        EXPECT_FALSE(striker.iscanRun) << "no run before the hit";
        striker.isHitted = true;
        // 0.15 seconds is shorter than the 0.4 of delay. The run starts all the same, so the delay
        // counts from the message and not from the hit.
        scene.world().RunFor(0.15);
        EXPECT_TRUE(striker.iscanRun);
        EXPECT_EQ(BattingController::Inst->cbState, BattingController::ControlButtonState::None);
    }
    // A run received after the ball was reset does nothing.
    LiveScene reset(false);
    GamePlay::Inst->isResetAll = true;
    BatsMan::Inst->isHitted = true;
    // No delay and a hit already made: the reset is the one thing left that can stop this run.
    reset.Relay({{"ev", "run"}, {"delay", 0.0}}, "opp");
    reset.world().RunFor(2.0);
    EXPECT_FALSE(BatsMan::Inst->iscanRun);
}

// Each sub-event is played twice, as the opponent's step and as the client's own copy. The kind of
// dismissal matters: lbw confirms the ball at once, caught does not. An own copy confirms nothing,
// whatever the event.
TEST(LiveRelay, ContactOutcomesConfirmTheBallOnTheBowlersSide) {
    struct Case {
        Json sub;
        bool confirms;
    };
    const Case cases[] = {
        {{{"ev", "stump"}}, true},
        {{{"ev", "HitMiss"}}, true},
        {{{"ev", "CUT"}}, true},
        {{{"ev", "LB"}, {"tag", "Pad"}}, true},
        {{{"ev", "OUT"}, {"wkt", "lbw"}, {"pt", "bat"}, {"posX", 0.0}, {"posY", 0.5}, {"posZ", -19.0}}, true},
        {{{"ev", "OUT"}, {"wkt", "caught"}, {"pt", "bat"}, {"posX", 0.0}, {"posY", 0.5}, {"posZ", -19.0}}, false},
        {{{"ev", "ONBC"}}, false},
        {{{"ev", "four"}}, false},
    };
    for (const Case& c : cases) {
        {
            // The inner block ends this scene before the next one is built, because the match's
            // objects are reached through static Inst pointers and two scenes would share them.
            LiveScene scene(false);
            scene.Relay(c.sub, "opp");
            EXPECT_EQ(scene.gs().isEventConformed, c.confirms) << c.sub.dump();
        }
        LiveScene own(false);
        own.Relay(c.sub, "me");
        EXPECT_FALSE(own.gs().isEventConformed) << "own copy of " << c.sub.dump();
    }
}

TEST(LiveNewBall, PresentationValuesAndTheRobotsTimetableFromTheTimeLeft) {
    LiveScene scene(false);
    scene.Receive("timer", Timer(10.f, "me"));
    EXPECT_EQ(scene.gs().BatsmanDiveID, 2);
    EXPECT_EQ(scene.gs().SlideFactor, 1);
    EXPECT_EQ(scene.gs().winGesterId, 1);
    // The 5 comes from "gtid", the one field of the message with that value.
    EXPECT_EQ(scene.gs().GroundTxtDispID, 5);
    EXPECT_FLOAT_EQ(Ball::Inst->BallTimer, 10.f);
    // ID is the bowler named by the message and OppID its "rUserId".
    EXPECT_EQ(LiveEventHandler::Inst->ID, "me");
    EXPECT_EQ(LiveEventHandler::Inst->OppID, "opp");
    // The step rises as the time runs down: 12 seconds left gives 0, 10 gives 1, 9 gives 2 and 5
    // gives 3. The function is static and depends on the time passed in, so it needs no new ball
    // for each value.
    for (auto [time, step] : {std::pair{12.f, 0}, {10.f, 1}, {9.f, 2}, {5.f, 3}})
        EXPECT_EQ(LiveEventHandler::GetControllID(time), step) << time;
}

TEST(LiveNewBall, ABowlerWithLittleTimeLeftBowlsAutomaticallyWithTheTimeOutBanner) {
    struct Case {
        float time;
        bool automatic;
    };
    // The two times enclose the limit: with 8 seconds left the ball is bowled for the player, with
    // 8.5 he still has his turn and the controller stays in Init.
    for (const Case c : {Case{8.f, true}, Case{8.5f, false}}) {
        LiveScene scene(false);
        scene.Receive("timer", Timer(c.time, "me"));
        scene.Step(2);
        const auto& tags = HighLightEffect::Inst->shownTags;
        // The list may be empty when no banner was shown, so this is tested before back() is
        // called.
        EXPECT_EQ(!tags.empty() && tags.back() == "TUT", c.automatic) << c.time;
        EXPECT_EQ(BowlingController::Inst->curState == BowlingController::Status::Init, !c.automatic) << c.time;
    }
}

// The user bats against a robot, whose ID comes with the new ball. The stop sent to the server
// must name that bowler and not the user.
TEST(LiveNewBall, AgainstTheRobotTheTimerStopCarriesTheBallsId) {
    LiveScene scene(true, true);
    scene.Receive("timer", Timer(10.f, "robot-7"));
    // Eleven seconds outlast the ball's ten, so the stop has been sent by then.
    scene.world().RunFor(11.0);
    const auto stops = scene.Sent("TBTSO");
    ASSERT_FALSE(stops.empty());
    EXPECT_EQ(stops.front()["data"]["ID"], "robot-7");
}

TEST(LiveTimeOut, TheServersDeliveryIsSetAtOnceAndOnlyTheBowlerSeesTheBanner) {
    for (bool myBatting : {false, true}) {
        LiveScene scene(myBatting);
        Json tut = Timer(10.f, myBatting ? "opp" : "me");
        // Adds the delivery to the timer's fields: the mark at x 0.2 and z -6, the force, the
        // swing, and the side, where 1 is expected to become Right.
        tut.update({{"px", 0.2}, {"pz", -6.0}, {"f", 0.6}, {"s", 1}, {"bs", 1}});
        scene.Receive("TUT", tut);
        scene.Step(2);
        // No pitch mark, force or swing was relayed before, so the single message has to carry the
        // controller from its start to AllSet.
        EXPECT_EQ(BowlingController::Inst->curState, BowlingController::Status::AllSet);
        EXPECT_EQ(GamePlay::Inst->bowlingSide, BowlingSide::Right);
        EXPECT_NEAR(PitchMark::Inst->transform()->position().z, -6.f, 1e-4f);
        const auto& tags = HighLightEffect::Inst->shownTags;
        EXPECT_EQ(!tags.empty() && tags.back() == "TUT", !myBatting) << myBatting;
    }
    LiveScene challenge(true);
    Json tut = Timer(10.f, "opp");
    tut["gt"] = 2;
    challenge.Receive("TUT", tut);
    EXPECT_NE(BowlingController::Inst->curState, BowlingController::Status::AllSet) << "a challenge ignores it";
}

TEST(LiveVerdict, TheServersAnswerScoresTheBallSignalsAndAsksForTheNext) {
    LiveScene scene(true);
    // A dot ball has nothing to signal, which lets the request for the next ball follow the
    // verdict without a wait.
    GamePlay::Inst->ballTyp = BallType::Dot;
    // The scene may have asked for a ball already, so the test counts from here.
    const int asked = scene.newBallRequests();
    scene.Receive("SLRR", Verdict(0, "none", "none"));
    EXPECT_EQ(scene.inning().score, 4);
    EXPECT_EQ(ScoreBoard::Inst->overStrip, std::vector<std::string>{"4"});
    EXPECT_EQ(scene.newBallRequests(), asked + 1) << "nothing to signal: the next ball at once";
    // A wicket is signalled first; its banner follows a second later.
    scene.Receive("SLRR", Verdict(0, "none", "w"));
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::w);
    // The extra 0.2 seconds put the check just past the banner's delay of one second.
    scene.world().RunFor(1.2);
    ASSERT_FALSE(HighLightEffect::Inst->shownTags.empty());
    EXPECT_EQ(HighLightEffect::Inst->shownTags.back(), "WKT");
    // An answer with a value that does not parse changes nothing of the ball.
    scene.Receive("SLRR", Verdict(5, "none", "none"));
    EXPECT_EQ(GamePlay::Inst->WktTyp, WicketType::w);
}

// The first innings' last ball is scored and its card is up: a ball the server starts before the innings change
// loaded the chase belongs to the chase, so this scene, with the sides of the innings just ended, plays none of it.
TEST(LiveVerdict, ABallAfterTheInningsLastBallIsLeftToTheNextInnings) {
    for (bool myBatting : {false, true}) {
        LiveScene scene(myBatting);
        scene.Receive("SLRR", Verdict(0, "none", "none", true));
        // Gives the end of the innings three seconds to play out, so the messages below arrive
        // with the card up.
        scene.world().RunFor(3.0);
        // The timer is compared with whatever the last ball left in it, not with a fixed number.
        const float before = Ball::Inst->BallTimer;
        // Little time left: a bowler's ball would be bowled for him at once.
        scene.Receive("timer", Timer(7.f, myBatting ? "opp" : "me"));
        Json tut = Timer(7.f, myBatting ? "opp" : "me");
        tut.update({{"px", 0.2}, {"pz", -6.0}, {"f", 0.6}, {"s", 1}, {"bs", 1}});
        scene.Receive("TUT", tut);
        // Twelve seconds are longer than the ball's seven, so a ball started by mistake would have
        // run out and sent its stop or its result.
        scene.world().RunFor(12.0);
        EXPECT_FLOAT_EQ(Ball::Inst->BallTimer, before) << myBatting;
        EXPECT_NE(BowlingController::Inst->curState, BowlingController::Status::AllSet) << myBatting;
        EXPECT_TRUE(scene.Sent("TBTSO").empty()) << myBatting;
        EXPECT_TRUE(scene.Sent("SLR").empty()) << myBatting;
    }
}

// A client in the lobby, or waiting in "Wait" to rejoin, takes none of the ball cycle's messages: a well-formed new
// ball, time-out, relay step or verdict (or a malformed one) leaves the match's score and the requests it sends as
// they were.
TEST(LiveVerdict, ServerMessagesOutsideTheMatchChangeNothing) {
    for (const char* where : {"Menu", "Wait"}) {
        SCOPED_TRACE(where);
        LiveScene scene(false);
        // Leaving the match scene takes LiveEventHandler with it, as the null check below
        // confirms. The dispatcher therefore gets ball messages with no match to hand them to.
        ASSERT_TRUE(scene.game().GoTo(where));
        // Set after the change of scene, so that loading cannot overwrite the values the test
        // compares.
        scene.inning().score = 7;
        scene.inning().wicket = 1;
        // Adds up the three requests a ball can cause; whatever the match sent before leaving is
        // part of the baseline.
        const std::size_t sent = scene.game().SentWithCode("TBTSO").size() + scene.game().SentWithCode("SLR").size() +
                                 scene.game().SentWithCode("RFNB").size();
        scene.Receive("timer", Timer(10.f, "me"));
        Json tut = Timer(10.f, "me");
        tut.update({{"px", 0.2}, {"pz", -6.0}, {"f", 0.6}, {"s", 1}, {"bs", 1}});
        scene.Receive("TUT", tut);
        scene.Relay({{"ev", "run"}, {"delay", 0.4}}, "opp");
        scene.Receive("SLRR", Verdict(4, "none", "none"));
        // The second round sends one timer body under each code. It fits "timer", but as "CLR" it
        // has no "ev" and as "SLRR" no "liveScore", so the dispatcher also meets messages with
        // missing fields.
        for (const char* code : {"timer", "TUT", "CLR", "SLRR"}) scene.Receive(code, Timer(10.f, "me"));
        scene.world().RunFor(0.5);
        EXPECT_EQ(platform::SceneManager::ActiveSceneName(), where);
        EXPECT_EQ(LiveEventHandler::Inst, nullptr);
        EXPECT_EQ(scene.inning().score, 7);
        EXPECT_EQ(scene.inning().wicket, 1);
        EXPECT_EQ(scene.game().SentWithCode("TBTSO").size() + scene.game().SentWithCode("SLR").size() +
                      scene.game().SentWithCode("RFNB").size(),
                  sent);
    }
}

// First the card between the innings, then the result. The reason picks the detail text, while the
// title depends on who won.
TEST(LiveResult, TheFirstInningsCardAndTheFinalResultByReason) {
    {
        LiveScene scene(true);
        scene.gs().OppInfo->Name = "RIVAL";
        scene.Receive("INC", {{"bowling", "me"},
                              {"inningDt", {{"score", 12}, {"wicket", 1}, {"over", 1}, {"overball", 0}, {"rr", "12"}}},
                              {"btuuser", {{"un", "ME"}, {"pp", ""}}},
                              {"bouuser", {{"un", "RIVAL"}, {"pp", ""}}},
                              {"ROBOT_LEVEL", {{"BD", 1}, {"SD", 1}}}});
        GameResult& card = *GameResult::Inst;
        EXPECT_EQ(card.WinTitle->text(), "RIVAL NEED");
        // The chase needs one run more than the 12 scored: 13, in the match's single over.
        EXPECT_EQ(card.Windetail->text(), "13 runs <size=10>in 1 overs</size>");
        EXPECT_EQ(scene.inning().score, 12);
    }
    struct Case {
        const char* type;
        const char* reason;
        const char* title;
        const char* detail;
    };
    // The win pays twice the bet, so 100 becomes 200 coins. Reasons "1" and "2" have texts of
    // their own, and "9" stands for a defeat without a special one.
    const Case cases[] = {
        {"win", "3", "YOU WON", "Congratulation! You won 200 coins"},
        {"lose", "1", "RIVAL WON", "Oops! You missed six chances to bowl"},
        {"lose", "2", "RIVAL WON", "Oops! You left"},
        {"lose", "9", "RIVAL WON", "Oops! You need to practice more"},
    };
    for (const Case& c : cases) {
        LiveScene live(true);
        live.gs().CurBetCoin = "100";
        const Json record{{"un", "RIVAL"}, {"pp", ""},      {"score", 8}, {"wicket", 1},
                          {"over", 1},     {"overball", 0}, {"rr", "8"}};
        // The two records differ in the name alone, so the "RIVAL WON" of the title must come from
        // "compInfo".
        Json me = record;
        me["un"] = "ME";
        live.Receive("HTHR", {{"dpf", true},
                              {"tableId", "t-1"},
                              {"gt", 1},
                              {"coins", "100"},
                              {"reason", c.reason},
                              {"isBuddy", "false"},
                              {"type", c.type},
                              {"userInfo", me},
                              {"compInfo", record}});
        EXPECT_EQ(GameResult::Inst->WinTitle->text(), c.title) << c.reason;
        EXPECT_EQ(GameResult::Inst->Windetail->text(), c.detail) << c.reason;
        // The reason is a C string; turning it into std::string compares the characters and not
        // the pointers. Reason "3" is the one that counts as a natural win.
        EXPECT_EQ(GameResult::Inst->isNaturalWin, std::string(c.reason) == "3") << c.reason;
        live.world().RunFor(1.5);
        EXPECT_TRUE(GameResult::Inst->BtnHome->interactable) << "the way home stays open, reason " << c.reason;
    }
}

// Plays the three ends of an offer: accepted, refused and unanswered. The last two send HOME once,
// the first sends none.
TEST(LiveRematch, BothAskGoesToTheLobbyWithoutHomeARefusalSendsHome) {
    {
        LiveScene scene(true);
        scene.inning().OppID = "opp";
        // Sends the offer, addressed to the OppID set just above.
        ReMatch::Inst->OnReplay();
        const auto offers = scene.Sent("REMATCH");
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]["data"]["rUserId"], "opp");
        SocketEventReceiver::Inst->ReceiveData(Json{{"en", "REMATCHR"}});
        EXPECT_TRUE(scene.inning().isgotRematch);
        scene.world().RunFor(2.5);
        EXPECT_TRUE(scene.Sent("HOME").empty());
    }
    {
        LiveScene scene(true);
        ReMatch::Inst->OnReplay();
        SocketEventReceiver::Inst->ReceiveData(Json{{"en", "REMATCHC"}});
        EXPECT_EQ(GameResult::Inst->OppBubble, "I'm busy now");
        scene.world().RunFor(4.5);
        EXPECT_EQ(scene.Sent("HOME").size(), 1u);
    }
    {
        // No answer at all: the wait ends as a refusal.
        LiveScene scene(true);
        ReMatch::Inst->OnReplay();
        // The wait for an answer lasts UIClickThresholdTime; after it come the same 4.5 seconds
        // that the refusal above is given.
        scene.world().RunFor(scene.gs().UIClickThresholdTime + 4.5);
        EXPECT_EQ(scene.Sent("HOME").size(), 1u);
    }
}

// Both agreed after the match's last ball: the lobby opens the matchmaking screen on the toss of a new match of the
// same length and bet against the same opponent, without its way home; the server's toss then reaches that screen.
// Without an agreement the lobby opens the dashboard.
TEST(LiveRematch, AfterTheAgreementTheLobbyWaitsForTheTossOfTheSameOpponent) {
    for (bool agreed : {true, false}) {
        LiveScene scene(true);
        scene.inning().OppID = "opp";
        scene.inning().coins = "250";
        // Puts the match in its second innings, so the false expected further down shows that a
        // new match was really begun.
        scene.inning().isSecondInning = true;
        scene.gs().OppInfo->Name = "RIVAL";
        scene.gs().OppInfo->ID = "opp";
        scene.gs().isLastBallOfING = true;  // the server scored the match's last ball
        ReMatch::Inst->OnReplay();
        SocketEventReceiver::Inst->ReceiveData(Json{{"en", agreed ? "REMATCHR" : "REMATCHC"}});
        // Waits for the dashboard as well as the scene's name, because the checks below go through
        // MainDashBoard::Inst.
        ASSERT_TRUE(scene.world().RunUntil(
            [] { return platform::SceneManager::ActiveSceneName() == "Menu" && MainDashBoard::Inst; }, 10.0));
        scene.world().RunFor(1.0);
        ASSERT_NE(TossSelectionPool::Inst, nullptr);
        const TossSelectionPool& pool = *TossSelectionPool::Inst;
        // The dashboard is hidden by its scale, not by deactivating it, so a width of zero means
        // that the matchmaking screen has taken its place.
        EXPECT_EQ(MainDashBoard::Inst->transform()->localScale().x > 0.f, !agreed);
        EXPECT_EQ(pool.isOpponentMatch, agreed);
        // The rest describes the new match, which exists only after an agreement.
        if (!agreed) continue;
        EXPECT_TRUE(pool.IsVisible());
        EXPECT_FALSE(pool.isHomeShown);
        EXPECT_FALSE(pool.isSearching) << "no search: the opponent is known";
        EXPECT_TRUE(scene.Sent("PR").empty());
        const GS& gs = scene.gs();
        EXPECT_EQ(gs.gameMode, GameMode::Online);
        EXPECT_EQ(gs.curInningInfo->targetOvers, 1);
        EXPECT_FALSE(gs.curInningInfo->isSecondInning);
        EXPECT_FALSE(gs.curInningInfo->isgotRematch);
        EXPECT_FALSE(gs.isLastBallOfING) << "the new match's balls are played";
        EXPECT_EQ(gs.CurBetCoin, "250");
        EXPECT_EQ(gs.curInningInfo->OppName, "RIVAL");
        // The lobby gets a receiver of its own here, since the one from LiveScene was made for the
        // match scene; the toss message below goes through it.
        platform::GameObject::Create("Receiver")->AddComponent<SocketEventReceiver>();
        SocketEventReceiver::Inst->ReceiveData(
            Json{{"en", "TSR"}, {"data", {{"flag", "1"}, {"ID", gs.userInfo->ID}, {"rUserId", "opp"}}}});
        EXPECT_TRUE(TossSelectionPool::Inst->isTossOffered);
    }
}

TEST(LiveDelivery, TheRunUpStopsTheTimerAndTheReleaseHidesTheControlsAndShowsTheSpeed) {
    LiveScene scene(false);
    Json tut = Timer(10.f, "me");
    tut.update({{"px", 0.2}, {"pz", -6.0}, {"f", 0.6}, {"s", 1}, {"bs", 0}});
    // The timer comes before the time-out so that ThrowBallTimer is showing; its disappearance at
    // the run-up would otherwise prove nothing.
    scene.Receive("timer", Timer(10.f, "me"));
    HUDManager& hud = *HUDManager::Inst;
    ASSERT_TRUE(hud.ThrowBallTimer->activeSelf());
    // Puts a hint and its panel on the screen for the same reason: the run-up has to take both
    // away.
    InteractiveHelp::Inst->SetHelp(HelpType::BallSpin);
    InteractiveHelp::Inst->Move(true);
    scene.Receive("TUT", tut);
    BowlingController& bowling = *BowlingController::Inst;
    // The slider must be visible at this point, or finding it hidden after the release would say
    // nothing about the release.
    ASSERT_TRUE(bowling.ForceSliderObj->activeSelf());
    // The run-up starts four seconds later on the bowler's side: the turn timer stops, the hint goes.
    ASSERT_TRUE(scene.RunUntil([] { return Bowler::Inst->myStatus == Bowler::Status::Running; }, 6.0));
    EXPECT_FALSE(hud.ThrowBallTimer->activeSelf());
    EXPECT_EQ(InteractiveHelp::Inst->hint, HelpType::None);
    EXPECT_FALSE(InteractiveHelp::Inst->isPanelIn);
    // The release puts the controls away and shows the speed.
    ASSERT_TRUE(scene.RunUntil([] { return Bowler::Inst->myStatus == Bowler::Status::Throwd; }, 8.0));
    EXPECT_FALSE(bowling.ForceSliderObj->activeSelf());
    EXPECT_FALSE(bowling.SwingTypObj->activeSelf());
    EXPECT_NE(ScoreBoard::Inst->ballSpeedTxt->text().find("Speed:<size=65>"), std::string::npos);
}
