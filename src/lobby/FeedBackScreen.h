// The lobby's feedback form, also the report of another player (from the profile): a contact e-mail address, the
// message or one of the report reasons, sent as "FEEDBACK"; the server's "FEEDBACKR" thanks the player and closes
// the form. A form closed unsent keeps its e-mail address and message on the device for the next one; a player
// signed in with the social network writes from the account's address, read-only.
// Contract: main thread. Published in FeedBackScreen::Inst while it is open. Validation errors stay in AlertMsg
// until the next text change; nothing is sent while the address or the message is refused.
#pragma once

#include <string>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"

namespace platform {
class Button;
class Dropdown;
class GameObject;
class InputField;
class RectTransform;
class Text;
}  // namespace platform

class FeedBackScreen : public platform::Published<FeedBackScreen> {
public:
    std::string type = "FEEDBACK";
    platform::Handle<platform::Text> Title;
    platform::Handle<platform::InputField> EmailIDTxt, DescriptionTxt;
    platform::Handle<platform::Text> DescripTitle;
    platform::Handle<platform::Dropdown> options;
    platform::Handle<platform::Text> OptionTitle;
    platform::Handle<platform::Button> sendBtn;
    platform::Handle<platform::Text> AlertMsg;
    int SelectedID = 0;
    std::string rUserID;
    platform::Handle<platform::RectTransform> _rectTrans;

    static void RegisterMethods();
    void Awake() override;
    void Start() override;

    void SetTitle(const std::string& val);
    void OnOptionSelect(int val);
    void OnUpdate();
    static bool isValidEmail(const std::string& email);
    std::string GetSelectedMsg() const;
    void OnSendButtonClick();
    void OnReceiveSuccess(const platform::Json& e);
    void CloseScreen();
    void ShowDropDownOptions(bool val);

private:
    void ShowDescription(bool val);
    bool DescriptionShown() const;
    int optionListener_ = 0;
};
