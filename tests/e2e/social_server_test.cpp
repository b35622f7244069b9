// Two or three headless clients against the real game server, each playing a social script (--social-script) through
// the lobby's own screens: a buddy request sent from a profile and accepted from the notifications, a chat live
// both ways and its history after a restart of the server and of the client, a block that stops the other's
// messages, a photo uploaded from the avatar screen and seen on the profile by another player, and the leaderboards
// and quests as the server answers them. The scripts keep their order between players with marks (files in the
// test's folder). Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "SocialRun.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"

using e2e::ChildProcess;

namespace {

class SocialAgainstServer : public e2e::SocialRun {
protected:
    // The texts of a printed chat, each with "+" before the player's own.
    static std::vector<std::string> Conversation(const platform::Json& line) {
        std::vector<std::string> texts;
        for (const platform::Json& bubble : line.value("chat", platform::Json::array())) {
            texts.push_back((bubble.value("mine", false) ? "+" : "") + bubble.value("text", ""));
        }
        return texts;
    }
};

// Alice asks Bobby from his profile, Bobby accepts from his notifications, and his friends board holds them both;
// they chat both ways while both chats are open; Alice blocks Bobby, whose next message the server drops; the
// conversation is kept across a restart of the server and of Alice's game, without the dropped message.
TEST_F(SocialAgainstServer, ABuddyRequestAcceptedThenAChatAndABlockThatStopsTheMessages) {
    auto alice = StartPlayer("alice", Named("Alice") + R"(
open leaderboard global coin until Bobby
row Bobby Profile
press add
back
back
mark @asked
await @accepted
open buddies until Bobby
row Bobby 1
await @bobby-chatting
say Hello Bobby
hear Hi Alice
back
back
open leaderboard global coin until Bobby
row Bobby Profile
press block
back
back
mark @blocked
)");
    auto bobby = StartPlayer("bobby", Named("Bobby") + R"(
await @asked
open notifications until Alice
row Alice 0
back
mark @accepted
open leaderboard friends coin
back
open buddies until Alice
row Alice 1
mark @bobby-chatting
hear Hello Bobby
say Hi Alice
await @blocked
send After the block
await @dropped
bubbles
back
back
)");
    const std::vector<platform::Json> a = Finish(*alice);
    // Bobby's message after the block reached the server, which dropped it; then Bobby looks at his chat.
    ASSERT_NE(server_->WaitFor("reason=blocked", 0, kStep), std::string::npos) << server_->Output();
    std::ofstream(dir_ / "mark-dropped") << "dropped\n";
    const std::vector<platform::Json> b = Finish(*bobby);

    // The request reached Bobby, who accepted it: the row went with its acknowledgement.
    EXPECT_EQ(Printed(a, "press", 1).value("profile", platform::Json::object()).value("add", true), false);
    ASSERT_FALSE(RowOf(Printed(b, "open", 1), "Alice").empty()) << b.size();
    EXPECT_EQ(Printed(b, "row").value("rowGone", false), true);
    // Each sees the other in his buddy list, online.
    const platform::Json aliceSees = RowOf(Printed(a, "open", 2), "Bobby");
    const platform::Json bobbySees = RowOf(Printed(b, "open", 3), "Alice");
    EXPECT_EQ(aliceSees.value("play", false), true) << aliceSees.dump();
    EXPECT_EQ(bobbySees.value("play", false), true) << bobbySees.dump();
    // Bobby's friends board holds the two of them now.
    const platform::Json friends = Printed(b, "open", 2);
    EXPECT_EQ(friends.value("board", ""), "friends coin");
    EXPECT_EQ(friends.value("rows", platform::Json::array()).size(), 2u) << friends.dump();
    EXPECT_FALSE(RowOf(friends, "Alice").empty()) << friends.dump();
    EXPECT_FALSE(RowOf(friends, "You").empty()) << friends.dump();
    // Both heard the other live, and the server echoed each one's own message.
    EXPECT_EQ(Printed(a, "say").value("echoed", false), true);
    EXPECT_EQ(Printed(b, "say").value("echoed", false), true);
    // Alice's profile of Bobby offers nothing more once she has blocked him.
    const platform::Json blocked = Printed(a, "press", 2).value("profile", platform::Json::object());
    for (const char* action : {"add", "message", "block", "report"}) EXPECT_EQ(blocked.value(action, true), false);
    // After the block Bobby's message was dropped: no echo on his screen.
    EXPECT_EQ(Conversation(Printed(b, "bubbles")), (std::vector<std::string>{"Hello Bobby", "+Hi Alice"}));

    RestartServer(kGoodCertificate);
    const std::size_t firstRun = alice->Output().size();
    auto again = StartPlayer("alice", "open inbox until Bobby\nrow Bobby 0\nback\nback\n");
    const std::vector<platform::Json> history = Finish(*again, firstRun);
    EXPECT_EQ(Conversation(Printed(history, "row")), (std::vector<std::string>{"+Hello Bobby", "Hi Alice"}));
}

// Three players: Carol uploads a photo from her avatar screen; Alice buys a pattern and Bobby a dress colour in the
// kit editor and each saves his kit; then the global coins board ranks them Carol, Bobby, Alice on every screen with
// each one's own position, Alice sees Carol's uploaded picture on her profile, and the quests are listed with their
// progress.
TEST_F(SocialAgainstServer, APhotoUploadedKitsBoughtAndTheBoardsRankTheThree) {
    // The smallest PNG: one transparent pixel.
    const std::optional<std::string> png = platform::Base64Decode(
        "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mNkYPhfDwAChwGA60e6kgAAAABJRU5ErkJggg==");
    ASSERT_TRUE(png.has_value());
    const std::filesystem::path photo = dir_ / "photo.png";
    std::ofstream(photo, std::ios::binary) << *png;

    const std::string board = "open leaderboard global coin until Carol\n";
    auto carol = StartPlayer("carol", Named("Carol") + "open profile\npress edit\nphoto " + photo.string() +
                                          "\nback\nmark @carol\nawait @alice\nawait @bobby\n" + board +
                                          "back\nopen quests\nback\nopen quests lifetime\nback\n");
    auto alice = StartPlayer("alice", Named("Alice") + "open kit\npick 1 2\nbuy\nsave\nback\nmark @alice\n" +
                                          "await @bobby\nawait @carol\n" + board + "row Carol Profile\nback\nback\n");
    auto bobby = StartPlayer("bobby", Named("Bobby") + "open kit\npick 0 2\nbuy\nsave\nback\nmark @bobby\n" +
                                          "await @alice\nawait @carol\n" + board + "back\n");
    const std::vector<platform::Json> c = Finish(*carol);
    const std::vector<platform::Json> a = Finish(*alice);
    const std::vector<platform::Json> b = Finish(*bobby);

    // The upload: the server stored the photo under a name of its own and the profile shows it to others.
    const std::string picture = Printed(c, "photo").value("picture", "");
    EXPECT_NE(picture, "");
    EXPECT_NE(picture, Printed(c, "name").value("picture", "")) << "the stock avatar stayed";
    EXPECT_EQ(picture.find("photo.png"), std::string::npos) << picture;
    EXPECT_EQ(Printed(a, "row").value("name", ""), "Carol");
    EXPECT_EQ(Printed(a, "row").value("picture", ""), picture);

    // The purchases: paid, then saved as worn.
    EXPECT_EQ(Printed(a, "buy").value("answer", ""), "PCBUYR");
    EXPECT_EQ(Printed(b, "buy").value("answer", ""), "PCBUYR");
    EXPECT_EQ(Printed(a, "save").value("kit", platform::Json::array()).at(1), "2");
    EXPECT_EQ(Printed(b, "save").value("kit", platform::Json::array()).at(0), "#2E7D32");

    // The board: the same order on the three screens, the player's own row as "You" with his own position.
    struct Seen {
        const std::vector<platform::Json>* lines;
        const char* name;
        const char* position;
    };
    const std::vector<std::string> order{"Carol", "Bobby", "Alice"};
    const std::vector<std::string> coins{"5000", "4500", "4250"};
    for (const Seen& seen : {Seen{&c, "Carol", "1"}, Seen{&b, "Bobby", "2"}, Seen{&a, "Alice", "3"}}) {
        SCOPED_TRACE(seen.name);
        const platform::Json line = Printed(*seen.lines, "open", 2);
        EXPECT_EQ(line.value("board", ""), "global coin");
        EXPECT_EQ(line.value("position", ""), seen.position);
        const platform::Json rows = line.value("rows", platform::Json::array());
        ASSERT_EQ(rows.size(), order.size()) << line.dump();
        for (std::size_t i = 0; i < order.size(); ++i) {
            EXPECT_EQ(rows[i].value("name", ""), order[i] == seen.name ? "You" : order[i]);
            EXPECT_EQ(rows[i].value("rank", ""), std::to_string(i + 1));
            EXPECT_EQ(rows[i].value("value", ""), coins[i]);
        }
    }

    // The quests, daily then lifetime, with nothing achieved yet.
    const platform::Json daily = Printed(c, "open", 3);
    const platform::Json lifetime = Printed(c, "open", 4);
    EXPECT_EQ(daily.value("rows", platform::Json::array()).size(), 4u) << daily.dump();
    EXPECT_EQ(lifetime.value("rows", platform::Json::array()).size(), 4u) << lifetime.dump();
    const platform::Json sixes = RowOf(daily, "Hit 3 sixes");
    EXPECT_EQ(sixes.value("target", 0.f), 3.f) << daily.dump();
    EXPECT_EQ(sixes.value("achieved", -1.f), 0.f) << daily.dump();
    EXPECT_FALSE(RowOf(lifetime, "Take a hat-trick").empty()) << lifetime.dump();
}

}  // namespace
