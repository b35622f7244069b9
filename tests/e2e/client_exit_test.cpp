// How a headless run of the client ends: with status 0 and nothing left behind (under the sanitizers the leak
// checker runs at exit and turns any leak into a failing status), whatever the link went through.
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameServerRun.h"
#include "platform/json/Json.h"

using namespace std::chrono_literals;

namespace {

using ClientExit = e2e::GameServerRun;

// Bound on a run's end once it should end; far above what a clean end takes (a tenth of a second), it only
// tells a run that hangs from one that ends.
constexpr auto kEndLimit = 3s;

// A loopback port that takes connections and never says a word: every request to it stays open.
class SilentPort {
public:
    SilentPort() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) != 0 || ::listen(fd_, 64) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() {
        if (fd_ >= 0) ::close(fd_);
    }
    SilentPort(const SilentPort&) = delete;
    SilentPort& operator=(const SilentPort&) = delete;

    std::string url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }
    bool ok() const { return port_ != 0; }

private:
    int fd_ = -1;
    int port_ = 0;
};

// The stored preferences of a player's data folder, or null when they are missing or unreadable.
platform::Json StoredPrefs(const std::filesystem::path& data) {
    std::ifstream file(data / "prefs.json");
    if (!file) return nullptr;
    return platform::Json::parse(file, nullptr, false);
}

// A run that ended (by itself or by a signal) ended cleanly: status 0, no sanitizer report.
void ExpectCleanEnd(int status, const e2e::ChildProcess& client) {
    EXPECT_EQ(status, 0) << client.Output();
    const std::string output = client.Output();
    for (const char* report : {"ERROR: AddressSanitizer", "LeakSanitizer", "runtime error"}) {
        EXPECT_EQ(output.find(report), std::string::npos) << report << " in:\n" << output;
    }
}

// Refused certificates (another authority, then another host name) on both the HTTP and the socket side, then
// the right one again: the link signs in again, and ending the run leaves no TLS state of any of it behind.
TEST_F(ClientExit, RefusedCertificatesThenRecoveryEndCleanly) {
    auto client = StartClient("player", {"--seconds", "600", "--wall-clock", "--login", "guest"});
    ExpectInOrder(*client, {"link: identify GuestSignup", "signed in", "scene: Menu"});
    std::size_t from = client->Output().size();
    RestartServer(kOtherAuthority);
    ExpectInOrder(*client, {"SSL certificate problem", "TLS handshake failed: certificate verify failed"}, from);
    from = client->Output().size();
    RestartServer(kOtherHost);
    ExpectInOrder(*client, {"no alternative certificate subject name matches"}, from);
    from = client->Output().size();
    RestartServer(kGoodCertificate);
    // Back in: with "RLR" when the reconnect routine's probe led there, or with the sign-up of its kind when the
    // socket came back by itself first; both sign the same player in.
    ExpectInOrder(*client, {"link: state Open", "link: identify", "signed in"}, from);
    EXPECT_EQ(client->Stop(), 0) << client->Output();
    EXPECT_EQ(client->Output().find("LeakSanitizer"), std::string::npos) << client->Output();
}

}  // namespace

// Runs that stop by themselves (--seconds) while requests are open: against the server during start-up and
// sign-in (simulated time outruns the transfers), and against a port that never answers (real time).
TEST_F(ClientExit, RunsThatStopWithRequestsInFlightEndCleanly) {
    SilentPort silent;
    ASSERT_TRUE(silent.ok());
    struct Case {
        std::string name;
        std::vector<std::string> args;
        bool silentServer;
    };
    const std::vector<Case> cases{
        {"start-up", {"--seconds", "0.5"}, false},
        {"sign-in", {"--seconds", "2", "--login", "guest"}, false},
        {"lobby", {"--seconds", "4", "--login", "guest", "--wall-clock"}, false},
        {"silent-simulated", {"--seconds", "1", "--login", "guest"}, true},
        {"silent-real-time", {"--seconds", "1.5", "--login", "guest", "--wall-clock"}, true},
    };
    for (const Case& c : cases) {
        auto client = StartClient(c.name, c.args, c.silentServer ? silent.url() : std::string());
        ExpectCleanEnd(client->Wait(30s), *client);
    }
}

// SIGTERM and SIGINT end a run at once, through its normal end, with the preferences written: with a request
// open to a port that never answers, and while the link is reconnecting after the server went away.
TEST_F(ClientExit, SignalsEndARunPromptlyWithThePreferencesWritten) {
    SilentPort silent;
    ASSERT_TRUE(silent.ok());
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = "silent-" + std::to_string(signal);
        auto client = StartClient(name, {"--seconds", "600", "--wall-clock", "--login", "guest"}, silent.url());
        ExpectInOrder(*client, {"scene: Loading"});
        client->Signal(signal);
        ExpectCleanEnd(client->Wait(kEndLimit), *client);
        EXPECT_TRUE(StoredPrefs(dir_ / name).is_object()) << name;
    }

    auto client = StartClient("reconnecting", {"--seconds", "600", "--wall-clock", "--login", "guest"});
    ExpectInOrder(*client, {"signed in", "scene: Menu"});
    const std::size_t inLobby = client->Output().size();
    server_->Stop();
    ExpectInOrder(*client, {"link: state Close", "reconnecting in"}, inLobby);
    client->Signal(SIGTERM);
    ExpectCleanEnd(client->Wait(kEndLimit), *client);
    const platform::Json prefs = StoredPrefs(dir_ / "reconnecting");
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["values"].value("SSN", ""), "GUEST") << prefs.dump();
}

// The statistics of many headless practice matches end on the first signal too, in the match under way, and
// still report the balls played.
TEST_F(ClientExit, OneSignalEndsARunOfManyPracticeMatches) {
    for (const int signal : {SIGTERM, SIGINT}) {
        const std::string name = "stats-" + std::to_string(signal);
        auto client = StartClient(name, {"--mode", "practice", "--overs", "3", "--stats", "25", "--seed", "1"});
        ExpectInOrder(*client, {"StartHitAction"});
        client->Signal(signal);
        ExpectCleanEnd(client->Wait(kEndLimit), *client);
        ExpectInOrder(*client, {"interrupted after", "the robot batting"});
    }
}
