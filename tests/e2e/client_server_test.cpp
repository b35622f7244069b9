// The headless client against the real game server (node server/src/main.js) over wss on loopback, with a
// throw-away CA and server certificate made by openssl for this test: start-up, guest sign-in and the lobby;
// re-identification with "RLR" after a server restart; "AnotherLogin" when the account signs in elsewhere; the
// dashboard's start-up checks, its mode buttons, and the settings kept across a restart.
// Skipped with a message when node, openssl or the server's packages are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GameServerRun.h"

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
    };
    const std::vector<Case> cases{{"ModeEBAT", "EBAT"}, {"ModeEBOW", "EBOW"}, {"ModeSP", "SP"},
                                  {"ModeTP", "TP"},     {"ModeFP", "FP"}};
    std::vector<std::unique_ptr<ChildProcess>> clients;
    for (const Case& c : cases) clients.push_back(StartTapping(std::string("mode-") + c.mode, {c.button}));
    auto live = StartTapping("mode-live", {"ModeSL"});
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].button);
        ExpectInOrder(*clients[i], {"scene: Menu", "start-up done", std::string("tap: ") + cases[i].button,
                                    std::string("button ") + cases[i].mode, "scene: Wait", "scene: Cricket"});
    }
    ExpectInOrder(*live, {"start-up done", "tap: ModeSL", "button SL", "BetCoinsPrefb"});
    // The endless matches reported their start to the server.
    EXPECT_NE(server_->WaitFor("track", 0, kStep), std::string::npos) << server_->Output();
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
}  // namespace
