/*
 * Routes pick, share and open requests through one process-wide bridge. Native::Instance hands out
 * what Install last stored and creates the desktop bridge when there is none. The desktop methods
 * work through the environment, the log and Device, while the fake appends to vectors that a test
 * reads back.
 */
#include "platform/sdk/NativeBridge.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>

#include "platform/device/Device.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// Guards the gBridge pointer, not the calls made on the bridge.
std::mutex gMutex;
std::shared_ptr<NativeBridge> gBridge;

}  // namespace

void DesktopNativeBridge::PickPhoto(bool /*galleryOnly*/, Picked picked) {
    const char* chosen = std::getenv("CRICKET_PICK_PHOTO");
    if (chosen == nullptr || *chosen == '\0') {
        LogInfo("NativeBridge", "no picture chosen (set CRICKET_PICK_PHOTO to a picture's path)");
        return;
    }
    // With an error code passed in, a failed file check returns false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(chosen, error)) {
        LogWarning("NativeBridge", "the chosen picture is not a file");
        return;
    }
    if (picked) picked(chosen);
}

void DesktopNativeBridge::Share(const std::string& text, int /*imgOrvideo*/) {
    LogInfo("NativeBridge", "share: " + text);
    // For "Hi\nX" the break is at index 2 and last is "X"; text without a break is tested whole.
    const std::size_t lastBreak = text.find_last_of('\n');
    const std::string last = lastBreak == std::string::npos ? text : text.substr(lastBreak + 1);
    if (DeviceInfo::IsOpenableUrl(last)) Device::OpenURL(last);
}

void DesktopNativeBridge::OpenUrl(const std::string& url) {
    Device::OpenURL(url);
}

void FakeNativeBridge::PickPhoto(bool galleryOnly, Picked picked) {
    calls.emplace_back(galleryOnly ? "OpenGallery_real" : "OpenGallery");
    if (!pickAnswer.empty() && picked) picked(pickAnswer);
}

void FakeNativeBridge::Share(const std::string& text, int /*imgOrvideo*/) {
    calls.emplace_back("Share_call");
    shared.push_back(text);
}

void Native::Install(std::shared_ptr<NativeBridge> bridge) {
    std::lock_guard lock(gMutex);
    gBridge = std::move(bridge);
}

std::shared_ptr<NativeBridge> Native::Instance() {
    std::lock_guard lock(gMutex);
    // Installing null drops the current bridge, so the next call makes a desktop one here.
    if (!gBridge) gBridge = std::make_shared<DesktopNativeBridge>();
    return gBridge;
}

}  // namespace platform
