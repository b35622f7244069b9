// Where tests find their fixtures and the checkout, and a scratch folder that cleans up after itself.
// Contract: FixturesDir()/SourceDir() come from the build; ScratchDir makes a fresh private folder under the
// system's temporary folder and removes it with everything in it when it goes out of scope.
#pragma once

#include <filesystem>

namespace platform_test {

// tests/fixtures of this checkout: the envelope vectors shared with the server's tests, corpora.
std::filesystem::path FixturesDir();
// The root of this checkout.
std::filesystem::path SourceDir();

// A fresh empty folder for one test; removed (recursively) on destruction.
class ScratchDir {
public:
    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }

private:
    std::filesystem::path path_;
};

}  // namespace platform_test
