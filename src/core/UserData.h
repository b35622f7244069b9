// The player's profile (`GS.userInfo`), filled from "user_data".
#pragma once

#include <memory>
#include <string>

#include "core/Enumerations.h"
#include "core/OverViewInfo.h"
#include "core/Picture.h"
#include "core/PlayerCustomizationInfo.h"

namespace Halvex::Cricket::Engine {

class UserData {
public:
    // Takes the published default picture (Constant::DefaultImage) as the player's picture.
    UserData();

    std::string ID;
    std::string name;
    std::string PicUrl;
    std::string Run = "0";
    std::string Frndz = "0";
    std::string coins;  // the balance as text; GS.CoinsCount holds it as a number
    std::string Notific = "0";
    std::string Inbox = "0";
    bool isFeedBackSent = false;
    bool isFBLiked = false;
    int AdminCount = 0;
    int RateUs = 0;
    Picture PP;
    HandTyp handTyp = HandTyp::RIGHTY;
    std::shared_ptr<OverViewInfo> overView;
    PlayerCustomizationInfo PlayerCustInfo;
};

}  // namespace Halvex::Cricket::Engine
