// The link's state machine on a scripted socket client: identification on "open", the ping cadence and its
// fourth-miss close, the reconnect routine, an idempotent Create, and chat passing through.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LinkWorld.h"
#include "core/GS.h"
#include "net/HalvexConfig.h"
#include "net/LoginProcess.h"
#include "net/NetworkCheck.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketHandler.h"
#include "platform/app/Engine.h"
#include "platform/store/Prefs.h"

using link_test::LinkWorld;

namespace {

// A LinkWorld plays both the server and the clock: a test injects opens, closes, pongs and
// messages, then steps frames so that the link can react, and reads the result from socketState
// and the emitted events. Close leads to a wait, a "check" probe, Connecting and, after the next
// open, SignUp; a first message or pong then makes it Running. The link, the login and the stored
// preferences are reached through statics, so the tests set them directly before the open that
// reads them.
SocketHandler& Link() {
    return *SocketHandler::Inst;
}

class LinkTest : public ::testing::Test {
protected:
    // Start-up done, the login scene reached, a guest login connected and identified.
    void ConnectAsGuest() {
        // A failed ASSERT leaves this helper but not the test that called it, so later failures in
        // that test may be mere consequences of this one.
        game.StartUpToLink();
        ASSERT_TRUE(game.RunUntil([this] { return game.activeScene() == "Login"; }, 5.0));
        LoginProcess::Inst->LoginGuest();
        game.Open();
        ASSERT_EQ(Link().socketState, SocketState::SignUp);
    }

    int Pings() const { return game.hasSocket() ? game.CountEmits("ping") : 0; }

