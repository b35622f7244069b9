/*
 * Reads one field of a JSON object and reports a bad one as a FieldError naming the key. ReadValue
 * does the lookup the other readers build on; number and boolean readers then pass the value's
 * text to a strict parser, while ReadObject and ReadArray check the kind and return the value
 * itself.
 */
#include "platform/json/Fields.h"

#include <optional>

#include "platform/json/ParseText.h"

namespace platform {
namespace {

template <typename T>
T ReadParsed(const Json& holder, std::string_view key, std::optional<T> (*parse)(std::string_view),
             std::string_view kind) {
    // Going through text lets the number 12 and the string "12" both read as 12, because TextOf
    // strips the quotes.
    const std::optional<T> value = parse(TextOf(ReadValue(holder, key)));
    if (!value) throw FieldError(key, std::string("is not ") + std::string(kind));
    return *value;
}

}  // namespace

FieldError::FieldError(std::string_view key, std::string_view problem)
    : std::runtime_error("field \"" + std::string(key) + "\" " + std::string(problem)), key_(key) {}

bool Has(const Json& holder, std::string_view key) {
    return holder.is_object() && holder.contains(key);
}

const Json& ReadValue(const Json& holder, std::string_view key) {
    // Tested apart from the lookup so that a wrong holder is not reported as a missing key.
    if (!holder.is_object()) throw FieldError(key, "is read from a value that is not an object");
    const auto found = holder.find(key);
    if (found == holder.end()) throw FieldError(key, "is missing");
    // The reference points into the holder, so it is valid only while the holder lives and keeps
    // this element.
    return *found;
}

std::string ReadText(const Json& holder, std::string_view key) {
    return TextOf(ReadValue(holder, key));
}

int ReadInt(const Json& holder, std::string_view key) {
    return ReadParsed<int>(holder, key, ParseInt, "an integer");
}

std::int64_t ReadInt64(const Json& holder, std::string_view key) {
    return ReadParsed<std::int64_t>(holder, key, ParseInt64, "a 64-bit integer");
}

float ReadFloat(const Json& holder, std::string_view key) {
    return ReadParsed<float>(holder, key, ParseFloat, "a finite number");
}

double ReadDouble(const Json& holder, std::string_view key) {
    return ReadParsed<double>(holder, key, ParseDouble, "a finite number");
}

bool ReadBool(const Json& holder, std::string_view key) {
    return ReadParsed<bool>(holder, key, ParseBool, "true or false");
}

const Json& ReadObject(const Json& holder, std::string_view key) {
    const Json& value = ReadValue(holder, key);
    if (!value.is_object()) throw FieldError(key, "is not an object");
    return value;
}

const Json& ReadArray(const Json& holder, std::string_view key) {
    const Json& value = ReadValue(holder, key);
    if (!value.is_array()) throw FieldError(key, "is not an array");
    return value;
}

}  // namespace platform
