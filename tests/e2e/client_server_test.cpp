// The headless client against the real game server (node server/src/main.js) over wss on loopback, with a
// throw-away CA and server certificate made by openssl for this test: start-up, guest sign-in and the lobby;
// re-identification with "RLR" after a server restart; "AnotherLogin" when the account signs in elsewhere; the
// dashboard's start-up checks, its mode buttons, and the settings kept across a restart.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServerRun.h"
#include "platform/json/Json.h"

using e2e::ChildProcess;
using e2e::DatabaseRows;

namespace {

// The server's stored record of each table it settled, in the order they were settled: its state as of its end
// (innings, result).
platform::Json SettledTables(const std::string& node, const std::filesystem::path& database,
                             const std::filesystem::path& log) {
    const platform::Json rows =
        DatabaseRows(node, database, "SELECT state FROM live_tables WHERE status = 'settled' ORDER BY updated_at", log);
    if (!rows.is_array()) return nullptr;
    platform::Json tables = platform::Json::array();
    for (const platform::Json& row : rows)
        tables.push_back(platform::Json::parse(row.value("state", ""), nullptr, false));
    return tables;
}

// The ledger holds each settled table's coins moved once: both bets held, then the winner paid both, a tie or a
// table that ended without a result giving each his own back; a table's movements add up to nothing.
void ExpectEachTableMovedItsBetsOnce(const std::string& node, const std::filesystem::path& database,
                                     const std::filesystem::path& log, const platform::Json& tables) {
    const platform::Json moves = DatabaseRows(node, database, "SELECT user_id, delta, reason FROM coin_moves", log);
    ASSERT_TRUE(moves.is_array()) << log;
    for (const platform::Json& table : tables) {
        const std::string id = table.value("id", "");
        const std::int64_t bet = table.value("bet", 0);
        std::map<std::string, int> count;
        std::int64_t sum = 0;
        for (const platform::Json& move : moves) {
            const std::string reason = move.value("reason", "");
            const std::size_t colon = reason.find(':');
            if (colon == std::string::npos || reason.substr(colon + 1) != id) continue;
            const std::int64_t delta = move.value("delta", std::int64_t{0});
            ++count[reason.substr(0, colon)];
            sum += delta;
            EXPECT_TRUE(delta == -bet || delta == bet || delta == 2 * bet) << move.dump();
        }
        const platform::Json& result = table["result"];
        SCOPED_TRACE(table.dump());
        EXPECT_EQ(count["bet"], 2);
        EXPECT_EQ(sum, 0);
        if (result.value("reason", "") == "void") {
            EXPECT_EQ(count["refund"], 2);
        } else if (result["winner"].is_null()) {
            EXPECT_EQ(count["tie"], 2);
        } else {
            EXPECT_EQ(count["win"], 1);
        }
        EXPECT_EQ(count.size(), 2u) << "a movement of another kind";
    }
}

// The last ball line of each innings: its score and wickets are the innings' end.
std::map<int, platform::Json> InningsEnds(const std::vector<platform::Json>& balls) {
    std::map<int, platform::Json> ends;
    for (const platform::Json& ball : balls) ends[ball.value("inning", 0)] = ball;
    return ends;
}

// The server's record of a played-out table: its innings end as the screens showed them (`balls`).
void ExpectInningsAsRecorded(const platform::Json& table, const std::vector<platform::Json>& balls) {
    const std::map<int, platform::Json> ends = InningsEnds(balls);
    ASSERT_EQ(table["innings"].size(), ends.size()) << table.dump();
    for (std::size_t i = 0; i < ends.size(); ++i) {
        const platform::Json& innings = table["innings"][i];
        const platform::Json& end = ends.at(static_cast<int>(i) + 1);
        EXPECT_EQ(innings.value("score", -1), end.value("score", -2)) << table.dump();
        EXPECT_EQ(innings.value("wicket", -1), end.value("wickets", -2)) << table.dump();
        EXPECT_EQ(innings.value("batting", ""), end.value("batting", "?")) << table.dump();
    }
    EXPECT_EQ(table["result"].value("reason", ""), "3") << table.dump();
}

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
    void ExpectOneMatchPlayedOnBothScreens(ChildProcess& first, ChildProcess& second) {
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
        ExpectSameBalls(a, b);
        ExpectAsTheServerScored(a);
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

    static void ExpectSameBalls(const std::vector<platform::Json>& a, const std::vector<platform::Json>& b) {
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t i = 0; i < a.size(); ++i) EXPECT_EQ(a[i], b[i]) << "ball " << i;
    }

