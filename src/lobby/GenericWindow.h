// The base of the lobby's list windows (friends, challenges, free coins, inbox, invitations, leaderboards,
// notifications, quests): it asks for the window's data 0.5 s after creation, parks the window behind the others
// and brings it back, closes it back to the dashboard, and offers the message and block actions of list rows.
// Contract: main thread. A window sets makeRequest to itself in its creation step before the base step runs;
// the creation, enable and disable steps are overridable (derived windows call the base creation step).
#pragma once

#include <string>

#include "lobby/IRequestDataToServer.h"
#include "platform/graphics/Color.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/RectTransform.h"

class GenericWindow : public platform::Behaviour {
public:
    // Fields in declaration order.
    platform::Handle<platform::RectTransform> _rectTrans;
    IRequestDataToServer* makeRequest = nullptr;
    platform::Color SelectedColor{1.f, 0.8f, 0.f, 1.f};
    platform::Color NormalColor{1.f, 1.f, 1.f, 0.7f};

    static void RegisterMethods();

    void Awake() final { Creation(); }
    void OnEnable() final { EnableStep(); }
    void OnDisable() final { DisableStep(); }

    // Depth 1000 parks the window behind the screens in front; 0 brings it back. x and y stay.
    void SetAway(bool val);
    void CloseScreen();
    void RequestData();
    void OnMessageBtnClick(const std::string& rUserID);
    void OnBlockBtnClick(const std::string& rUserID);

protected:
    virtual void EnableStep() {}
    virtual void DisableStep() {}
    virtual void Creation();
};
