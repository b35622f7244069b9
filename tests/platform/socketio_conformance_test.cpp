// The socket client against the official socket.io server (node, loopback, TLS with a throw-away CA).
// Skipped with a message when node or the socket.io package is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "fixtures/LeakCheck.h"
#include "platform/socketio/SocketIoClient.h"
#include "support/process/NodeServer.h"
#include "support/process/TestCertificates.h"

using platform::SocketIoClient;
using platform::SocketIoOptions;
using testing_fixtures::NodeServer;
using testing_fixtures::PumpUntil;
using testing_fixtures::TestCertificates;
using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

namespace {

struct Received {
    std::string name;
    Json payload;
    int poll = 0;  // which Poll call delivered it
};

// A client with a handler on every name the tests look at, recording what arrives.
class RecordingClient {
public:
    // Each handler captures this, so a recorder must stay where it was built; Connected therefore
    // hands it out in a unique_ptr. The captured names point to string literals, which live as
    // long as the program. "trap" is listed so that a test can check that it never arrives.
    explicit RecordingClient(SocketIoOptions options) : client(std::move(options)) {
        for (const char* name : {"open", "error", "close", "welcome", "echo-back", "pong", "stats", "big", "question",
                                 "answered", "after-fake", "ok", "trap"}) {
            client.On(name, [this, name](const Json& payload) { log.push_back({name, payload, polls}); });
        }
    }

    void Poll() {
        // Counted before the events are delivered, so those of the first call are recorded with
        // poll 1.
        ++polls;
        client.Poll();
    }
    int Count(const std::string& name) const {
        int count = 0;
        for (const auto& entry : log) count += entry.name == name;
        return count;
    }
    // The pointer leads into log and is valid only until the next event is recorded, so read it
    // before polling again. It is null when no such event has arrived, which is why tests assert
    // on it or wait for the name first.
    const Received* Last(const std::string& name) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it) {
            if (it->name == name) return &*it;
        }
        return nullptr;
    }
    // The count covers everything since construction. After a reconnect a test has to wait for
    // "open" with 2, because 1 is already met by the first connection.
    bool WaitFor(const std::string& name, int count = 1, std::chrono::milliseconds limit = 5s) {
        return PumpUntil([this] { Poll(); }, [&] { return Count(name) >= count; }, limit);
    }
    // Polls for a while, for checks that something does not happen.
    void PollFor(std::chrono::milliseconds span) {
        PumpUntil([this] { Poll(); }, [] { return false; }, span);
    }

    // Members are destroyed in reverse order, so log is gone before client. This relies on the
    // client's destructor calling no handler, which the offline destruction test checks.
    SocketIoClient client;
    std::vector<Received> log;
    int polls = 0;
};

class SocketIoConformance : public ::testing::Test {
protected:
    // GTEST_SKIP and ASSERT_TRUE return from this function, so each step can rely on the ones
    // before it. Options reads certificates_, which is non-null only when this got past the
    // certificate step.
    void SetUp() override {
        nodePath_ = NodeServer::SocketIoModulePath();
        if (NodeServer::NodeProgram().empty()) GTEST_SKIP() << "node is not on PATH";
        if (nodePath_.empty()) {
            GTEST_SKIP() << "the socket.io package is missing: install the server's packages, or set "
                            "CRICKET_NODE_PATH to a node_modules folder holding socket.io@4";
        }
        std::string error;
        certificates_ = TestCertificates::Get(&error);
        if (!certificates_) GTEST_SKIP() << error;
        ASSERT_TRUE(StartServer(server_, certificates_->serverCert, certificates_->serverKey, &error)) << error;
    }

    bool StartServer(NodeServer& server, const std::string& cert, const std::string& key, std::string* error) {
        // The heartbeat is made very short so that a test can watch several rounds of it in under
        // two seconds.
        std::vector<std::string> args{"--ping-interval", "300", "--ping-timeout", "200"};
        if (!cert.empty()) args.insert(args.end(), {"--cert", cert, "--key", key});
        return server.Start(NodeServer::FixturePath("socketio_server.js"), args, nodePath_, error);
    }

