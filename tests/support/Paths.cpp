#include "support/Paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform_test {
namespace {

bool HoldsVectors(const std::filesystem::path& dir) {
    std::error_code ignored;
    return std::filesystem::is_directory(dir / "vectors", ignored);
}

}  // namespace

// The build names the folder beside the checkout; a worktree deeper down finds it beside a parent folder,
// and CRICKET_SHARED_DIR in the environment overrides both.
std::filesystem::path SharedDir() {
    if (const char* fromEnvironment = std::getenv("CRICKET_SHARED_DIR"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    const std::filesystem::path configured = CRICKET_SHARED_DIR;
    if (HoldsVectors(configured)) return configured;
    for (std::filesystem::path dir = SourceDir(); dir.has_relative_path(); dir = dir.parent_path()) {
        if (HoldsVectors(dir / "shared")) return dir / "shared";
    }
    return configured;
}

std::filesystem::path SourceDir() {
    return CRICKET_SOURCE_DIR;
}

ScratchDir::ScratchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "cricket-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
    std::filesystem::remove_all(path_, ignored);
}

}  // namespace platform_test
