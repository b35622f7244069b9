// One tile of the bet screen: the bet's coin picture and amount. A bet above the player's balance is tinted and
// cannot be pressed (one equal to the balance can); a press stores the bet in GS.CurBetCoin and hands over to the
// bet screen.
// Contract: main thread; made by BetCoinsController from its tile template.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BetCoinsCell : public platform::Behaviour {
public:
    platform::Handle<platform::Image> Icon;
    platform::Handle<platform::Text> coinTxt;
    platform::Handle<platform::Image> Tilt;  // over an unaffordable bet; off in the template
    std::string coins;                       // the amount as the server sent it

    static void RegisterMethods();
    void Start() override;
    void OnSelect();
};
