// The curl HTTP client against a node HTTPS server on loopback, with a throw-away CA.
// Skipped with a message when node is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <thread>

#include <nlohmann/json.hpp>

#include "fixtures/LeakCheck.h"
#include "fixtures/TestPictures.h"
#include "platform/web/CurlHttpClient.h"
#include "support/process/NodeServer.h"
#include "support/process/TestCertificates.h"

using platform::CurlHttpClient;
using platform::HttpOptions;
using platform::HttpRequest;
using platform::HttpRequestHandle;
using testing_fixtures::NodeServer;
using testing_fixtures::PumpUntil;
using testing_fixtures::TestCertificates;
using namespace std::chrono_literals;

namespace {

// Turns three bytes into four letters through one 24-bit number, so that binary can be compared
// with the base64 text in the server's reply. For example 0x89, 'P', 'N' gives the 6-bit values
// 34, 21, 1 and 14, which are the letters "iVBO".
std::string Base64(const std::vector<std::uint8_t>& bytes) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // Bytes past the end count as zero bits, so a last group of one or two bytes still fills
        // its letters without reading beyond the vector.
        const std::uint32_t n = (std::uint32_t{bytes[i]} << 16) |
                                (i + 1 < bytes.size() ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (i + 2 < bytes.size() ? bytes[i + 2] : 0);
        out += alphabet[(n >> 18) & 63];
        out += alphabet[(n >> 12) & 63];
        // A last group of one byte ends in "==" and one of two bytes in a single "=", which keeps
        // the length a multiple of four.
        out += i + 1 < bytes.size() ? alphabet[(n >> 6) & 63] : '=';
        out += i + 2 < bytes.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// gtest builds a new fixture for each test, so every test that isn't skipped starts its own server
// process, and nothing a server remembers carries over to the next test.
class HttpsClient : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP returns from SetUp and gtest then leaves out the test body, so the bodies may
        // use certificates_ and server_ without checking them.
        if (NodeServer::NodeProgram().empty()) GTEST_SKIP() << "node is not on PATH";
        std::string error;
        certificates_ = TestCertificates::Get(&error);
        if (!certificates_) GTEST_SKIP() << error;
        // The folder given as --dir is the one WriteFile writes to, which is how a test puts a
        // file behind the /files/ path.
        ASSERT_TRUE(server_.Start(
            NodeServer::FixturePath("https_server.js"),
            {"--cert", certificates_->serverCert, "--key", certificates_->serverKey, "--dir", certificates_->folder},
            "", &error))
            << error;
    }

    // The baseline that tests copy and then tighten. Both timeouts are shorter than the 8 seconds
    // Finish waits, so a stalled request should end with the client's own error before the wait
    // gives up.
    HttpOptions Options() const {
        HttpOptions options;
        options.caFile = certificates_->caFile;
        options.connectTimeout = 3s;
        options.timeout = 5s;
        return options;
    }

    // Takes the port from the running server, so it is of use only after Start has succeeded.
    std::string Url(const std::string& path) const {
        return "https://127.0.0.1:" + std::to_string(server_.port()) + path;
    }

    // Polls until the request is done.
    static void Finish(CurlHttpClient& http, const HttpRequestHandle& request) {
        // The client makes progress while Poll is called, so the wait has to pump it. A failed
        // ASSERT here leaves Finish but not the calling test, whose own checks still run.
        ASSERT_TRUE(PumpUntil([&] { http.Poll(); }, [&] { return request->done(); }, 8s)) << request->url();
    }

    // The temporary stream closes at the end of the statement, so the file is complete before a
    // test asks for it. Binary mode keeps newline bytes inside a PNG unchanged.
    void WriteFile(const std::string& name, const std::string& bytes) const {
        std::ofstream(certificates_->folder + "/" + name, std::ios::binary) << bytes;
    }

    // Borrowed from TestCertificates::Get and not freed here; it stays null when SetUp skips for
    // want of node.
    const TestCertificates* certificates_ = nullptr;
    NodeServer server_;
};

TEST_F(HttpsClient, GetDeliversStatusAndBodyOnTheMainThread) {
    CurlHttpClient http(Options());
    // A default-made id belongs to no thread, so the last check also fails if the callback never
    // ran.
    std::thread::id calledOn;
    int calls = 0;
    const auto request = http.Get(Url("/text"), [&](const HttpRequest&) {
        calledOn = std::this_thread::get_id();
        ++calls;
    });
    Finish(http, request);
    EXPECT_FALSE(request->error()) << request->errorText();
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(request->body(), "hello from the test server");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledOn, std::this_thread::get_id());
}

