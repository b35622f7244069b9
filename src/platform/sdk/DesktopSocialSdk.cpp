#include "platform/sdk/DesktopSocialSdk.h"

#include <utility>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/sdk/QueryText.h"
#include "platform/store/ProtectedStore.h"

namespace platform {
namespace {

constexpr const char* kLog = "SocialSdk";

// The token and its permissions from the service's login reply, or the reason it cannot be read.
std::optional<SocialAccessToken> ReadLoginReply(const std::string& body, std::string& why) {
    ParsedJson parsed = ParseNetworkJson(body);
    if (!parsed || !parsed.value->is_object()) {
        why = "the login reply is not a JSON object";
        return std::nullopt;
    }
    const Json& reply = *parsed.value;
    const auto token = reply.find("access_token");
    if (token == reply.end() || !token->is_string() || token->get<std::string>().empty()) {
        why = "the login reply has no access token";
        return std::nullopt;
    }
    SocialAccessToken access{token->get<std::string>(), {}};
    if (const auto permissions = reply.find("permissions"); permissions != reply.end()) {
        if (permissions->is_array()) {
            for (const Json& entry : *permissions) {
                if (entry.is_string()) access.permissions.push_back(entry.get<std::string>());
            }
        } else if (permissions->is_string()) {
            access.permissions = SplitPermissions(permissions->get<std::string>());
        }
    }
    return access;
}

}  // namespace

DesktopSocialSdk::DesktopSocialSdk(DesktopSocialConfig config, std::shared_ptr<HttpClient> http)
    : config_(std::move(config)), http_(std::move(http)) {}

void DesktopSocialSdk::Init(SocialInitCallback onInitComplete, SocialHideCallback onHideUnity) {
    hide_ = std::move(onHideUnity);
    due_.push_back([this, done = std::move(onInitComplete)] {
        initialized_ = true;
        if (done) done();
    });
}

bool DesktopSocialSdk::IsLoggedIn() const { return !ProtectedStore::GetString(kTokenKey).empty(); }

std::optional<SocialAccessToken> DesktopSocialSdk::CurrentAccessToken() const {
    std::string token = ProtectedStore::GetString(kTokenKey);
    if (token.empty()) return std::nullopt;
    return SocialAccessToken{std::move(token), SplitPermissions(ProtectedStore::GetString(kPermissionsKey))};
}

void DesktopSocialSdk::LogInWithReadPermissions(std::vector<std::string> permissions, SocialLoginCallback onResult) {
    const std::string url = config_.graphUrl + "dev/login?client_id=" + EncodeQueryValue(config_.appId) +
                            "&scope=" + EncodeQueryValue(JoinPermissions(permissions)) +
                            "&user=" + EncodeQueryValue(config_.devUser);
    http_->Get(url, [done = std::move(onResult)](const HttpRequest& request) {
        SocialLoginResult result;
        if (request.error()) {
            result.error = request.status() > 0 ? "the identity service refused the login (status " +
                                                      std::to_string(request.status()) + ")"
                                                : "the identity service cannot be reached";
        } else if (std::optional<SocialAccessToken> access = ReadLoginReply(request.body(), result.error)) {
            ProtectedStore::SetString(kTokenKey, access->tokenString);
            ProtectedStore::SetString(kPermissionsKey, JoinPermissions(access->permissions));
            result.accessToken = access->tokenString;
        }
        if (!result.error.empty()) LogWarning(kLog, result.error);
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
    const char joiner = path.find('?') == std::string::npos ? '?' : '&';
    const std::string url = config_.graphUrl + path + joiner + "access_token=" + EncodeQueryValue(token);
    http_->Get(url, [done = std::move(onResult)](const HttpRequest& request) {
        SocialGraphResult result;
        if (request.error()) {
            result.error = request.status() > 0 ? "the Graph request was refused (status " +
                                                      std::to_string(request.status()) + ")"
                                                : "the Graph service cannot be reached";
        } else {
            result.rawResult = request.body();
        }
        if (done) done(&result);
    });
}

void DesktopSocialSdk::LogOut() {
    ProtectedStore::DeleteKey(kTokenKey);
    ProtectedStore::DeleteKey(kPermissionsKey);
}

void DesktopSocialSdk::Poll() {
    std::deque<std::function<void()>> now;
    now.swap(due_);
    for (auto& callback : now) callback();
}

}  // namespace platform
