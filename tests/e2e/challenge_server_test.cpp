// Two headless clients against the real game server, each playing a social script (--social-script) through the
// lobby's own screens and the match scene: they become buddies, then play a challenge from the challenges window to
// its result, each innings batted by the scripted match player. A turn-based challenge: Alice picks Bobby in the
// matchmaking screen's grid of online friends and bats her turn; Bobby finds it in his my-turn list and plays his.
// A real-time challenge: Alice asks Bobby, who accepts the lobby's card, and both bat at once. Afterwards both see
// the result in their results lists, and the challenge the server stored says the same.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "SocialRun.h"
#include "platform/json/Json.h"
#include "support/Paths.h"

using e2e::ChildProcess;

namespace {

class ChallengeAgainstServer : public e2e::SocialRun {
protected:
    // Each player's script may take a whole match and more: a match of one over is a few minutes of real time on a
    // busy machine.
    static constexpr auto kChallenge = std::chrono::minutes(10);

    void SetUp() override {
        // The first ball comes soon after the match starts; no robot steps in while the friends meet.
        gameValues_ = R"({"social": {"challengeFirstBallMs": 3000}, "match": {"robotAfterMs": 0}})";
        SocialRun::SetUp();
    }

    // Alice asks Bobby from his profile and he accepts from his notifications: each is in the other's grid of online
    // friends from then on.
    static std::string Befriend(const std::string& name) {
        if (name == "Alice") {
            return Named(name) +
                   "open leaderboard global coin until Bobby\nrow Bobby Profile\npress add\nback\nback\n" +
                   "mark @asked\nawait @accepted\n";
        }
        return Named(name) + "await @asked\nopen notifications until Alice\nrow Alice 0\nback\nmark @accepted\n";
    }

    // The challenges the server's database holds, oldest first, each with its state read.
    platform::Json StoredChallenges() {
        const std::string script =
            "const Database = require(process.argv[1]);"
            "const db = new Database(process.argv[2], { readonly: true, fileMustExist: true });"
            "const rows = db.prepare('SELECT id, gt, challenger, opponent, status, result, result_id, state "
            "FROM social_challenges ORDER BY created_at').all();"
            "console.log(JSON.stringify(rows.map((r) => ({ ...r, state: JSON.parse(r.state) }))));";
        const std::string module = (platform_test::SourceDir() / "server" / "node_modules" / "better-sqlite3").string();
        ChildProcess query;
        std::string error;
        EXPECT_TRUE(
            query.Start(node_, {"-e", script, module, (dir_ / "server.db").string()}, {}, dir_ / "query.log", &error))
            << error;
        EXPECT_EQ(query.Wait(), 0) << query.Output();
        return platform::Json::parse(query.Output(), nullptr, false);
    }

    // The one challenge the server stored: finished, of game mode `gt`, at `table`, of `challenger` against
    // `opponent`, each innings as its batter's card showed it (`scores` by the batter's id), won by `winner` ("" for
    // a tie).
    void ExpectStored(int gt, const std::string& table, const std::string& challenger, const std::string& opponent,
                      const std::map<std::string, std::string>& scores, const std::string& winner) {
        const platform::Json stored = StoredChallenges();
        ASSERT_TRUE(stored.is_array() && stored.size() == 1) << stored.dump();
        const platform::Json& c = stored[0];
        EXPECT_EQ(c.value("id", ""), table);
        EXPECT_EQ(c.value("gt", 0), gt);
        EXPECT_EQ(c.value("status", ""), "done");
        EXPECT_EQ(c.value("challenger", ""), challenger);
        EXPECT_EQ(c.value("opponent", ""), opponent);
        const platform::Json innings = c["state"].value("innings", platform::Json::array());
        ASSERT_EQ(innings.size(), 2u) << c.dump();
        for (const platform::Json& one : innings) {
            const auto batter = scores.find(one.value("batting", ""));
            ASSERT_NE(batter, scores.end()) << c.dump();
            EXPECT_EQ(ScoreOf(one), batter->second) << c.dump();
        }
        EXPECT_EQ(c.value("result", ""), winner.empty() ? "tie" : "win");
        EXPECT_EQ(WinnerOf(c), winner);
    }