    LinkWorld game;
};

TEST_F(LinkTest, FirstOpenOfALoginSignsUpByTheLoginKindEvenWithAKnownId) {
    game.StartUpToLink();
    // A known id alone must not select RLR: that takes a preceding run of the reconnect routine as
    // well, as the next test shows.
    GS::Inst->userInfo->ID = "u-known";
    for (const char* kind : {"GUEST", "FB", "other"}) {
        game.socket().ClearEmitted();
        LoginProcess::Inst->LoginType = kind;
        game.Open();
        EXPECT_EQ(Link().socketState, SocketState::SignUp) << kind;
        const std::vector<std::string> codes = game.SentCodes();
        const std::vector<std::string> expected = std::string(kind) == "GUEST" ? std::vector<std::string>{"GuestSignup"}
                                                  : std::string(kind) == "FB"  ? std::vector<std::string>{"FBSignup"}
                                                                               : std::vector<std::string>{};
        EXPECT_EQ(codes, expected) << kind;
        // Without the close and a frame to notice it, the next kind would open on a link that is
        // still in SignUp.
        game.socket().InjectClose();
        game.Step();
    }
}

TEST_F(LinkTest, OpenAfterTheReconnectRoutineSendsRlrWhenTheIdIsKnownElseSignsUpBySession) {
    struct Case {
        std::string id, session, expected;
    };
    for (const Case& c : {Case{"u-1", "GUEST", "RLR"}, Case{"", "FB", "FBSignup"}, Case{"", "GUEST", "GuestSignup"}}) {
        LinkWorld fresh;
        fresh.StartUpToLink();
        platform::Prefs::SetString("SSN", c.session);
        LoginProcess::Inst->Session = c.session;
        // LoginType stays GUEST while Session varies, so the FBSignup expected in the second case
        // can come from the session alone.
        LoginProcess::Inst->LoginType = "GUEST";
        GS::Inst->userInfo->ID = c.id;
        fresh.Open();
        fresh.socket().InjectClose();
        fresh.socket().ClearEmitted();
        // Close seen, then 0.5 s, the probe, and a connect under way.
        ASSERT_TRUE(fresh.RunUntil([] { return Link().socketState == SocketState::Connecting; }, 5.0)) << c.expected;
        fresh.Step();
        fresh.Open();
        EXPECT_EQ(fresh.SentCodes(), std::vector<std::string>{c.expected});
        // This open uses up the reconnect mark whichever of the three requests went out.
        EXPECT_FALSE(Link().isCanSendRLR);
    }
}

TEST_F(LinkTest, OpenAndAMessageInOneFrameStillIdentifyFirst) {
    game.StartUpToLink();
    LoginProcess::Inst->LoginType = "GUEST";
    std::vector<std::string> sentWhenHandled;
    // The handler takes a snapshot of the codes already sent at the moment the message is handled,
    // so an empty vector means that it has not been handled yet.
    SocketHandler::OnSocketResponse.Subscribe(CricketEventHandlerKey::Tagged(this, this),
                                              [&](const platform::Json&) { sentWhenHandled = game.SentCodes(); });
    // Open and message are both waiting before the first step. That step handles the open and
    // sends GuestSignup; the message is left for the second one, so no reply is processed before
    // identification.
    game.socket().Connect();
    game.socket().InjectOpen("one-frame");
    game.InjectRes({{"en", "CO"}});
    game.Step();
    EXPECT_EQ(game.SentCodes(), std::vector<std::string>{"GuestSignup"});
    EXPECT_TRUE(sentWhenHandled.empty()) << "the message was read in the frame of its open";
    game.Step();
    EXPECT_EQ(sentWhenHandled, std::vector<std::string>{"GuestSignup"});
    EXPECT_EQ(Link().socketState, SocketState::Running);
}

TEST_F(LinkTest, PingsEveryTwoSecondsWhileConnectedAndTheFourthMissCloses) {
    ConnectAsGuest();
    game.RunFor(5.0);
    const int first = Pings();
    ASSERT_GE(first, 1) << "no ping within 5 s of the set-up";
    // Three misses in a row, then an answered ping: the link stays.
    ASSERT_TRUE(game.RunUntil([this, first] { return Pings() == first + 3; }, 10.0));
    // A ping counts as missed when the next one falls due. With first = 1, pings 1 to 3 are missed
    // and ping 4 is still waiting for its answer.
    EXPECT_EQ(Link().pingMissCounter, 3);
    game.InjectPong();
    // Slightly more than one 2 s interval, so the round that sees the pong is over and the next
    // ping is out.
    game.RunFor(2.05);
    EXPECT_EQ(Link().pingMissCounter, 0);
    EXPECT_EQ(game.socket().closeCalls(), 0);
    // Four misses in a row after the answered ping: one Close, the counter reset.
    const int answered = first + 3;
    ASSERT_TRUE(game.RunUntil([this] { return game.socket().closeCalls() > 0; }, 12.0));
    // The ping sent during the 2.05 s above is the first of these four, which is why the base is
    // first + 3 and not a new count. With first = 1 the base is 4 and the close comes at 8 pings.
    EXPECT_EQ(Pings() - answered, 4);
    EXPECT_EQ(game.socket().closeCalls(), 1);
    EXPECT_EQ(Link().pingMissCounter, 0);
    game.Step();
    EXPECT_EQ(Link().socketState, SocketState::Close);
}

TEST_F(LinkTest, RespTimeIsTheRoundTripAndAMissReadsAsUnanswered) {
    ConnectAsGuest();
    ASSERT_TRUE(game.RunUntil([this] { return Pings() == 1; }, 6.0));
    // Counted from the ping, the pong comes at 0.5 s and the round is evaluated by 2.1 s, giving
    // 0.5. The next 2 s bring no pong, so the value changes to the unanswered mark. The tolerance
    // leaves room for frame length.
    game.RunFor(0.5);
    game.InjectPong();
    game.RunFor(1.6);
    EXPECT_NEAR(NetworkCheck::RespTime, 0.5, 0.05);
    game.RunFor(2.0);
    EXPECT_EQ(NetworkCheck::RespTime, NetworkCheck::kUnansweredPing);
}

TEST_F(LinkTest, NoPingWhileDisconnected) {
    game.StartUpToLink();
    game.RunFor(12.0);
    EXPECT_EQ(Pings(), 0);
    EXPECT_EQ(game.socket().droppedEmits(), 0);
}

TEST_F(LinkTest, CloseAndConnectDoNothingInTheStatesWhereTheyDoNotApply) {
    game.StartUpToLink();
    for (SocketState state : {SocketState::None, SocketState::Connecting, SocketState::Close, SocketState::Error}) {
        // Assigning the state directly puts the link there without any socket event, so the guards
        // inside Close and Connect alone decide the outcome.
        Link().socketState = state;
        Link().Close();
    }
    EXPECT_EQ(game.socket().closeCalls(), 0);
    const int connects = game.socket().connectCalls();
    for (SocketState state : {SocketState::Open, SocketState::Running, SocketState::SignUp}) {
        Link().socketState = state;
        Link().Connect();
    }
    EXPECT_EQ(game.socket().connectCalls(), connects);
}

TEST_F(LinkTest, ReconnectRoutineRetriesAboutEveryThreeAndAHalfSecondsWhileTheServerIsDown) {
    ConnectAsGuest();
    // The stored login kind is a precondition of the routine; without it no probe would go out and
    // the counts below would stay at zero.
    platform::Prefs::SetString("SSN", "GUEST");
    const std::string check = std::string(LinkWorld::kBase) + "check";
    game.SetCheck(false);
    game.socket().InjectClose();
    game.Step();
    const int before = game.CountRequests(check);
    // 10 s divided by about 3.5 s is 2.9, so two or three probes fit, depending on where the first
    // wait begins.
    game.RunFor(10.0);
    const int probes = game.CountRequests(check) - before;
    EXPECT_GE(probes, 2);
    EXPECT_LE(probes, 3);
    EXPECT_EQ(Link().socketState, SocketState::Close);
    game.SetCheck(true);
    ASSERT_TRUE(game.RunUntil([] { return Link().socketState == SocketState::Connecting; }, 5.0));
}

TEST_F(LinkTest, AProbeAnsweredAfterTheSocketCameBackByItselfLeavesTheLiveLinkAlone) {
    ConnectAsGuest();
    platform::Prefs::SetString("SSN", "GUEST");
    const std::string check = std::string(LinkWorld::kBase) + "check";
    game.SetCheck(true);
    // The hold is set before the close so that the very first probe is caught and its answer can
    // be delivered late.
    game.http().Hold(check);
    const int before = game.CountRequests(check);
    game.socket().InjectClose();
    game.Step();
    ASSERT_EQ(Link().socketState, SocketState::Close);
    ASSERT_TRUE(game.RunUntil([&] { return game.CountRequests(check) > before; }, 5.0)) << "no probe";
    // The socket client reconnects on its own and the link identifies again, all before "check" answers.
    game.Open();
    game.InjectPong();
    game.Step();
    ASSERT_EQ(Link().socketState, SocketState::Running);
    const int connects = game.socket().connectCalls();
    // Exactly one probe was waiting. Its late success must not call Connect or set Connecting,
    // since the link has already returned to Running.
    ASSERT_EQ(game.http().ReleaseHeld(check), 1u);
    game.Step(2);
    EXPECT_EQ(Link().socketState, SocketState::Running);
    EXPECT_EQ(game.socket().connectCalls(), connects);
    const int pings = Pings();
    // Three intervals fit into 6 s; two pings are enough because the window may start in the
    // middle of one.
    game.RunFor(6.0);
    EXPECT_GE(Pings() - pings, 2) << "pings stopped on a live link";
    EXPECT_EQ(Link().socketState, SocketState::Running);
}

TEST_F(LinkTest, WithoutAStoredLoginOrDuringMaintenanceTheRoutineNeverProbes) {
    ConnectAsGuest();
    const std::string check = std::string(LinkWorld::kBase) + "check";
    game.socket().InjectClose();
    game.Step();
    const int before = game.CountRequests(check);
    game.RunFor(8.0);  // "SSN" was never stored: no login to resume
    EXPECT_EQ(game.CountRequests(check), before);
    EXPECT_FALSE(Link().isCanSendRLR);
    // With a login stored, maintenance mode is the one condition left that can hold the probe
    // back.
    platform::Prefs::SetString("SSN", "GUEST");
    HalvexConfig::_serverConfig.m_Mode = true;
    game.RunFor(8.0);
    EXPECT_EQ(game.CountRequests(check), before);
    EXPECT_EQ(Link().socketState, SocketState::Close);
}

TEST_F(LinkTest, CreateTwiceRunsOneSetOfRoutinesAndHandlers) {
    ConnectAsGuest();
    int raised = 0;
    SocketHandler::OnSocketResponse.Subscribe(CricketEventHandlerKey::Tagged(this, this),
                                              [&raised](const platform::Json&) { ++raised; });
    Link().Create();
    game.Receive({{"en", "CO"}});
    EXPECT_EQ(raised, 1) << "one handler per event";
    game.RunFor(5.0);
    const int start = Pings();
    ASSERT_GE(start, 1);
    // One routine fits three 2 s intervals into 6.5 s, and a second would about double that. No
    // pong is injected, so a much longer window would run into the fourth miss and its close.
    game.RunFor(6.5);
    EXPECT_EQ(Pings() - start, 3) << "one ping routine pings every 2 s";
    Link().RemoveSocketHandlers();
    game.Receive({{"en", "CO"}});
    EXPECT_EQ(raised, 1) << "no handler after they were removed";
}

TEST_F(LinkTest, ChatReachesTheDispatcherUnchangedWithoutAStateChange) {
    ConnectAsGuest();
    std::vector<platform::Json> seen;
    SocketHandler::OnSocketResponse.Subscribe(CricketEventHandlerKey::Tagged(this, this),
                                              [&seen](const platform::Json& message) { seen.push_back(message); });
    const platform::Json message = {{"en", "SMR"}, {"sender", "u-2"}, {"type", "u-1"}, {"data", "hi"}};
    game.InjectChat(message);
    game.Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], message);
    // A message on "res" would have moved the link to Running, but chat leaves it in SignUp.
    EXPECT_EQ(Link().socketState, SocketState::SignUp);
    platform::Json out = {{"en", "SM"}, {"data", {{"msg", "hello"}}}};
    Link().SendChatData(out);
    EXPECT_EQ(game.socket().emitted().back().event, "chat");
    // The payload leaves exactly as it was given, so chat is not sealed in the envelope in this
    // direction.
    EXPECT_EQ(game.socket().emitted().back().payload, out);
}

TEST_F(LinkTest, QuittingClosesTheLink) {
    ConnectAsGuest();
    game.world().engine().Quit();
    EXPECT_EQ(game.socket().closeCalls(), 1);
}

TEST_F(LinkTest, APongHidesTheBannerAndRunningUnmutes) {
    ConnectAsGuest();
    game.socket().InjectClose();
    GS::Inst->userCurstate = Halvex::Cricket::Engine::UserCurSatus::None;
    game.Step(2);
    ASSERT_TRUE(NetworkPreLoader::Inst->IsShown());
    game.socket().InjectOpen("again");
    game.Step(2);
    EXPECT_TRUE(NetworkPreLoader::Inst->IsShown()) << "the banner waits for the first pong";
    // Handling the open has only brought the link to SignUp. The pong is the proof that the server
    // answers, so it both hides the banner and sets Running.
    game.InjectPong();
    game.Step();
    EXPECT_FALSE(NetworkPreLoader::Inst->IsShown());
    EXPECT_EQ(Link().socketState, SocketState::Running);
}

}  // namespace
