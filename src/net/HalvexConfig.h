// Start-up configuration values read by the rest of the game. Only the storage prefix exists so far; the server
// choice and the remote configuration fill the rest of this class when the link is built.
#pragma once

#include <string>

class HalvexConfig {
public:
    // The storage prefix of pictures ("S3_URL" of the remote configuration); empty until it arrives.
    static inline std::string S3URL;
};