    // The stored winner's id; none for a tie.
    static std::string WinnerOf(const platform::Json& challenge) {
        const auto at = challenge.find("result_id");
        return at != challenge.end() && at->is_string() ? at->get<std::string>() : std::string();
    }

    // Runs and wickets as the screens show them ("12/1").
    static std::string ScoreOf(const platform::Json& innings) {
        return std::to_string(innings.value("score", -1)) + "/" + std::to_string(innings.value("wicket", -1));
    }

    // The results rows of `player` and `other` tell the same challenge from both sides: the scores crosswise and the
    // winner's label on his side on both screens.
    static void ExpectTheSameResult(const platform::Json& mine, const platform::Json& theirs,
                                    const std::string& result) {
        EXPECT_EQ(mine.value("user", "?"), theirs.value("opp", "!"));
        EXPECT_EQ(mine.value("opp", "?"), theirs.value("user", "!"));
        EXPECT_EQ(mine.value("userOver", "?"), theirs.value("oppOver", "!"));
        const bool tie = result == "tie";
        const bool won = result == "win";
        EXPECT_EQ(mine.value("userResult", "?"), tie ? "TIE" : won ? "WINNER" : "");
        EXPECT_EQ(mine.value("oppResult", "?"), tie ? "TIE" : won ? "" : "WINNER");
        EXPECT_EQ(theirs.value("userResult", "?"), mine.value("oppResult", "!"));
        EXPECT_EQ(theirs.value("oppResult", "?"), mine.value("userResult", "!"));
    }
};

// Alice challenges Bobby turn-based for one over and 100 coins and bats her turn; Bobby finds her score in his
// my-turn list, plays his turn and chases it; then both open their results.
TEST_F(ChallengeAgainstServer, ATurnBasedChallengeBothPlayTheirTurnsAndBothSeeTheResult) {
    auto alice = StartPlayer("alice", Befriend("Alice") + R"(
timeout 400
open challenges tb
challenge Bobby 1 100
play 7
mark @first-turn
await @second-turn
open challenges tb results until Bobby
back
)",
                             900);
    auto bobby = StartPlayer("bobby", Befriend("Bobby") + R"(
timeout 400
await @first-turn
open challenges tb until Alice
row Alice play
play 11
open challenges tb results until Alice
back
mark @second-turn
)",
                             900);
    const std::vector<platform::Json> b = Finish(*bobby, 0, kChallenge);
    const std::vector<platform::Json> a = Finish(*alice, 0, kChallenge);

    // Alice's turn: a challenge of game mode 2 against Bobby, her innings played to the card that sets his target.
    EXPECT_EQ(Printed(a, "challenge").value("mode", 0), 2);
    const platform::Json first = Printed(a, "play");
    EXPECT_EQ(first.value("result", ""), "firstTurn") << first.dump();
    const std::string aliceScore = first.value("user", "");
    // Her score waits in Bobby's my-turn list.
    const platform::Json waiting = RowOf(Printed(b, "open", 2), "Alice");
    EXPECT_EQ(waiting.value("score", ""), aliceScore) << waiting.dump();
    EXPECT_EQ(waiting.value("coins", ""), "100");
    EXPECT_EQ(waiting.value("table", ""), first.value("table", "")) << waiting.dump();
    // Bobby's turn: his card tells the result against her score.
    const platform::Json chase = Printed(b, "play");
    const std::string result = chase.value("result", "");
    EXPECT_TRUE(result == "win" || result == "lose" || result == "tie") << chase.dump();
    EXPECT_EQ(chase.value("opp", ""), aliceScore) << chase.dump();
    EXPECT_EQ(chase.value("table", ""), first.value("table", ""));
    const std::string bobbyScore = chase.value("user", "");

    // Both results lists hold it, Bobby's side as his card showed, the winner marked on both.
    const platform::Json bobbySees = RowOf(Printed(b, "open", 3), "Alice");
    const platform::Json aliceSees = RowOf(Printed(a, "open", 3), "Bobby");
    ASSERT_FALSE(bobbySees.empty()) << Printed(b, "open", 3).dump();
    ASSERT_FALSE(aliceSees.empty()) << Printed(a, "open", 3).dump();
    EXPECT_EQ(bobbySees.value("user", ""), bobbyScore);
    EXPECT_EQ(bobbySees.value("opp", ""), aliceScore);
    ExpectTheSameResult(bobbySees, aliceSees, result);

    // The server's record: one finished turn-based challenge of Alice against Bobby, with the same innings and winner.
    const std::string aliceId = bobbySees.value("id", "");
    const std::string bobbyId = aliceSees.value("id", "");
    ExpectStored(2, first.value("table", ""), aliceId, bobbyId, {{aliceId, aliceScore}, {bobbyId, bobbyScore}},
                 result == "tie"   ? ""
                 : result == "win" ? bobbyId
                                   : aliceId);
}

