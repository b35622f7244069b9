// The envelope's AES key and IV, read from the key file named in the settings.
// Contract: the file's first line is the 32-character key and its second the 16-character IV (printable ASCII, an
// optional final line break); anything else is a clear error. The values never appear in an error or a log line.
// Any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

struct EnvelopeKey {
    std::string key;  // 32 bytes
    std::string iv;   // 16 bytes
};

struct LoadedEnvelopeKey {
    std::optional<EnvelopeKey> value;
    std::string error;  // empty on success

    explicit operator bool() const { return value.has_value(); }
};

LoadedEnvelopeKey LoadEnvelopeKey(const std::filesystem::path& file);

// The same rules on text already read (the server's and the client's files share the format).
LoadedEnvelopeKey ParseEnvelopeKey(std::string_view text);

}  // namespace platform
