#include "scenes/LobbyScene.h"

#include <string>

#include "lobby/AndroidNativeAccessor.h"
#include "lobby/BackToLobby.h"
#include "lobby/BusyAlertBox.h"
#include "lobby/DataAlert.h"
#include "lobby/MainDashBoard.h"
#include "lobby/MissingPerAlert.h"
#include "lobby/NotEnoughCoinsPopUp.h"
#include "lobby/RateUsPopUp.h"
#include "lobby/ReferalSharePopUp.h"
#include "lobby/SettingScreen.h"
#include "lobby/UIAlert.h"
#include "lobby/UIHeader.h"
#include "platform/graphics/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace LobbyScene {
namespace {

using platform::Color;
using platform::GameObject;

namespace colour {
constexpr Color ground{0.05f, 0.22f, 0.12f, 1.f};
constexpr Color bar{0.02f, 0.1f, 0.2f, 0.95f};
constexpr Color card{0.06f, 0.32f, 0.62f, 1.f};
constexpr Color live{0.78f, 0.2f, 0.16f, 1.f};
constexpr Color endless{0.45f, 0.22f, 0.62f, 1.f};
constexpr Color challenge{0.85f, 0.5f, 0.08f, 1.f};
constexpr Color side{0.f, 0.f, 0.f, 0.35f};
constexpr Color small{0.12f, 0.45f, 0.3f, 1.f};
constexpr Color gold{1.f, 0.8f, 0.f, 1.f};
constexpr Color badge{0.9f, 0.1f, 0.1f, 1.f};
constexpr Color box{0.08f, 0.12f, 0.2f, 0.97f};
constexpr Color shade{0.f, 0.f, 0.f, 0.6f};
}  // namespace colour

GameObject* Rect(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                 glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* object = GameObject::Create(name, parent.transform());
    object->AddComponent<platform::RectTransform>()->Set(anchor, anchor, pivot, at, size);
    return object;
}

platform::Image* Fill(GameObject& object, Color color, bool raycast = false) {
    auto* image = object.AddComponent<platform::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

platform::Text* Caption(GameObject& parent, const std::string& name, std::string text, glm::vec2 at, glm::vec2 size,
                        int fontSize, Color color = Color::white, bool bold = false) {
    GameObject* object = Rect(name, parent, at, size);
    auto* label = object->AddComponent<platform::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->raycastTarget = false;
    return label;
}

// A button bound to `method` of `target` with `argument`, a caption over it.
platform::Button* Press(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size, Color color,
                        const std::string& caption, platform::Component* target, const std::string& method,
                        platform::MethodArg argument = {}, int fontSize = 20) {
    GameObject* object = Rect(name, parent, at, size);
    Fill(*object, color, true);
    auto* button = object->AddComponent<platform::Button>();
    if (target) button->onClick.AddListener(platform::Handle<platform::Component>(target), method, std::move(argument));
    if (!caption.empty()) Caption(*object, name + "Caption", caption, {0.f, 0.f}, size - glm::vec2(8.f), fontSize);
    return button;
}

// A red count badge at the top-right corner of `parent`.
platform::RectTransform* Badge(GameObject& parent, const std::string& name, glm::vec2 at, platform::Text** count) {
    GameObject* object = Rect(name, parent, at, {34.f, 34.f});
    Fill(*object, colour::badge);
    *count = Caption(*object, name + "Txt", "0", {0.f, 0.f}, {34.f, 34.f}, 18, Color::white, true);
    auto* rect = object->GetComponent<platform::RectTransform>();
    rect->SetLocalScale(glm::vec3(0.f));
    return rect;
}

// A dialog box template: shade over the lobby, a box with title, message and the buttons `build` adds.
GameObject* DialogBox(GameObject& root, glm::vec2 size, platform::Text** title, platform::Text** message) {
    root.AddComponent<platform::RectTransform>()->Stretch();
    Fill(root, colour::shade, true);
    GameObject* boxObject = Rect("transBox", root, {0.f, 0.f}, size);
    Fill(*boxObject, colour::box, true);
    *title = Caption(*boxObject, "Title", "", {0.f, size.y / 2 - 45.f}, {size.x - 40.f, 50.f}, 30, colour::gold, true);
    *message = Caption(*boxObject, "Msg", "", {0.f, 10.f}, {size.x - 60.f, size.y - 170.f}, 22);
    return boxObject;
}

void RegisterTemplates() {
    platform::Templates::Register("BusyFrndAlertPrefb", [](GameObject& root) {
        auto* box = root.AddComponent<BusyAlertBox>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {620.f, 300.f}, &title, &message);
        box->transBox = boxObject->GetComponent<platform::RectTransform>();
        box->Title = title;
        box->Msg = message;
        title->SetText("Message");
        box->OkBtn =
            Press("OkBtn", *boxObject, {0.f, -105.f}, {180.f, 60.f}, colour::small, "OK", box, "OnButtonClick", "OK")
                ->gameObject();
    });
    platform::Templates::Register("rateMEPrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<RateUsPopUp>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {640.f, 320.f}, &title, &message);
        title->SetText("Enjoying the game?");
        message->SetText("Tell us with a rating on the store. It takes a moment and helps us a lot!");
        popUp->transBox = boxObject->GetComponent<platform::RectTransform>();
        popUp->Msg = message;
        Press("RateNow", *boxObject, {-120.f, -110.f}, {200.f, 60.f}, colour::small, "RATE NOW", popUp, "OnButtonClick",
              "RT");
        Press("Later", *boxObject, {120.f, -110.f}, {200.f, 60.f}, colour::card, "LATER", popUp, "OnButtonClick",
              "close");
    });
    platform::Templates::Register("refSharePrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<ReferalSharePopUp>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {640.f, 320.f}, &title, &message);
        title->SetText("Invite your friends");
        message->SetText("Share the game with your friends and earn coins when they start playing.");
        popUp->transBox = boxObject->GetComponent<platform::RectTransform>();
        popUp->Msg = message;
        Press("ShareNow", *boxObject, {-120.f, -110.f}, {200.f, 60.f}, colour::small, "SHARE", popUp, "OnButtonClick",
              "share");
        Press("Later", *boxObject, {120.f, -110.f}, {200.f, 60.f}, colour::card, "LATER", popUp, "OnButtonClick",
              "close");
    });
    platform::Templates::Register("NotEnoughCoinsPrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<NotEnoughCoinsPopUp>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {640.f, 320.f}, &title, &message);
        title->SetText("Not enough coins");
        message->SetText("You don't have enough coins for this.");
        popUp->transBox = boxObject->GetComponent<platform::RectTransform>();
        popUp->Msg = message;
        popUp->btnCancle = Press("btnCancle", *boxObject, {0.f, -110.f}, {200.f, 60.f}, colour::small, "OK", popUp,
                                 "OnButtonClick", "cancel")
                               ->gameObject()
                               ->GetComponent<platform::RectTransform>();
    });
    platform::Templates::Register("MissingPerAlertPrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<MissingPerAlert>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {640.f, 320.f}, &title, &message);
        title->SetText("Friends permission needed");
        message->SetText("To play with your friends, log in again and allow the game to see your friends list.");
        popUp->popUp = boxObject->GetComponent<platform::RectTransform>();
        Press("Allow", *boxObject, {-120.f, -110.f}, {200.f, 60.f}, colour::small, "ALLOW", popUp, "OnButtonClick",
              "allow");
        Press("NotNow", *boxObject, {120.f, -110.f}, {200.f, 60.f}, colour::card, "NOT NOW", popUp, "OnButtonClick",
              "no");
    });
    // The first-run welcome: a message box whose OK closes it.
    platform::Templates::Register("StartupTutPrefb", [](GameObject& root) {
        auto* box = root.AddComponent<BusyAlertBox>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {700.f, 340.f}, &title, &message);
        title->SetText("Welcome to Cricket!");
        message->SetText(
            "Bowl with a drag, bat with a tap. Start with a practice match, or try net practice from "
            "Settings > Help.");
        box->transBox = boxObject->GetComponent<platform::RectTransform>();
        box->Title = title;
        box->Msg = message;
        box->OkBtn = Press("OkBtn", *boxObject, {0.f, -120.f}, {200.f, 60.f}, colour::small, "LET'S PLAY", box,
                           "OnButtonClick", "OK")
                         ->gameObject();
    });
    platform::Templates::Register("AnotherLoginPrefb", [](GameObject& root) {
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        DialogBox(root, {640.f, 300.f}, &title, &message);
        title->SetText("Signed in elsewhere");
        message->SetText("Your account was just signed in on another device. Taking you back to the login screen.");
    });
    platform::Templates::Register("SettingPrebf", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {1280.f, 720.f});
        Fill(root, colour::ground, true);
        auto* screen = root.AddComponent<SettingScreen>();
        Caption(root, "SettingsTitle", "SETTINGS", {0.f, 300.f}, {600.f, 60.f}, 40, colour::gold, true);
        GameObject* list = Rect("Switches", root, {-230.f, 40.f}, {560.f, 400.f});
        Fill(*list, colour::side);
        struct Row {
            const char* name;
            const char* caption;
            const char* method;
            platform::Handle<platform::Text> SettingScreen::*label;
        };
        const Row rows[] = {
            {"SoundBtn", "Sound", "OnSoundButtonClick", &SettingScreen::btnSoundTxt},
            {"NotificationBtn", "Notifications", "OnNotificationButtonClick", &SettingScreen::btnNotiTxt},
            {"TutorialBtn", "Tutorial hints", "OnTutorialClick", &SettingScreen::btnTutorialTxt},
            {"HandBtn", "Batting hand", "OnSetBatsmanHand", &SettingScreen::btnHandTxt}};
        for (int i = 0; i < 4; ++i) {
            const float y = 145.f - 95.f * i;
            GameObject* icon = Rect(std::string(rows[i].name) + "Icon", *list, {-230.f, y}, {44.f, 44.f});
            platform::Image* image = Fill(*icon, i == 3 ? Color{0.95f, 0.85f, 0.6f, 1.f} : colour::gold);
            if (i == 0) screen->SoundIcon = image;
            if (i == 1) screen->NotificIcon = image;
            if (i == 3) screen->BatsmanHandIconRect = icon->GetComponent<platform::RectTransform>();
            Caption(*list, std::string(rows[i].name) + "Caption", rows[i].caption, {-60.f, y}, {260.f, 50.f}, 26)
                ->alignment = platform::TextAnchor::MiddleLeft;
            platform::Button* button =
                Press(rows[i].name, *list, {170.f, y}, {170.f, 60.f}, colour::card, "", screen, rows[i].method);
            screen->*(rows[i].label) = Caption(*button->gameObject(), std::string(rows[i].name) + "Txt", "", {0.f, 0.f},
                                               {160.f, 50.f}, 24, Color::white, true);
        }
        GameObject* more = Rect("MoreSettings", root, {330.f, 40.f}, {360.f, 400.f});
        Fill(*more, colour::side);
        Press("FeedbackBtn", *more, {0.f, 145.f}, {300.f, 60.f}, colour::small, "Feedback", screen,
              "OnFeedbackButtonClick");
        Press("HelpBtn", *more, {0.f, 70.f}, {300.f, 60.f}, colour::small, "Help", screen, "OnClickHelp");
        Press("PrivacyBtn", *more, {0.f, -5.f}, {300.f, 60.f}, colour::card, "Privacy policy", screen,
              "OnClickPrivacy_Policy");
        Press("TermsBtn", *more, {0.f, -80.f}, {300.f, 60.f}, colour::card, "Terms and conditions", screen,
              "OnClickTerm_Condition");
        platform::Button* logout =
            Press("LogoutBtn", *more, {0.f, -155.f}, {300.f, 60.f}, colour::live, "Log out", screen, "OnUserLogout");
        screen->FBBtn = Caption(*logout->gameObject(), "FBBtn", "", {0.f, -45.f}, {300.f, 24.f}, 16)->gameObject();
        screen->GuestBtn = Caption(*logout->gameObject(), "GuestBtn", "Playing as a guest", {0.f, -45.f}, {300.f, 24.f},
                                   16, {1.f, 1.f, 1.f, 0.7f})
                               ->gameObject();
        Press("CloseSettings", root, {0.f, -250.f}, {260.f, 64.f}, colour::small, "BACK TO LOBBY", screen,
              "CloseScreen");
    });
    platform::Templates::Register("BatPrefb", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->sizeDelta = {40.f, 40.f};
        Fill(root, colour::gold);
    });
}

