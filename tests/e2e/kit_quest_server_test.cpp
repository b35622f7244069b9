// Headless clients against the real game server (node server/src/main.js), with the personal kit and the quests
// carried into and out of live matches: a player buys and saves a kit in the kit editor (a social script), then
// meets another player through matchmaking and plays a super over against him, and the other's screen dresses the
// buyer's figures in that kit in both innings; a player alone plays a super over against the server's robot, whose
// result completes a quest, which he then claims once from the quests window: the bonus is paid once on the ledger,
// the list shows it claimed, and a second claim is refused and pays nothing.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServerRun.h"
#include "SocialRun.h"
#include "platform/json/Json.h"

using e2e::ChildProcess;

namespace {

class KitAndQuestAgainstServer : public e2e::SocialRun {
protected:
    static constexpr auto kMatch = std::chrono::minutes(12);

    // Quick toss and game configuration; a lone player waits `robotAfterMs` for the robot. The quests: one daily
    // quest that a single finished match completes, one that counts the runs, and a lifetime one beside them.
    void SetUpWith(int robotAfterMs) {
        gameValues_ = R"({"match": {"robotAfterMs": )" + std::to_string(robotAfterMs) +
                      R"(, "tossDelayMs": 500, "robotThinkMs": 500, "gcrDelayMs": 500},
            "social": {"quests": [
                {"id": "d-play", "type": "daily", "title": "Play a match", "key": "play", "count": 1, "bonus": 250},
                {"id": "d-run", "type": "daily", "title": "Score 500 runs", "key": "run", "count": 500, "bonus": 100},
                {"id": "l-play", "type": "lifetime", "title": "Play 100 matches", "key": "play", "count": 100,
                 "bonus": 1000}]}})";
        SocialRun::SetUp();
    }

    // A guest who plays the social `script` ("@NAME" stands for the file of the mark NAME), then, with `live`, a
    // super over for 100 coins played by the scripted player with the ball log.
    std::unique_ptr<ChildProcess> StartPlayer(const std::string& name, const std::string& script, bool live,
                                              int seed = 1) {
        std::vector<std::string> args{"--headless", "--log", "--settings",      Settings(name).string(),
                                      "--login",    "guest", "--social-script", WriteScript(name, script).string()};
        if (live) {
            args.insert(args.end(), {"--mode", "online", "--overs", "1", "--bet", "100", "--ball-log", "--seed",
                                     std::to_string(seed)});
        } else {
            args.insert(args.end(), {"--seconds", "600", "--wall-clock"});
        }
        auto client = std::make_unique<ChildProcess>();
        std::string error;
        // As the other live players: a match's run ends without the leak check.
        EXPECT_TRUE(
            client->Start(client_.string(), args, {{"ASAN_OPTIONS", "detect_leaks=0"}}, dir_ / (name + ".log"), &error))
            << error;
        return client;
    }

    // The JSON object of every line of `output` (from `from` on) that starts with `prefix` and then '{'.
    static std::vector<platform::Json> Lines(const std::string& output, const std::string& prefix,
                                             std::size_t from = 0) {
        std::vector<platform::Json> lines;
        std::istringstream text(output.substr(from));
        for (std::string line; std::getline(text, line);) {
            if (line.rfind(prefix + "{", 0) != 0) continue;
            lines.push_back(platform::Json::parse(line.substr(prefix.size()), nullptr, false));
        }
        return lines;
    }

    // The ball log's lines (JSON objects, one a line): the balls, then the result.
    static std::vector<platform::Json> BallLog(const std::string& output) {
        std::vector<platform::Json> lines;
        std::istringstream text(output);
        for (std::string line; std::getline(text, line);) {
            if (!line.empty() && line.front() == '{') lines.push_back(platform::Json::parse(line, nullptr, false));
        }
        return lines;
    }

    // The server's stored row of user `id` in `table`, or an empty object.
    platform::Json StoredUser(const std::string& id) {
        const platform::Json rows =
            e2e::DatabaseRows(node_, dir_ / "server.db", "SELECT id, coins, kit FROM users", dir_ / "users.log");
        if (rows.is_array()) {
            for (const platform::Json& row : rows) {
                if (row.value("id", "") == id) return row;
            }
        }
        return platform::Json::object();
    }
};

class KitInTheNextMatch : public KitAndQuestAgainstServer {
protected:
    // The two players meet each other, never the robot.
    void SetUp() override { SetUpWith(60000); }
};

