// Readers of one field of a received JSON object, each reading the value as text first (TextOf).
// Contract: a missing key, a non-object holder or an unparsable value throws FieldError naming the key (never
// the value), so the one handler reading it ends and keeps what it already did. Any thread.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

namespace platform {

class FieldError : public std::runtime_error {
public:
    FieldError(std::string_view key, std::string_view problem);
    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// True when `holder` is an object with `key`.
bool Has(const Json& holder, std::string_view key);

// The value under `key`, whatever its kind.
const Json& ReadValue(const Json& holder, std::string_view key);

std::string ReadText(const Json& holder, std::string_view key);
int ReadInt(const Json& holder, std::string_view key);  // decimal integer text only: 12 yes, 12.0 no
std::int64_t ReadInt64(const Json& holder, std::string_view key);
float ReadFloat(const Json& holder, std::string_view key);  // finite only
double ReadDouble(const Json& holder, std::string_view key);
bool ReadBool(const Json& holder, std::string_view key);  // "true"/"false" in any letter case
const Json& ReadObject(const Json& holder, std::string_view key);
const Json& ReadArray(const Json& holder, std::string_view key);

}  // namespace platform
