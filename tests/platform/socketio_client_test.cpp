// The socket client's behaviour that needs no socket.io server: address checks, the stopped state, and
// connection attempts counted on a bare loopback listener that accepts and never answers.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/socketio/SocketIoClient.h"
#include "support/LogCapture.h"
#include "support/process/NodeServer.h"

using platform::SocketIoClient;
using platform::SocketIoOptions;
using testing_fixtures::PumpUntil;
using namespace std::chrono_literals;

namespace {

// A loopback TCP listener that counts the connections it accepts and keeps them open, silent.
class SilentListener {
public:
    SilentListener() {
        // SOCK_NONBLOCK lets accept4 return -1 at once when no connection is waiting, which is how
        // the loop in AcceptPending ends. A blocking socket would hang the test thread there.
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        // The address is zeroed and sin_port is never set, so bind gets port 0 and the kernel
        // picks a free port. Tests can then run side by side without agreeing on a number.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(fd_, 16);
        // getsockname overwrites the address with the one really bound; the port is known only
        // after this call.
        socklen_t length = sizeof(address);
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentListener() {
        for (const int fd : accepted_) ::close(fd);
        ::close(fd_);
    }
    std::uint16_t port() const { return port_; }
    // Takes whatever waits in the backlog and returns the total since construction, not the number
    // of new connections. Repeated calls inside a PumpUntil condition therefore never lose one.
    // The kernel completes the TCP handshake by itself, so a connection counts even if it was made
    // before this call.
    int AcceptPending() {
        for (;;) {
            const int fd = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd < 0) break;
            accepted_.push_back(fd);
        }
        return static_cast<int>(accepted_.size());
    }

private:
    int fd_ = -1;
    std::uint16_t port_ = 0;
    std::vector<int> accepted_;
};

SocketIoOptions PlainOptions() {
    SocketIoOptions options;
    options.allowPlainWebSocket = true;
    // Much longer than the 200 ms waits below, so no attempt times out and retries while a test
    // counts sockets.
    options.connectTimeout = 5s;
    return options;
}

class SocketIoClientOffline : public ::testing::Test {
protected:
    testing_support::LogCapture log_;
};

TEST_F(SocketIoClientOffline, EmitBeforeAnyConnectionIsDropped) {
    SocketIoClient client(PlainOptions());
    ASSERT_TRUE(client.SetAddress("ws://127.0.0.1:9/"));
    EXPECT_FALSE(client.Emit("req", {{"data", "x"}}));
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(client.SessionId(), "");
}

TEST_F(SocketIoClientOffline, ConnectWithoutAnAddressReportsAnError) {
    SocketIoClient client;
    std::vector<std::string> errors;
    client.On("error", [&](const nlohmann::ordered_json& payload) { errors.push_back(payload["message"]); });
    // There is no address to try, so the failure has to come through the "error" handler, and a
    // single Poll must deliver it.
    client.Connect();
    client.Poll();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(client.IsConnected());
}

TEST_F(SocketIoClientOffline, PrepareRefusesPlainWebSocketUnlessAskedAndAMissingCaFile) {
    SocketIoClient strict;
    ASSERT_TRUE(strict.SetAddress("ws://127.0.0.1:1/"));
    EXPECT_FALSE(strict.Prepare());

    SocketIoClient plain(PlainOptions());
    ASSERT_TRUE(plain.SetAddress("ws://127.0.0.1:1/"));
    EXPECT_TRUE(plain.Prepare());

    SocketIoOptions options;
    options.caFile = "/nonexistent/ca.pem";
    SocketIoClient missingCa(options);
    missingCa.SetAddress("127.0.0.1", 1);
    EXPECT_FALSE(missingCa.Prepare());
}

TEST_F(SocketIoClientOffline, MalformedAddressIsRefused) {
    SocketIoClient client;
    EXPECT_FALSE(client.SetAddress("https://127.0.0.1/"));
    // A refused address shows up as a false return and a log line; no handler is registered here.
    EXPECT_FALSE(log_.Lines().empty());
}

TEST_F(SocketIoClientOffline, NothingConnectsBeforeTheFirstConnect) {
    SilentListener listener;
    SocketIoClient client(PlainOptions());
    client.SetAddress("127.0.0.1", listener.port(), "/socket.io/", false);
    ASSERT_TRUE(client.Prepare());
    // A connect started by Prepare would reach the loopback listener well within this time.
    PumpUntil([&] { client.Poll(); }, [] { return false; }, 200ms);
    EXPECT_EQ(listener.AcceptPending(), 0);
    // The same listener now has to see one connection, which proves that the zero above was not
    // caused by an unreachable port.
    client.Connect();
    EXPECT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return listener.AcceptPending() == 1; }));
}