// About five minutes of real time. The buyer's kit: a dress colour, a pattern, a pattern colour and an accessory
// colour bought together, a free skin colour, none of them the kit a new player wears.
TEST_F(KitInTheNextMatch, AKitBoughtAndSavedIsWornByTheBuyersSideOnTheOpponentsScreen) {
    const std::vector<std::string> kit{"#F9A825", "3", "#1A237E", "#4A148C", "#8D5524"};
    auto buyer = StartPlayer("buyer",
                             "open kit\npick 0 3\npick 1 3\npick 2 2\npick 3 4\npick 4 2\nbuy\nsave\nback\nme\n"
                             "mark @saved\n",
                             true, 5);
    auto other = StartPlayer("other", "await @saved\nme\n", true, 9);
    ASSERT_EQ(buyer->Wait(kMatch), 0) << buyer->Output();
    ASSERT_EQ(other->Wait(kMatch), 0) << other->Output();

    // Bought at once and saved as worn; the server holds that kit for the buyer.
    const std::vector<platform::Json> script = Lines(buyer->Output(), "social: ");
    EXPECT_EQ(Printed(script, "buy").value("answer", ""), "PCBUYR") << buyer->Output();
    ASSERT_EQ(Printed(script, "save").value("kit", platform::Json::array()), platform::Json(kit)) << buyer->Output();
    const std::string buyerId = Printed(script, "me").value("id", "");
    const std::string otherId = Printed(Lines(other->Output(), "social: "), "me").value("id", "");
    ASSERT_NE(buyerId, "");
    ASSERT_NE(otherId, "");
    const platform::Json stored = StoredUser(buyerId);
    ASSERT_EQ(platform::Json::parse(stored.value("kit", "null"), nullptr, false), platform::Json(kit)) << stored.dump();
    const platform::Json otherKit = platform::Json::parse(StoredUser(otherId).value("kit", "null"), nullptr, false);
    ASSERT_TRUE(otherKit.is_array() && otherKit.size() == 5u) << otherKit.dump();
    ASSERT_NE(otherKit, platform::Json(kit));

    // Both played the same match to its result, against each other.
    for (ChildProcess* player : {buyer.get(), other.get()}) {
        const std::vector<platform::Json> balls = BallLog(player->Output());
        ASSERT_FALSE(balls.empty()) << player->Output();
    }
    EXPECT_EQ(server_->Output().find("match.robot"), std::string::npos) << server_->Output();

    // On each screen, in each innings, every figure of a side wears that side's player's kit as the server keeps
    // it: the buyer's on the other's screen too.
    struct Screen {
        ChildProcess* player;
        const char* name;
        std::string me;
    };
    for (const Screen& screen :
         {Screen{other.get(), "the other's screen", otherId}, Screen{buyer.get(), "the buyer's screen", buyerId}}) {
        SCOPED_TRACE(screen.name);
        // The JSON lines of the ball log start with '{': the kit lines have their own word.
        const std::vector<platform::Json> kits = Lines(screen.player->Output(), "kits: ");
        ASSERT_EQ(kits.size(), 2u) << screen.player->Output();
        for (const platform::Json& line : kits) {
            SCOPED_TRACE(line.dump());
            EXPECT_NE(line["batting"].value("player", ""), line["fielding"].value("player", ""));
            for (const char* role : {"batting", "fielding"}) {
                const platform::Json& side = line[role];
                const std::string player = side.value("player", "");
                ASSERT_TRUE(player == buyerId || player == otherId) << role;
                EXPECT_EQ(side.value("mine", false), player == screen.me) << role;
                EXPECT_GE(side.value("figures", 0), std::string(role) == "batting" ? 2 : 3) << role;
                const platform::Json worn = player == buyerId ? platform::Json(kit) : otherKit;
                EXPECT_EQ(side.value("kits", platform::Json::array()), platform::Json::array({worn})) << role;
            }
        }
        // The sides change over between the innings.
        EXPECT_EQ(kits[0]["batting"].value("player", ""), kits[1]["fielding"].value("player", ""));
    }
}

class QuestByPlay : public KitAndQuestAgainstServer {
protected:
    // Alone in the queue, the player soon meets the server's robot.
    void SetUp() override { SetUpWith(1000); }
};

