// The social SDK of the desktop build. A desktop has no sign-in dialog of the social network, so the login
// signs in the configured development account of the identity service (the local game server's
// development identity provider, whose tokens are "dev-<handle>"); Graph requests go to the configured
// graph address over verified HTTPS, and the session is kept in protected storage.
//   GET <graph address><path>[?|&]access_token=<token>  -> the Graph reply, passed on as raw text
//   (the game checks a token itself with GET oauth/access_token_info?client_id=&access_token=)
// Contract: main thread; Init and login answer from Poll, Graph requests from the HTTP client's
// completions; an HTTP error is a result with an error text; the token is never logged. The game-request dialog
// does not exist on a desktop: it answers (from Poll) with an error.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/sdk/SocialSdk.h"
#include "platform/web/HttpClient.h"

namespace platform {

struct DesktopSocialConfig {
    std::string graphUrl = "https://127.0.0.1:7443/graph/";
    std::string appId = "cricket-dev";
    // The development account signed in: 1 to 40 letters, digits, "_", "." or "-".
    std::string devUser = "desktop-player";
};

class DesktopSocialSdk final : public SocialSdk {
public:
    static constexpr const char* kTokenKey = "SocialToken";
    static constexpr const char* kPermissionsKey = "SocialPermissions";

    DesktopSocialSdk(DesktopSocialConfig config, std::shared_ptr<HttpClient> http);

    bool IsInitialized() const override { return initialized_; }
    void Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) override;
    void ActivateApp() override {}
    bool IsLoggedIn() const override;
    void LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    void GraphGet(std::string path, SocialGraphCallback onResult) override;
    void AppRequest(SocialAppRequest request, SocialAppRequestCallback onResult) override;
    std::string AppId() const override { return config_.appId; }
    void LogOut() override;
    void Poll() override;

private:
    DesktopSocialConfig config_;
    std::shared_ptr<HttpClient> http_;
    bool initialized_ = false;
    SocialHideCallback hide_;  // the desktop shows no screens of its own, so it is never called
    std::deque<std::function<void()>> due_;
};

}  // namespace platform