// The first five calls come before any connection is seen, the next five while the socket is open
// but its handshake is unanswered. The backlog of 16 has room for all ten, so surplus sockets
// would show in the count.
TEST_F(SocketIoClientOffline, RepeatedConnectWhileConnectingOpensOneSocket) {
    SilentListener listener;
    SocketIoClient client(PlainOptions());
    client.SetAddress("127.0.0.1", listener.port(), "/socket.io/", false);
    for (int i = 0; i < 5; ++i) client.Connect();
    ASSERT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return listener.AcceptPending() >= 1; }));
    for (int i = 0; i < 5; ++i) client.Connect();
    PumpUntil([&] { client.Poll(); }, [] { return false; }, 200ms);
    EXPECT_EQ(listener.AcceptPending(), 1);
}

TEST_F(SocketIoClientOffline, AnAttemptThatIsNeverAnsweredTimesOutWithAnErrorAndRetries) {
    SilentListener listener;
    SocketIoOptions options = PlainOptions();
    options.connectTimeout = 150ms;
    options.reconnectBaseDelay = 10ms;
    options.reconnectMaxDelay = 20ms;
    options.jitterSeed = 3;
    SocketIoClient client(options);
    client.SetAddress("127.0.0.1", listener.port(), "/socket.io/", false);
    std::vector<std::string> errors;
    client.On("error", [&](const nlohmann::ordered_json& payload) { errors.push_back(payload["message"]); });
    client.Connect();
    // A second error needs a second attempt: about 150 ms until the first times out, a delay of
    // some 10 to 20 ms, then another 150 ms.
    ASSERT_TRUE(PumpUntil([&] { client.Poll(); }, [&] { return errors.size() >= 2; }));
    EXPECT_NE(errors[0].find("timed out"), std::string::npos) << errors[0];
    // At least two, since a third attempt may already have started when the second error is
    // delivered.
    EXPECT_GE(listener.AcceptPending(), 2);
    EXPECT_FALSE(client.IsConnected());
}

// The listener and the counter are declared outside the block, so both outlive the client and its
// handlers.
TEST_F(SocketIoClientOffline, DestroyingAClientInTheMiddleOfAnAttemptReturns) {
    SilentListener listener;
    int reports = 0;
    {
        SocketIoClient client(PlainOptions());
        client.SetAddress("127.0.0.1", listener.port(), "/socket.io/", false);
        client.On("error", [&](const nlohmann::ordered_json&) { ++reports; });
        client.On("close", [&](const nlohmann::ordered_json&) { ++reports; });
        client.Connect();
        // The pump step is empty: the connection has to come about without Poll, and no report can
        // be delivered before the destructor runs. A count above zero would mean that the
        // destructor called a handler.
        ASSERT_TRUE(PumpUntil([] {}, [&] { return listener.AcceptPending() == 1; }));
    }
    EXPECT_EQ(reports, 0);
}

// Connect without an address is used as a cheap source of an "error" event. Poll must catch what
// the handler throws and log its text.
TEST_F(SocketIoClientOffline, AHandlerThatThrowsEndsOnlyItself) {
    SocketIoClient client;
    client.On("error", [](const nlohmann::ordered_json&) { throw std::runtime_error("bad data"); });
    client.Connect();
    EXPECT_NO_THROW(client.Poll());
    EXPECT_TRUE(log_.Mentions("bad data"));
}

}  // namespace
