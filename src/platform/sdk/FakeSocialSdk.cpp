/*
 * Plays a scripted social SDK: calls are recorded for inspection, and their answers come from
 * queues and a map filled beforehand. An answer is chosen when the call is made but delivered by
 * the next Poll, so scripting it in between is too late. The session token is a plain member, set
 * directly or by a scripted login that succeeds.
 */
#include "platform/sdk/FakeSocialSdk.h"

#include <utility>

namespace platform {

void FakeSocialSdk::SetLoggedIn(std::string token, std::vector<std::string> permissions) {
    token_ = SocialAccessToken{std::move(token), std::move(permissions)};
}

void FakeSocialSdk::Hide(bool gameShown) {
    if (hide_) hide_(gameShown);
}

void FakeSocialSdk::Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) {
    ++initCalls;
    hide_ = std::move(onHideUnity);
    due_.push_back([this, done = std::move(onInitComplete)] {
        // Read when Poll runs, not when Init is called; if false, the callback still runs but the
        // flag is left alone.
        if (initCompletes) initialized_ = true;
        if (done) done();
    });
}

void FakeSocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) {
    loginRequests.push_back(permissions);
    LoginScript script;
    if (logins.empty()) {
        // An unscripted login is answered as cancelled.
        script.result = SocialLoginResult{.error = "", .cancelled = true, .accessToken = ""};
    } else {
        script = std::move(logins.front());
        logins.pop_front();
    }
    due_.push_back(
        [this, script = std::move(script), permissions = std::move(permissions), done = std::move(onResult)] {
            // Only a result with a token, no error and no cancellation changes the session, and it
            // does so before the callback looks. Any other outcome keeps the earlier token.
            if (script.result && script.result->error.empty() && !script.result->cancelled &&
                !script.result->accessToken.empty()) {
                token_ = SocialAccessToken{script.result->accessToken, permissions};
            }
            if (done) done(script.result ? &*script.result : nullptr);
        });
}

void FakeSocialSdk::GraphGet(std::string path, SocialGraphCallback onResult) {
    graphRequests.push_back(path);
    std::optional<SocialGraphResult> answer;
    // The entry is copied, not used up, so a path gives the same answer each time; an unknown path
    // is answered with null.
    if (auto found = graph.find(path); found != graph.end()) answer = found->second;
    due_.push_back([answer = std::move(answer), done = std::move(onResult)] {
        if (done) done(answer ? &*answer : nullptr);
    });
}

void FakeSocialSdk::AppRequest(SocialAppRequest request, SocialAppRequestCallback onResult) {
    appRequests.push_back(std::move(request));
    SocialAppRequestResult answer;
    answer.cancelled = true;
    // Each request uses up one scripted result, oldest first; once they run out, requests count as
    // cancelled.
    if (!appRequestResults.empty()) {
        answer = appRequestResults.front();
        appRequestResults.pop_front();
    }
    due_.push_back([answer = std::move(answer), done = std::move(onResult)] {
        if (done) done(&answer);
    });
}

void FakeSocialSdk::LogOut() {
    ++logouts;
    token_.reset();
}

void FakeSocialSdk::Poll() {
    // Callbacks queued by these callbacks wait for the next Poll, like a real SDK's.
    std::deque<std::function<void()>> now;
    now.swap(due_);
    for (auto& callback : now) callback();
}

}  // namespace platform
