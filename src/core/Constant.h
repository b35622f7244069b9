// Values several parts of the game need and three small name and address operations. All members are static.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/Picture.h"

class Constant {
public:
    // The placeholder picture of a player without a downloaded picture; published by GS at creation.
    static inline Halvex::Cricket::Engine::Picture DefaultImage;
    // Device model, one blank and the device kind ("Handheld" on a phone); sent as "dc" at sign-up.
    static inline std::string DVCInfo;
    // The operating-system description; sent as "os" at sign-up.
    static inline std::string OSInfo;
    // Shot ids whose stroke includes a footwork step.
    static constexpr std::array<int, 25> ShotsWithFW{3,  5,  7,  8,  9,  11, 12, 13, 15, 16, 17, 18, 20,
                                                     21, 22, 24, 27, 28, 30, 37, 38, 40, 41, 47, 53};

    // A robot opponent's picture address, relative to the storage prefix: "images/user_avatar/<1..19>.png".
    static std::string GetRobotPicUrl();
    // The header bar's short display name: the first word cut to 10 characters, with the second word's initial
    // when the first word has at most 8 characters.
    static std::string FilterTxt(std::string_view str);
    // A picture address completed with the storage prefix, unless it already contains "https".
    static std::string CheckURLContain(std::string_view userurl);
    // The device description "model kind" as DVCInfo holds it.
    static std::string DeviceDescription(std::string_view model, std::string_view deviceKind);
};