// Alice asks Bobby for a real-time challenge of one over and 100 coins; he accepts the lobby's card and both bat at
// the same time; both cards tell the same result, both results lists hold it, and the server stored it so.
TEST_F(ChallengeAgainstServer, ARealTimeChallengePlayedByBothAtOnceToItsResultSeenByBoth) {
    auto alice = StartPlayer("alice", Befriend("Alice") + R"(
await @bobby-ready
timeout 400
open challenges rt
challenge Bobby 1 100
play 5
open challenges rt until Bobby
back
)",
                             900);
    auto bobby = StartPlayer("bobby", Befriend("Bobby") + R"(
mark @bobby-ready
timeout 400
accept Alice
play 9
open challenges rt until Alice
back
)",
                             900);
    const std::vector<platform::Json> a = Finish(*alice, 0, kChallenge);
    const std::vector<platform::Json> b = Finish(*bobby, 0, kChallenge);

    EXPECT_EQ(Printed(a, "challenge").value("mode", 0), 3);
    EXPECT_NE(Printed(b, "accept").value("request", "").find("Alice"), std::string::npos);
    // One table, one result told to both: the same two scores crosswise, the opposite outcome.
    const platform::Json aliceCard = Printed(a, "play");
    const platform::Json bobbyCard = Printed(b, "play");
    EXPECT_EQ(aliceCard.value("table", ""), bobbyCard.value("table", ""));
    EXPECT_EQ(aliceCard.value("user", "?"), bobbyCard.value("opp", "!")) << aliceCard.dump() << bobbyCard.dump();
    EXPECT_EQ(aliceCard.value("opp", "?"), bobbyCard.value("user", "!")) << aliceCard.dump() << bobbyCard.dump();
    const std::string result = aliceCard.value("result", "");
    const std::string opposite = result == "win" ? "lose" : result == "lose" ? "win" : "tie";
    EXPECT_TRUE(result == "win" || result == "lose" || result == "tie") << aliceCard.dump();
    EXPECT_EQ(bobbyCard.value("result", ""), opposite);

    // Both results lists hold it as the cards told it.
    const platform::Json aliceSees = RowOf(Printed(a, "open", 3), "Bobby");
    const platform::Json bobbySees = RowOf(Printed(b, "open", 2), "Alice");
    ASSERT_FALSE(aliceSees.empty()) << Printed(a, "open", 3).dump();
    ASSERT_FALSE(bobbySees.empty()) << Printed(b, "open", 2).dump();
    EXPECT_EQ(aliceSees.value("user", ""), aliceCard.value("user", "!"));
    EXPECT_EQ(aliceSees.value("opp", ""), aliceCard.value("opp", "!"));
    ExpectTheSameResult(aliceSees, bobbySees, result);

    // The server's record: one finished real-time challenge at that table, both innings, the same winner.
    const std::string bobbyId = aliceSees.value("id", "");
    const std::string aliceId = bobbySees.value("id", "");
    ExpectStored(3, aliceCard.value("table", ""), aliceId, bobbyId,
                 {{aliceId, aliceCard.value("user", "")}, {bobbyId, bobbyCard.value("user", "")}},
                 result == "tie"   ? ""
                 : result == "win" ? aliceId
                                   : bobbyId);
}

}  // namespace
