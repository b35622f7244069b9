/*
 * Runs the node game server locally for the end-to-end tests and starts clients against it. SetUp
 * finds the tools, makes the certificates and the envelope key file, then calls StartServer, which
 * writes the configuration, launches the process and learns the port from its output. Settings
 * builds the default client address from that port, so it needs a started server. Certificates,
 * keys, database and logs share dir_, which lets a restarted server go on with the same data.
 */
#include "GameServerRun.h"

#include <fstream>
#include <map>

#include "platform/json/Json.h"

namespace fs = std::filesystem;

namespace e2e {

namespace {

// The test key and IV of the envelope vectors (test values, never a real key).
std::pair<std::string, std::string> TestEnvelopeKey() {
    std::ifstream file(platform_test::FixturesDir() / "envelope.json");
    const platform::Json vectors = platform::Json::parse(file);
    return {vectors.at("key").get<std::string>(), vectors.at("iv").get<std::string>()};
}

fs::path ThisProgramDir() {
    // On Linux this link leads to the running binary, so the client is found beside the tests
    // whatever the current folder is.
    return fs::read_symlink("/proc/self/exe").parent_path();
}

}  // namespace

platform::Json DatabaseRows(const std::string& node, const std::filesystem::path& database, const std::string& query,
                            const std::filesystem::path& log) {
    // Under node -e the arguments after the script start at argv[1]: module path, database, query.
    // The database is opened read-only, so reading cannot alter what the server stores.
    const std::string script =
        "const Database = require(process.argv[1]);"
        "const db = new Database(process.argv[2], { readonly: true });"
        "process.stdout.write(JSON.stringify(db.prepare(process.argv[3]).all()));";
    // A full path, because a script given with -e would otherwise look for the package from the
    // current folder.
    const std::string module = (platform_test::SourceDir() / "server" / "node_modules" / "better-sqlite3").string();
    ChildProcess reader;
    std::string error;
    // The reader appends to its log: an earlier query's output is cleared first.
    std::filesystem::remove(log);
    if (!reader.Start(node, {"-e", script, module, database.string(), query}, {}, log, &error)) return nullptr;
    if (reader.Wait() != 0) return nullptr;
    // With exceptions off, malformed output yields a discarded value, distinct from the null of a
    // failed reader.
    return platform::Json::parse(reader.Output(), nullptr, false);
}

void GameServerRun::SetUp() {
    node_ = FindProgram("node");
    openssl_ = FindProgram("openssl");
    // GTEST_SKIP returns from SetUp and the test body does not run. Missing tools skip the test,
    // whereas a missing client below fails it, as it belongs to the same build.
    if (node_.empty()) GTEST_SKIP() << "node is not on PATH";
    if (openssl_.empty()) GTEST_SKIP() << "openssl is not on PATH";
    const fs::path modules = platform_test::SourceDir() / "server" / "node_modules";
    if (!fs::exists(modules / "socket.io") || !fs::exists(modules / "better-sqlite3")) {
        GTEST_SKIP() << "the server's packages are missing: run scripts/setup (npm ci in server/)";
    }
    client_ = ThisProgramDir() / "cricket";
    ASSERT_TRUE(fs::exists(client_)) << "the cricket program is built beside the tests";
    std::string error;
    ASSERT_TRUE(MakeCertificates(&error)) << error;
    const auto [key, iv] = TestEnvelopeKey();
    // Key on the first line, IV on the second. The temporary stream closes at the end of the
    // statement, so the file is complete before the server reads it.
    std::ofstream(dir_ / "envelope.key") << key << "\n" << iv << "\n";
    fs::permissions(dir_ / "envelope.key", fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(StartServer(0, &error)) << error;
}

// Waits for openssl to finish. A non-zero exit puts its output in *error, so error must not be
// null.
bool GameServerRun::RunTool(const std::vector<std::string>& args, std::string* error) {
    ChildProcess tool;
    if (!tool.Start(openssl_, args, {}, dir_ / "openssl.log", error)) return false;
    if (tool.Wait() != 0) {
        *error = "openssl failed: " + tool.Output();
        return false;
    }
    return true;
}

// Writes a self-signed name.pem and its name.key, valid for one day. -nodes leaves the key
// unencrypted, so openssl asks for no passphrase; CA:TRUE and keyCertSign are what allow it to
// sign the server certificates.
bool GameServerRun::MakeAuthority(const std::string& name, std::string* error) {
    return RunTool({"req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    (dir_ / (name + ".key")).string(), "-out", (dir_ / (name + ".pem")).string(), "-days", "1", "-subj",
                    "/CN=cricket e2e " + name, "-addext", "basicConstraints=critical,CA:TRUE", "-addext",
                    "keyUsage=critical,keyCertSign,cRLSign"},
                   error);
}

bool GameServerRun::MakeServerCertificate(const std::string& name, const std::string& authority,
                                          const std::string& names, std::string* error) {
    const std::string csr = (dir_ / (name + ".csr")).string();
    const std::string ext = (dir_ / (name + ".ext")).string();
    // Handed over at signing through -extfile, since openssl does not by default copy extensions
    // from a request.
    std::ofstream(ext) << "subjectAltName=" << names << "\nbasicConstraints=critical,CA:FALSE\n"
                       << "keyUsage=critical,digitalSignature,keyEncipherment\nextendedKeyUsage=serverAuth\n";
    return RunTool({"req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-keyout",
                    (dir_ / (name + ".key")).string(), "-out", csr, "-subj", "/CN=" + name},
                   error) &&
           RunTool({"x509", "-req", "-in", csr, "-CA", (dir_ / (authority + ".pem")).string(), "-CAkey",
                    (dir_ / (authority + ".key")).string(), "-CAcreateserial", "-CAserial",
                    (dir_ / (authority + ".srl")).string(), "-out", (dir_ / (name + ".pem")).string(), "-days", "1",
                    "-extfile", ext},
                   error);
}

bool GameServerRun::MakeCertificates(std::string* error) {
    // Authorities come first because the others are signed with them. Each bad certificate is
    // wrong in one way: kOtherAuthority has the right names but another issuer, kOtherHost the
    // right issuer but another name.
    return MakeAuthority("ca", error) && MakeAuthority("other-ca", error) &&
           MakeServerCertificate(kGoodCertificate, "ca", "IP:127.0.0.1,DNS:localhost", error) &&
           MakeServerCertificate(kOtherAuthority, "other-ca", "IP:127.0.0.1,DNS:localhost", error) &&
           MakeServerCertificate(kOtherHost, "ca", "DNS:elsewhere.invalid", error);
}

bool GameServerRun::StartServer(int port, std::string* error, const std::string& certificate) {
    server_ = std::make_unique<ChildProcess>();
    const std::map<std::string, std::string> environment{
        {"CRICKET_HOST", "127.0.0.1"},
        {"CRICKET_PORT", std::to_string(port)},
        {"CRICKET_TLS_CERT", (dir_ / (certificate + ".pem")).string()},
        {"CRICKET_TLS_KEY", (dir_ / (certificate + ".key")).string()},
        {"CRICKET_ENVELOPE_KEY_FILE", (dir_ / "envelope.key").string()},
        {"CRICKET_DB", (dir_ / "server.db").string()},
        {"CRICKET_STORAGE", (dir_ / "storage").string()},
        {"CRICKET_CONFIG", (dir_ / "game.json").string()},
    };
    // Every client of these tests signs up from 127.0.0.1: the new-account limit per address is lifted.
    platform::Json values = gameValues_.empty() ? platform::Json::object() : platform::Json::parse(gameValues_);
    // A limit set by the test is kept. Where "session" is absent, the lookup adds it as null,
    // contains is then false, and the assignment turns it into an object.
    if (!values["session"].contains("newAccountsPerAddress")) values["session"]["newAccountsPerAddress"] = 1000;
    std::ofstream(dir_ / "game.json") << values.dump();
    // A new log for each start: the wait below searches from 0, and in a shared log it could match
    // the line of an earlier run.
    const fs::path log = dir_ / ("server-" + std::to_string(++serverRuns_) + ".log");
    if (!server_->Start(node_, {(platform_test::SourceDir() / "server" / "src" / "main.js").string()}, environment, log,
                        error)) {
        return false;
    }
    const std::size_t at = server_->WaitFor("server.listening", 0, std::chrono::seconds(20));
    if (at == std::string::npos) {
        *error = "the server did not start: " + server_->Output();
        return false;
    }
    const std::string output = server_->Output();
    // Searched from the listening line on, so an earlier "port=" is not taken.
    const std::size_t portAt = output.find("port=", at);
    if (portAt == std::string::npos) {
        *error = "the server did not say its port: " + output;
        return false;
    }
    // Skips the five characters of "port="; stoi stops at the first non-digit, so "port=4321 x"
    // gives 4321. This is the real port when 0 was asked for.
    port_ = std::stoi(output.substr(portAt + 5));
    return true;
}

void GameServerRun::RestartServer(const std::string& certificate) {
    // The old process has to be gone before the new one can bind the same port. Keeping the port
    // keeps settings files already written valid.
    server_->Stop();
    std::string error;
    ASSERT_TRUE(StartServer(port_, &error, certificate)) << error;
}

fs::path GameServerRun::Settings(const std::string& name, const std::string& baseUrl) {
    const fs::path data = dir_ / name;
    // An existing folder is no error, so a second run under the same name finds the data of the
    // first.
    fs::create_directories(data);
    // The base has to end in a slash, because "dev-graph/" is appended to it directly for
    // graphUrl.
    const std::string base = baseUrl.empty() ? "https://127.0.0.1:" + std::to_string(port_) + "/" : baseUrl;
    const fs::path file = dir_ / (name + ".json");
    std::ofstream(file) << "{\"baseUrl\":\"" << base << "\",\"platform\":\"android\",\"version\":\"1.7\","
                        << "\"envelopeKeyFile\":\"" << (dir_ / "envelope.key").string() << "\","
                        << "\"caFile\":\"" << (dir_ / "ca.pem").string() << "\","
                        << "\"dataDir\":\"" << data.string() << "\","
                        << "\"graphUrl\":\"" << base << "dev-graph/\",\"socialAppId\":\"e2e\"}";
    return file;
}

std::unique_ptr<ChildProcess> GameServerRun::StartClient(const std::string& name, const std::vector<std::string>& extra,
                                                         const std::string& baseUrl) {
    auto client = std::make_unique<ChildProcess>();
    std::vector<std::string> args{"--headless", "--log", "--settings", Settings(name, baseUrl).string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::string error;
    // EXPECT, since ASSERT cannot be used in a function that returns a value; the client is
    // returned even when the start failed.
    EXPECT_TRUE(client->Start(client_.string(), args, {}, dir_ / (name + ".log"), &error)) << error;
    return client;
}

std::unique_ptr<ChildProcess> GameServerRun::StartClient(const std::string& name) {
    return StartClient(name, {"--seconds", "120", "--wall-clock", "--login", "guest"});
}

void GameServerRun::ExpectInOrder(ChildProcess& client, const std::vector<std::string>& steps, std::size_t from) {
    for (const std::string& step : steps) {
        // Each search begins at the position the previous one returned, so text found only earlier
        // in the log does not count. Each step has its own kStep of 40 s: three steps may take up
        // to 120 s.
        from = client.WaitFor(step, from, kStep);
        ASSERT_NE(from, std::string::npos) << "no \"" << step << "\" in:\n" << client.Output();
    }
}

}  // namespace e2e
