/*
 * Turns a resource name into the text of a file below a configurable folder. Load checks the name
 * before it builds a path, so a refused name never reaches the disk, and a bad name and a failed
 * read both give nullopt. The folder is one global behind a mutex; AssetsDir hands out a copy, so
 * the lock is not held while a file is read.
 */
#include "platform/store/TextResources.h"

#include <mutex>

#include "platform/log/Log.h"
#include "platform/store/Files.h"

namespace platform {
namespace {

constexpr std::string_view kCategory = "resources";
constexpr std::size_t kMaxNameLength = 200;
constexpr std::size_t kMaxResourceBytes = 4u << 20;

std::mutex gMutex;
std::filesystem::path gAssetsDir = CRICKET_ASSETS_DIR;

bool IsNameCharacter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool TextResources::IsValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '/' || name.back() == '/') return false;
    char previous = '\0';
    for (const char c : name) {
        // Two slashes in a row would make an empty part: "a//b" fails at the second '/', "a/b"
        // passes. A '.' is no name character, so ".." cannot get through.
        if (c == '/' ? previous == '/' : !IsNameCharacter(c)) return false;
        previous = c;
    }
    return true;
}

std::optional<std::string> TextResources::Load(std::string_view name) {
    if (!IsValidName(name)) {
        LogError(kCategory, "refused a text resource name that is not a plain asset name");
        return std::nullopt;
    }
    const std::filesystem::path file = AssetsDir() / (std::string(name) + ".txt");
    FileRead read = ReadSmallFile(file, kMaxResourceBytes);
    if (!read.ok()) {
        LogError(kCategory, "text resource " + std::string(name) + " cannot be read");
        return std::nullopt;
    }
    return std::move(read.bytes);
}

void TextResources::SetAssetsDir(std::filesystem::path folder) {
    std::lock_guard lock(gMutex);
    gAssetsDir = std::move(folder);
}

std::filesystem::path TextResources::AssetsDir() {
    std::lock_guard lock(gMutex);
    return gAssetsDir;
}

}  // namespace platform
