// The headless client against the real game server (node server/src/main.js) over wss on loopback, with a
// throw-away CA and server certificate made by openssl for this test: start-up, guest sign-in and the lobby;
// re-identification with "RLR" after a server restart; "AnotherLogin" when the account signs in elsewhere.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameServerRun.h"

using e2e::ChildProcess;

namespace {

using ClientAgainstServer = e2e::GameServerRun;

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

}  // namespace
