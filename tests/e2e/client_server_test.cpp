// The headless client against the real game server (node server/src/main.js) over wss on loopback, with a
// throw-away CA and server certificate made by openssl for this test: start-up, guest sign-in and the lobby;
// re-identification with "RLR" after a server restart; "AnotherLogin" when the account signs in elsewhere.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "platform/json/Json.h"
#include "support/Paths.h"

namespace fs = std::filesystem;
using e2e::ChildProcess;

namespace {

constexpr auto kStep = std::chrono::seconds(40);

// The test key and IV of the shared envelope vectors (test values, never a real key).
std::pair<std::string, std::string> TestEnvelopeKey() {
    std::ifstream file(platform_test::FixturesDir() / "envelope.json");
    const platform::Json vectors = platform::Json::parse(file);
    return {vectors.at("key").get<std::string>(), vectors.at("iv").get<std::string>()};
}

fs::path ThisProgramDir() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

// Runs a tool to its end; false with its output when it fails.
bool RunTool(const std::string& program, const std::vector<std::string>& args, const fs::path& log,
             std::string* error) {
    ChildProcess tool;
    if (!tool.Start(program, args, {}, log, error)) return false;
    if (tool.Wait() != 0) {
        *error = program + " failed: " + tool.Output();
        return false;
    }
    return true;
}

class ClientAgainstServer : public ::testing::Test {
protected:
    void SetUp() override {
        node_ = e2e::FindProgram("node");
        openssl_ = e2e::FindProgram("openssl");
        if (node_.empty()) GTEST_SKIP() << "node is not on PATH";
        if (openssl_.empty()) GTEST_SKIP() << "openssl is not on PATH";
        const fs::path modules = platform_test::SourceDir() / "server" / "node_modules";
        if (!fs::exists(modules / "socket.io") || !fs::exists(modules / "better-sqlite3")) {
            GTEST_SKIP() << "the server's packages are missing: run scripts/setup (npm ci in server/)";
        }
        client_ = ThisProgramDir() / "cricket";
        ASSERT_TRUE(fs::exists(client_)) << "the cricket program is built beside the tests";
        std::string error;
        ASSERT_TRUE(MakeCertificates(&error)) << error;
        const auto [key, iv] = TestEnvelopeKey();
        std::ofstream(dir_ / "envelope.key") << key << "\n" << iv << "\n";
        fs::permissions(dir_ / "envelope.key", fs::perms::owner_read | fs::perms::owner_write);
        ASSERT_TRUE(StartServer(0, &error)) << error;
    }

