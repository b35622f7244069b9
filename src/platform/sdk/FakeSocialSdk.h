// A scriptable social SDK for tests: what Init, login and Graph requests answer is set beforehand, every call is
// counted, and the hide callback can be fired at will.
// Contract: main thread; answers are decided when the request is made and delivered at the next Poll(), as a
// real SDK answers later. A login answered with a token logs the fake in with the permissions asked for.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/SocialSdk.h"

namespace platform {

class FakeSocialSdk final : public SocialSdk {
public:
    // The answer of the next login: a result, or none at all (std::nullopt).
    struct LoginScript {
        std::optional<SocialLoginResult> result;
    };

    // Script.
    bool initCompletes = true;       // Init marks the SDK initialised before its callback runs
    std::deque<LoginScript> logins;  // consumed in order; when empty a login is cancelled
    // Graph answers by path; a missing path answers with no result.
    std::map<std::string, std::optional<SocialGraphResult>> graph;
    std::string appId = "fake-app";
    // Game-request dialog answers, consumed in order; when empty the dialog is cancelled.
    std::deque<SocialAppRequestResult> appRequestResults;

    // Puts the fake into a logged-in state (a stored session from an earlier run).
    void SetLoggedIn(std::string token, std::vector<std::string> permissions);
    // Fires the hide callback given to Init (no-op before Init).
    void Hide(bool gameShown);

    // Record.
    int initCalls = 0;
    int activations = 0;
    int logouts = 0;
    std::vector<std::vector<std::string>> loginRequests;
    std::vector<std::string> graphRequests;
    std::vector<SocialAppRequest> appRequests;

    bool IsInitialized() const override { return initialized_; }
    void Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) override;
    void ActivateApp() override { ++activations; }
    bool IsLoggedIn() const override { return token_.has_value(); }
    void LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) override;
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }
    void GraphGet(std::string path, SocialGraphCallback onResult) override;
    void AppRequest(SocialAppRequest request, SocialAppRequestCallback onResult) override;
    std::string AppId() const override { return appId; }
    void LogOut() override;
    void Poll() override;

    // Callbacks waiting for the next Poll.
    std::size_t pending() const { return due_.size(); }

private:
    bool initialized_ = false;
    std::optional<SocialAccessToken> token_;
    SocialHideCallback hide_;
    std::deque<std::function<void()>> due_;
};

}  // namespace platform
