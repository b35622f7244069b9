// How a headless run of the client ends: with status 0 and nothing left behind (under the sanitizers the leak
// checker runs at exit and turns any leak into a failing status), whatever the link went through.
#include <gtest/gtest.h>

#include <string>

#include "GameServerRun.h"

namespace {

using ClientExit = e2e::GameServerRun;

// Refused certificates (another authority, then another host name) on both the HTTP and the socket side, then
// the right one again: the link resumes with "RLR", and ending the run leaves no TLS state of any of it behind.
TEST_F(ClientExit, RefusedCertificatesThenRecoveryEndCleanly) {
    auto client = StartClient("player", {"--seconds", "600", "--wall-clock", "--login", "guest"});
    ExpectInOrder(*client, {"link: identify GuestSignup", "signed in", "scene: Menu"});
    std::size_t from = client->Output().size();
    RestartServer(kOtherAuthority);
    ExpectInOrder(*client, {"SSL certificate problem", "TLS handshake failed: certificate verify failed"}, from);
    from = client->Output().size();
    RestartServer(kOtherHost);
    ExpectInOrder(*client, {"no alternative certificate subject name matches"}, from);
    from = client->Output().size();
    RestartServer(kGoodCertificate);
    ExpectInOrder(*client, {"link: identify RLR", "signed in"}, from);
    EXPECT_EQ(client->Stop(), 0) << client->Output();
    EXPECT_EQ(client->Output().find("LeakSanitizer"), std::string::npos) << client->Output();
}

}  // namespace