// A 4xx or 5xx reply is a finished exchange: error() is set, yet status and body stay readable.
// That sets it apart from a transport failure, where the status is 0.
TEST_F(HttpsClient, ErrorStatusesAreErrorsWithTheirBody) {
    CurlHttpClient http(Options());
    for (const long status : {400L, 401L, 404L, 500L, 503L}) {
        const auto request = http.Get(Url("/status/" + std::to_string(status)));
        Finish(http, request);
        EXPECT_TRUE(request->error()) << status;
        EXPECT_EQ(request->status(), status);
        EXPECT_EQ(request->body(), "status page");
    }
}

TEST_F(HttpsClient, MultipartPostArrivesIntact) {
    CurlHttpClient http(Options());
    // Chosen to upset careless multipart code: a zero byte that would end a C string, a byte above
    // 0x7f, and a closing CR LF and two dashes, which is how a boundary line begins.
    const std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0, 1, 2, 0xff, '\r', '\n', '-', '-'};
    // The note mixes a two-byte UTF-8 letter with an ampersand, so it shows any change of encoding
    // or any form-style splitting.
    const auto request = http.PostMultipart(Url("/upload"), {{"id", "42"}, {"note", "caf\xC3\xA9 & more"}},
                                            {{"photos", "me.png", bytes, "image/png"}});
    Finish(http, request);
    // Fatal, because parse throws on a body that is not JSON; the body is printed as well to show
    // what the server answered.
    ASSERT_FALSE(request->error()) << request->errorText() << " " << request->body();
    const auto reply = nlohmann::json::parse(request->body());
    EXPECT_EQ(reply["fields"]["id"], "42");
    EXPECT_EQ(reply["fields"]["note"], "caf\xC3\xA9 & more");
    // Has to stop the test on a mismatch: reply is const, and the const index operator of
    // nlohmann::json does not check that element 0 exists.
    ASSERT_EQ(reply["files"].size(), 1u);
    EXPECT_EQ(reply["files"][0]["field"], "photos");
    EXPECT_EQ(reply["files"][0]["filename"], "me.png");
    EXPECT_EQ(reply["files"][0]["type"], "image/png");
    EXPECT_EQ(reply["files"][0]["base64"], Base64(bytes));
}

TEST_F(HttpsClient, DownloadImageDecodesThePicture) {
    // Width and height differ so that swapping them would show. PNG loses nothing, so the pixels
    // can be compared exactly.
    const auto pixels = testing_fixtures::GradientPixels(3, 2);
    WriteFile("picture.png", testing_fixtures::EncodePng(3, 2, pixels));
    CurlHttpClient http(Options());
    const auto request = http.DownloadImage(Url("/files/picture.png"));
    Finish(http, request);
    ASSERT_FALSE(request->error()) << request->errorText();
    ASSERT_NE(request->image(), nullptr);
    EXPECT_EQ(request->image()->width, 3);
    EXPECT_EQ(request->image()->height, 2);
    EXPECT_EQ(request->image()->rgba, pixels);
}

TEST_F(HttpsClient, PicturesOverTheLimitsOrNotPicturesAreRefused) {
    // One pixel over the limit of 64 set below, while its single row keeps the file small.
    WriteFile("wide.png", testing_fixtures::EncodePng(65, 1, testing_fixtures::GradientPixels(65, 1)));
    WriteFile("page.html", "<html>not a picture</html>");
    // Noise does not compress: well over the byte limit though within the dimension limit.
    std::vector<std::uint8_t> noise(40 * 40 * 4);
    // A fixed seed makes the same noise on every run. Unsigned overflow wraps by definition, and
    // the top byte is taken because the low bits of such a generator repeat after short cycles.
    std::uint32_t state = 12345;
    for (auto& byte : noise) byte = static_cast<std::uint8_t>((state = state * 1664525u + 1013904223u) >> 24);
    WriteFile("heavy.png", testing_fixtures::EncodePng(40, 40, noise));
    HttpOptions options = Options();
    // Bytes first, then the longest side. heavy.png has 40 x 40 x 4 = 6400 bytes of noise against
    // 2000, while its side of 40 stays under 64.
    options.imageLimits = {2000, 64};
    CurlHttpClient http(options);
    for (const char* name : {"wide.png", "page.html", "heavy.png"}) {
        const auto request = http.DownloadImage(Url(std::string("/files/") + name));
        Finish(http, request);
        EXPECT_TRUE(request->error()) << name;
        EXPECT_EQ(request->image(), nullptr) << name;
        EXPECT_FALSE(request->errorText().empty()) << name;
    }
    // The server's own refusal must come through with its status, not be reported as a picture
    // that failed to decode.
    const auto missing = http.DownloadImage(Url("/nothing.png"));
    Finish(http, missing);
    EXPECT_TRUE(missing->error());
    EXPECT_EQ(missing->status(), 404);
}

