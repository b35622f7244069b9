// The headless client against the real game server (node server/src/main.js) over wss on loopback, with a
// throw-away CA and server certificate made by openssl for this test: start-up, guest sign-in and the lobby;
// re-identification with "RLR" after a server restart; "AnotherLogin" when the account signs in elsewhere; the
// dashboard's start-up checks, its mode buttons, and the settings kept across a restart.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServerRun.h"
#include "platform/json/Json.h"

using e2e::ChildProcess;

namespace {

class ClientAgainstServer : public e2e::GameServerRun {
protected:
    // A headless guest run whose `taps` are pressed in order once each is on screen (--tap).
    std::unique_ptr<ChildProcess> StartTapping(const std::string& name, const std::vector<std::string>& taps) {
        std::vector<std::string> args{"--seconds", "120", "--wall-clock", "--login", "guest"};
        for (const std::string& tap : taps) {
            args.push_back("--tap");
            args.push_back(tap);
        }
        return StartClient(name, args, {});
    }

    // A live super over for 100 coins played by the scripted player, to its result and home; `conduct` adds the
    // ways of playing it badly (--idle-bowler, --leave-after N).
    std::unique_ptr<ChildProcess> StartLivePlayer(const std::string& name, int seed,
                                                  const std::vector<std::string>& conduct = {}) {
        auto client = std::make_unique<ChildProcess>();
        std::vector<std::string> args{"--headless",
                                      "--settings",
                                      Settings(name).string(),
                                      "--login",
                                      "guest",
                                      "--mode",
                                      "online",
                                      "--overs",
                                      "1",
                                      "--bet",
                                      "100",
                                      "--ball-log",
                                      "--seed",
                                      std::to_string(seed)};
        args.insert(args.end(), conduct.begin(), conduct.end());
        std::string error;
        EXPECT_TRUE(
            client->Start(client_.string(), args, {{"ASAN_OPTIONS", "detect_leaks=0"}}, dir_ / (name + ".log"), &error))
            << error;
        return client;
    }

    // The result line a live player printed last, and how his balance changed.
    static platform::Json ResultOf(const ChildProcess& client) {
        const std::vector<platform::Json> lines = JsonLines(client);
        if (lines.empty() || !lines.back().contains("result")) return platform::Json::object();
        return lines.back();
    }
    static std::int64_t Change(const platform::Json& result) {
        return result.at("coinsAfter").get<std::int64_t>() - result.at("coinsBefore").get<std::int64_t>();
    }

    // Both players ended the match: their screens saw the same balls, ball by ball, and the bet changed hands
    // (or came back to both in a tie).
    static void ExpectOneMatchPlayedOnBothScreens(ChildProcess& first, ChildProcess& second) {
        ASSERT_EQ(first.Wait(kMatch), 0) << first.Output();
        ASSERT_EQ(second.Wait(kMatch), 0) << second.Output();
        std::vector<platform::Json> a = JsonLines(first);
        std::vector<platform::Json> b = JsonLines(second);
        ASSERT_GE(a.size(), 3u) << first.Output();
        ASSERT_GE(b.size(), 3u) << second.Output();
        const platform::Json resultA = a.back();
        const platform::Json resultB = b.back();
        a.pop_back();
        b.pop_back();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
        ASSERT_TRUE(resultA.contains("result") && resultB.contains("result"));
        if (resultA["result"] == "tie") {
            EXPECT_EQ(resultB["result"], "tie");
            EXPECT_EQ(Change(resultA), 0);
            EXPECT_EQ(Change(resultB), 0);
            return;
        }
        const platform::Json& winner = resultA["result"] == "win" ? resultA : resultB;
        const platform::Json& loser = resultA["result"] == "win" ? resultB : resultA;
        EXPECT_EQ(winner["result"], "win");
        EXPECT_EQ(loser["result"], "lose");
        EXPECT_EQ(Change(winner), 100);
        EXPECT_EQ(Change(loser), -100);
    }

