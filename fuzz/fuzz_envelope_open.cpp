// Opening the envelope of a received message: arbitrary payload text and arbitrary cipher text are refused or
// opened without a crash, and what is sealed opens to the same message.
#include <string>

#include "FuzzInput.h"
#include "net/Envelope.h"
#include "platform/json/Json.h"

namespace {

// Fuzzing values only, never a real key.
constexpr std::string_view kKey = "0123456789abcdef0123456789abcdef";
constexpr std::string_view kIv = "fedcba9876543210";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::string_view text = fuzz::AsText(data + 1, size - 1);
    switch (data[0] % 3) {
        case 0: {  // the payload as the server's JSON
            const platform::ParsedJson payload = platform::ParseNetworkJson(text);
            if (payload) (void)Envelope::Open(*payload.value, kKey, kIv);
            break;
        }
        case 1: {  // the "data" text itself
            platform::Json payload = platform::Json::object();
            payload["data"] = std::string(text);
            std::string why;
            const auto message = Envelope::Open(payload, kKey, kIv, &why);
            fuzz::Require(message.has_value() || !why.empty(), "a refused envelope says why");
            if (message) fuzz::Require(message->is_object(), "an opened message is an object");
            break;
        }
        default: {  // round trip of a message
            const platform::ParsedJson message = platform::ParseNetworkJson(text);
            if (!message || !message.value->is_object()) break;
            const auto sealed = Envelope::Seal(*message.value, kKey, kIv);
            fuzz::Require(sealed.has_value(), "an object always seals");
            const auto opened = Envelope::Open(*sealed, kKey, kIv);
            fuzz::Require(opened.has_value() && *opened == *message.value, "a sealed message opens unchanged");
            break;
        }
    }
    return 0;
}
