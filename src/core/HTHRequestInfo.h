// A head-to-head play request between friends (`GS.HthChallange`, `GS.HthChallangePlaying`); every field is text.
#pragma once

#include <string>

namespace Halvex::Cricket::Engine {

struct HTHRequestInfo {
    std::string gt;     // game mode as decimal text
    std::string Name;   // the other player's name
    std::string ID;     // the other player's id
    std::string Over;   // overs as text, "1" or "3"
    std::string coins;  // bet as text
};

}  // namespace Halvex::Cricket::Engine