    static constexpr auto kMatch = std::chrono::minutes(12);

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
    std::filesystem::copy(dir_ / "first", dir_ / "second", std::filesystem::copy_options::recursive);
    auto second = StartClient("second");
    ExpectInOrder(*second, {"link: identify GuestSignup", "signed in", "scene: Menu"});
    const std::size_t before = 0;
    ExpectInOrder(*first, {"signed in elsewhere", "scene: Login"}, before);
    EXPECT_EQ(second->Output().find("signed in elsewhere"), std::string::npos);
}

TEST_F(ClientAgainstServer, TheDashboardRunsItsStartUpChecksInOrder) {
    auto client = StartClient("lobby");
    ExpectInOrder(*client, {"signed in", "scene: Menu", "start-up checks", "start-up: rematch check", "start-up done"});
}

// Each local mode leads from its dashboard button to the match scene; the live button leaves the dashboard for the
// bet screen (or, in a build without one, keeps the dashboard).
TEST_F(ClientAgainstServer, ModeButtonsLeadToTheirMatch) {
    struct Case {
        const char* button;
        const char* mode;
        bool toss;  // a practice match: the toss against the robot first (the choice only when it is won)
    };
    const std::vector<Case> cases{{"ModeEBAT", "EBAT", false},
                                  {"ModeEBOW", "EBOW", false},
                                  {"ModeSP", "SP", true},
                                  {"ModeTP", "TP", true},
                                  {"ModeFP", "FP", true}};
    std::vector<std::unique_ptr<ChildProcess>> clients;
    for (const Case& c : cases) {
        std::vector<std::string> taps{c.button};
        if (c.toss) taps.insert(taps.end(), {"Heads", "Batting"});
        clients.push_back(StartTapping(std::string("mode-") + c.mode, taps));
    }
    auto live = StartTapping("mode-live", {"ModeSL"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].button);
        std::vector<std::string> expected{"scene: Menu", "start-up done", std::string("tap: ") + cases[i].button,
                                          std::string("button ") + cases[i].mode};
        if (cases[i].toss) expected.push_back("tap: Heads");
        expected.insert(expected.end(), {"scene: Wait", "scene: Cricket"});
        ExpectInOrder(*clients[i], expected);
    }
    ExpectInOrder(*live, {"start-up done", "tap: ModeSL", "button SL", "BetCoinsPrefb"});
    // The endless matches reported their start to the server.
    EXPECT_NE(server_->WaitFor("track", 0, kStep), std::string::npos) << server_->Output();
}
// A message left in the feedback form on the device is there the next time it opens; Send delivers it to the
// server, which thanks the player.
TEST_F(ClientAgainstServer, FeedbackLeftInTheFormArrivesAtTheServer) {
    std::filesystem::create_directories(dir_ / "feedback");
    std::ofstream(dir_ / "feedback" / "prefs.json")
        << R"({"format":"cricket-store","version":1,"values":{"EMAILTEMP":"fan@example.com",)"
        << R"("MSGTEMP":"Loved the super over.\nMore stadiums please!","HELP":1}})";
    auto client = StartTapping("feedback", {"FeedBack", "sendBtn"});
    ExpectInOrder(*client, {"start-up done", "tap: FeedBack", "tap: sendBtn"});
    EXPECT_NE(server_->WaitFor("feedback.saved", 0, kStep), std::string::npos) << server_->Output();
    ExpectInOrder(*client, {"Thanks for your valuable feedback"});
}
// The free-coin box of a short period: each collect is paid once the period has run, and the box counts down
// again, so the second collect waits for the next period; the server sees no early claim.
class ShortCoinBox : public ClientAgainstServer {
protected:
    void SetUp() override {
        gameValues_ = R"({"config": {"COINS_COLLECT_TIMER": 4}})";
        ClientAgainstServer::SetUp();
    }
};

TEST_F(ShortCoinBox, TheCoinBoxIsCollectedOncePerPeriod) {
    auto client = StartTapping("coin-box", {"CollectBatsBtn", "CollectBatsBtn"});
    ExpectInOrder(*client, {"start-up done", "tap: CollectBatsBtn", "coin box collected", "coins ",
                            "tap: CollectBatsBtn", "coin box collected", "coins "});
    EXPECT_EQ(server_->Output().find("coins.box_early"), std::string::npos) << server_->Output();
}
// The sound and tutorial switches are kept on the device: a restart of the game shows them as they were left; the
// log-out of the settings window leads to "Login".
TEST_F(ClientAgainstServer, SettingsPersistAcrossARestartAndLogOutLeadsToLogin) {
    {
        auto first = StartTapping("settings", {"HeaderBtnSettings", "SoundBtn", "TutorialBtn", "CloseSettings"});
        ExpectInOrder(*first, {"start-up done", "tap: HeaderBtnSettings", "sound ON, notifications ON, hints ON",
                               "tap: SoundBtn", "tap: TutorialBtn", "tap: CloseSettings"});
    }
    auto again = StartTapping("settings", {"HeaderBtnSettings", "LogoutBtn"});
    ExpectInOrder(*again, {"start-up done", "tap: HeaderBtnSettings", "sound OFF, notifications ON, hints OFF",
                           "tap: LogoutBtn", "logged out", "scene: Login"});
    EXPECT_NE(server_->WaitFor("session.logout", 0, kStep), std::string::npos) << server_->Output();
}
// The live match against the real server: quick toss and robot waits, the rest as the server plays them.
class LiveMatchAgainstServer : public ClientAgainstServer {
protected:
    void SetUp() override {
        gameValues_ = R"({"match": {"robotAfterMs": )" + std::to_string(RobotAfterMs()) +
                      R"(, "tossDelayMs": 500, "robotThinkMs": 500, "gcrDelayMs": 500}})";
        ClientAgainstServer::SetUp();
    }
    // How long a lone player waits before the server's robot plays him.
    virtual int RobotAfterMs() const { return 60000; }
};

