/*
 * Sends log lines to stderr or a replaceable sink. One mutex guards both the sink and the output,
 * so a sink is not swapped during a call.
 */
#include "platform/log/Log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace platform {
namespace {

std::mutex gMutex;
LogSink gSink;
std::atomic<bool> gVerbose{false};

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view category, std::string_view text) {
    if (level == LogLevel::Info && !gVerbose.load(std::memory_order_relaxed)) return;
    std::lock_guard lock(gMutex);
    if (gSink) {
        // Runs with the mutex held, so a sink must not log or call SetLogSink itself.
        gSink(level, category, text);
        return;
    }
    // A string_view need not end in a null, hence the category copy and the explicit text length.
    std::fprintf(stderr, "[%s] %s: %.*s\n", LevelName(level), std::string(category).c_str(),
                 static_cast<int>(text.size()), text.data());
}

void SetLogSink(LogSink sink) {
    std::lock_guard lock(gMutex);
    gSink = std::move(sink);
}

void SetVerboseLogging(bool enabled) {
    gVerbose.store(enabled, std::memory_order_relaxed);
}

}  // namespace platform
