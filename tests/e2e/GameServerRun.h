// The real game server (node server/src/main.js) on loopback over wss, and headless runs of the cricket program
// against it, for the end-to-end tests: a throw-away CA, a server certificate it signed, a certificate of an
// unrelated CA and one for another host name, all made with the openssl command in a scratch folder.
// Test fixture: main thread. SetUp skips the test with a message when node, openssl or the server's packages are
// missing; the server and every client still running are stopped when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "support/Paths.h"
#include "support/process/ChildProcess.h"

namespace e2e {

// The rows `query` reads from the server's database at `database` (with node at `node`), each an object of its
// columns; `log` holds the reader's output. Null when the reader fails.
platform::Json DatabaseRows(const std::string& node, const std::filesystem::path& database, const std::string& query,
                            const std::filesystem::path& log);

class GameServerRun : public ::testing::Test {
protected:
    static constexpr auto kStep = std::chrono::seconds(40);

    // The certificates the server can present: only "server" verifies for 127.0.0.1 against the client's CA.
    static constexpr const char* kGoodCertificate = "server";
    static constexpr const char* kOtherAuthority = "other-ca-server";
    static constexpr const char* kOtherHost = "other-host";

    void SetUp() override;

    // Port 0 lets the server pick one; a restart asks for the same one again.
    bool StartServer(int port, std::string* error, const std::string& certificate = kGoodCertificate);
    // Stops the server and starts it again on its port with `certificate`.
    void RestartServer(const std::string& certificate);

    // A settings file for a player named `name` (its data folder beside it) against `baseUrl`, by default the
    // server's address.
    std::filesystem::path Settings(const std::string& name, const std::string& baseUrl = {});
    // A headless run of the client with --log, those settings and `extra` arguments.
    std::unique_ptr<ChildProcess> StartClient(const std::string& name, const std::vector<std::string>& extra,
                                              const std::string& baseUrl = {});
    // A headless guest run of 120 s of real time.
    std::unique_ptr<ChildProcess> StartClient(const std::string& name);

    // The client's log shows `steps` in this order.
    static void ExpectInOrder(ChildProcess& client, const std::vector<std::string>& steps, std::size_t from = 0);

    // Game values for the server (a JSON object, as in CRICKET_CONFIG), set before SetUp starts it.
    std::string gameValues_;
    platform_test::ScratchDir dir_;
    std::string node_;
    std::string openssl_;
    std::filesystem::path client_;
    std::unique_ptr<ChildProcess> server_;
    int port_ = 0;
    int serverRuns_ = 0;

private:
    bool MakeCertificates(std::string* error);
    bool MakeAuthority(const std::string& name, std::string* error);
    bool MakeServerCertificate(const std::string& name, const std::string& authority, const std::string& names,
                               std::string* error);
    bool RunTool(const std::vector<std::string>& args, std::string* error);
};

}  // namespace e2e