    SocketIoOptions Options() const {
        SocketIoOptions options;
        options.caFile = certificates_->caFile;
        options.connectTimeout = 3s;
        // Short delays keep the reconnect tests fast, and the fixed seed below makes the jitter
        // the same in each run.
        options.reconnectBaseDelay = 50ms;
        options.reconnectMaxDelay = 200ms;
        options.reconnectJitter = 0.5;
        options.jitterSeed = 11;
        return options;
    }

    std::unique_ptr<RecordingClient> Connected(SocketIoOptions options, const std::string& host = "127.0.0.1") {
        auto recorder = std::make_unique<RecordingClient>(std::move(options));
        recorder->client.SetAddress("wss://" + host + ":" + std::to_string(server_.port()) +
                                    "/socket.io/?EIO=4&transport=websocket");
        recorder->client.Connect();
        // EXPECT rather than ASSERT, because ASSERT needs a function returning void. The recorder
        // is returned even when the open never came, so the caller's own checks run as well.
        EXPECT_TRUE(recorder->WaitFor("open")) << "no open report";
        return recorder;
    }

    std::string nodePath_;
    const TestCertificates* certificates_ = nullptr;
    NodeServer server_;
};

TEST_F(SocketIoConformance, HandshakeOpensWithTheSessionIdOfTheServer) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->Last("open"));
    EXPECT_TRUE(recorder->client.IsConnected());
    const std::string sid = recorder->client.SessionId();
    EXPECT_FALSE(sid.empty());
    EXPECT_EQ(recorder->Last("open")->payload["sid"], sid);
    EXPECT_TRUE(recorder->WaitFor("welcome"));
    EXPECT_EQ(recorder->Count("error") + recorder->Count("close"), 0);
}

// The server uses the same certificate as in the other tests, so the host check has to accept it
// for the name as well as for the IP address.
TEST_F(SocketIoConformance, HostNameWorksAsWellAsTheAddress) {
    auto recorder = Connected(Options(), "localhost");
    EXPECT_TRUE(recorder->client.IsConnected());
}

TEST_F(SocketIoConformance, OpenIsDeliveredAloneBeforeWhatCameWithIt) {
    RecordingClient recorder(Options());
    recorder.client.SetAddress("127.0.0.1", server_.port());
    recorder.client.Connect();
    // The step is empty, so nothing is polled: IsConnected turns true while the open report still
    // waits to be delivered.
    ASSERT_TRUE(PumpUntil([] {}, [&] { return recorder.client.IsConnected(); }));
    // The server's welcome follows its connect reply at once; give it time to queue behind the open.
    std::this_thread::sleep_for(200ms);
    recorder.Poll();
    // Although the welcome has had time to queue, the first Poll must stop after "open". A handler
    // for the open can thus finish its work before the first server event, which comes with poll
    // 2.
    ASSERT_EQ(recorder.log.size(), 1u);
    EXPECT_EQ(recorder.log[0].name, "open");
    recorder.Poll();
    ASSERT_TRUE(recorder.Last("welcome"));
    EXPECT_EQ(recorder.Last("welcome")->poll, 2);
}

TEST_F(SocketIoConformance, EventsTravelBothWaysKeepingKeyOrder) {
    auto recorder = Connected(Options());
    Json payload = Json::object();
    // The keys are deliberately out of alphabetical order: a map that sorts would put alpha before
    // zeta.
    payload["zeta"] = 1;
    payload["alpha"] = Json::array({1, "two", Json{{"y", true}, {"b", nullptr}}});
    payload["text"] = "caf\xC3\xA9 \"quoted\" \\ /";
    ASSERT_TRUE(recorder->client.Emit("echo", payload));
    ASSERT_TRUE(recorder->WaitFor("echo-back"));
    // The dumps are compared as text, so a changed key order makes the test fail even if all
    // values survive.
    EXPECT_EQ(recorder->Last("echo-back")->payload.dump(), payload.dump());
}

// Engine.IO has its own ping and pong packets. Events with these names must travel as ordinary
// messages and must not be taken for the heartbeat.
TEST_F(SocketIoConformance, PingAndPongAreOrdinaryGameEvents) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->client.Emit("ping", Json::object()));
    ASSERT_TRUE(recorder->WaitFor("pong"));
    EXPECT_EQ(recorder->Last("pong")->payload, Json::object());
}

