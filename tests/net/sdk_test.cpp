// The desktop social SDK against a scripted identity service, and the permission and query helpers.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LinkWorld.h"
#include "platform/sdk/DesktopSocialSdk.h"
#include "platform/sdk/QueryText.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/web/FakeHttp.h"

using platform::DesktopSocialSdk;

namespace {

// Ends in a slash because request paths such as "me" are added to it directly.
const std::string kGraph = "https://id.test/dev-graph/";

class DesktopSdk : public ::testing::Test {
protected:
    // Fresh in-memory stores for each test: no token is left from the one before, and nothing is
    // written to disk.
    void SetUp() override {
        platform::Prefs::Install(platform::KeyValueStore::InMemory());
        platform::ProtectedStore::Install(platform::KeyValueStore::InMemory());
    }
    // The stores are global, so they are taken out again for whatever test runs next.
    void TearDown() override {
        platform::Prefs::Install(nullptr);
        platform::ProtectedStore::Install(nullptr);
    }

    // Runs a whole login and returns a copy of its result. A null result, or a callback that never
    // ran, gives an empty optional, which the callers' ASSERT_TRUE catches.
    std::optional<platform::SocialLoginResult> LogIn(DesktopSocialSdk& with) {
        std::optional<platform::SocialLoginResult> seen;
        with.LogInWithReadPermissions({"public_profile", "email"}, [&seen](const platform::SocialLoginResult* result) {
            if (result) seen = *result;
        });
        // The callback must not run inside the login call; it is Poll that delivers the answer.
        EXPECT_FALSE(seen) << "answers come later";
        with.Poll();
        return seen;
    }
    std::optional<platform::SocialLoginResult> LogIn() { return LogIn(sdk); }

    // Declared before the SDK because members are built in this order and the SDK's constructor
    // takes it.
    std::shared_ptr<platform::FakeHttp> http = std::make_shared<platform::FakeHttp>();
    DesktopSocialSdk sdk{platform::DesktopSocialConfig{kGraph, "cricket-dev", "desktop-player"}, http};
};

// Neither the callback nor the initialised flag may change before Poll, so callers can finish
// their own set-up after Init returns.
TEST_F(DesktopSdk, InitCompletesLaterOnPoll) {
    bool done = false;
    sdk.Init([&done] { done = true; }, nullptr);
    EXPECT_FALSE(done);
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.Poll();
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk.IsInitialized());
}

// The token is "dev-" followed by the configured account name. It must be found in the protected
// store and not in the plain preferences, and the login makes no HTTP request at all.
TEST_F(DesktopSdk, LoginSignsInTheDevelopmentAccountAndKeepsItsTokenProtected) {
    const auto result = LogIn();
    ASSERT_TRUE(result);
    EXPECT_TRUE(result->error.empty());
    EXPECT_EQ(result->accessToken, "dev-desktop-player");
    EXPECT_TRUE(sdk.IsLoggedIn());
    EXPECT_EQ(sdk.CurrentAccessToken()->permissions, (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(platform::ProtectedStore::GetString(DesktopSocialSdk::kTokenKey), "dev-desktop-player");
    EXPECT_FALSE(platform::Prefs::HasKey(DesktopSocialSdk::kTokenKey));
    EXPECT_TRUE(http->requests().empty());
}

TEST_F(DesktopSdk, AnAccountNameThatCannotBeAHandleIsALoginError) {
    // One name for each reason to refuse: empty, a space, 41 characters, and an "&", which would
    // end the token's value in a query text.
    for (const std::string& name : {std::string(""), std::string("a b"), std::string(41, 'x'), std::string("x&y")}) {
        DesktopSocialSdk other{platform::DesktopSocialConfig{kGraph, "cricket-dev", name}, http};
        const auto result = LogIn(other);
        ASSERT_TRUE(result);
        EXPECT_FALSE(result->error.empty()) << name;
        EXPECT_FALSE(other.IsLoggedIn()) << name;
    }
}

TEST_F(DesktopSdk, GraphRequestsCarryTheTokenAndPassTheReplyOn) {
    LogIn();
    // The path already has a query, so the token is added with "&"; the "friends" path below has
    // none and gets it with "?".
    http->SetReply(kGraph + "me?fields=id,name,email&access_token=dev-desktop-player", link_test::Ok(R"({"id":"7"})"));
    std::optional<std::string> raw;
    sdk.GraphGet("me?fields=id,name,email", [&raw](const platform::SocialGraphResult* result) {
        if (result && result->error.empty()) raw = result->rawResult;
    });
    // The reply comes from the HTTP client, so that client is polled and not the SDK.
    http->Poll();
    EXPECT_EQ(raw.value_or("none"), R"({"id":"7"})");
    bool refused = false;
    http->SetReply(kGraph + "friends?access_token=dev-desktop-player", link_test::Status(400));
    // A status of 400 still gives a result, with its error text filled in; a null result is kept
    // for the case without a session.
    sdk.GraphGet("friends",
                 [&refused](const platform::SocialGraphResult* result) { refused = result && !result->error.empty(); });
    http->Poll();
    EXPECT_TRUE(refused);
}

TEST_F(DesktopSdk, GraphWithoutASessionHasNoResultAndLogoutEndsTheSession) {
    LogIn();
    sdk.LogOut();
    EXPECT_FALSE(sdk.IsLoggedIn());
    EXPECT_FALSE(platform::ProtectedStore::HasKey(DesktopSocialSdk::kTokenKey));
    // Two flags, since a callback that never ran must not be taken for one that got a null result.
    bool called = false;
    bool empty = false;
    sdk.GraphGet("me", [&](const platform::SocialGraphResult* result) {
        called = true;
        empty = result == nullptr;
    });
    EXPECT_FALSE(called) << "answers come later";
    // The SDK's own Poll delivers this answer, as it does for Init and login.
    sdk.Poll();
    EXPECT_TRUE(called);
    EXPECT_TRUE(empty);
}

// Encoding works on bytes: a letter stored as two bytes becomes two codes with capital hex digits.
// A space becomes %20 and not a plus sign.
TEST(QueryText, EncodesEverythingButTheUnreservedCharacters) {
    EXPECT_EQ(platform::EncodeQueryValue("aZ09-_.~"), "aZ09-_.~");
    EXPECT_EQ(platform::EncodeQueryValue("a b&c=d?e#f/g"), "a%20b%26c%3Dd%3Fe%23f%2Fg");
    EXPECT_EQ(platform::EncodeQueryValue("\xC3\xA9"), "%C3%A9");
}

TEST(Permissions, JoinAndSplitAreInverse) {
    const std::vector<std::string> list{"public_profile", "email", "user_friends"};
    EXPECT_EQ(platform::JoinPermissions(list), "public_profile,email,user_friends");
    // Empty items are dropped, both between two commas and after the last one. So splitting undoes
    // joining, but joining cannot bring back a text that had empty items.
    EXPECT_EQ(platform::SplitPermissions("public_profile,,email,"),
              (std::vector<std::string>{"public_profile", "email"}));
    EXPECT_EQ(platform::SplitPermissions(platform::JoinPermissions(list)), list);
}

}  // namespace
