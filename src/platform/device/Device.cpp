/*
 * Reads the machine's model and system text once, when a DeviceInfo is built, and serves them from
 * its members afterwards. The identifier is instead looked up in ProtectedStore on each call and
 * made there if absent or malformed. An address passes IsOpenableUrl first, and is then either
 * recorded or handed to a separate opener process. The Device facade keeps one shared DeviceInfo
 * behind a mutex and creates a default one if none is installed.
 */
#include "platform/device/Device.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <random>
#include <thread>

#include <openssl/rand.h>

#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/ProtectedStore.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::string_view kCategory = "device";
constexpr std::string_view kIdentifierKey = "DeviceId";
// Both the maker and the check derive the text length from this, 16 bytes giving 32 digits.
// Changing it makes identifiers already stored count as malformed, so they would be replaced.
constexpr std::size_t kIdentifierBytes = 16;
constexpr std::size_t kMaxUrlLength = 2048;

// Guards the gDevice pointer only, not the state inside the DeviceInfo it points to.
std::mutex gMutex;
std::shared_ptr<DeviceInfo> gDevice;

PlatformKind KindOf(std::string_view name) {
    if (name == "android") return PlatformKind::Android;
    if (name == "ios") return PlatformKind::IOS;
    return PlatformKind::Other;
}

std::string Trimmed(std::string text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    // The length is last - first + 1: " ab\n" has first 1 and last 2, so two characters are kept.
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

// The machine's product name where the firmware gives one, else its architecture.
std::string ReadModel() {
    const FileRead product = ReadSmallFile("/sys/devices/virtual/dmi/id/product_name", 256);
    // A name of nothing but whitespace counts as missing and falls through to uname.
    if (product.ok() && !Trimmed(product.bytes).empty()) return Trimmed(product.bytes);
    struct utsname names {};
    if (::uname(&names) == 0) return names.machine;
    return "unknown";
}

std::string ReadOperatingSystem() {
    struct utsname names {};
    if (::uname(&names) != 0) return "unknown";
    return std::string(names.sysname) + " " + names.release;
}

// Upper-case digits are refused too, since MakeIdentifier writes only lower case.
bool IsIdentifier(std::string_view text) {
    if (text.size() != kIdentifierBytes * 2) return false;
    for (const char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return true;
}

std::string MakeIdentifier() {
    std::array<unsigned char, kIdentifierBytes> bytes{};
    // RAND_bytes returns 1 on success; on any other result each byte is drawn from
    // std::random_device instead.
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
        std::random_device device;
        for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device());
    }
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : bytes) {
        // High half first, so byte 0x3F becomes "3f" and leading zeros are kept.
        text += kHex[byte >> 4];
        text += kHex[byte & 0xF];
    }
    return text;
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view lowerPrefix) {
    if (text.size() < lowerPrefix.size()) return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        const char c = (text[i] >= 'A' && text[i] <= 'Z') ? static_cast<char>(text[i] - 'A' + 'a') : text[i];
        if (c != lowerPrefix[i]) return false;
    }
    return true;
}

// Hands the address to the desktop's opener as one argument; no shell ever sees it.
bool Launch(std::string program, std::string argument) {
    // argv needs writable char pointers, which is why both strings are taken by value; they
    // outlive the spawn call.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    if (::posix_spawnp(&child, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The child must be waited for or it stays a zombie. A detached thread does that, so the
    // caller never blocks, and it retries when a signal interrupts the wait. True therefore means
    // the opener started, not that it succeeded.
    std::thread([child] {
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

}  // namespace

DeviceInfo::DeviceInfo(DeviceConfig config)
    : config_(std::move(config)),
      kind_(KindOf(config_.platform)),
      model_(ReadModel()),
      operatingSystem_(ReadOperatingSystem()) {}

std::string DeviceInfo::UniqueIdentifier() const {
    std::string identifier = ProtectedStore::GetString(kIdentifierKey, "");
    if (IsIdentifier(identifier)) return identifier;
    if (!identifier.empty()) LogWarning(kCategory, "the stored device identifier was malformed; made a new one");
    identifier = MakeIdentifier();
    ProtectedStore::SetString(kIdentifierKey, identifier);
    return identifier;
}

bool DeviceInfo::IsOpenableUrl(std::string_view url) {
    const bool web = StartsWithIgnoringCase(url, "https://") || StartsWithIgnoringCase(url, "http://");
    if (!web || url.size() > kMaxUrlLength) return false;
    for (const char c : url) {
        // Without the unsigned cast, bytes above 0x7F could be negative where char is signed and
        // be refused as control characters.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F) return false;
    }
    const std::size_t hostStart = url.find("//") + 2;
    return hostStart < url.size() && url[hostStart] != '/';
}

bool DeviceInfo::OpenURL(std::string_view url) {
    if (!IsOpenableUrl(url)) {
        LogError(kCategory, "refused to open an address that is not a plain http or https address");
        return false;
    }
    if (!config_.launchUrls) {
        opened_.emplace_back(url);
        return true;
    }
    if (!Launch(config_.urlOpener, std::string(url))) {
        LogError(kCategory, "could not start " + config_.urlOpener);
        return false;
    }
    return true;
}

void Device::Install(std::shared_ptr<DeviceInfo> device) {
    std::lock_guard lock(gMutex);
    gDevice = std::move(device);
}

std::shared_ptr<DeviceInfo> Device::Instance() {
    std::lock_guard lock(gMutex);
    // Created under the lock, so two first callers share one object. Installing null leads back
    // here and yields a fresh default.
    if (!gDevice) gDevice = std::make_shared<DeviceInfo>(DeviceConfig{});
    return gDevice;
}

}  // namespace platform
