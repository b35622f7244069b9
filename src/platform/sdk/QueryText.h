// Percent-encoding of one query-string value (RFC 3986 unreserved characters stay, every other byte is %XX).
// Contract: pure, any thread; the result never contains '&', '=', '#', '?' or a space.
#pragma once

#include <string>
#include <string_view>

namespace platform {

std::string EncodeQueryValue(std::string_view value);

}  // namespace platform
