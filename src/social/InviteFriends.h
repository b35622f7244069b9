// The invitation window ("IF"): the player's invitable friends of the social network as tiles in two columns,
// all selected once made; a search by name keeps and selects the matching tiles; the invite button sends the
// selection through the social SDK's game-request dialog in chunks of at most 25, and the ids the dialogs report
// go to the game server in one "IF" {"res": {"to": ids joined with ","}, "ID"} once the last chunk is done (or a
// dialog is cancelled), sent when the link is up. A cancelled dialog restores every id selected at the starts
// of the invitations; the selection never holds an id twice.
// Opening it: InviteFriends::Open() (template "InviteFriendsPrebf"; the header and the free-coins window open it
// for a player signed in with the social network).
// Contract: main thread. Published in InviteFriends::Inst while it is open.
#pragma once

#include <string>
#include <vector>

#include "core/CricketEvent.h"
#include "lobby/GenericWindow.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/SocialSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class InviteFriendCell;

class InviteFriends : public platform::Published<InviteFriends, GenericWindow>, public IRequestDataToServer {
public:
    struct FrndInfo {
        std::string ID;
        std::string Name;
        std::string PicUrl;
    };

    platform::Handle<platform::Text> detailTxt;
    platform::Template cellPrefb;
    platform::Handle<platform::RectTransform> listRectLeft;
    platform::Handle<platform::RectTransform> listRectRight;
    platform::Handle<platform::InputField> searchBar;
    platform::Handle<platform::Image> inviteAllCheckMark;
    platform::Handle<platform::Button> inviteButton;
    platform::Color checkMark_Normal{1.f, 1.f, 1.f, 0.35f};
    platform::Color checkMark_Selected{0.3f, 0.85f, 0.3f, 1.f};
    std::vector<FrndInfo> frndInfo;
    std::vector<std::string> SelectedIds;
    std::vector<std::string> selectedBeforeInvite;
    std::vector<std::string> FriendsIds;
    std::vector<platform::Handle<InviteFriendCell>> cellls;
    bool isSelectAll = false;
    int limit = 1000;
    int searchedCounts = 0;
    std::string callbackIds;

    static inline CricketEvent<bool> OnSelectAll;
    static constexpr const char* kTemplate = "InviteFriendsPrebf";
    static constexpr std::size_t kChunk = 25;
    static void RegisterMethods();
    static bool Open();

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void RequestDataToServer() override;
    void OnReceiveInvitableFriends(const platform::SocialGraphResult* result);
    platform::Routine GenerateCells();
    void OnValueChange(const std::string& val);
    void OnInviteAllClick();
    void SelectAll(bool val);
    void CheckInviteAllBtn();
    void OnInvite();
    void SplitAndInvite();
    void OnInviteFBFrindz(std::vector<std::string> ids);
    void InviteCallBack(const platform::SocialAppRequestResult* result);
    // Reports the invited ids 1 s later, once the link is up; it runs on the link's object, so closing the window
    // does not lose it.
    void SendInviteCallbackTOServer(const std::string& res);
    void CloseScreen();

    // Selection helpers used by the tiles: each id once.
    void Select(const std::string& id);
    void Deselect(const std::string& id);

protected:
    void Creation() override;

private:
    std::uint64_t searchListener_ = 0;
};