    // The server's record of every ball it scored, in order, from the logs of all its runs: the innings, and the
    // score and wickets after the ball.
    std::vector<platform::Json> ServerBalls() const {
        std::vector<platform::Json> balls;
        for (int run = 1; run <= serverRuns_; ++run) {
            std::ifstream log(dir_ / ("server-" + std::to_string(run) + ".log"));
            for (std::string line; std::getline(log, line);) {
                if (line.find(" ball.end ") == std::string::npos) continue;
                platform::Json ball = platform::Json::object();
                std::istringstream words(line);
                for (std::string word; words >> word;) {
                    const std::size_t eq = word.find('=');
                    if (eq == std::string::npos) continue;
                    const std::string key = word.substr(0, eq);
                    if (key == "inning" || key == "score" || key == "wicket")
                        ball[key] = std::stoi(word.substr(eq + 1));
                }
                balls.push_back(ball);
            }
        }
        return balls;
    }

    // A screen's balls are the server's, ball by ball: the same innings, score and wickets after each.
    void ExpectAsTheServerScored(const std::vector<platform::Json>& balls) const {
        const std::vector<platform::Json> scored = ServerBalls();
        ASSERT_EQ(balls.size(), scored.size()) << "balls on the screen and balls the server scored";
        for (std::size_t i = 0; i < balls.size(); ++i) {
            EXPECT_EQ(balls[i].value("inning", 0), scored[i].value("inning", -1)) << "ball " << i;
            EXPECT_EQ(balls[i].value("score", 0), scored[i].value("score", -1)) << "ball " << i;
            EXPECT_EQ(balls[i].value("wickets", 0), scored[i].value("wicket", -1)) << "ball " << i;
        }
    }

    // What a match's result moved for the player: the bet won, lost, or back in a tie.
    static std::int64_t Outcome(const platform::Json& result) {
        const std::string outcome = result.value("result", "");
        return outcome == "win" ? 100 : outcome == "lose" ? -100 : 0;
    }

    // One match of a player's log: its balls, then its result.
    struct Played {
        std::vector<platform::Json> balls;
        platform::Json result;
    };
    static std::vector<Played> Matches(const std::vector<platform::Json>& lines) {
        std::vector<Played> matches(1);
        for (const platform::Json& line : lines) {
            if (!line.contains("result")) {
                matches.back().balls.push_back(line);
                continue;
            }
            matches.back().result = line;
            matches.emplace_back();
        }
        matches.pop_back();
        return matches;
    }

    static constexpr auto kMatch = std::chrono::minutes(12);

    // Waits until the log of `program` holds `text` `times` times at or after `from`: the position just after the
    // last, or std::string::npos.
    static std::size_t WaitForTimes(ChildProcess& program, const std::string& text, int times,
                                    std::chrono::milliseconds limit, std::size_t from = 0) {
        for (int i = 0; i < times && from != std::string::npos; ++i) from = program.WaitFor(text, from, limit);
        return from;
    }

