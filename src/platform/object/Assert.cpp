/*
 * Reports a failed check on stderr and flushes it before aborting, since abort need not flush open
 * streams.
 */
#include "platform/object/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace platform::detail {

void AssertFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "[assert] %s:%d: %s (failed: %s)\n", file, line, message, condition);
    std::fflush(stderr);
    std::abort();
}

}  // namespace platform::detail
