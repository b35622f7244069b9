// The reader of network JSON: any text is refused with a reason or accepted within the limits, never throws, and
// what it accepts prints back to text that it accepts again as the same value.
#include "FuzzInput.h"
#include "platform/json/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const platform::ParsedJson parsed = platform::ParseNetworkJson(fuzz::AsText(data, size));
    fuzz::Require(parsed.value.has_value() == parsed.error.empty(), "a result is either a value or a reason");
    if (!parsed) return 0;
    (void)platform::TextOf(*parsed.value);
    const std::string printed = platform::CompactPrint(*parsed.value);
    const platform::ParsedJson again = platform::ParseNetworkJson(printed);
    fuzz::Require(again.value.has_value(), "an accepted value prints to text that is accepted again");
    fuzz::Require(*again.value == *parsed.value, "an accepted value survives its own print");
    return 0;
}
