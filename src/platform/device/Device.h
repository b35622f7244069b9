// What the game asks of the device: platform kind and version (from the settings), model, OS text, a stable
// unique identifier (random, made once, kept in ProtectedStore) and a URL opener (http/https only, no shell).
// Contract: nothing here throws; a refused URL gives false with a log line. Main thread; facade Install any thread.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class PlatformKind { Android, IOS, Other };

struct DeviceConfig {
    std::string platform = "android";  // "android", "ios" or anything else
    std::string version = "1.7";
    bool launchUrls = false;             // false (headless, tests): URLs are only recorded
    std::string urlOpener = "xdg-open";  // the desktop's opener, given the URL as its one argument
};

class DeviceInfo {
public:
    explicit DeviceInfo(DeviceConfig config);

    PlatformKind Platform() const { return kind_; }
    const std::string& PlatformName() const { return config_.platform; }
    const std::string& Version() const { return config_.version; }
    const std::string& Model() const { return model_; }
    std::string TypeName() const { return "Handheld"; }
    const std::string& OperatingSystem() const { return operatingSystem_; }

    // 32 lowercase hex digits; made on first use and kept across restarts.
    std::string UniqueIdentifier() const;

    bool OpenURL(std::string_view url);
    const std::vector<std::string>& OpenedUrls() const { return opened_; }

    static bool IsOpenableUrl(std::string_view url);

private:
    DeviceConfig config_;
    PlatformKind kind_;
    std::string model_;
    std::string operatingSystem_;
    std::vector<std::string> opened_;
};

// The calls game code makes (Device::Platform(), ...) on the installed DeviceInfo; defaults until installed.
class Device {
public:
    static void Install(std::shared_ptr<DeviceInfo> device);
    static std::shared_ptr<DeviceInfo> Instance();

    static PlatformKind Platform() { return Instance()->Platform(); }
    static std::string PlatformName() { return Instance()->PlatformName(); }
    static std::string Version() { return Instance()->Version(); }
    static std::string Model() { return Instance()->Model(); }
    static std::string TypeName() { return Instance()->TypeName(); }
    static std::string OperatingSystem() { return Instance()->OperatingSystem(); }
    static std::string UniqueIdentifier() { return Instance()->UniqueIdentifier(); }
    static bool OpenURL(std::string_view url) { return Instance()->OpenURL(url); }
};

}  // namespace platform
