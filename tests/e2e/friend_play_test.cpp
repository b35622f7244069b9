// Two headless clients against the real game server (node server/src/main.js): two guests become buddies through
// the server (a buddy request from the global board, accepted from the notifications); one opens a live super
// over, finds the other in the matchmaking screen's grid of online friends and invites him; the invitation arrives
// at the other client as the lobby's play-request card, which he accepts, and both go through the toss to the
// match scene at the same table.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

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

    std::unique_ptr<ChildProcess> StartFriend(const std::string& name, const std::vector<std::string>& parts) {
        std::vector<std::string> args{"--seconds", "240", "--wall-clock", "--login", "guest",
                                      "--overs",   "1",   "--bet",        "100"};
        args.insert(args.end(), parts.begin(), parts.end());
        return StartClient(name, args);
    }

    // The name the client printed once signed in.
    static std::string NameOf(ChildProcess& client) {
        const std::string marker = "friend play: I am ";
        const std::size_t from = client.WaitFor(marker, 0, kStep);
        if (from == std::string::npos) return {};
        const std::size_t end = client.WaitFor("\n", from, kStep);
        if (end == std::string::npos) return {};
        return client.Output().substr(from, end - 1 - from);
    }
};

TEST_F(LiveFriendPlay, AFriendsPlayRequestArrivesAsACardAndIsAccepted) {
    auto friendOf = StartFriend("invited", {"--accept-buddies", "--accept-play-request"});
    const std::string invitedName = NameOf(*friendOf);
    ASSERT_FALSE(invitedName.empty()) << friendOf->Output();
    auto inviter = StartFriend("inviter", {"--buddy", invitedName, "--invite", invitedName});
    const std::string inviterName = NameOf(*inviter);
    ASSERT_FALSE(inviterName.empty()) << inviter->Output();

    ExpectInOrder(*inviter, {"friend play: asked " + invitedName + " to be buddies", "buddies with " + invitedName,
                             "friend play: " + invitedName + " is online: invited"});
    ExpectInOrder(*friendOf,
                  {"friend play: accepted " + inviterName + " as a buddy",
                   "friend play: a play request from " + inviterName + " for 1 over(s)", "friend play: accepted\n",
                   "scene: Cricket", "friend play: in the match against " + inviterName});
    ExpectInOrder(*inviter, {"scene: Cricket", "friend play: in the match against " + invitedName});
    EXPECT_EQ(friendOf->Wait(kStep), 0) << friendOf->Output();
    EXPECT_EQ(inviter->Wait(kStep), 0) << inviter->Output();
    // The server saw the request accepted and the pair seated at one table, with no robot.
    EXPECT_NE(server_->Output().find("play.accepted"), std::string::npos) << server_->Output();
    EXPECT_EQ(server_->Output().find("match.robot"), std::string::npos) << server_->Output();
}

}  // namespace
