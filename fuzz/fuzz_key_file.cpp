// The envelope key file: any text gives a key of 32 and an IV of 16 bytes, or a clear error.
#include "FuzzInput.h"
#include "platform/settings/EnvelopeKey.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::LoadedEnvelopeKey key = platform::ParseEnvelopeKey(fuzz::AsText(data, size));
    if (key) {
        fuzz::Require(key.value->key.size() == 32 && key.value->iv.size() == 16, "key and IV have their lengths");
    } else {
        fuzz::Require(!key.error.empty(), "a refused key file says why");
    }
    return 0;
}