    bool MakeCertificates(std::string* error) {
        const fs::path log = dir_ / "openssl.log";
        const std::string ca = (dir_ / "ca.pem").string();
        const std::string caKey = (dir_ / "ca.key").string();
        const std::string csr = (dir_ / "server.csr").string();
        const std::string ext = (dir_ / "server.ext").string();
        std::ofstream(ext) << "subjectAltName=IP:127.0.0.1,DNS:localhost\nbasicConstraints=critical,CA:FALSE\n"
                              "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
        return RunTool(openssl_,
                       {"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
                        "-keyout", caKey, "-out", ca, "-days", "1", "-subj", "/CN=cricket e2e CA", "-addext",
                        "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign,cRLSign"},
                       log, error) &&
               RunTool(openssl_,
                       {"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                        (dir_ / "server.key").string(), "-out", csr, "-subj", "/CN=127.0.0.1"},
                       log, error) &&
               RunTool(
                   openssl_,
                   {"x509", "-req", "-in", csr, "-CA", ca, "-CAkey", caKey, "-CAcreateserial", "-CAserial",
                    (dir_ / "ca.srl").string(), "-out", (dir_ / "server.pem").string(), "-days", "1", "-extfile", ext},
                   log, error);
    }

    // Port 0 lets the server pick one; a restart asks for the same one again.
    bool StartServer(int port, std::string* error) {
        server_ = std::make_unique<ChildProcess>();
        std::map<std::string, std::string> environment{
            {"CRICKET_HOST", "127.0.0.1"},
            {"CRICKET_PORT", std::to_string(port)},
            {"CRICKET_TLS_CERT", (dir_ / "server.pem").string()},
            {"CRICKET_TLS_KEY", (dir_ / "server.key").string()},
            {"CRICKET_ENVELOPE_KEY_FILE", (dir_ / "envelope.key").string()},
            {"CRICKET_DB", (dir_ / "server.db").string()},
            {"CRICKET_STORAGE", (dir_ / "storage").string()},
        };
        if (!gameValues_.empty()) {
            std::ofstream(dir_ / "game.json") << gameValues_;
            environment["CRICKET_CONFIG"] = (dir_ / "game.json").string();
        }
        const fs::path log = dir_ / ("server-" + std::to_string(++serverRuns_) + ".log");
        if (!server_->Start(node_, {(platform_test::SourceDir() / "server" / "src" / "main.js").string()}, environment,
                            log, error)) {
            return false;
        }
        const std::size_t at = server_->WaitFor("server.listening", 0, std::chrono::seconds(20));
        if (at == std::string::npos) {
            *error = "the server did not start: " + server_->Output();
            return false;
        }
        const std::string output = server_->Output();
        const std::size_t portAt = output.find("port=", at);
        if (portAt == std::string::npos) {
            *error = "the server did not say its port: " + output;
            return false;
        }
        port_ = std::stoi(output.substr(portAt + 5));
        return true;
    }

    fs::path Settings(const std::string& name) {
        const fs::path data = dir_ / name;
        fs::create_directories(data);
        const std::string base = "https://127.0.0.1:" + std::to_string(port_) + "/";
        const fs::path file = dir_ / (name + ".json");
        std::ofstream(file) << "{\"baseUrl\":\"" << base << "\",\"platform\":\"android\",\"version\":\"1.7\","
                            << "\"envelopeKeyFile\":\"" << (dir_ / "envelope.key").string() << "\","
                            << "\"caFile\":\"" << (dir_ / "ca.pem").string() << "\","
                            << "\"dataDir\":\"" << data.string() << "\","
                            << "\"graphUrl\":\"" << base << "dev-graph/\",\"socialAppId\":\"e2e\"}";
        return file;
    }

    std::unique_ptr<ChildProcess> StartClient(const std::string& name) {
        auto client = std::make_unique<ChildProcess>();
        std::string error;
        EXPECT_TRUE(client->Start(client_.string(),
                                  {"--headless", "--log", "--settings", Settings(name).string(), "--seconds", "120",
                                   "--wall-clock", "--login", "guest"},
                                  {}, dir_ / (name + ".log"), &error))
            << error;
        return client;
    }

    // The client's log shows `steps` in this order.
    static void ExpectInOrder(ChildProcess& client, const std::vector<std::string>& steps, std::size_t from = 0) {
        for (const std::string& step : steps) {
            from = client.WaitFor(step, from, kStep);
            ASSERT_NE(from, std::string::npos) << "no \"" << step << "\" in:\n" << client.Output();
        }
    }

    // A live match of `overs` overs for `bet` coins played by the scripted player, to its result and home.
    std::unique_ptr<ChildProcess> StartLivePlayer(const std::string& name, int seed) {
        auto client = std::make_unique<ChildProcess>();
        std::string error;
        EXPECT_TRUE(client->Start(client_.string(),
                                  {"--headless", "--settings", Settings(name).string(), "--login", "guest", "--mode",
                                   "online", "--overs", "1", "--bet", "100", "--ball-log", "--seed",
                                   std::to_string(seed)},
                                  {{"ASAN_OPTIONS", "detect_leaks=0"}}, dir_ / (name + ".log"), &error))
            << error;
        return client;
    }

    // The JSON lines a live player printed: its balls, then its result last.
    static std::vector<platform::Json> JsonLines(const ChildProcess& client) {
        std::vector<platform::Json> lines;
        std::istringstream output(client.Output());
        for (std::string line; std::getline(output, line);) {
            if (line.empty() || line.front() != '{') continue;
            lines.push_back(platform::Json::parse(line, nullptr, false));
        }
        return lines;
    }

    // Set before SetUp's server start by tests that want other game values (JSON of CRICKET_CONFIG).
    std::string gameValues_;
    platform_test::ScratchDir dir_;
    std::string node_;
    std::string openssl_;
    fs::path client_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
    int serverRuns_ = 0;
};

TEST_F(ClientAgainstServer, GuestSignsInAndComesBackWithRlrAfterAServerRestart) {
    auto client = StartClient("player");
    ExpectInOrder(*client, {"scene: Splash", "scene: Loading", "scene: Login", "link: state Open",
                            "link: identify GuestSignup", "signed in", "scene: Menu"});
    const std::size_t inLobby = client->Output().size();
    server_->Stop();
    ExpectInOrder(*client, {"link: state Close"}, inLobby);
    std::string error;
    ASSERT_TRUE(StartServer(port_, &error)) << error;
    ExpectInOrder(*client, {"link: state Connecting", "link: identify RLR", "signed in"}, inLobby);
    EXPECT_NE(server_->WaitFor("how=resume", 0, kStep), std::string::npos) << server_->Output();
}

TEST_F(ClientAgainstServer, ASecondSignInOfTheAccountElsewhereGivesAnotherLogin) {
    auto first = StartClient("first");
    ExpectInOrder(*first, {"scene: Menu"});
    // The same device and stored login on a second machine: it resumes the guest account at once.
    fs::copy(dir_ / "first", dir_ / "second", fs::copy_options::recursive);
    auto second = StartClient("second");
    ExpectInOrder(*second, {"link: identify GuestSignup", "signed in", "scene: Menu"});
    const std::size_t before = 0;
    ExpectInOrder(*first, {"signed in elsewhere", "scene: Login"}, before);
    EXPECT_EQ(second->Output().find("signed in elsewhere"), std::string::npos);
}

// The live match against the real server: quick toss and robot waits, the rest as the server plays them.
class LiveMatchAgainstServer : public ClientAgainstServer {
protected:
    void SetUp() override {
        gameValues_ = R"({"match": {"robotAfterMs": 60000, "tossDelayMs": 500, "robotThinkMs": 500,
                                    "gcrDelayMs": 500}})";
        ClientAgainstServer::SetUp();
    }
    static constexpr auto kMatch = std::chrono::minutes(12);
};

