/*
 * Answers social SDK calls by queuing closures that Poll runs later, and passes Graph requests to
 * the HTTP client. The session is not held in the object: login writes the token and permissions
 * to ProtectedStore, and the other methods read them back on each call. Init and login therefore
 * take effect only once Poll runs, while LogOut acts at once. Results live inside the answering
 * closure, so a callback must copy what it wants to keep.
 */
#include "platform/sdk/DesktopSocialSdk.h"

#include <utility>

#include "platform/log/Log.h"
#include "platform/sdk/QueryText.h"
#include "platform/store/ProtectedStore.h"

namespace platform {
namespace {

constexpr const char* kLog = "SocialSdk";

// The development account's handle, or empty when the configured name cannot be one.
std::string DevHandle(const std::string& name) {
    if (name.empty() || name.size() > 40) return {};
    for (const char c : name) {
        // The ranges are spelled out, so the locale plays no part: "player_1" passes, while
        // "player 1" is refused for its space.
        const bool allowed = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                             c == '.' || c == '-';
        if (!allowed) return {};
    }
    return name;
}

}  // namespace

DesktopSocialSdk::DesktopSocialSdk(DesktopSocialConfig config, std::shared_ptr<HttpClient> http)
    : config_(std::move(config)), http_(std::move(http)) {}

void DesktopSocialSdk::Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) {
    hide_ = std::move(onHideUnity);
    due_.push_back([this, done = std::move(onInitComplete)] {
        // Set before the callback, which can then already rely on IsInitialized.
        initialized_ = true;
        if (done) done();
    });
}

bool DesktopSocialSdk::IsLoggedIn() const {
    return !ProtectedStore::GetString(kTokenKey).empty();
}

std::optional<SocialAccessToken> DesktopSocialSdk::CurrentAccessToken() const {
    std::string token = ProtectedStore::GetString(kTokenKey);
    if (token.empty()) return std::nullopt;
    return SocialAccessToken{std::move(token), SplitPermissions(ProtectedStore::GetString(kPermissionsKey))};
}

void DesktopSocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) {
    due_.push_back([this, permissions = std::move(permissions), done = std::move(onResult)] {
        SocialLoginResult result;
        const std::string handle = DevHandle(config_.devUser);
        // A refused name leaves any session stored earlier as it was.
        if (handle.empty()) {
            result.error = "the development account name is not usable";
            LogWarning(kLog, result.error);
        } else {
            result.accessToken = "dev-" + handle;
            ProtectedStore::SetString(kTokenKey, result.accessToken);
            // The permissions asked for are stored as the granted ones, since nobody can decline
            // them here.
            ProtectedStore::SetString(kPermissionsKey, JoinPermissions(permissions));
        }
        if (done) done(&result);
    });
}

void DesktopSocialSdk::GraphGet(std::string path, SocialGraphCallback onResult) {
    const std::string token = ProtectedStore::GetString(kTokenKey);
    if (token.empty()) {
        // Without a session there is nothing to ask: the caller gets no result, later, like any answer.
        due_.push_back([done = std::move(onResult)] {
            if (done) done(nullptr);
        });
        return;
    }
    // The token joins a query the path already has: "me" becomes "me?access_token=...", and
    // "me?fields=id" becomes "me?fields=id&access_token=...".
    const char joiner = path.find('?') == std::string::npos ? '?' : '&';
    const std::string url = config_.graphUrl + path + joiner + "access_token=" + EncodeQueryValue(token);
    // Captures the callback but not this, so the answer does not depend on the SDK object still
    // existing.
    http_->Get(url, [done = std::move(onResult)](const HttpRequest& request) {
        SocialGraphResult result;
        if (request.error()) {
            result.error = request.status() > 0
                               ? "the Graph request was refused (status " + std::to_string(request.status()) + ")"
                               : "the Graph service cannot be reached";
        } else {
            result.rawResult = request.body();
        }
        if (done) done(&result);
    });
}

void DesktopSocialSdk::AppRequest(SocialAppRequest /*request*/, SocialAppRequestCallback onResult) {
    due_.push_back([done = std::move(onResult)] {
        SocialAppRequestResult result;
        result.error = "the game-request dialog is not available on the desktop";
        if (done) done(&result);
    });
}

void DesktopSocialSdk::LogOut() {
    ProtectedStore::DeleteKey(kTokenKey);
    ProtectedStore::DeleteKey(kPermissionsKey);
}

void DesktopSocialSdk::Poll() {
    std::deque<std::function<void()>> now;
    // The queue is emptied before the loop, so a callback can queue more work without disturbing
    // the iteration; that work waits for the next Poll.
    now.swap(due_);
    for (auto& callback : now) callback();
}

}  // namespace platform
