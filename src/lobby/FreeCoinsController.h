// The lobby's free-coins window: a rewarded video, a like of the game's page, a share and invitations of
// Facebook friends, each with the reward the server names ("REWARDS"). The video is granted by the server ("VTC")
// and shown by the advert manager; the like and the share are reported ("GRWD") and paid by the server, whose coin
// update moves the balance. Guests are told to log in with Facebook for the share and the invitations.
// Contract: main thread. A list window (GenericWindow) published in FreeCoinsController::Inst while it is open.
// Its buttons are dead while GS.isCanTouchUI is false; a reply with a missing or bad value changes nothing.
#pragma once

#include <string>

#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/routine/Routine.h"

namespace platform {
class Button;
class Text;
}  // namespace platform

class FreeCoinsController : public platform::Published<FreeCoinsController, GenericWindow>,
                            public IRequestDataToServer {
public:
    // Fields in declaration order (set in the window template).
    platform::Handle<platform::Text> videoRewardTxt, likeRewardTxt, shareRewardTxt, inviteRewardTxt;
    platform::Handle<platform::Button> videoAdsBtn, fblikeBtn, shareBtn, inviteBtn;

    static void RegisterMethods();

    void RequestDataToServer() override;
    // "video", "like", "share" or "invite".
    void OnButtonClick(std::string arg);
    void OnFBLike();
    void OnShareClick();
    // The share's outcome: an error (even an empty one) or a cancel sends nothing.
    void OnShareCallBack(bool cancelled, const std::string* error);
    void OpenInviteFriends();
    void OnCloseScreen();

    void OnReceiveRewardValuesFromServer(const platform::Json& data);
    void OnReceiveVideoAdsConformation(const platform::Json& data);
    void OnReceiveRewardFromServer(const platform::Json& data);

    // The share text with the game's name.
    static std::string ShareDescription(const std::string& gameName);

protected:
    void Creation() override;
    void EnableStep() override;

private:
    platform::Routine OnShareSuccess();
};