TEST_F(LiveMatchAgainstServer, TwoPlayersPlayASuperOverToItsResultAndTheBetChangesHands) {
    auto first = StartLivePlayer("first", 5);
    auto second = StartLivePlayer("second", 9);
    ASSERT_EQ(first->Wait(kMatch), 0) << first->Output();
    ASSERT_EQ(second->Wait(kMatch), 0) << second->Output();
    std::vector<platform::Json> a = JsonLines(*first);
    std::vector<platform::Json> b = JsonLines(*second);
    ASSERT_GE(a.size(), 3u) << first->Output();
    ASSERT_GE(b.size(), 3u) << second->Output();
    const platform::Json resultA = a.back();
    const platform::Json resultB = b.back();
    a.pop_back();
    b.pop_back();
    // Both screens saw the same balls, ball by ball.
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
    ASSERT_TRUE(resultA.contains("result") && resultB.contains("result"));
    const auto change = [](const platform::Json& r) {
        return r.at("coinsAfter").get<std::int64_t>() - r.at("coinsBefore").get<std::int64_t>();
    };
    if (resultA["result"] == "tie") {
        EXPECT_EQ(resultB["result"], "tie");
    } else {
        const platform::Json& winner = resultA["result"] == "win" ? resultA : resultB;
        const platform::Json& loser = resultA["result"] == "win" ? resultB : resultA;
        EXPECT_EQ(winner["result"], "win");
        EXPECT_EQ(loser["result"], "lose");
        EXPECT_EQ(change(winner), 100);
        EXPECT_EQ(change(loser), -100);
    }
}

}  // namespace
