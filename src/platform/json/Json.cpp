#include "platform/json/Json.h"

namespace platform {
namespace {

// Deepest nesting of objects and arrays outside string literals, stopping early past `limit`.
// Agrees with the parser up to the first syntax error, and the parser stops there.
std::size_t NestingDepth(std::string_view text, std::size_t limit) {
    std::size_t depth = 0;
    std::size_t deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character cannot end the string
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '{':
            case '[':
                if (++depth > deepest) deepest = depth;
                if (deepest > limit) return deepest;
                break;
            case '}':
            case ']':
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
    return deepest;
}

std::string TrimQuotes(std::string text) {
    const std::size_t first = text.find_first_not_of('"');
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of('"');
    return text.substr(first, last - first + 1);
}

}  // namespace

ParsedJson ParseNetworkJson(std::string_view text, JsonLimits limits) {
    ParsedJson result;
    if (text.size() > limits.maxBytes) {
        result.error = "JSON text of " + std::to_string(text.size()) + " bytes is over the limit of " +
                       std::to_string(limits.maxBytes);
        return result;
    }
    if (NestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        result.error = "JSON nesting is deeper than " + std::to_string(limits.maxDepth);
        return result;
    }
    try {
        result.value = Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
        // The library's own message quotes the input; report only the position.
        result.error = "not valid JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const Json::exception&) {
        result.error = "not valid JSON";
    }
    return result;
}

std::string CompactPrint(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string TextOf(const Json& value) {
    if (value.is_string()) return TrimQuotes(value.get_ref<const std::string&>());
    return TrimQuotes(CompactPrint(value));
}

}  // namespace platform
