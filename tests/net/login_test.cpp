// Login with the scripted social SDK and the login screen: stored kinds, the social and guest flows, the token
// check (a logout only on a definitive refusal), logout, missing permissions and the screen's probe.
#include <gtest/gtest.h>

#include <string>

#include "LinkWorld.h"
#include "core/GS.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/LoginScreen.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketHandler.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"

using link_test::LinkWorld;
using platform::Prefs;
using platform::ProtectedStore;

namespace {

// Each test starts with the link set up, scripts what the social SDK, its graph call or the HTTP
// server will answer, triggers a login or screen action and steps frames until the callbacks have
// run. The outcome is read from LoginProcess, from the two stores (tokens in ProtectedStore, the
// rest in Prefs) and from what the socket sent. A social login passes from token to account
// details and sets LoginType last, so an empty LoginType marks an attempt that did not finish.
const std::string kTokenCheck = "https://graph.test/oauth/access_token_info?client_id=fake-app&access_token=t-1";
// The scripted reply is filed under this exact text, so another field order in the request would
// miss it and look like details that never come.
const std::string kDetails = "me?fields=id,name,email";

class Login : public ::testing::Test {
protected:
    void SetUp() override { game.StartUpToLink(); }

    LoginProcess& login() { return *LoginProcess::Inst; }
    // Calls add up: several scripted logins wait in line for successive requests, whereas
    // ScriptDetails replaces the one reply kept for the details.
    void ScriptLogin(std::string token) {
        game.sdk().logins.push_back(
            {platform::SocialLoginResult{.error = "", .cancelled = false, .accessToken = token}});
    }
    void ScriptDetails(std::string raw) {
        game.sdk().graph[kDetails] = platform::SocialGraphResult{.error = "", .rawResult = std::move(raw)};
    }
    // The result of the wait is ignored, so on a timeout the caller may get null and has to check.
    // The extra step gives the new scene a frame to start its objects.
    LoginScreen* screen() {
        game.RunUntil([this] { return game.activeScene() == "Login"; }, 5.0);
        game.Step();
        return LoginScreen::Instance;
    }

