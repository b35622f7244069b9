// One player's profile ("INFO" / "INFOR"): picture, name and career statistics, and the actions on that player:
// buddy request ("BR"), chat ("MESSAGE"), block ("BRB") and report; on the own profile opened from the header bar
// the kit editor ("PC") and, for a guest, the name and avatar editor ("edit"). The screen's object name is the
// user id it shows. While the profile is in front the lobby's touch guard stays closed; its buttons use their own.
// Contract: main thread. Published in ProfileScreen::Inst while it exists; the scene's template "ProfilePrebf"
// builds it; ProfileScreen::Open(userId) opens it from any screen that set GS.PrevScreen first.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "core/Picture.h"
#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

class ProfileScreen : public platform::Published<ProfileScreen> {
public:
    platform::Handle<IMGLoader> loader;
    platform::Handle<platform::Text> Name, Wickets, Runs, GameWon, Match, RunPerOver, Average, SixFour, BowEconoy;
    platform::Handle<platform::Button> Message, AddFrnd, Block, Report;
    platform::Handle<platform::GameObject> EditProfile;
    platform::Handle<platform::GameObject> PCBtn;
    std::string rUserID;
    Halvex::Cricket::Engine::UIScreen BaseScreen = Halvex::Cricket::Engine::UIScreen::None;
    bool isCanClick = true;

    static void RegisterMethods();
    // Creates the profile of `userId` under the lobby canvas (from "ProfilePrebf"); false without the template.
    static bool Open(const std::string& userId);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void OpenScreen();
    void RequestProfileDataToServer();
    void ReceivedProfileInfoFromServer(const platform::Json& e);
    void OnButotnClick(const std::string& arg);
    void SetAway(bool val);
    void CloseScreen();
    void UpdateProfileIcon(const Halvex::Cricket::Engine::Picture& sprite);
    void UpdateUserName(const std::string& val);
    void OnEditButtonClick();
    void OnMessageBtnClick(const std::string& userId);
    void OnAddFrndBtnClick();
    void OnBlock();
    void OnBlockBtnClick(const std::string& userId);
    void OnReport();

private:
    void ShowActions(bool shown);
};
