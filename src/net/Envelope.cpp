/*
 * Turns a JSON message into an encrypted payload and back. Seal prints the message and passes it
 * to SealText, which encrypts and then encodes; Open takes the same steps in reverse through
 * OpenText and then parses. A failed step ends the chain with an empty result, and no state is
 * kept between calls.
 */
#include "net/Envelope.h"

#include "platform/crypto/Aes.h"
#include "platform/crypto/Base64.h"

std::optional<std::string> Envelope::SealText(std::string_view plain, std::string_view key, std::string_view iv) {
    const std::optional<std::string> cipher = platform::AesCbcEncrypt(plain, key, iv);
    if (!cipher) return std::nullopt;
    return platform::Base64Encode(*cipher);
}

std::optional<std::string> Envelope::OpenText(std::string_view cipher, std::string_view key, std::string_view iv) {
    const std::optional<std::string> bytes = platform::Base64Decode(cipher);
    // Base64 that decodes to no bytes is refused like malformed Base64, before the cipher is
    // called.
    if (!bytes || bytes->empty()) return std::nullopt;
    return platform::AesCbcDecrypt(*bytes, key, iv);
}

std::optional<platform::Json> Envelope::Seal(const platform::Json& message, std::string_view key, std::string_view iv) {
    std::optional<std::string> sealed = SealText(platform::CompactPrint(message), key, iv);
    if (!sealed) return std::nullopt;
    platform::Json payload = platform::Json::object();
    payload["data"] = std::move(*sealed);
    return payload;
}

std::optional<platform::Json> Envelope::Open(const platform::Json& payload, std::string_view key, std::string_view iv,
                                             std::string* why) {
    // Every refusal leaves through here. The caller may pass no why, and on success why keeps its
    // old content.
    auto refuse = [why](const char* reason) -> std::optional<platform::Json> {
        if (why) *why = reason;
        return std::nullopt;
    };
    if (!payload.is_object()) return refuse("the payload is not an object");
    const auto data = payload.find("data");
    if (data == payload.end()) return refuse("the payload has no data");
    const std::string cipher = platform::TextOf(*data);
    if (cipher.empty()) return refuse("the data is empty");
    const std::optional<std::string> plain = OpenText(cipher, key, iv);
    if (!plain) return refuse("the data is not Base64 or does not decrypt");
    platform::ParsedJson parsed = platform::ParseNetworkJson(*plain);
    if (!parsed) return refuse("the decrypted text is not acceptable JSON");
    // Text such as [1] or 5 is valid JSON but has no keys, so it is refused before a caller looks
    // one up.
    if (!parsed.value->is_object()) return refuse("the decrypted text is not a JSON object");
    return std::move(parsed.value);
}
