// A tile of the invitation window: one invitable friend of the social network (the tile's object name is the
// friend's id) with its position, name and check mark. A tap flips the selection; select-all reaches every tile
// that is shown (InviteFriends::OnSelectAll).
// Contract: main thread. Made per friend from the window's tile template.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class InviteFriendCell : public platform::Behaviour {
public:
    platform::Handle<platform::Text> IndexTxt;
    platform::Handle<platform::Text> NameTxt;
    platform::Handle<platform::Image> checkMark;
    std::string picUrl;
    bool isSelected = false;

    static void RegisterMethods();

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnSelectToggle();
    void OnSelect(bool val);
    void OnSearch(const std::string& val);

private:
    void Look(bool selected);
};
