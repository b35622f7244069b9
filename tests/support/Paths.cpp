#include "support/Paths.h"

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

namespace platform_test {

// The test data kept in this checkout (envelope vectors shared with the server's tests, corpora, ...).
std::filesystem::path FixturesDir() {
    return SourceDir() / "tests" / "fixtures";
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
