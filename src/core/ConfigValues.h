// The values of the server's remote configuration that the global state and the shared helpers read: the
// storage prefix of pictures and the robots' kits. HalvexConfig fills them and publishes them under its own
// name (it derives from this record), so every reader spells them HalvexConfig::S3URL and the like.
// Contract: main thread; empty until the configuration arrives.
#pragma once

#include <string>
#include <vector>

struct ConfigValues {
    // The storage prefix of pictures ("S3_URL" of the remote configuration); empty until it arrives.
    static inline std::string S3URL;
    // The robots' kit codes ("rdc"): dress colour, pattern id, pattern colour, accessory colour, skin colour.
    static inline std::vector<std::vector<std::string>> robotDress;
};
