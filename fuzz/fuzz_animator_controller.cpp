// The loader of animator controllers: any text gives a controller or an error.
#include "FuzzInput.h"
#include "platform/anim/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto loaded = platform::AnimatorController::Parse(fuzz::AsText(data, size), "fuzz");
    fuzz::Require(static_cast<bool>(loaded.controller) == loaded.error.empty(), "a controller or an error");
    return 0;
}
