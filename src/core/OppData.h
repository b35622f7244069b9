// The opponent (`GS.OppInfo`): identity, picture and the innings the challenge scoreboard shows.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/OverViewInfo.h"
#include "core/Picture.h"

namespace Halvex::Cricket::Engine {

class OppData {
public:
    // Takes the published default picture (Constant::DefaultImage) as the opponent's picture.
    OppData();

    std::string ID;
    std::string Name;
    std::string Url;
    Picture Pic;
    int score = 0;
    int wicket = 0;
    int overs = 0;
    int overBalls = 0;
    bool isInnComp = false;
    std::vector<std::string> balls;
    std::shared_ptr<OverViewInfo> overView;
};

}  // namespace Halvex::Cricket::Engine