// About four minutes of real time: a super over against the robot completes the daily match quest; the player
// claims it in a later run of the game, and claims it again.
TEST_F(QuestByPlay, AQuestCompletedByAMatchIsClaimedOnceAndASecondClaimPaysNothing) {
    auto player = StartPlayer("solo", "me\nopen quests\nback\n", true, 3);
    ASSERT_EQ(player->Wait(kMatch), 0) << player->Output();
    const std::vector<platform::Json> before = Lines(player->Output(), "social: ");
    const std::string id = Printed(before, "me").value("id", "");
    ASSERT_NE(id, "");
    // Before the match: nothing done, nothing to claim.
    const platform::Json fresh = RowOf(Printed(before, "open"), "Play a match");
    EXPECT_EQ(fresh.value("achieved", -1.f), 0.f) << fresh.dump();
    EXPECT_EQ(fresh.value("claimable", true), false) << fresh.dump();
    // The match: its balls, then its result; the runs of the player's own innings.
    std::vector<platform::Json> balls = BallLog(player->Output());
    ASSERT_GE(balls.size(), 3u) << player->Output();
    ASSERT_TRUE(balls.back().contains("result")) << player->Output();
    balls.pop_back();
    int runs = 0;
    for (const platform::Json& ball : balls) {
        if (ball.value("batting", "") == id) runs = ball.value("score", 0);
    }

    const std::size_t firstRun = player->Output().size();
    auto again = StartPlayer("solo", "me\nopen quests\nclaim Play a match\nclaim Play a match\nme\n", false);
    ASSERT_EQ(again->Wait(kMatch), 0) << again->Output();
    const std::vector<platform::Json> after = Lines(again->Output(), "social: ", firstRun);
    ASSERT_FALSE(after.empty() || !after.back().value("done", false)) << again->Output();
    const std::int64_t coins = Printed(after, "me").value("coins", std::int64_t{-1});

    // The match completed the quest, counted once, and the list offers its claim; the runs went to the run quest
    // once.
    const platform::Json listed = Printed(after, "open");
    const platform::Json done = RowOf(listed, "Play a match");
    EXPECT_EQ(done.value("achieved", -1.f), 1.f) << listed.dump();
    EXPECT_EQ(done.value("status", ""), "Completed") << listed.dump();
    EXPECT_EQ(done.value("claimable", false), true) << listed.dump();
    EXPECT_EQ(RowOf(listed, "Score 500 runs").value("achieved", -1.f), static_cast<float>(runs)) << listed.dump();
    EXPECT_EQ(RowOf(listed, "Score 500 runs").value("claimable", true), false) << listed.dump();

    // The claim pays the bonus, and the list shows the quest claimed.
    const platform::Json first = Printed(after, "claim", 0);
    EXPECT_EQ(first.value("claimable", false), true) << first.dump();
    EXPECT_EQ(first.value("coins", std::int64_t{0}), coins + 250) << first.dump();
    const platform::Json claimed = RowOf(first, "Play a match");
    EXPECT_EQ(claimed.value("status", ""), "Claimed") << first.dump();
    EXPECT_EQ(claimed.value("claimable", true), false) << first.dump();
    EXPECT_EQ(claimed.value("disabled", false), true) << first.dump();

    // The second claim is refused: nothing paid, the quest still claimed.
    const platform::Json second = Printed(after, "claim", 1);
    EXPECT_EQ(second.value("claimable", true), false) << second.dump();
    EXPECT_EQ(second.value("coins", std::int64_t{0}), coins + 250) << second.dump();
    EXPECT_EQ(RowOf(second, "Play a match").value("status", ""), "Claimed") << second.dump();
    EXPECT_EQ(Printed(after, "me", 1).value("coins", std::int64_t{0}), coins + 250);
    EXPECT_NE(server_->Output().find("already claimed"), std::string::npos) << server_->Output();

    // The ledger moved the bonus once, and the stored balance is the one shown.
    const platform::Json moves = e2e::DatabaseRows(node_, dir_ / "server.db",
                                                   "SELECT user_id, delta, reason FROM coin_moves", dir_ / "moves.log");
    ASSERT_TRUE(moves.is_array()) << moves.dump();
    int bonuses = 0;
    for (const platform::Json& move : moves) {
        if (move.value("user_id", "") != id || move.value("reason", "").rfind("quest:", 0) != 0) continue;
        ++bonuses;
        EXPECT_EQ(move.value("delta", 0), 250) << move.dump();
        EXPECT_EQ(move.value("reason", "").rfind("quest:d-play:", 0), 0u) << move.dump();
    }
    EXPECT_EQ(bonuses, 1) << moves.dump();
    EXPECT_EQ(StoredUser(id).value("coins", std::int64_t{0}), coins + 250);
}

}  // namespace