TEST_F(SocketIoConformance, ServerHeartbeatIsAnsweredAndTheLinkStaysUp) {
    auto recorder = Connected(Options());
    // Interval 300 ms and time-out 200 ms: an unanswered ping would end the link within half a second.
    recorder->PollFor(1600ms);
    EXPECT_TRUE(recorder->client.IsConnected());
    EXPECT_EQ(recorder->Count("close") + recorder->Count("error"), 0);
    ASSERT_TRUE(recorder->client.Emit("stats", Json::object()));
    ASSERT_TRUE(recorder->WaitFor("stats"));
    // In 1600 ms a 300 ms interval allows about five rounds; asking for three leaves room on a
    // slow machine.
    EXPECT_GE(recorder->Last("stats")->payload["pongs"].get<int>(), 3);
    // One open in total shows that the link stayed up throughout and was not dropped and replaced
    // unnoticed.
    EXPECT_EQ(recorder->Count("open"), 1);
}

// The "question" handler only records, and nothing in the test replies, so the acknowledgement has
// to come from the client itself.
TEST_F(SocketIoConformance, AcknowledgementRequestsOfTheServerAreAnswered) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->client.Emit("ask", Json::object()));
    ASSERT_TRUE(recorder->WaitFor("question"));
    EXPECT_EQ(recorder->Last("question")->payload["q"], 1);
    EXPECT_TRUE(recorder->WaitFor("answered"));
}

// The parameter is the name of the event that asks the server to drop the link, so one test body
// covers both ways.
class SocketIoServerDrop : public SocketIoConformance, public ::testing::WithParamInterface<const char*> {};

TEST_P(SocketIoServerDrop, ReconnectsByItselfAndOpensAgain) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->WaitFor("welcome"));
    // Both values are saved before the drop, since the reconnect replaces the session id and adds
    // a newer welcome to the log.
    const std::string firstSid = recorder->client.SessionId();
    const int firstConnection = recorder->Last("welcome")->payload["connection"];
    ASSERT_TRUE(recorder->client.Emit(GetParam(), Json::object()));
    ASSERT_TRUE(recorder->WaitFor("close"));
    ASSERT_TRUE(recorder->WaitFor("open", 2));
    EXPECT_TRUE(recorder->client.IsConnected());
    EXPECT_NE(recorder->client.SessionId(), firstSid);
    ASSERT_TRUE(recorder->WaitFor("welcome", 2));
    // Exactly one more than before: the client reconnected once, with no extra connection in
    // between.
    EXPECT_EQ(recorder->Last("welcome")->payload["connection"], firstConnection + 1);
    // A dropped link is reported as "close" alone; "error" is kept apart from it.
    EXPECT_EQ(recorder->Count("error"), 0);
}

INSTANTIATE_TEST_SUITE_P(Ways, SocketIoServerDrop, ::testing::Values("drop-transport", "drop-session"));

TEST_F(SocketIoConformance, CloseStopsReconnectingUntilTheNextConnect) {
    auto recorder = Connected(Options());
    // The state changes at once: the three checks below hold before any Poll. The "close" report
    // itself still waits for the next Poll.
    recorder->client.Close();
    EXPECT_FALSE(recorder->client.IsConnected());
    EXPECT_EQ(recorder->client.SessionId(), "");
    EXPECT_FALSE(recorder->client.Emit("echo", {{"lost", true}}));
    ASSERT_TRUE(recorder->WaitFor("close"));
    // Many reconnect delays (50 to 200 ms) pass without a new connection.
    recorder->PollFor(800ms);
    EXPECT_EQ(recorder->Count("open"), 1);
    EXPECT_FALSE(recorder->client.IsConnected());

    // No new SetAddress is needed: the address outlives Close.
    recorder->client.Connect();
    ASSERT_TRUE(recorder->WaitFor("open", 2));
    ASSERT_TRUE(recorder->client.Emit("echo", {{"kept", true}}));
    ASSERT_TRUE(recorder->WaitFor("echo-back"));
    // Gives a second echo time to arrive, so that the count below would reveal the event emitted
    // while closed.
    recorder->PollFor(100ms);
    // The event emitted while closed was dropped, not sent after the reconnect.
    EXPECT_EQ(recorder->Count("echo-back"), 1);
    EXPECT_EQ(recorder->Last("echo-back")->payload, Json({{"kept", true}}));
}

