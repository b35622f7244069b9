// Small whole-file reads with a size limit, and durable whole-file writes.
// Contract: WriteFileDurably replaces the file atomically (temp file, fsync, rename, fsync of the folder), so
// after a crash the file holds the old or the new bytes, never a mix; new files are owner-only (0600). Any thread.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

struct FileRead {
    enum class Status { Ok, Missing, TooLarge, Unreadable };
    Status status = Status::Unreadable;
    std::string bytes;

    bool ok() const { return status == Status::Ok; }
};

FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes);

// Returns false (and leaves the old file in place) when any step fails.
bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Creates the folder and its missing parents owner-only (0700); true when it exists afterwards.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

}  // namespace platform
