#include <gtest/gtest.h>

#include "fixtures/TestPictures.h"
#include "platform/web/FakeHttp.h"

using platform::FakeHttp;
using platform::FakeHttpReply;
using platform::HttpRequest;

namespace {

TEST(FakeHttp, RepliesArriveOnlyAtTheNextPoll) {
    FakeHttp http;
    http.SetReply("https://h/check", {200, "ok"});
    int calls = 0;
    const auto request = http.Get("https://h/check", [&](const HttpRequest& done) {
        ++calls;
        EXPECT_EQ(done.body(), "ok");
    });
    EXPECT_FALSE(request->done());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(http.Poll(), 1u);
    EXPECT_TRUE(request->done());
    EXPECT_FALSE(request->error());
    EXPECT_EQ(request->status(), 200);
    EXPECT_EQ(calls, 1);
    // A second poll must not deliver the same request again.
    http.Poll();
    EXPECT_EQ(calls, 1);
}

TEST(FakeHttp, AHeldAddressAnswersOnlyWhenReleasedWithItsReplyThen) {
    FakeHttp http;
    http.SetReply("https://h/check", FakeHttpReply{.status = 0, .body = {}, .transportFailure = true});
    http.Hold("https://h/check");
    const auto first = http.Get("https://h/check");
    const auto other = http.Get("https://h/other");
    http.Poll();
    EXPECT_FALSE(first->done());
    EXPECT_TRUE(other->done());
    // The first request was sent while the reply was a transport failure, yet it ends with this
    // 200. A held request takes the reply in force when it is let go, not the one from when it was
    // sent.
    http.SetReply("https://h/check", {200, "ok"});
    const auto second = http.Get("https://h/check");
    // Releasing returns how many requests were waiting but does not complete them; the next Poll
    // does.
    EXPECT_EQ(http.ReleaseHeld("https://h/check"), 2u);
    EXPECT_EQ(http.Poll(), 2u);
    for (const auto& request : {first, second}) {
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->error());
        EXPECT_EQ(request->body(), "ok");
    }
    EXPECT_EQ(http.requests().size(), 3u);
    EXPECT_EQ(http.ReleaseHeld("https://h/check"), 0u);
    const auto unheld = http.Get("https://h/check");
    http.Poll();
    EXPECT_TRUE(unheld->done()) << "a released address answers at once again";
}

struct FakeCase {
    const char* what;
    // When false, no reply is set at all and the reply member goes unused.
    bool hasReply;
    FakeHttpReply reply;
    bool error;
    long status;
};

// Without an answer from a server the status is 0 and error is set. With one, the status decides:
// 399 is no error, 404 is.
TEST(FakeHttp, ErrorCoversMissingRepliesTransportFailuresAndErrorStatuses) {
    const std::vector<FakeCase> cases{
        {"no reply set", false, {}, true, 0},
        {"transport failure", true, {0, "", true}, true, 0},
        {"404", true, {404, "missing"}, true, 404},
        {"500", true, {500, ""}, true, 500},
        {"399 is no error", true, {399, ""}, false, 399},
        {"201", true, {201, "made"}, false, 201},
    };
    for (const auto& c : cases) {
        FakeHttp http;
        if (c.hasReply) http.SetReply("https://h/x", c.reply);
        const auto request = http.Get("https://h/x");
        http.Poll();
        EXPECT_TRUE(request->done()) << c.what;
        EXPECT_EQ(request->error(), c.error) << c.what;
        EXPECT_EQ(request->status(), c.status) << c.what;
    }
}

TEST(FakeHttp, RecordsMultipartRequestsWithTheirFields) {
    FakeHttp http;
    http.SetReply("https://h/upload", {200, R"({"isUploaded":"true"})"});
    http.Get("https://h/check");
    http.PostMultipart("https://h/upload", {{"id", "42"}}, {{"photos", "me.png", {1, 2, 3}, "image/png"}});
    // Both requests are on record although Poll was never called, and the GET had no reply set.
    ASSERT_EQ(http.requests().size(), 2u);
    EXPECT_EQ(http.requests()[0].method, "GET");
    const auto& post = http.requests()[1];
    EXPECT_EQ(post.method, "POST");
    EXPECT_EQ(post.url, "https://h/upload");
    ASSERT_EQ(post.fields.size(), 1u);
    EXPECT_EQ(post.fields[0].value, "42");
    ASSERT_EQ(post.files.size(), 1u);
    EXPECT_EQ(post.files[0].filename, "me.png");
    EXPECT_EQ(post.files[0].bytes, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST(FakeHttp, ImageDownloadsDecodeWithTheSameLimits) {
    // The 8 limits the side length, not the area: the 8x8 picture passes with 64 pixels, while 9x1
    // fails with only 9.
    FakeHttp http({1 << 20, 8});
    http.SetReply("https://h/small.png",
                  {200, testing_fixtures::EncodePng(8, 8, testing_fixtures::GradientPixels(8, 8))});
    http.SetReply("https://h/wide.png",
                  {200, testing_fixtures::EncodePng(9, 1, testing_fixtures::GradientPixels(9, 1))});
    // The body is a valid picture, so the missing image can come only from the 404 status.
    http.SetReply("https://h/missing.png",
                  {404, testing_fixtures::EncodePng(1, 1, testing_fixtures::GradientPixels(1, 1))});
    const auto small = http.DownloadImage("https://h/small.png");
    const auto wide = http.DownloadImage("https://h/wide.png");
    const auto missing = http.DownloadImage("https://h/missing.png");
    http.Poll();
    ASSERT_NE(small->image(), nullptr);
    EXPECT_EQ(small->image()->width, 8);
    EXPECT_TRUE(wide->error());
    EXPECT_EQ(wide->image(), nullptr);
    EXPECT_TRUE(missing->error());
    EXPECT_EQ(missing->image(), nullptr);
}

TEST(FakeHttp, ACancelledRequestNeverCallsBack) {
    FakeHttp http;
    http.SetReply("https://h/pic", {200, "x"});
    bool called = false;
    const auto request = http.Get("https://h/pic", [&](const HttpRequest&) { called = true; });
    request->Cancel();
    http.Poll();
    EXPECT_FALSE(called);
    // A cancelled request still counts as done, so code waiting on done() does not wait forever.
    EXPECT_TRUE(request->done());
}

TEST(FakeHttp, ARequestCompletedTwiceIsRefusedInEveryBuild) {
    HttpRequest request("https://example.invalid/", {});
    request.Complete({});
    // The death test runs the second call in a child process and looks for this text in its error
    // output. The first call above must succeed in the test process itself.
    EXPECT_DEATH(request.Complete({}), "completes once");
}

}  // namespace