TEST_F(HttpsClient, BodiesOverTheLimitAreRefusedWithOrWithoutALength) {
    HttpOptions options = Options();
    options.maxBodyBytes = 100'000;
    CurlHttpClient http(options);
    // A chunked reply carries no Content-Length, so its size shows only as the bytes arrive; the
    // limit has to hold on that path too.
    for (const char* query : {"?n=200000", "?n=200000&chunked=1"}) {
        const auto request = http.Get(Url(std::string("/bytes") + query));
        Finish(http, request);
        EXPECT_TRUE(request->error()) << query;
        EXPECT_NE(request->errorText().find("limit"), std::string::npos) << query << ": " << request->errorText();
    }
    // Exactly 100000 bytes still pass, so the limit is inclusive.
    const auto within = http.Get(Url("/bytes?n=100000&chunked=1"));
    Finish(http, within);
    EXPECT_FALSE(within->error()) << within->errorText();
    EXPECT_EQ(within->body().size(), 100'000u);
}

TEST_F(HttpsClient, CertificateThatDoesNotVerifyIsATransportFailure) {
    HttpOptions options = Options();
    options.caFile = certificates_->otherCaFile;
    {
        // The inner scope destroys the client and the request before the leak check, which would
        // otherwise count objects still in use.
        CurlHttpClient http(options);
        const auto request = http.Get(Url("/text"));
        Finish(http, request);
        EXPECT_TRUE(request->error());
        // The handshake fails before any HTTP is exchanged, so there is no status to report and
        // the body stays empty.
        EXPECT_EQ(request->status(), 0);
        EXPECT_EQ(request->body(), "");
    }
    EXPECT_TRUE(testing_fixtures::NothingLeaked()) << "the refused handshake left TLS objects behind";
}

TEST_F(HttpsClient, CertificateForAnotherHostIsATransportFailure) {
    NodeServer wrongHost;
    std::string error;
    ASSERT_TRUE(wrongHost.Start(
        NodeServer::FixturePath("https_server.js"),
        {"--cert", certificates_->wrongHostCert, "--key", certificates_->wrongHostKey, "--dir", certificates_->folder},
        "", &error))
        << error;
    {
        CurlHttpClient http(Options());
        // Built by hand because Url() points at the fixture's server, whose certificate does fit
        // this address.
        const auto request = http.Get("https://127.0.0.1:" + std::to_string(wrongHost.port()) + "/text");
        Finish(http, request);
        EXPECT_TRUE(request->error());
        EXPECT_EQ(request->status(), 0);
    }
    EXPECT_TRUE(testing_fixtures::NothingLeaked()) << "the refused handshake left TLS objects behind";
}

TEST_F(HttpsClient, AServerThatNeverAnswersTimesOut) {
    HttpOptions options = Options();
    options.timeout = 300ms;
    CurlHttpClient http(options);
    // The hanging request is started first on the same client, so a client that worked through its
    // requests one at a time would make the quick one wait.
    const auto request = http.Get(Url("/hang"));
    const auto quick = http.Get(Url("/text"));
    Finish(http, quick);
    EXPECT_FALSE(quick->error()) << "a hanging request must not hold up the others";
    Finish(http, request);
    EXPECT_TRUE(request->error());
}

TEST_F(HttpsClient, OnlyWebAddressesAreFetched) {
    CurlHttpClient http(Options());
    // libcurl itself can speak file, ftp and gopher, so refusing them is up to the client. The
    // empty body shows that nothing was read from the local file.
    for (const char* url : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "not a url"}) {
        const auto request = http.Get(url);
        Finish(http, request);
        EXPECT_TRUE(request->error()) << url;
        EXPECT_EQ(request->body(), "") << url;
    }
}

TEST_F(HttpsClient, DestroyingTheClientDropsPendingRequests) {
    int calls = 0;
    // Handle and counter are declared outside the client's scope, so both can still be inspected
    // once it is gone.
    HttpRequestHandle request;
    {
        CurlHttpClient http(Options());
        request = http.Get(Url("/hang"), [&](const HttpRequest&) { ++calls; });
    }
    // The dropped request never becomes done and its callback doesn't run, so code that holds a
    // handle must not wait on it after destroying the client.
    EXPECT_FALSE(request->done());
    EXPECT_EQ(calls, 0);
}

}  // namespace
