// The social network's SDK as the game uses it: initialisation with completion and hide callbacks, app
// activation, login with read permissions, the current access token with its permissions, Graph GET by path,
// the game-request dialog (invitations), the app id and logout.
// Contract: main thread. Callbacks never run inside the call that asked for them: they run later on the main
// thread, from Poll() (the game pumps the installed SDK once per frame) or from the HTTP client's completions.
// A login or Graph callback receives null when the SDK has no result at all (the player left, or no session).
// Nothing throws; failures arrive as a result with a non-empty error text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct SocialAccessToken {
    std::string tokenString;
    std::vector<std::string> permissions;
};

struct SocialLoginResult {
    std::string error;  // empty unless the login failed
    bool cancelled = false;
    std::string accessToken;  // the new token's text when the login succeeded
};

struct SocialGraphResult {
    std::string error;      // empty unless the request failed
    std::string rawResult;  // the reply text as the service sent it
};

// The game-request dialog: a message to the chosen recipients under a title.
struct SocialAppRequest {
    std::string message;
    std::vector<std::string> to;
    std::string title;
};

struct SocialAppRequestResult {
    std::string error;  // empty unless the dialog failed
    bool cancelled = false;
    std::string requestId;  // empty when no request was made
    std::string rawResult;  // the reply as the service sent it ({"request": ..., "to": ...})
};

using SocialInitCallback = std::function<void()>;
// Called with false while the SDK's own screens cover the game, with true when the game shows again.
using SocialHideCallback = std::function<void(bool gameShown)>;
using SocialLoginCallback = std::function<void(const SocialLoginResult* result)>;
using SocialGraphCallback = std::function<void(const SocialGraphResult* result)>;
using SocialAppRequestCallback = std::function<void(const SocialAppRequestResult* result)>;

class SocialSdk {
public:
    virtual ~SocialSdk() = default;

    virtual bool IsInitialized() const = 0;
    virtual void Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) = 0;
    virtual void ActivateApp() = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual void LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) = 0;
    // The token of the logged-in user, or nothing.
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // GET of a Graph path ("me?fields=id,name,email") with the current token.
    virtual void GraphGet(std::string path, SocialGraphCallback onResult) = 0;
    // Opens the game-request dialog; its result arrives later.
    virtual void AppRequest(SocialAppRequest request, SocialAppRequestCallback onResult) = 0;
    virtual std::string AppId() const = 0;
    virtual void LogOut() = 0;

    // Runs the callbacks that became due; the game calls it once per frame.
    virtual void Poll() {}
};

// "a,b,c": the comma-separated form of a permission list.
std::string JoinPermissions(const std::vector<std::string>& permissions);
// The list back from its comma-separated form (empty entries dropped).
std::vector<std::string> SplitPermissions(const std::string& joined);

// The SDK game code talks to (Social::Instance()->IsLoggedIn()); a fake that never initialises serves until one
// is installed.
class Social {
public:
    static void Install(std::shared_ptr<SocialSdk> sdk);
    static std::shared_ptr<SocialSdk> Instance();
};

}  // namespace platform
