// Diagnostic log lines. One line per call, written to stderr (or to a capture sink in tests).
// Contract: callable from any thread; lines from one call are never interleaved with another's.
// Never pass a key, a token or a decrypted message to it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

enum class LogLevel { Info, Warning, Error };

// Writes one line: "[category] text".
void Log(LogLevel level, std::string_view category, std::string_view text);
inline void LogInfo(std::string_view category, std::string_view text) {
    Log(LogLevel::Info, category, text);
}
inline void LogWarning(std::string_view category, std::string_view text) {
    Log(LogLevel::Warning, category, text);
}
inline void LogError(std::string_view category, std::string_view text) {
    Log(LogLevel::Error, category, text);
}

// Replaces the output (tests capture lines here); an empty function restores stderr.
using LogSink = std::function<void(LogLevel, std::string_view category, std::string_view text)>;
void SetLogSink(LogSink sink);

// Info lines are dropped unless enabled (the --log flag, or a test that wants them).
void SetVerboseLogging(bool enabled);

}  // namespace platform
