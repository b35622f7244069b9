// Checks for programmer mistakes. They stay on in every build (the ci build defines NDEBUG), print what
// went wrong and where, and abort, on any thread. Failures from outside (network, files, server values)
// never use them.
#pragma once

namespace platform::detail {
[[noreturn]] void AssertFailed(const char* condition, const char* message, const char* file, int line);
}  // namespace platform::detail

#define PLATFORM_ASSERT(condition, message)                                                          \
    do {                                                                                             \
        if (!(condition)) ::platform::detail::AssertFailed(#condition, message, __FILE__, __LINE__); \
    } while (false)
