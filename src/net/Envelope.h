// The envelope of every game message on the link: {"data": Base64(AES-256-CBC-PKCS7(UTF-8 of the compact JSON))}
// with one key and IV for both directions.
// Contract: pure functions, any thread. Nothing throws: what does not seal or open is nothing, with the reason
// (never quoting the text) for the caller's one log line. Opened text must parse as one JSON object within the
// network limits (depth 32, 1 MiB) before anything reads it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/json/Json.h"

class Envelope {
public:
    // Base64 of the encrypted text; nothing when the text is empty or the key or IV has the wrong length.
    static std::optional<std::string> SealText(std::string_view plain, std::string_view key, std::string_view iv);
    // The decrypted text of Base64 cipher text; nothing when it is not Base64 or does not decrypt.
    static std::optional<std::string> OpenText(std::string_view cipher, std::string_view key, std::string_view iv);

    // The payload {"data": sealed} of a message.
    static std::optional<platform::Json> Seal(const platform::Json& message, std::string_view key, std::string_view iv);
    // The message inside a received payload: its "data" value read as text (quotes around it removed), opened
    // and parsed.
    static std::optional<platform::Json> Open(const platform::Json& payload, std::string_view key, std::string_view iv,
                                              std::string* why = nullptr);
};
