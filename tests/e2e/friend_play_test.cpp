// Two headless clients against the real game server (node server/src/main.js): two guests become buddies through
// the lobby's own screens, each playing a social script (the inviter finds the other on the global coins board and
// asks him from his profile, the other accepts from his notifications); then one opens a live super over, finds the
// other in the matchmaking screen's grid of online friends and invites him; the invitation arrives at the other
// client as the lobby's play-request card, which he accepts, and both go through the toss to the match scene at the
// same table.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GameServerRun.h"

using e2e::ChildProcess;

namespace {

class LiveFriendPlay : public e2e::GameServerRun {
protected:
    void SetUp() override {
        // Quick toss and game configuration; no robot steps in while the friends meet.
        gameValues_ = R"({"match": {"robotAfterMs": 0, "tossDelayMs": 500, "robotThinkMs": 500, "gcrDelayMs": 500}})";
        GameServerRun::SetUp();
    }

    // A guest who first plays the social `script` (one step a line), then the friend-play `parts`.
    std::unique_ptr<ChildProcess> StartFriend(const std::string& name, const std::string& script,
                                              const std::vector<std::string>& parts) {
        const std::filesystem::path file = dir_ / (name + ".script");
        std::ofstream(file) << script;
        std::vector<std::string> args{"--seconds", "240",   "--wall-clock", "--login",         "guest",      "--overs",
                                      "1",         "--bet", "100",          "--social-script", file.string()};
        args.insert(args.end(), parts.begin(), parts.end());
        return StartClient(name, args);
    }

    // The file of the mark `name`, which orders the two scripts.
    std::string Mark(const std::string& name) const { return (dir_ / ("mark-" + name)).string(); }
};

TEST_F(LiveFriendPlay, AFriendsPlayRequestArrivesAsACardAndIsAccepted) {
    // Each guest takes a name from his avatar screen.
    const auto named = [](const std::string& name) { return "open profile\npress edit\nname " + name + "\nback\n"; };
    auto friendOf =
        StartFriend("invited",
                    named("Ravi") + "await " + Mark("asked") +
                        "\nopen notifications until Asha\nrow Asha 0\nback\nmark " + Mark("accepted") + "\n",
                    {"--accept-play-request"});
    auto inviter =
        StartFriend("inviter",
                    named("Asha") + "open leaderboard global coin until Ravi\nrow Ravi Profile\npress add\n" +
                        "back\nback\nmark " + Mark("asked") + "\nawait " + Mark("accepted") + "\n",
                    {"--invite", "Ravi"});

    // The buddy request went from the profile and was accepted from the notifications, its row gone with it.
    ExpectInOrder(*friendOf, {"\"rowGone\":true", "social: done", "friend play: I am Ravi",
                              "friend play: a play request from Asha for 1 over(s)", "friend play: accepted\n",
                              "scene: Cricket", "friend play: in the match against Asha"});
    ExpectInOrder(*inviter, {"social: done", "friend play: I am Asha", "friend play: Ravi is online: invited",
                             "scene: Cricket", "friend play: in the match against Ravi"});
    EXPECT_EQ(friendOf->Wait(kStep), 0) << friendOf->Output();
    EXPECT_EQ(inviter->Wait(kStep), 0) << inviter->Output();
    // The server saw the request accepted and the pair seated at one table, with no robot.
    EXPECT_NE(server_->Output().find("play.accepted"), std::string::npos) << server_->Output();
    EXPECT_EQ(server_->Output().find("match.robot"), std::string::npos) << server_->Output();
}

}  // namespace
