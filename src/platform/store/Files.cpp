/*
 * Wraps POSIX file calls for small files that are read and replaced whole. Reading collects chunks
 * up to a limit and reports a status; writing fills a temporary sibling and renames it over the
 * target. Folders are created from the outermost missing parent inwards.
 */
#include "platform/store/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace platform {
namespace {

// write may take fewer bytes than asked, so the view shrinks by what was accepted and the loop
// goes on; a call interrupted by a signal is repeated.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes the rename itself survive a power cut.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

FileRead ReadSmallFile(const std::filesystem::path& file, std::size_t maxBytes) {
    FileRead result;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.status = errno == ENOENT ? FileRead::Status::Missing : FileRead::Status::Unreadable;
        return result;
    }
    struct stat info {};
    // A folder or device also lands here and is reported with the default status, Unreadable.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return result;
    }
    char buffer[8192];
    result.status = FileRead::Status::Ok;
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            result.status = FileRead::Status::Unreadable;
            break;
        }
        if (got == 0) break;
        // Checked before appending, so the buffer stays within the limit. With a limit of 8192, a
        // file of exactly that size passes and one more byte gives TooLarge.
        if (result.bytes.size() + static_cast<std::size_t>(got) > maxBytes) {
            result.status = FileRead::Status::TooLarge;
            break;
        }
        result.bytes.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (!result.ok()) result.bytes.clear();
    return result;
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view bytes) {
    std::string temp = file.string() + ".XXXXXX";
    // The temporary file sits beside the target because rename cannot cross file systems. mkostemp
    // overwrites the X's in `temp`, which later calls use as the real name.
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // created 0600
    if (fd < 0) return false;
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    const bool written = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // Kept as its own statement so that the descriptor is closed even when writing failed.
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.c_str(), file.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    // A bare file name has an empty parent path, which cannot be opened, so the current folder
    // stands in.
    SyncFolder(file.parent_path().empty() ? std::filesystem::path(".") : file.parent_path());
    return true;
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) return true;
    // The recursion ends at an existing folder, at a relative name without a parent, or at the
    // root, which is its own parent.
    if (folder.has_parent_path() && folder.parent_path() != folder && !EnsurePrivateFolder(folder.parent_path())) {
        return false;
    }
    // EEXIST is tolerated because another process may have just made the folder; the check below
    // still refuses a plain file of that name.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return std::filesystem::is_directory(folder, error);
}

}  // namespace platform