    LinkWorld game;
};

TEST_F(Login, StoredGuestKindConnectsWithoutTheSdk) {
    login().Session = "GUEST";
    // The start-up may already have connected, so the test compares with a count taken here and
    // not with zero.
    const int connects = game.socket().connectCalls();
    login().CheckAndLogin();
    EXPECT_EQ(login().LoginType, "GUEST");
    EXPECT_EQ(game.socket().connectCalls(), connects + 1);
    EXPECT_TRUE(game.sdk().loginRequests.empty());
    EXPECT_TRUE(game.sdk().graphRequests.empty());
}

TEST_F(Login, NoStoredKindGoesToTheLoginScene) {
    ASSERT_NE(Loading::Inst, nullptr);
    ASSERT_TRUE(Loading::Inst->IsShown()) << "the link's set-up shows the busy indicator";
    EXPECT_NE(screen(), nullptr);
    // Nothing of the login screen's own is out yet: the indicator must not hold its buttons.
    EXPECT_FALSE(Loading::Inst->IsShown());
    // The probe of a button shows it again while its request is out.
    screen()->LoginWithGuest();
    // No frame runs after the press, so the probe is still unanswered at this point.
    EXPECT_TRUE(Loading::Inst->IsShown());
}

TEST_F(Login, SocialLoginStoresTheTokenAsksForDetailsAndSignsUp) {
    ScriptLogin("t-1");
    ScriptDetails(R"({"id":"fb-9","name":"Asha","email":"asha\\u0040mail.test"})");
    login().LoginFB();
    game.Step(3);
    ASSERT_EQ(game.sdk().loginRequests.size(), 1u);
    EXPECT_EQ(game.sdk().loginRequests[0], (std::vector<std::string>{"public_profile", "email", "user_friends"}));
    EXPECT_EQ(ProtectedStore::GetString("AT"), "t-1");
    EXPECT_FALSE(Prefs::HasKey("AT")) << "the token never goes to plain preferences";
    EXPECT_EQ(Prefs::GetString("PER"), "public_profile,email,user_friends");
    EXPECT_EQ(login().ID, "fb-9");
    EXPECT_EQ(login().Name, "Asha");
    EXPECT_EQ(login().EmailID, "asha@mail.test");
    EXPECT_EQ(Prefs::GetString("Email"), "asha@mail.test");
    EXPECT_EQ(login().LoginType, "FB");
    game.Open();
    const auto signup = game.SentWithCode("FBSignup");
    ASSERT_EQ(signup.size(), 1u);
    EXPECT_EQ(signup[0]["data"]["at"], "t-1");
    EXPECT_EQ(signup[0]["data"]["email"], "asha@mail.test");
    EXPECT_EQ(signup[0]["data"]["prms"], "public_profile,email,user_friends");
}

TEST_F(Login, AccountWithoutEmailKeepsTheEmailItHad) {
    Prefs::SetString("Email", "old@mail.test");
    login().EmailID = "old@mail.test";
    game.sdk().SetLoggedIn("t-1", {"public_profile"});
    // The reply has no email field; taking that as an empty email would wipe both the field and
    // the stored copy.
    ScriptDetails(R"({"id":"fb-9","name":"Asha"})");
    login().LoginFB();
    game.Step(2);
    EXPECT_TRUE(game.sdk().loginRequests.empty()) << "a logged-in SDK goes straight to the details";
    EXPECT_EQ(login().EmailID, "old@mail.test");
    EXPECT_EQ(Prefs::GetString("Email"), "old@mail.test");
    EXPECT_EQ(login().LoginType, "FB");
}

TEST_F(Login, ErrorsAndCancelsShowTheirAlertOnTheLoginScreen) {
    LoginScreen* login_screen = screen();
    ASSERT_NE(login_screen, nullptr);
    game.sdk().logins.push_back(
        {platform::SocialLoginResult{.error = "network down", .cancelled = false, .accessToken = ""}});
    login().LoginFB();
    game.Step(2);
    EXPECT_EQ(login_screen->Title->text(), "Login Error");
    EXPECT_EQ(login_screen->msg->text(), "network down");
    game.sdk().logins.push_back({platform::SocialLoginResult{.error = "", .cancelled = true, .accessToken = ""}});
    login().LoginFB();
    game.Step(2);
    EXPECT_EQ(login_screen->Title->text(), "Login Cancelled");
    EXPECT_EQ(login_screen->msg->text(), "You have cancelled Facebook login.");
    // Panels are shown and hidden by scale: 1 means visible and 0 hidden.
    EXPECT_EQ(login_screen->LoginScreenrect->localScale().x, 1.f);
    EXPECT_TRUE(login().LoginType.empty());
}

TEST_F(Login, DetailsThatNeverComeEndTheAttemptAfterAFewLogins) {
    // Ten logins are more than the attempt may use, so it is the retry limit that stops it and not
    // an exhausted script. No details are scripted, which makes each login end in another try.
    for (int i = 0; i < 10; ++i) ScriptLogin("t-1");
    login().LoginFB();
    game.Step(30);
    EXPECT_EQ(static_cast<int>(game.sdk().loginRequests.size()), 1 + LoginProcess::kMaxDetailRetries);
    EXPECT_TRUE(login().LoginType.empty());
}

TEST_F(Login, UnreadableDetailsEndTheAttempt) {
    ScriptLogin("t-1");
    ScriptDetails("not json");
    login().LoginFB();
    game.Step(3);
    // Details that arrive but do not parse leave neither kind nor id behind, so no half-read
    // account can sign up.
    EXPECT_TRUE(login().LoginType.empty());
    EXPECT_TRUE(login().ID.empty());
}

struct TokenCase {
    platform::FakeHttpReply reply;
    bool loggedOut;
};

TEST_F(Login, TokenCheckLogsOutOnlyWhenTheTokenIsRefused) {
    // A 400 is a verdict on the token. A 503 or an unreachable host says nothing about it, so the
    // stored login must survive both.
    for (const TokenCase& c : {TokenCase{link_test::Ok("{}"), false}, TokenCase{link_test::Status(400), true},
                               TokenCase{link_test::Status(503), false}, TokenCase{link_test::Unreachable(), false}}) {
        // The refused case clears the session and logs the SDK out, so the logged-in state is
        // rebuilt for each round.
        Prefs::SetString("SSN", "FB");
        login().Session = "FB";
        game.sdk().SetLoggedIn("t-1", {"public_profile", "email"});
        game.http().SetReply(kTokenCheck, c.reply);
        login().InitCallback();
        game.Step(2);
        EXPECT_EQ(Prefs::GetString("SSN"), c.loggedOut ? "" : "FB") << c.reply.status;
        EXPECT_EQ(login().Session.empty(), c.loggedOut) << c.reply.status;
        // The accepted case runs first, so the token and permissions found here were written by
        // this check and not left over from an earlier round.
        if (!c.reply.transportFailure && c.reply.status == 200) {
            EXPECT_EQ(ProtectedStore::GetString("AT"), "t-1");
            EXPECT_EQ(Prefs::GetString("PER"), "public_profile,email");
        }
    }
    // One request per case: neither the 503 nor the unreachable host is retried within the two
    // frames.
    EXPECT_EQ(game.CountRequests(kTokenCheck), 4);
}

TEST_F(Login, InitFbInitialisesOnceThenOnlyActivates) {
    EXPECT_EQ(game.sdk().initCalls, 1) << "the start-up started the SDK";
    login().InitFB();
    EXPECT_EQ(game.sdk().initCalls, 1);
    EXPECT_GE(game.sdk().activations, 1);
}

TEST_F(Login, LogOutForgetsTheAccountAndClosesTheLinkASecondLater) {
    game.sdk().SetLoggedIn("t-1", {"public_profile"});
    Prefs::SetString("SSN", "FB");
    Prefs::SetString("PER", "public_profile");
    Prefs::SetString("Email", "asha@mail.test");
    ProtectedStore::SetString("AT", "t-1");
    ProtectedStore::SetString("tok", "session-1");
    login().LoginType = "FB";
    game.Open();
    login().LogOut();
    // The default "x" tells an empty value from a missing key: "SSN" stays stored as an empty
    // string, while the keys below are removed.
    EXPECT_EQ(Prefs::GetString("SSN", "x"), "");
    EXPECT_TRUE(login().LoginType.empty());
    EXPECT_TRUE(login().Session.empty());
    for (const char* key : {"PER", "Email"}) EXPECT_FALSE(Prefs::HasKey(key)) << key;
    for (const char* key : {"AT", "tok"}) EXPECT_FALSE(ProtectedStore::HasKey(key)) << key;
    EXPECT_EQ(game.sdk().logouts, 1);
    // 0.9 s stays short of the one-second delay and the further 0.2 s passes it, so the close must
    // fall between the two checks.
    game.RunFor(0.9);
    EXPECT_EQ(game.socket().closeCalls(), 0);
    game.RunFor(0.2);
    EXPECT_EQ(game.socket().closeCalls(), 1);
}

TEST_F(Login, GuestLogOutDoesNotCallTheSdk) {
    login().LogOut();
    EXPECT_EQ(game.sdk().logouts, 0);
}

TEST_F(Login, MissingPermissionsAskForFriendsOnlyForASocialLogin) {
    for (const char* kind : {"GUEST", "FB"}) {
        Prefs::SetString("SSN", kind);
        // The SDK is logged out first so that asking for permissions needs a new login, which
        // returns "t-2". Both kinds store that token; the friends request is what differs.
        game.sdk().LogOut();
        ScriptLogin("t-2");
        game.Open();
        game.socket().ClearEmitted();
        login().GetMissingPermission();
        game.Step(2);
        EXPECT_EQ(ProtectedStore::GetString("AT"), "t-2") << kind;
        EXPECT_EQ(game.SentWithCode("FFL").size(), std::string(kind) == "FB" ? 1u : 0u) << kind;
        game.socket().InjectClose();
        game.Step();
    }
}

TEST_F(Login, HideCallbackPausesTheGameWhileTheSdkCoversIt) {
    // The argument says whether the game is visible, so false stops time and true lets it run
    // again.
    game.sdk().Hide(false);
    EXPECT_EQ(platform::Time::timeScale(), 0.f);
    game.sdk().Hide(true);
    EXPECT_EQ(platform::Time::timeScale(), 1.f);
}

TEST_F(Login, GuestButtonsProbeOnlyAfterTheConfirmationShrinks) {
    LoginScreen* login_screen = screen();
    ASSERT_NE(login_screen, nullptr);
    login_screen->GuestLogin();
    game.RunFor(1.1);
    EXPECT_FLOAT_EQ(login_screen->FBConformScreen->localScale().x, 1.f);
    EXPECT_FLOAT_EQ(login_screen->LoginScreenrect->localScale().x, 0.f);
    const int checks = game.CountRequests(std::string(LinkWorld::kBase) + "check");
    login_screen->OnCloseFBLogin();
    // The shrink is still running at 0.4 s and over by 0.7 s. The probe goes out in between, and
    // its answer one frame later sets the guest kind.
    game.RunFor(0.4);
    EXPECT_EQ(game.CountRequests(std::string(LinkWorld::kBase) + "check"), checks);
    game.RunFor(0.3);
    EXPECT_EQ(game.CountRequests(std::string(LinkWorld::kBase) + "check"), checks + 1);
    game.Step();
    EXPECT_EQ(login().LoginType, "GUEST");
}

TEST_F(Login, UnreachableServerRetriesTheScreensProbeBehindTheBanner) {
    LoginScreen* login_screen = screen();
    ASSERT_NE(login_screen, nullptr);
    game.SetCheck(false);
    // Signalling a connection first means that a banner seen later comes from the failed probes.
    NetworkPreLoader::Inst->OnNwConnected();
    const std::string check = std::string(LinkWorld::kBase) + "check";
    const int checks = game.CountRequests(check);
    login_screen->FacebookLogin();
    // With about 3 s between tries, probes go out at roughly 0, 3 and 6 s, which makes three.
    game.RunFor(6.1);
    EXPECT_EQ(game.CountRequests(check) - checks, 3);
    EXPECT_TRUE(NetworkPreLoader::Inst->IsShown());
    EXPECT_FLOAT_EQ(login_screen->PermissionAlert->localScale().x, 0.f);
    EXPECT_TRUE(game.sdk().loginRequests.empty());
    game.SetCheck(true);
    // The panel is opened by hand so that its closing can be observed when the next probe, at
    // about 9 s, succeeds.
    login_screen->FBConformScreen->SetLocalScale(platform::Vector3(1.f));
    game.RunFor(3.1);
    EXPECT_EQ(login_screen->FBConformScreen->localScale().x, 0.f) << "the confirmation panel closes at once";
    EXPECT_EQ(game.sdk().loginRequests.size(), 1u);
}

TEST_F(Login, LabelledButtonLogsInOrOut) {
    platform::GameObject* object = platform::GameObject::Create("Label");
    platform::Text* label = object->AddComponent<platform::Text>();
    label->SetText("Login");
    login().OnButtonClick(label);
    EXPECT_EQ(game.sdk().loginRequests.size(), 1u);
    // A kind is stored first so that the logout has something visible to empty.
    Prefs::SetString("SSN", "GUEST");
    label->SetText("Logout");
    login().OnButtonClick(label);
    EXPECT_EQ(Prefs::GetString("SSN", "x"), "");
}

}  // namespace
