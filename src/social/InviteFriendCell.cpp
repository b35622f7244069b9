/*
 * Ties one friend tile to the window's selection. While enabled, the tile listens to
 * InviteFriends::OnSelectAll; that event and a tap both end in OnSelect, which stores the flag,
 * recolours the mark and adds or removes the tile's object name in the window's SelectedIds.
 */
#include "social/InviteFriendCell.h"

#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/InviteFriends.h"

void InviteFriendCell::RegisterMethods() {
    platform::Methods::Register<InviteFriendCell>("OnSelectToggle", &InviteFriendCell::OnSelectToggle);
}

void InviteFriendCell::OnEnable() {
    InviteFriends::OnSelectAll.Subscribe(this, &InviteFriendCell::OnSelect);
}

void InviteFriendCell::OnDisable() {
    InviteFriends::OnSelectAll.Unsubscribe(this, &InviteFriendCell::OnSelect);
}

void InviteFriendCell::Start() {
    isSelected = true;
    Look(false);
}

void InviteFriendCell::Look(bool selected) {
    const InviteFriends* window = InviteFriends::Inst;
    if (platform::Image* mark = checkMark.get(); mark && window) {
        mark->color = selected ? window->checkMark_Selected : window->checkMark_Normal;
    }
}

void InviteFriendCell::OnSelect(bool val) {
    isSelected = val;
    Look(val);
    InviteFriends* window = InviteFriends::Inst;
    if (window == nullptr) return;
    if (val) {
        window->Select(gameObject()->name());
    } else {
        window->Deselect(gameObject()->name());
    }
}

void InviteFriendCell::OnSelectToggle() {
    OnSelect(!isSelected);
    // Recounted after OnSelect has changed SelectedIds, so the select-all mark reflects this tap.
    if (InviteFriends* window = InviteFriends::Inst) window->CheckInviteAllBtn();
}

void InviteFriendCell::OnSearch(const std::string& val) {
    // A case-sensitive prefix test on the object name; an empty val matches. Scaling to 0 hides
    // the tile without disabling it.
    const bool match = gameObject()->name().rfind(val, 0) == 0;
    transform()->SetLocalScale(platform::Vector3(match ? 1.f : 0.f));
}
