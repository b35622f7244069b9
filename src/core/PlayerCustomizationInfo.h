// One kit choice, in the order of the five-entry kit code ("pdc").
#pragma once

#include <string>

namespace Halvex::Cricket::Engine {

struct PlayerCustomizationInfo {
    std::string jourcyClr;     // dress colour, an HTML colour text
    std::string patternID;     // pattern id, decimal
    std::string patternClr;    // pattern colour
    std::string accessoryClr;  // accessory colour
    std::string skinClr;       // skin colour
};

}  // namespace Halvex::Cricket::Engine