TEST_F(SocketIoConformance, OversizeFrameEndsThatConnectionWithAnError) {
    SocketIoOptions options = Options();
    // The limit lies between the two sizes asked for: the answer for 1000 must fit into 4096
    // bytes, the one for 10000 cannot.
    options.maxFrameBytes = 4096;
    auto recorder = Connected(options);
    ASSERT_TRUE(recorder->client.Emit("big", {{"size", 1000}}));
    ASSERT_TRUE(recorder->WaitFor("big"));
    ASSERT_TRUE(recorder->client.Emit("big", {{"size", 10000}}));
    ASSERT_TRUE(recorder->WaitFor("error"));
    EXPECT_NE(recorder->Last("error")->payload["message"].get<std::string>().find("limit"), std::string::npos);
    // Still only the first answer: the frame over the limit is not delivered, not even in part.
    EXPECT_EQ(recorder->Count("big"), 1);
    // The client goes on: it reconnects and serves again.
    ASSERT_TRUE(recorder->WaitFor("open", 2));
    ASSERT_TRUE(recorder->client.Emit("echo", {{"after", "oversize"}}));
    EXPECT_TRUE(recorder->WaitFor("echo-back"));
}

TEST_F(SocketIoConformance, ServerCannotFakeTheConnectionReports) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->client.Emit("fake-open", Json::object()));
    // Serves as a marker. Events are delivered in arrival order, so a forged "open" that arrived
    // before it would already be in the log.
    ASSERT_TRUE(recorder->WaitFor("after-fake"));
    EXPECT_EQ(recorder->Count("open"), 1);
}

TEST_F(SocketIoConformance, CertificateFromAnotherAuthorityIsRefused) {
    SocketIoOptions options = Options();
    // The server and its certificate stay the same; only the authority the client trusts is
    // changed.
    options.caFile = certificates_->otherCaFile;
    {
        // The recorder lives in its own block so that the client is destroyed, and its TLS objects
        // with it, before the leak check below.
        RecordingClient recorder(options);
        recorder.client.SetAddress("127.0.0.1", server_.port());
        recorder.client.Connect();
        ASSERT_TRUE(recorder.WaitFor("error"));
        EXPECT_NE(recorder.Last("error")->payload["message"].get<std::string>().find("TLS"), std::string::npos);
        EXPECT_EQ(recorder.Count("open"), 0);
        EXPECT_FALSE(recorder.client.IsConnected());
    }
    EXPECT_TRUE(testing_fixtures::NothingLeaked()) << "the refused handshake left TLS objects behind";
}

TEST_F(SocketIoConformance, CertificateForAnotherHostIsRefused) {
    NodeServer wrongHost;
    std::string error;
    // This is a second server beside the fixture's own, which keeps running; the test connects
    // only to wrongHost.
    ASSERT_TRUE(StartServer(wrongHost, certificates_->wrongHostCert, certificates_->wrongHostKey, &error)) << error;
    {
        RecordingClient recorder(Options());
        recorder.client.SetAddress("127.0.0.1", wrongHost.port());
        recorder.client.Connect();
        ASSERT_TRUE(recorder.WaitFor("error"));
        EXPECT_NE(recorder.Last("error")->payload["message"].get<std::string>().find("TLS"), std::string::npos);
        // With delays of 50 to 200 ms this leaves time for further attempts, which must be refused
        // like the first.
        recorder.PollFor(300ms);
        EXPECT_EQ(recorder.Count("open"), 0);
    }
    EXPECT_TRUE(testing_fixtures::NothingLeaked()) << "the refused handshakes left TLS objects behind";
}

