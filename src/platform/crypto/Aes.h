// AES-256-CBC with PKCS7 padding over OpenSSL. Bytes travel in std::string / std::string_view.
// Contract: an empty text, a key that is not 32 bytes or an IV that is not 16 bytes is refused (nullopt), as is
// cipher text of a wrong length or with bad padding; nothing throws. Any thread: the cipher is fetched once and
// each thread reuses its own context, so a call allocates only its result.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

inline constexpr std::size_t kAesKeyBytes = 32;
inline constexpr std::size_t kAesIvBytes = 16;

enum class AesArgumentError { None, EmptyText, BadKey, BadIv };

// Which argument an AES call would refuse, for callers that must name it in their own error.
AesArgumentError CheckAesArguments(std::string_view text, std::string_view key, std::string_view iv);

std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv);
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv);

}  // namespace platform
