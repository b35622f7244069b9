// The social SDK of the desktop build: talks to a configured identity service over HTTPS (the local game
// server's development identity provider by default) and keeps its session in protected storage.
// Service contract (paths below the graph address, which ends in "/"):
//   GET dev/login?client_id=<app id>&scope=<comma list>&user=<name>  -> {"access_token": text,
//                                                                      "permissions": [texts] or comma text}
//   GET <path>[?|&]access_token=<token>                               -> the Graph reply, passed on as raw text
//   (the game checks a token itself with GET oauth/access_token_info?client_id=&access_token=)
// Contract: main thread; callbacks run from the HTTP client's completions (or from Poll for Init); an HTTP
// error or an unreadable login reply is a result with an error text; the token is never logged.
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
    // The development account the identity service signs in.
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