TEST_F(SocketIoConformance, PlainWebSocketWorksOnlyWhenAskedFor) {
    NodeServer plain;
    std::string error;
    ASSERT_TRUE(StartServer(plain, "", "", &error)) << error;
    const std::string address = "ws://127.0.0.1:" + std::to_string(plain.port()) + "/socket.io/";

    RecordingClient refused(Options());
    ASSERT_TRUE(refused.client.SetAddress(address));
    refused.client.Connect();
    ASSERT_TRUE(refused.WaitFor("error"));
    EXPECT_EQ(refused.Count("open"), 0);

    SocketIoOptions options = Options();
    options.allowPlainWebSocket = true;
    RecordingClient allowed(options);
    // The same address and server as for the refused client, so allowPlainWebSocket alone makes
    // the difference.
    ASSERT_TRUE(allowed.client.SetAddress(address));
    allowed.client.Connect();
    ASSERT_TRUE(allowed.WaitFor("open"));
    ASSERT_TRUE(allowed.client.Emit("echo", {{"plain", true}}));
    EXPECT_TRUE(allowed.WaitFor("echo-back"));
}

TEST_F(SocketIoConformance, DestroyingAConnectedClientStopsItsThread) {
    auto recorder = Connected(Options());
    ASSERT_TRUE(recorder->client.Emit("echo", {{"n", 1}}));
    // Destroys the client right after an emit, without a Poll, so the answer may still be on its
    // way.
    recorder.reset();
    // A second client still gets through: the server saw the first leave cleanly.
    auto next = Connected(Options());
    EXPECT_TRUE(next->client.IsConnected());
}

// The client against a hand-scripted peer, for behaviour the official server never shows.
class SocketIoScriptedPeer : public SocketIoConformance {
protected:
    void SetUp() override {
        SocketIoConformance::SetUp();
        // A skip or failure in the base SetUp returns only from that function. Without this check
        // the code would go on with nodePath_ possibly empty and report a misleading reason.
        if (IsSkipped() || HasFatalFailure()) return;
        if (!std::filesystem::exists(nodePath_ + "/ws/package.json")) GTEST_SKIP() << "the ws package is missing";
    }

    // Starts the scripted peer in the given mode and connects to it in plain WebSocket, whereas
    // the fixture's TLS server stays idle. As in Connected, a failed step is recorded but the
    // recorder is still returned.
    std::unique_ptr<RecordingClient> ConnectedTo(const std::string& mode) {
        std::string error;
        EXPECT_TRUE(
            peer_.Start(NodeServer::FixturePath("scripted_engine_server.js"), {"--mode", mode}, nodePath_, &error))
            << error;
        SocketIoOptions options = Options();
        options.allowPlainWebSocket = true;
        options.reconnectBaseDelay = 2s;  // one connection per test
        auto recorder = std::make_unique<RecordingClient>(options);
        recorder->client.SetAddress("127.0.0.1", peer_.port(), "/socket.io/", false);
        recorder->client.Connect();
        EXPECT_TRUE(recorder->WaitFor("open"));
        return recorder;
    }
    NodeServer peer_;
};

TEST_F(SocketIoScriptedPeer, MalformedPacketsAreDroppedAndTheLinkGoesOn) {
    auto recorder = ConnectedTo("malformed");
    // "ok" is the marker that the client got past the broken packets; the checks below are
    // meaningful only after it.
    ASSERT_TRUE(recorder->WaitFor("ok"));
    EXPECT_EQ(recorder->Last("ok")->payload, Json({{"after", "broken"}}));
    EXPECT_EQ(recorder->Count("trap"), 0);
    EXPECT_EQ(recorder->Count("open"), 1);
    EXPECT_EQ(recorder->Count("close") + recorder->Count("error"), 0);
    // The id is still the one from the handshake, so none of the malformed packets replaced it.
    EXPECT_EQ(recorder->client.SessionId(), "scripted-socket");
    EXPECT_TRUE(recorder->client.IsConnected());
}

TEST_F(SocketIoScriptedPeer, ASilentServerIsTakenForLostAfterIntervalAndTimeout) {
    auto recorder = ConnectedTo("silent");
    // No ping within 200 + 100 ms: the link is closed by the client itself.
    ASSERT_TRUE(recorder->WaitFor("close", 1, 3s));
    // The reason has to name the heartbeat, which tells this close from one caused by the peer.
    EXPECT_NE(recorder->Last("close")->payload["reason"].get<std::string>().find("heartbeat"), std::string::npos);
    // The 2 s reconnect delay set in ConnectedTo keeps this check from racing with the next
    // attempt.
    EXPECT_FALSE(recorder->client.IsConnected());
}

}  // namespace