    // The JSON lines a live player printed: its balls, then its result last.
    static std::vector<platform::Json> JsonLines(const ChildProcess& client) { return JsonLines(client.Output()); }
    static std::vector<platform::Json> JsonLines(const std::string& text) {
        std::vector<platform::Json> lines;
        std::istringstream output(text);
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
// bet screen, which shows the bets the server offers.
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
    ExpectInOrder(*live, {"start-up done", "tap: ModeSL", "button SL", "8 bets offered"});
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

// About five minutes of real time: the server keeps its own pace. Both screens and the server saw the same balls,
// and the ledger moved the bet once.
TEST_F(LiveMatchAgainstServer, TwoPlayersPlayASuperOverToItsResultAndTheBetChangesHands) {
    auto first = StartLivePlayer("first", 5);
    auto second = StartLivePlayer("second", 9);
    ExpectOneMatchPlayedOnBothScreens(*first, *second);
    const platform::Json tables = SettledTables(node_, dir_ / "server.db", dir_ / "record.log");
    ASSERT_TRUE(tables.is_array() && tables.size() == 1u) << tables.dump();
    std::vector<platform::Json> seen = JsonLines(*first);
    seen.pop_back();
    ExpectInningsAsRecorded(tables[0], seen);
    ExpectEachTableMovedItsBetsOnce(node_, dir_ / "server.db", dir_ / "record.log", tables);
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

// A client killed (SIGKILL) while a ball is bowled: the server keeps his seat and holds the next ball; the same
// player started again on the same data folder signs in, gets "RLRR" and is back in the match, which plays to its
// result. His two runs saw the stayer's balls (at most the ball the kill cut is missing between them), the innings
// end as the server recorded them, and the bet changed hands.
TEST_F(LiveMatchAgainstServer, AClientKilledMidBallComesBackAndRejoinsTheMatch) {
    auto stayer = StartLivePlayer("stayer", 9);
    auto first = StartLivePlayer("comeback", 5);
    ASSERT_NE(WaitForTimes(*first, "{\"inning\"", 2, kMatch), std::string::npos) << first->Output();
    // The next ball is bowled: the kill cuts it.
    const std::size_t at = WaitForTimes(*server_, "ball.start", 3, kMatch);
    ASSERT_NE(at, std::string::npos) << server_->Output();
    first->Signal(SIGKILL);
    EXPECT_EQ(first->Wait(kStep), -1);
    const std::string firstRun = first->Output();
    ASSERT_NE(server_->WaitFor("seat.dropped", at, kStep), std::string::npos) << server_->Output();

    auto again = StartLivePlayer("comeback", 5, {"--rejoin"});
    ASSERT_NE(server_->WaitFor("seat.rejoined", at, kStep), std::string::npos) << server_->Output();
    ASSERT_EQ(stayer->Wait(kMatch), 0) << stayer->Output();
    ASSERT_EQ(again->Wait(kMatch), 0) << again->Output();
    EXPECT_EQ(server_->Output().find("match.leave"), std::string::npos) << server_->Output();

    // Both runs write to the same log, one after the other.
    const std::vector<platform::Json> before = JsonLines(firstRun);
    std::vector<platform::Json> after = JsonLines(again->Output().substr(firstRun.size()));
    std::vector<platform::Json> seen = JsonLines(*stayer);
    ASSERT_FALSE(seen.empty());
    ASSERT_FALSE(after.empty());
    const platform::Json stayed = seen.back();
    const platform::Json cameBack = after.back();
    seen.pop_back();
    after.pop_back();
    ASSERT_TRUE(stayed.contains("result")) << stayer->Output();
    ASSERT_TRUE(cameBack.contains("result")) << again->Output();
    ASSERT_GE(before.size(), 2u);
    ASSERT_FALSE(after.empty()) << again->Output();
    ASSERT_LE(before.size() + after.size(), seen.size());
    EXPECT_LE(seen.size() - before.size() - after.size(), 1u) << "balls lost by the kill";
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(before[i], seen[i]) << "ball " << i;
    const std::size_t rejoinedAt = seen.size() - after.size();
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], seen[rejoinedAt + i]) << "ball " << rejoinedAt + i;
    }

    // The server's record: one table, its innings ending as the screens showed them.
    const platform::Json tables = SettledTables(node_, dir_ / "server.db", dir_ / "record.log");
    ASSERT_TRUE(tables.is_array() && tables.size() == 1u) << tables.dump();
    ExpectInningsAsRecorded(tables[0], seen);
    ExpectAsTheServerScored(seen);
    ExpectEachTableMovedItsBetsOnce(node_, dir_ / "server.db", dir_ / "record.log", tables);

    // Both were fresh guests with the same balance: the one who came back is measured from the stayer's start.
    platform::Json comeback = cameBack;
    comeback["coinsBefore"] = stayed["coinsBefore"];
    if (stayed["result"] == "tie") {
        EXPECT_EQ(cameBack["result"], "tie");
        EXPECT_EQ(Change(stayed), 0);
        EXPECT_EQ(Change(comeback), 0);
        return;
    }
    const bool stayerWon = stayed["result"] == "win";
    EXPECT_EQ(cameBack["result"], stayerWon ? "lose" : "win");
    EXPECT_EQ(Change(stayed), stayerWon ? 100 : -100);
    EXPECT_EQ(Change(comeback), stayerWon ? -100 : 100);
    // He signed in again with his bet held.
    EXPECT_EQ(cameBack["coinsBefore"].get<std::int64_t>(), stayed["coinsBefore"].get<std::int64_t>() - 100);
}

// The server is stopped dead (SIGKILL) while a ball is bowled and started again on its database: the table comes
// back from its last completed ball, both clients find the server again and rejoin ("RLR", "RLRR"), and the match
// plays to its result. Neither screen scored the ball the restart cut, so both saw the same balls; the innings end as
// the server recorded them, and the ledger moved the bets once.
TEST_F(LiveMatchAgainstServer, AServerRestartedMidBallResumesTheMatchAndBothPlayersRejoin) {
    auto first = StartLivePlayer("first", 5);
    auto second = StartLivePlayer("second", 9);
    ASSERT_NE(WaitForTimes(*server_, "ball.start", 3, kMatch), std::string::npos) << server_->Output();
    server_->Signal(SIGKILL);
    EXPECT_EQ(server_->Wait(kStep), -1);
    std::string error;
    ASSERT_TRUE(StartServer(port_, &error)) << error;
    ASSERT_NE(server_->WaitFor("table.restored", 0, kStep), std::string::npos) << server_->Output();
    ASSERT_NE(WaitForTimes(*server_, "seat.rejoined", 2, kStep), std::string::npos) << server_->Output();
    ExpectOneMatchPlayedOnBothScreens(*first, *second);
    EXPECT_EQ(server_->Output().find("match.leave"), std::string::npos) << server_->Output();

    std::vector<platform::Json> seen = JsonLines(*first);
    seen.pop_back();
    const platform::Json tables = SettledTables(node_, dir_ / "server.db", dir_ / "record.log");
    ASSERT_TRUE(tables.is_array() && tables.size() == 1u) << tables.dump();
    ExpectInningsAsRecorded(tables[0], seen);
    ExpectEachTableMovedItsBetsOnce(node_, dir_ / "server.db", dir_ / "record.log", tables);
}

