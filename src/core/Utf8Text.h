// Code-point aware helpers for UTF-8 text: names from the server are cut by characters, never inside one.
#pragma once

#include <cstddef>
#include <string_view>

namespace Halvex::Cricket::Engine {

// The number of characters (code points) of the text; a stray continuation byte does not start one.
std::size_t Utf8Length(std::string_view text);

// The first `count` characters of the text (all of it when shorter).
std::string_view Utf8Prefix(std::string_view text, std::size_t count);

}  // namespace Halvex::Cricket::Engine
