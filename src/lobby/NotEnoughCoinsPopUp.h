// The server's not-enough-coins message ("NEC" "msg"), in the lobby and in the match. It shows at its template
// scale and clears the previous-match marker when it first becomes active, so the dashboard's buttons work
// again; in "Cricket" its cancel button sits in the middle. Cancel shrinks it (ignoring the time scale) and it
// is destroyed 1 s later.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class NotEnoughCoinsPopUp : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> transBox;
    platform::Handle<platform::Text> Msg;
    platform::Handle<platform::RectTransform> btnCancle;

    static void RegisterMethods();
    void Awake() override;
    void Start() override;
    void OnButtonClick(const std::string& arg);
};