// Both players take the rematch at the first result: the server seats them at a new table of the same overs and bet,
// its toss and both innings are played to the result on both screens alike, each table moved its bets once on the
// ledger, and each balance changed by what the two results say.
TEST_F(LiveMatchAgainstServer, ARematchTakenByBothIsPlayedToItsResult) {
    auto first = StartLivePlayer("first", 5, {"--rematch", "take"});
    auto second = StartLivePlayer("second", 9, {"--rematch", "take"});
    ASSERT_EQ(first->Wait(2 * kMatch), 0) << first->Output();
    ASSERT_EQ(second->Wait(kMatch), 0) << second->Output();
    const std::vector<Played> a = Matches(JsonLines(*first));
    const std::vector<Played> b = Matches(JsonLines(*second));
    ASSERT_EQ(a.size(), 2u) << first->Output();
    ASSERT_EQ(b.size(), 2u) << second->Output();
    const platform::Json tables = SettledTables(node_, dir_ / "server.db", dir_ / "record.log");
    ASSERT_TRUE(tables.is_array() && tables.size() == 2u) << tables.dump();
    EXPECT_EQ(tables[1].value("rematchOf", ""), tables[0].value("id", ""));
    for (std::size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE("match " + std::to_string(m + 1));
        ASSERT_FALSE(a[m].balls.empty());
        ExpectSameBalls(a[m].balls, b[m].balls);
        ExpectInningsAsRecorded(tables[m], a[m].balls);
        EXPECT_EQ(Outcome(a[m].result), -Outcome(b[m].result)) << a[m].result.dump() << b[m].result.dump();
    }
    std::vector<platform::Json> both = a[0].balls;
    both.insert(both.end(), a[1].balls.begin(), a[1].balls.end());
    ExpectAsTheServerScored(both);
    for (const std::vector<Played>* player : {&a, &b}) {
        EXPECT_EQ((*player)[0].result.value("rematch", ""), "agreed");
        EXPECT_EQ(Change((*player)[1].result), Outcome((*player)[0].result) + Outcome((*player)[1].result));
    }
    ExpectEachTableMovedItsBetsOnce(node_, dir_ / "server.db", dir_ / "record.log", tables);
}

// One player offers a rematch and the other turns it down by going home: the offer is answered ("REMATCHC"), both
// are back in the lobby, no second table opens, and the one match moved its bets once.
TEST_F(LiveMatchAgainstServer, ARematchOfferedAndRefusedSendsBothHomeAfterOneMatch) {
    auto offering = StartLivePlayer("offering", 5, {"--rematch", "take"});
    auto refusing = StartLivePlayer("refusing", 9, {"--rematch", "refuse"});
    ASSERT_EQ(offering->Wait(kMatch), 0) << offering->Output();
    ASSERT_EQ(refusing->Wait(kMatch), 0) << refusing->Output();
    const std::vector<Played> a = Matches(JsonLines(*offering));
    const std::vector<Played> b = Matches(JsonLines(*refusing));
    ASSERT_EQ(a.size(), 1u) << offering->Output();
    ASSERT_EQ(b.size(), 1u) << refusing->Output();
    ExpectSameBalls(a[0].balls, b[0].balls);
    ExpectAsTheServerScored(a[0].balls);
    EXPECT_EQ(Outcome(a[0].result), -Outcome(b[0].result));
    for (const Played* played : {&a[0], &b[0]}) {
        EXPECT_EQ(played->result.value("rematch", ""), "refused") << played->result.dump();
        EXPECT_EQ(Change(played->result), Outcome(played->result));
    }
    EXPECT_EQ(server_->Output().find("rematch.agreed"), std::string::npos) << server_->Output();
    const platform::Json tables = SettledTables(node_, dir_ / "server.db", dir_ / "record.log");
    ASSERT_TRUE(tables.is_array() && tables.size() == 1u) << tables.dump();
    ExpectEachTableMovedItsBetsOnce(node_, dir_ / "server.db", dir_ / "record.log", tables);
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
    ExpectAsTheServerScored(std::vector<platform::Json>(lines.begin(), lines.end() - 1));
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
