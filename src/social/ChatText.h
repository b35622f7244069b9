// The texts of a chat message as they travel: URL-escaped (every byte but A-Z a-z 0-9 - _ . ~ as %XX, so
// escaping and unescaping are exact inverses on every client), broken into lines of 34 and then 33 UTF-16 units
// before sending, and trimmed of spaces and line feeds at both ends.
// Contract: pure functions, any thread.
#pragma once

#include <string>
#include <string_view>

class ChatText {
public:
    static std::string Escape(std::string_view text);
    // A %XX that is not two hexadecimal digits stays as it is.
    static std::string Unescape(std::string_view text);
    // floor(L / 35) line feeds for a text of L UTF-16 units, the k-th at index 34 k of the growing copy (moved
    // behind a character that would be split there).
    static std::string BreakLines(std::string_view text);
    static std::string TrimStart(std::string_view text);
    static std::string TrimEnd(std::string_view text);
};
