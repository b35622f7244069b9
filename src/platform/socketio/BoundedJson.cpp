/*
 * Refuses oversized or too deeply nested JSON before it is parsed. JsonDepthWithin scans the raw
 * characters once, tracking strings and brackets without judging validity; ParseBoundedJson runs
 * it after the size check and hands the parser only texts that pass.
 */
#include "platform/socketio/BoundedJson.h"

namespace platform {

bool JsonDepthWithin(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so \" does not end the string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"': inString = true; break;
            case '[':
            case '{':
                // With maxDepth 1, "[[" fails at the second bracket, where depth becomes 2.
                if (++depth > maxDepth) return false;
                break;
            case ']':
            case '}':
                // An unbalanced closer is left for the parser to refuse.
                if (depth > 0) --depth;
                break;
            default: break;
        }
    }
    return true;
}

std::optional<nlohmann::ordered_json> ParseBoundedJson(std::string_view text, std::size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes || !JsonDepthWithin(text, maxDepth)) return std::nullopt;
    // The last argument turns exceptions off: bad JSON yields a discarded value, tested next.
    nlohmann::ordered_json value = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}

}  // namespace platform
