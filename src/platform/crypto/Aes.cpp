/*
 * Encrypts and decrypts short or long texts in one call through OpenSSL's EVP interface. Both
 * public functions check their arguments first and then share Run, which differs between them only
 * by a direction flag. Run relies on those checks, because it passes the key and IV on as bare
 * pointers and narrows the text length to int. The cipher object is shared by all threads, while
 * the context that holds a call's state belongs to one thread.
 */
#include "platform/crypto/Aes.h"

#include <climits>
#include <memory>

#include <openssl/evp.h>

namespace platform {
namespace {

constexpr std::size_t kBlockBytes = 16;
// EVP lengths are int; stay well inside them, padding included.
constexpr std::size_t kMaxTextBytes = INT_MAX / 2;

struct CipherFree {
    void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

// Fetched once: an implicit fetch on every initialisation costs more than sealing a short message.
const EVP_CIPHER* Cipher() {
    // Initialised once even when threads race here; a failed fetch stays null, and Run then
    // refuses each call.
    static const std::unique_ptr<EVP_CIPHER, CipherFree> cipher(EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    return cipher.get();
}

// One context per thread, reset by each initialisation, so a call allocates only its result.
EVP_CIPHER_CTX* Context() {
    thread_local const std::unique_ptr<EVP_CIPHER_CTX, ContextFree> context(EVP_CIPHER_CTX_new());
    return context.get();
}

std::optional<std::string> Run(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
    const EVP_CIPHER* cipher = Cipher();
    EVP_CIPHER_CTX* context = Context();
    if (cipher == nullptr || context == nullptr) return std::nullopt;
    // Sets key, IV and direction anew, so nothing is carried over from the thread's previous call,
    // even one that failed midway.
    if (EVP_CipherInit_ex2(context, cipher, Bytes(key), Bytes(iv), encrypt ? 1 : 0, nullptr) != 1) {
        return std::nullopt;
    }
    // Padding adds 1 to 16 bytes, so one spare block is enough: 20 bytes encrypt to 32, and 16
    // bytes also to 32.
    std::string output(input.size() + kBlockBytes, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context, out, &written, Bytes(input), static_cast<int>(input.size())) != 1) {
        return std::nullopt;
    }
    int finalBytes = 0;
    // Fails on bad padding when decrypting.
    if (EVP_CipherFinal_ex(context, out + written, &finalBytes) != 1) return std::nullopt;
    // Cuts the buffer to the bytes produced; after decryption that drops the padding as well as
    // the spare block.
    output.resize(static_cast<std::size_t>(written + finalBytes));
    return output;
}

}  // namespace

// Reports the first problem in the order text, key, IV, so an empty text hides a bad key.
AesArgumentError CheckAesArguments(std::string_view text, std::string_view key, std::string_view iv) {
    if (text.empty()) return AesArgumentError::EmptyText;
    if (key.size() != kAesKeyBytes) return AesArgumentError::BadKey;
    if (iv.size() != kAesIvBytes) return AesArgumentError::BadIv;
    return AesArgumentError::None;
}

std::optional<std::string> AesCbcEncrypt(std::string_view plain, std::string_view key, std::string_view iv) {
    if (CheckAesArguments(plain, key, iv) != AesArgumentError::None || plain.size() > kMaxTextBytes) {
        return std::nullopt;
    }
    return Run(true, plain, key, iv);
}

// Cipher text holding nothing but padding decrypts to an empty string, which is a success and
// differs from nullopt.
std::optional<std::string> AesCbcDecrypt(std::string_view cipher, std::string_view key, std::string_view iv) {
    if (CheckAesArguments(cipher, key, iv) != AesArgumentError::None || cipher.size() > kMaxTextBytes ||
        cipher.size() % kBlockBytes != 0) {
        return std::nullopt;
    }
    return Run(false, cipher, key, iv);
}

}  // namespace platform