void BuildHeader(GameObject& canvas) {
    // Anchored to the top with its pivot at the bottom: y -100 shows the lower 100 units, y 200 hides it.
    GameObject* bar = Rect("UIHeader", canvas, {0.f, -100.f}, {1280.f, 200.f}, {0.5f, 1.f}, {0.5f, 0.f});
    Fill(*bar, colour::bar, true);
    auto* header = bar->AddComponent<UIHeader>();
    GameObject* row = Rect("HeaderRow", *bar, {0.f, 50.f}, {1280.f, 100.f}, {0.5f, 0.f});
    GameObject* picture = Rect("loader", *row, {-580.f, 0.f}, {76.f, 76.f});
    Fill(*picture, {0.55f, 0.65f, 0.8f, 1.f});
    header->TxtName = Caption(*row, "TxtName", "", {-420.f, 0.f}, {220.f, 50.f}, 26, Color::white, true);
    header->TxtName->alignment = platform::TextAnchor::MiddleLeft;
    GameObject* coins = Rect("CoinsBox", *row, {-120.f, 0.f}, {260.f, 60.f});
    Fill(*coins, {0.f, 0.f, 0.f, 0.4f});
    GameObject* coinIcon = Rect("_rectBatIcon", *coins, {-100.f, 0.f}, {44.f, 44.f});
    Fill(*coinIcon, colour::gold);
    header->_rectBatIcon = coinIcon->GetComponent<platform::RectTransform>();
    header->TxtBat = Caption(*coins, "TxtBat", "0", {25.f, 0.f}, {190.f, 50.f}, 28, colour::gold, true);
    Press("FreeCoinsBtn", *row, {60.f, 0.f}, {70.f, 60.f}, colour::small, "+", header, "OnButtonClick", 8, 34);
    const char* names[] = {"Inbox", "Alerts", "Friends", "Ranks", "Settings"};
    const int ids[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        platform::Button* button = Press(std::string("HeaderBtn") + names[i], *row, {150.f + 100.f * i, 0.f},
                                         {92.f, 60.f}, colour::card, names[i], header, "OnButtonClick", ids[i], 18);
        platform::Text* count = nullptr;
        if (i == 0) {
            header->InboxBuzz = Badge(*button->gameObject(), "InboxBuzz", {42.f, 26.f}, &count);
            header->InboxBuzzCount = count;
        }
        if (i == 1) {
            header->NotifBuzz = Badge(*button->gameObject(), "NotifBuzz", {42.f, 26.f}, &count);
            header->NotifBuzzCount = count;
        }
    }
}

