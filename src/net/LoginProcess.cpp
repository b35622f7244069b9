/*
 * Runs the sign-in as a chain of callbacks. For the social account, LoginFB asks for a login if
 * there is none, AuthCallback stores the token, RequestUserDetails fetches the profile, and
 * UserDetailCallback fills ID, Name and EmailID before it connects the socket; a guest goes
 * straight to the socket. Session holds the stored login kind read at start-up, while LoginType
 * names the attempt under way. InitFB is a separate path that checks a stored social login once
 * the SDK is ready, and LogOut clears what the others have stored.
 */
#include "net/LoginProcess.h"

#include <algorithm>
#include <stdexcept>

#include "core/GS.h"
#include "net/LoginScreen.h"
#include "net/NetServices.h"
#include "net/Request.h"
#include "net/SocketHandler.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/sdk/QueryText.h"
#include "platform/store/Prefs.h"
#include "platform/store/ProtectedStore.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "platform/web/HttpRequest.h"

namespace {

constexpr const char* kLog = "LoginProcess";

std::shared_ptr<platform::SocialSdk> Sdk() {
    return platform::Social::Instance();
}

// The search resumes behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, or the loop would never end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

const std::vector<std::string>& LoginProcess::ReadPermissions() {
    static const std::vector<std::string> permissions{"public_profile", "email", "user_friends"};
    return permissions;
}

void LoginProcess::RegisterMethods() {
    platform::Methods::Register<LoginProcess>("CheckAndLogin", &LoginProcess::CheckAndLogin);
}

void LoginProcess::Awake() {
    platform::DontDestroyOnLoad(gameObject());
    Session = platform::Prefs::GetString("SSN", "");
}

// An SDK that is already initialized is just activated; the token check hangs on InitCallback and
// so runs after a fresh initialization.
void LoginProcess::InitFB() {
    auto sdk = Sdk();
    if (sdk->IsInitialized()) {
        sdk->ActivateApp();
        return;
    }
    sdk->Init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
}

void LoginProcess::InitCallback() {
    auto sdk = Sdk();
    if (!sdk->IsInitialized()) return;
    sdk->ActivateApp();
    // A guest or signed-out player has no social login to check.
    if (Session != "FB") return;
    if (std::optional<platform::SocialAccessToken> token = sdk->CurrentAccessToken()) {
        StartCoroutine(ValidateAccessTocken(token->tokenString));
    }
}

// The token is taken by value because the coroutine outlives the caller's local copy.
platform::Routine LoginProcess::ValidateAccessTocken(std::string at) {
    const std::string url = NetServices::GraphUrl() +
                            "oauth/access_token_info?client_id=" + platform::EncodeQueryValue(Sdk()->AppId()) +
                            "&access_token=" + platform::EncodeQueryValue(at);
    platform::HttpRequestHandle request = NetServices::Http().Get(url);
    co_await platform::WaitFor{[&request] { return request->done(); }};
    if (!request->error()) {
        // What gets stored is the SDK's current token with its permissions, not the string that
        // was checked.
        StoreToken();
        co_return;
    }
    // Only the service's own refusal of the token ends the login; a network failure keeps it for the next try.
    const long status = request->status();
    // A 401 logs the player out, while a 503 keeps the login.
    if (status >= 400 && status < 500) {
        platform::LogInfo(kLog, "the stored access token was refused; logging out");
        LogOut();
    } else {
        platform::LogWarning(kLog, "the access token could not be checked; the login is kept");
    }
}

// Without a current token nothing is written, and the values stored earlier stay.
void LoginProcess::StoreToken() {
    if (std::optional<platform::SocialAccessToken> token = Sdk()->CurrentAccessToken()) {
        platform::Prefs::SetString("PER", platform::JoinPermissions(token->permissions));
        platform::ProtectedStore::SetString("AT", token->tokenString);
    }
}

// An empty Session leads to the login scene, and a stored value other than "FB" is treated as a
// guest login.
void LoginProcess::CheckAndLogin() {
    if (Session.empty()) {
        if (GS* gs = GS::Inst) gs->LoadNextScene("Login");
    } else if (Session == "FB") {
        LoginFB();
    } else {
        LoginGuest();
    }
}

void LoginProcess::LoginGuest() {
    LoginType = "GUEST";
    if (SocketHandler* socket = SocketHandler::Inst) socket->Connect();
}

void LoginProcess::LoginFB() {
    // The count is reset here and not in LogInWithPermissions, because the retry in
    // UserDetailCallback calls that method and would otherwise start from zero each time.
    detailRetries_ = 0;
    if (Sdk()->IsLoggedIn()) {
        RequestUserDetails();
    } else {
        LogInWithPermissions();
    }
}

void LoginProcess::LogInWithPermissions() {
    Sdk()->LogInWithReadPermissions(ReadPermissions(),
                                    [this](const platform::SocialLoginResult* result) { AuthCallback(result); });
}

// An error text is shown as an alert. A missing result, or one that leaves the player logged out
// without an error, counts as a cancelled login and brings the login panel back.
void LoginProcess::AuthCallback(const platform::SocialLoginResult* result) {
    try {
        if (result != nullptr && !result->error.empty()) {
            if (LoginScreen* screen = LoginScreen::Instance) screen->ShowAlert("Login Error", result->error);
            return;
        }
        if (result != nullptr && Sdk()->IsLoggedIn()) {
            StoreToken();
            RequestUserDetails();
            return;
        }
        if (LoginScreen* screen = LoginScreen::Instance) {
            screen->ShowAlert("Login Cancelled", "You have cancelled Facebook login.");
            screen->OpenScreen();
        }
    } catch (const std::exception& failure) {
        platform::LogWarning(kLog, std::string("Authentication->") + failure.what());
    }
}

void LoginProcess::RequestUserDetails() {
    Sdk()->GraphGet("me?fields=id,name,email",
                    [this](const platform::SocialGraphResult* result) { UserDetailCallback(result); });
}

void LoginProcess::UserDetailCallback(const platform::SocialGraphResult* result) {
    try {
        if (result == nullptr) {
            // An SDK that keeps answering nothing would loop here for ever: a few more logins, then give up.
            if (++detailRetries_ > kMaxDetailRetries) {
                // Reached on the fourth empty answer since LoginFB: the counts 1, 2 and 3 are not
                // above the limit of 3 and log in again.
                platform::LogWarning(kLog, "UserDetailCallBack->no user details after several logins");
                return;
            }
            LogInWithPermissions();
            return;
        }
        // An error or malformed answer jumps to the catch below, so the socket is not connected
        // with incomplete details.
        if (!result->error.empty()) throw std::runtime_error(result->error);
        platform::ParsedJson parsed = platform::ParseNetworkJson(result->rawResult);
        if (!parsed || !parsed.value->is_object()) throw std::runtime_error("the user details are not a JSON object");
        const platform::Json& details = *parsed.value;
        ID = GS::GetTrimmed(platform::ReadValue(details, "id"));
        Name = GS::GetTrimmed(platform::ReadValue(details, "name"));
        // The address is optional; the login goes on without it.
        if (platform::Has(details, "email")) {
            std::string email = GS::GetTrimmed(details["email"]);
            ReplaceAll(email, "\\u0040", "@");
            EmailID = email;
            platform::Prefs::SetString("Email", EmailID);
        }
        // Set before connecting, because the sign-up sent when the socket opens depends on the
        // login kind.
        LoginType = "FB";
        if (SocketHandler* socket = SocketHandler::Inst) socket->Connect();
    } catch (const std::exception& failure) {
        platform::LogWarning(kLog, std::string("UserDetailCallBack->") + failure.what());
    }
}

// Clears the stored and in-memory login first, so that CheckAndLogin finds an empty Session from
// here on. The socket is closed one second later by a delayed call.
void LoginProcess::LogOut() {
    platform::Prefs::SetString("SSN", "");
    LoginType.clear();
    Session.clear();
    // Nothing of the account stays behind: the social token, its permissions, the address and the session.
    platform::ProtectedStore::DeleteKey("AT");
    platform::ProtectedStore::DeleteKey(SocketHandler::kSessionTokenKey);
    platform::Prefs::DeleteKey("PER");
    platform::Prefs::DeleteKey("Email");
    auto sdk = Sdk();
    if (sdk->IsLoggedIn()) sdk->LogOut();
    if (SocketHandler* socket = SocketHandler::Inst) socket->Invoke("Close", 1.f);
}

void LoginProcess::GetMissingPermission() {
    Sdk()->LogInWithReadPermissions(
        ReadPermissions(), [this](const platform::SocialLoginResult* result) { MissingPermissionCallBack(result); });
}

void LoginProcess::MissingPermissionCallBack(const platform::SocialLoginResult* result) {
    if (result == nullptr || !result->error.empty() || !Sdk()->IsLoggedIn()) return;
    // Must come before the permissions are read: the list tested below is the one StoreToken
    // writes to "PER".
    StoreToken();
    const std::vector<std::string> granted = platform::SplitPermissions(platform::Prefs::GetString("PER", ""));
    const bool friends = std::find(granted.begin(), granted.end(), "user_friends") != granted.end();
    // What Buddies::RequestListDataToServer("FFL") sends: the friends window need not exist for it.
    if (platform::Prefs::GetString("SSN", "") == "FB" && friends) SendRequest("FFL");
}

// A null label takes the log-out branch too.
void LoginProcess::OnButtonClick(platform::Text* lbl) {
    if (lbl != nullptr && lbl->text() == "Login") {
        LoginFB();
    } else {
        LogOut();
    }
}

void LoginProcess::OnHideUnity(bool isGameShown) {
    // A time scale of 0 stops scaled game time while the game is hidden, and with it waits that
    // count in that time.
    platform::Time::SetTimeScale(isGameShown ? 1.f : 0.f);
}
