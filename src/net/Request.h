// The request object every code uses, {"en": code, "data": {...}}, and its one way out through the link.
// Contract: main thread; without a socket handler the request is dropped with a log line naming only its code.
#pragma once

#include <string_view>

#include "platform/json/Json.h"

platform::Json MakeRequest(std::string_view code, platform::Json data = platform::Json::object());
void SendBuiltRequest(const platform::Json& request);
void SendRequest(std::string_view code, platform::Json data = platform::Json::object());
