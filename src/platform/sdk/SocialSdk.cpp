/*
 * Converts permission lists to and from comma-separated text and holds the shared SDK pointer.
 * Install and Instance take the same mutex; with nothing installed, Instance creates a fake once
 * and returns it until Install replaces it.
 */
#include "platform/sdk/SocialSdk.h"

#include <mutex>

#include "platform/sdk/FakeSocialSdk.h"

namespace platform {
namespace {

std::mutex gMutex;
std::shared_ptr<SocialSdk> gSdk;

}  // namespace

std::string JoinPermissions(const std::vector<std::string>& permissions) {
    std::string joined;
    for (const std::string& permission : permissions) {
        if (!joined.empty()) joined.push_back(',');
        joined += permission;
    }
    return joined;
}

// "a,,b," gives {a, b}: a comma stores current only when it holds text, and the end stores what
// follows the last comma.
std::vector<std::string> SplitPermissions(const std::string& joined) {
    std::vector<std::string> list;
    std::string current;
    for (const char c : joined) {
        if (c == ',') {
            if (!current.empty()) list.push_back(current);
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) list.push_back(current);
    return list;
}

void Social::Install(std::shared_ptr<SocialSdk> sdk) {
    std::lock_guard lock(gMutex);
    gSdk = std::move(sdk);
}

std::shared_ptr<SocialSdk> Social::Instance() {
    std::lock_guard lock(gMutex);
    if (!gSdk) {
        auto idle = std::make_shared<FakeSocialSdk>();
        // Cleared before the pointer is stored, so no caller gets this fake while its Init could
        // still complete.
        idle->initCompletes = false;
        gSdk = std::move(idle);
    }
    return gSdk;
}

}  // namespace platform
