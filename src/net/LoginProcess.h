// Signing in: with the social account through the social SDK or as a guest identified by the device; resuming
// the stored login kind at start-up; checking a stored access token; asking again for missing permissions; and
// logging out. It fills what the sign-up requests carry and starts the socket connection, whose "open" sends the
// sign-up; the server's "user_data" then stores the login kind.
// Contract: main thread. Published in LoginProcess::Inst and kept across scene loads. The access token lives
// only in protected storage ("AT"); a token check logs out only when the service definitively refuses the token.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Published.h"
#include "platform/routine/Routine.h"
#include "platform/sdk/SocialSdk.h"

namespace platform {
class Text;
}

class LoginProcess : public platform::Published<LoginProcess> {
public:
    // The read permissions asked for, in this order.
    static const std::vector<std::string>& ReadPermissions();
    // How many times an empty user-details answer starts the login again before the attempt ends.
    static constexpr int kMaxDetailRetries = 3;

    std::string ID;
    std::string Name;
    std::string EmailID;
    std::string Session;    // the stored login kind: "FB", "GUEST" or empty
    std::string LoginType;  // the kind of the login under way: "FB", "GUEST" or empty

    static void RegisterMethods();

    void Awake() override;

    void InitFB();
    void CheckAndLogin();
    void LoginFB();
    void LoginGuest();
    void LogOut();
    void GetMissingPermission();
    // A button bound in the scene: "Login" on its label logs in with the social account, anything else logs out.
    void OnButtonClick(platform::Text* lbl);

    // Social SDK callbacks.
    void InitCallback();
    void OnHideUnity(bool isGameShown);
    void AuthCallback(const platform::SocialLoginResult* result);
    void UserDetailCallback(const platform::SocialGraphResult* result);
    void MissingPermissionCallBack(const platform::SocialLoginResult* result);
    platform::Routine ValidateAccessTocken(std::string at);

private:
    void LogInWithPermissions();
    void RequestUserDetails();
    void StoreToken();
    int detailRetries_ = 0;
};