// About five minutes of real time: the server keeps its own pace.
TEST_F(LiveMatchAgainstServer, TwoPlayersPlayASuperOverToItsResultAndTheBetChangesHands) {
    auto first = StartLivePlayer("first", 5);
    auto second = StartLivePlayer("second", 9);
    ExpectOneMatchPlayedOnBothScreens(*first, *second);
}

// A bowler who never bowls: the server bowls each of his balls after "TUT", both screens play the server's
// deliveries alike, and the match still reaches its result (his sixth time-out loses it him).
TEST_F(LiveMatchAgainstServer, ABowlerWhoLetsHisTimeRunOutHasHisBallsBowledByTheServer) {
    auto idle = StartLivePlayer("idle", 5, {"--idle-bowler"});
    auto keen = StartLivePlayer("keen", 9);
    ExpectOneMatchPlayedOnBothScreens(*idle, *keen);
    EXPECT_NE(server_->Output().find("ball.timeout"), std::string::npos) << server_->Output();
    if (server_->Output().find("count=6") != std::string::npos) {
        EXPECT_EQ(ResultOf(*idle).value("result", ""), "lose");
    }
}

// A player who leaves after two balls loses the match and the bet; the other wins it as the match left to him.
TEST_F(LiveMatchAgainstServer, APlayerWhoLeavesLosesAndTheOtherWins) {
    auto leaver = StartLivePlayer("leaver", 5, {"--leave-after", "2"});
    auto stayer = StartLivePlayer("stayer", 9);
    ASSERT_EQ(leaver->Wait(kMatch), 0) << leaver->Output();
    ASSERT_EQ(stayer->Wait(kMatch), 0) << stayer->Output();
    const platform::Json left = ResultOf(*leaver);
    const platform::Json won = ResultOf(*stayer);
    ASSERT_EQ(left.value("result", ""), "left") << leaver->Output();
    ASSERT_EQ(won.value("result", ""), "win") << stayer->Output();
    EXPECT_EQ(won.value("reason", ""), "other");
    EXPECT_EQ(Change(left), -100);
    EXPECT_EQ(Change(won), 100);
    EXPECT_NE(server_->Output().find("reason=2"), std::string::npos) << server_->Output();
}

// Alone in the queue, the player meets the server's robot; the client plays the robot's side of each ball.
class RobotMatchAgainstServer : public LiveMatchAgainstServer {
protected:
    int RobotAfterMs() const override { return 1000; }
};

TEST_F(RobotMatchAgainstServer, APlayerAloneMeetsTheRobotAndPlaysToTheResult) {
    auto player = StartLivePlayer("alone", 3);
    ASSERT_EQ(player->Wait(kMatch), 0) << player->Output();
    const std::vector<platform::Json> lines = JsonLines(*player);
    ASSERT_GE(lines.size(), 3u) << player->Output();
    const platform::Json& result = lines.back();
    ASSERT_TRUE(result.contains("result")) << player->Output();
    EXPECT_NE(server_->Output().find("robot=true"), std::string::npos);
    const std::int64_t change = result["coinsAfter"].get<std::int64_t>() - result["coinsBefore"].get<std::int64_t>();
    const std::string outcome = result["result"];
    EXPECT_EQ(change, outcome == "win" ? 100 : outcome == "lose" ? -100 : 0) << outcome;
    // Every ball line names a batting side and the score only grows within an innings.
    int score = 0, inning = 1;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        if (lines[i]["inning"] != inning) {
            inning = lines[i]["inning"];
            score = 0;
        }
        EXPECT_GE(lines[i]["score"].get<int>(), score) << lines[i].dump();
        score = lines[i]["score"];
    }
}

}  // namespace