// One mode card of the scrolling list.
void ModeCard(GameObject& content, MainDashBoard* dashboard, int index, const std::string& arg, Color color,
              const std::string& kind, const std::string& title, const std::string& detail) {
    platform::Button* card = Press("Mode" + arg, content, {20.f + 250.f * index, 0.f}, {230.f, 330.f}, color, "",
                                   dashboard, "OnButtonClick", arg);
    auto* rect = card->gameObject()->GetComponent<platform::RectTransform>();
    rect->Set({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {20.f + 250.f * index, 0.f}, {230.f, 330.f});
    GameObject& face = *card->gameObject();
    Caption(face, "Kind", kind, {0.f, 120.f}, {210.f, 40.f}, 20, {1.f, 1.f, 1.f, 0.8f});
    Caption(face, "Title", title, {0.f, 30.f}, {210.f, 110.f}, 34, Color::white, true);
    Caption(face, "Detail", detail, {0.f, -100.f}, {210.f, 80.f}, 18, {1.f, 1.f, 1.f, 0.85f});
}

void BuildDashboard(GameObject& canvas) {
    GameObject* panel = Rect("MainDashBoard", canvas, {0.f, -50.f}, {1280.f, 620.f});
    auto* dashboard = panel->AddComponent<MainDashBoard>();
    dashboard->transCanvas = canvas.GetComponent<platform::RectTransform>();
    dashboard->BusyFrndAlertPrefb = platform::Templates::Get("BusyFrndAlertPrefb");
    dashboard->rateMEPrefb = platform::Templates::Get("rateMEPrefb");
    dashboard->refSharePrefb = platform::Templates::Get("refSharePrefb");
    dashboard->NotEnoughCoinsPrefb = platform::Templates::Get("NotEnoughCoinsPrefb");
    dashboard->MissingPerAlertPrefb = platform::Templates::Get("MissingPerAlertPrefb");
    dashboard->StartupTutPrefb = platform::Templates::Get("StartupTutPrefb");
    dashboard->AnotherLoginPrefb = platform::Templates::Get("AnotherLoginPrefb");
    dashboard->BatPrefb = platform::Templates::Get("BatPrefb");

    Caption(*panel, "GameTitle", "CRICKET LOBBY", {-180.f, 255.f}, {880.f, 50.f}, 34, colour::gold, true);
    Caption(*panel, "ChooseMode", "Choose how you want to play  >>", {-180.f, 220.f}, {880.f, 30.f}, 18,
            {1.f, 1.f, 1.f, 0.75f});
    // The mode list scrolls sideways.
    GameObject* list = Rect("_scrollrect", *panel, {-180.f, 40.f}, {880.f, 360.f});
    list->AddComponent<platform::RectMask2D>();
    Fill(*list, {0.f, 0.f, 0.f, 0.01f}, true);
    auto* scroll = list->AddComponent<platform::ScrollRect>();
    scroll->vertical = false;
    GameObject* content = Rect("Content", *list, {0.f, 0.f}, {20.f + 250.f * 9, 360.f}, {0.f, 0.5f}, {0.f, 0.5f});
    scroll->content = content->GetComponent<platform::RectTransform>();
    dashboard->_scrollrect = scroll;
    ModeCard(*content, dashboard, 0, "SL", colour::live, "PLAY LIVE", "SUPER OVER", "1 over against an online player");
    ModeCard(*content, dashboard, 1, "TL", colour::live, "PLAY LIVE", "THREE OVERS",
             "3 overs against an online player");
    ModeCard(*content, dashboard, 2, "SP", colour::card, "PRACTICE", "1 OVER", "Warm up against the computer");
    ModeCard(*content, dashboard, 3, "TP", colour::card, "PRACTICE", "3 OVERS", "A short match against the computer");
    ModeCard(*content, dashboard, 4, "FP", colour::card, "PRACTICE", "5 OVERS", "A full match against the computer");
    ModeCard(*content, dashboard, 5, "EBAT", colour::endless, "ENDLESS", "BATTING", "Bat until ten wickets fall");
    ModeCard(*content, dashboard, 6, "EBOW", colour::endless, "ENDLESS", "BOWLING", "Bowl until ten wickets fall");
    ModeCard(*content, dashboard, 7, "TBC", colour::challenge, "CHALLENGE", "TURN BASED",
             "Set a score, let friends chase");
    ModeCard(*content, dashboard, 8, "RTC", colour::challenge, "CHALLENGE", "REAL TIME",
             "Bat at the same time as a rival");
    platform::Text* count = nullptr;
    GameObject* challengeCard = GameObject::Find("ModeTBC");
    dashboard->challentCounterObject = Badge(*challengeCard, "challentCounterObject", {95.f, 145.f}, &count);
    dashboard->challentCounterTxt = count;

    // The free-coin box.
    GameObject* coinBox = Rect("MagicBox", *panel, {470.f, 130.f}, {300.f, 180.f});
    Fill(*coinBox, colour::side);
    dashboard->MagicBoxLblTxt = Caption(*coinBox, "MagicBoxLblTxt", MainDashBoard::kBoxRunningLabel, {0.f, 62.f},
                                        {296.f, 40.f}, 17, Color::white, true);
    dashboard->TimerTxt = Caption(*coinBox, "TimerTxt", "", {0.f, 10.f}, {200.f, 50.f}, 36, colour::gold, true);
    GameObject* coinIcon = Rect("MagicBoxCoinIcon", *coinBox, {-60.f, 10.f}, {40.f, 40.f});
    dashboard->MagicBoxCoinIcon = Fill(*coinIcon, colour::gold);
    dashboard->GainedBatsTxt =
        Caption(*coinBox, "GainedBatsTxt", "", {30.f, 10.f}, {140.f, 50.f}, 32, colour::gold, true);
    dashboard->CollectBatsBtn = Press("CollectBatsBtn", *coinBox, {0.f, -55.f}, {200.f, 50.f}, colour::small, "COLLECT",
                                      dashboard, "OnButtonClick", "CB");

    // The hand switch.
    GameObject* hand = Rect("HandSwitch", *panel, {470.f, -10.f}, {300.f, 80.f});
    Fill(*hand, colour::side);
    GameObject* icon = Rect("BatsmanHandIconRect", *hand, {-105.f, 0.f}, {50.f, 60.f});
    Fill(*icon, {0.95f, 0.85f, 0.6f, 1.f});
    Rect("Bat", *icon, {14.f, -4.f}, {10.f, 50.f})->AddComponent<platform::Image>()->color = {0.55f, 0.35f, 0.15f, 1.f};
    dashboard->BatsmanHandIconRect = icon->GetComponent<platform::RectTransform>();
    Caption(*hand, "HandCaption", "BATTING HAND", {20.f, 20.f}, {180.f, 30.f}, 16);
    platform::Button* handButton =
        Press("HT", *hand, {50.f, -14.f}, {150.f, 40.f}, colour::card, "", dashboard, "OnButtonClick", "HT");
    dashboard->btnHandTxt =
        Caption(*handButton->gameObject(), "btnHandTxt", "RIGHTY", {0.f, 0.f}, {150.f, 40.f}, 20, Color::white, true);

    // Kit, quests, share, rate, feedback.
    Press("JRSY", *panel, {395.f, -100.f}, {145.f, 60.f}, colour::small, "JERSEY", dashboard, "OnButtonClick", "JRSY");
    Press("PATRN", *panel, {545.f, -100.f}, {145.f, 60.f}, colour::small, "PATTERN", dashboard, "OnButtonClick",
          "PATRN");
    platform::Button* quest = Press("QUEST", *panel, {395.f, -170.f}, {145.f, 60.f}, colour::challenge, "QUESTS",
                                    dashboard, "OnButtonClick", "QUEST");
    dashboard->questNotificCounter = Badge(*quest->gameObject(), "questNotificCounter", {62.f, 24.f}, &count);
    dashboard->questNotifiCounterTxt = count;
    Press("SHARE", *panel, {545.f, -170.f}, {145.f, 60.f}, colour::card, "SHARE", dashboard, "OnButtonClick", "SHARE");
    platform::Button* rate =
        Press("RT", *panel, {395.f, -240.f}, {145.f, 60.f}, colour::gold, "", dashboard, "OnButtonClick", "RT");
    Caption(*rate->gameObject(), "RTCaption", "RATE US", {0.f, 0.f}, {140.f, 50.f}, 20, {0.1f, 0.1f, 0.1f, 1.f}, true);
    dashboard->RateUsImg = rate->gameObject()->GetComponent<platform::Image>();
    Press("FeedBack", *panel, {545.f, -240.f}, {145.f, 60.f}, colour::card, "FEEDBACK", dashboard, "OnFeedBack");

    // The matchmaking screen's mode line, written when a match is set up (shown by that screen).
    dashboard->TossSelectionDetailTxt = Caption(canvas, "TossSelectionDetailTxt", "", {0.f, 200.f}, {800.f, 50.f}, 30);
    dashboard->TossSelectionDetailTxt->gameObject()->transform()->SetLocalScale(platform::Vector3(0.f));
    // The maintenance notice, the version, the video alert.
    GameObject* notice = Rect("MMNTimerBox", *panel, {-180.f, -200.f}, {600.f, 60.f});
    Fill(*notice, colour::badge);
    Caption(*notice, "MMNTitle", "Server maintenance in", {-80.f, 0.f}, {380.f, 50.f}, 22);
    dashboard->MMNTimerTxt = Caption(*notice, "MMNTimerTxt", "", {200.f, 0.f}, {160.f, 50.f}, 28, Color::white, true);
    dashboard->MMNTimerBox = notice->GetComponent<platform::RectTransform>();
    notice->transform()->SetLocalScale(platform::Vector3(0.f));
    dashboard->VersionTxt =
        Caption(*panel, "VersionTxt", "", {560.f, -290.f}, {160.f, 30.f}, 16, {1.f, 1.f, 1.f, 0.6f});
    GameObject* video = Rect("videoAdsAlert", *panel, {0.f, 0.f}, {520.f, 160.f});
    Fill(*video, colour::box, true);
    dashboard->VideoTxt = Caption(*video, "VideoTxt", "", {0.f, 0.f}, {500.f, 60.f}, 26);
    dashboard->videoAdsAlert = video->GetComponent<platform::RectTransform>();
    video->transform()->SetLocalScale(platform::Vector3(0.f));
}

void BuildBoxes(GameObject& canvas) {
    GameObject* exitRoot = Rect("BackToLobby", canvas, {0.f, 0.f}, {1280.f, 720.f});
    auto* back = exitRoot->AddComponent<BackToLobby>();
    GameObject* exitBox = Rect("AlertBox", *exitRoot, {0.f, 0.f}, {620.f, 280.f});
    Fill(*exitBox, colour::box, true);
    back->message = Caption(*exitBox, "message", "", {0.f, 40.f}, {580.f, 120.f}, 24);
    Press("ExitOK", *exitBox, {-120.f, -90.f}, {200.f, 60.f}, colour::live, "YES", back, "OnAlertBtnClick", "OK");
    Press("ExitCancel", *exitBox, {120.f, -90.f}, {200.f, 60.f}, colour::card, "NO", back, "OnAlertBtnClick", "cancel");
    back->AlertBox = exitBox->GetComponent<platform::RectTransform>();
    exitBox->transform()->SetLocalScale(platform::Vector3(0.f, 0.f, 1.f));

    GameObject* confirm = Rect("UIAlert", canvas, {0.f, 0.f}, {620.f, 280.f});
    Fill(*confirm, colour::box, true);
    auto* alert = confirm->AddComponent<UIAlert>();
    alert->Title = Caption(*confirm, "Title", "", {0.f, 95.f}, {580.f, 50.f}, 30, colour::gold, true);
    alert->MsgTxt = Caption(*confirm, "MsgTxt", "", {0.f, 15.f}, {580.f, 90.f}, 24);
    Press("AlertOK", *confirm, {-120.f, -90.f}, {200.f, 60.f}, colour::live, "YES", alert, "OnButtonClick", "OK");
    Press("AlertCancel", *confirm, {120.f, -90.f}, {200.f, 60.f}, colour::card, "NO", alert, "OnButtonClick", "cancel");

    GameObject* empty = Rect("DataAlert", canvas, {0.f, -60.f}, {700.f, 200.f});
    Fill(*empty, colour::box);
    Caption(*empty, "DataAlertText", "Nothing to show here yet.", {0.f, 0.f}, {660.f, 60.f}, 24);
    empty->AddComponent<DataAlert>()->ShowAlert(false);
}

}  // namespace

void RegisterMethods() {
    MainDashBoard::RegisterMethods();
    UIHeader::RegisterMethods();
    SettingScreen::RegisterMethods();
    BusyAlertBox::RegisterMethods();
    UIAlert::RegisterMethods();
    RateUsPopUp::RegisterMethods();
    ReferalSharePopUp::RegisterMethods();
    NotEnoughCoinsPopUp::RegisterMethods();
    MissingPerAlert::RegisterMethods();
    BackToLobby::RegisterMethods();
    AndroidNativeAccessor::RegisterMethods();
}

void Build() {
    RegisterTemplates();
    GameObject* canvas = GameObject::Create("LobbyCanvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>();
    Fill(*canvas, colour::ground);
    BuildHeader(*canvas);
    BuildDashboard(*canvas);
    BuildBoxes(*canvas);
    GameObject::Create("AndroidNativeAccessor")->AddComponent<AndroidNativeAccessor>();
}

}  // namespace LobbyScene
