// The lobby's card of a friend's play request ("FPRR" in "Menu"): the sender's name, the overs and the kind of
// game and the sender's picture, for 8 s. Accept answers the server ("AFPR") and, with coins enough for the bet, sets
// up the match and opens the matchmaking screen; Reject answers "CFPR". One press per shown request. Contract: main
// thread. Published in FrndReqAlertBox::Inst in "Menu"; hidden by scale 0. A request with a missing or bad value is
// dropped where it stands (the card keeps what it showed).
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"

namespace platform {
class RectTransform;
class Text;
}  // namespace platform
class IMGLoader;

class FrndReqAlertBox : public platform::Published<FrndReqAlertBox> {
public:
    platform::Handle<platform::Text> Name, Overs, mode;
    platform::Handle<IMGLoader> loader;  // the sender's picture; the default one while hidden
    platform::Handle<platform::RectTransform> _trans;
    bool isCanClick = true;

    static void RegisterMethods();
    void Awake() override;

    void ShowAlert(const platform::Json& data);
    void SetModeTxt();
    void Show();
    void HideAlert();
    // "Accept", or anything else to reject.
    void OnButtonCLicke(std::string arg);
    bool IsShown() const;
};
