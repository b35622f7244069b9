/*
 * Builds the lobby and registers the pop-up templates that its screens open. Small helpers make
 * rects, fills, captions and buttons; the builders combine them and store the parts in the fields
 * of the controller component that drives each screen. Control comes back through the buttons,
 * which call a controller by method name with an argument, so those names have to be registered
 * before use. Build registers the templates first, because the dashboard looks them up while it is
 * made. Many parts that appear later are made at once and kept at zero scale.
 * BuildPlayRequestCards stands apart from the lobby and serves the match.
 */
#include "scenes/LobbyScene.h"

#include <string>

#include "lobby/AdMobAdsManager.h"
#include "lobby/AlertBox.h"
#include "lobby/AndroidNativeAccessor.h"
#include "lobby/BackToLobby.h"
#include "lobby/BetCoinsCell.h"
#include "lobby/BetCoinsController.h"
#include "lobby/BusyAlertBox.h"
#include "lobby/DataAlert.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/FreeCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/GenericWindow.h"
#include "lobby/Help.h"
#include "lobby/MainDashBoard.h"
#include "lobby/MissingPerAlert.h"
#include "lobby/MoreGameCell.h"
#include "lobby/MoreGames.h"
#include "lobby/NotEnoughCoinsPopUp.h"
#include "lobby/NotificationAlert.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/OnlineFrndCell.h"
#include "lobby/RateUsPopUp.h"
#include "lobby/ReferalSharePopUp.h"
#include "lobby/SettingScreen.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIAlert.h"
#include "lobby/UIHeader.h"
#include "net/IMGLoader.h"
#include "platform/graphics/Color.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Screen.h"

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
// Black at about a third: it darkens the panel behind it instead of having a colour of its own, so
// it suits any background.
constexpr Color side{0.f, 0.f, 0.f, 0.35f};
constexpr Color small{0.12f, 0.45f, 0.3f, 1.f};
constexpr Color gold{1.f, 0.8f, 0.f, 1.f};
constexpr Color rate{0.72f, 0.52f, 0.02f, 1.f};
constexpr Color badge{0.9f, 0.1f, 0.1f, 1.f};
constexpr Color box{0.08f, 0.12f, 0.2f, 0.97f};
// Laid over the whole screen behind a dialog; at 0.6 the lobby stays visible but dimmed.
constexpr Color shade{0.f, 0.f, 0.f, 0.6f};
constexpr Color cardBox{0.08f, 0.12f, 0.2f, 1.f};  // the play-request cards: nothing behind shows through
}  // namespace colour

// The one anchor is used as both minimum and maximum, so the object keeps the given size whatever
// its parent's size is. `at` runs from that point of the parent to the object's pivot, with y
// pointing up. By default {0, 0} centres the object; with anchor and pivot both {1, 1}, an `at` of
// {-20, -20} puts its top-right corner 20 units in from the parent's.
GameObject* Rect(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                 glm::vec2 anchor = {0.5f, 0.5f}, glm::vec2 pivot = {0.5f, 0.5f}) {
    GameObject* object = GameObject::Create(name, parent.transform());
    object->AddComponent<platform::RectTransform>()->Set(anchor, anchor, pivot, at, size);
    return object;
}

// Raycasts are off by default, so a decorative fill lets a press through to what lies behind it.
// Buttons, dialog shades and scroll views need them on, to be pressed, to block or to be dragged.
platform::Image* Fill(GameObject& object, Color color, bool raycast = false) {
    auto* image = object.AddComponent<platform::Image>();
    image->color = color;
    image->raycastTarget = raycast;
    return image;
}

// A round coin of `color` filling `object`.
platform::Image* Coin(GameObject& object, Color color = colour::gold) {
    // The image's own colour stays white because the colour is already painted into the picture;
    // tinting it as well would apply the colour twice.
    platform::Image* image = Fill(object, Color::white);
    // The last argument is the hole's share of the ring. With 0 there is no hole and the ring
    // becomes a full disc.
    image->sprite = kit::RingPicture(object.name(), color, 0.f);
    return image;
}

platform::Text* Caption(GameObject& parent, const std::string& name, std::string text, glm::vec2 at, glm::vec2 size,
                        int fontSize, Color color = Color::white, bool bold = false) {
    // Each caption is a child object of its own, so it moves, scales and hides with its parent.
    GameObject* object = Rect(name, parent, at, size);
    auto* label = object->AddComponent<platform::Text>();
    label->SetText(std::move(text));
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = platform::TextAnchor::MiddleCenter;
    // A caption often lies on a button. If it took raycasts, it would catch the press meant for
    // the button under it.
    label->raycastTarget = false;
    return label;
}

// A player's picture on `object`: a plain picture of `color` until its loader puts the downloaded one in.
IMGLoader* PictureFrame(GameObject& object, Color color) {
    // White for the same reason as a coin: a tint would also colour the downloaded picture that
    // later replaces the plain one.
    platform::Image* image = Fill(object, Color::white);
    image->sprite = kit::SolidPicture(object.name(), color);
    auto* loader = object.AddComponent<IMGLoader>();
    // The loader is given the very image that shows the plain colour, so the download replaces it
    // in place and no second image is needed.
    loader->icon = image;
    return loader;
}

// A button bound to `method` of `target` with `argument`, a caption over it.
platform::Button* Press(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size, Color color,
                        const std::string& caption, platform::Component* target, const std::string& method,
                        platform::MethodArg argument = {}, int fontSize = 20) {
    // Returns the button so that callers can hang captions or badges on its object or keep a
    // handle to it. The fill takes raycasts, which is what makes the whole area pressable.
    GameObject* object = Rect(name, parent, at, size);
    Fill(*object, color, true);
    auto* button = object->AddComponent<platform::Button>();
    // Without a target the button is made but does nothing yet. HomeBtn uses this: it is made with
    // the matchmaking screen and bound later in BuildBoxes, once the BackToLobby it calls exists.
    if (target) button->onClick.AddListener(platform::Handle<platform::Component>(target), method, std::move(argument));
    // An empty caption makes no label at all. Callers that need a handle to the text, or several
    // lines, pass "" and add their own. The label is 8 units smaller each way than the button, so
    // a 200 by 60 button gets a 192 by 52 label.
    if (!caption.empty()) Caption(*object, name + "Caption", caption, {0.f, 0.f}, size - glm::vec2(8.f), fontSize);
    return button;
}

// A red count badge at the top-right corner of `parent`.
platform::RectTransform* Badge(GameObject& parent, const std::string& name, glm::vec2 at, platform::Text** count) {
    // `count` receives the badge's text and must point to a variable. Callers reuse one variable
    // for several badges, so they have to store the text before the next call overwrites it.
    GameObject* object = Rect(name, parent, at, {34.f, 34.f});
    Fill(*object, colour::badge);
    *count = Caption(*object, name + "Txt", "0", {0.f, 0.f}, {34.f, 34.f}, 18, Color::white, true);
    auto* rect = object->GetComponent<platform::RectTransform>();
    // Made hidden: at zero scale nothing shows, although the text already reads "0". The owner
    // scales it up when there is something to count.
    rect->SetLocalScale(glm::vec3(0.f));
    return rect;
}

// A dialog box template: shade over the lobby, a box with title, message and the buttons `build` adds.
GameObject* DialogBox(GameObject& root, glm::vec2 size, platform::Text** title, platform::Text** message) {
    // The root stretches over its parent and its shade takes raycasts, so the lobby behind cannot
    // be pressed while the dialog is open. `title` and `message` are filled in for the caller and
    // must not be null. The box is returned apart from the root, so that buttons are placed
    // relative to it and it can be scaled without the shade.
    root.AddComponent<platform::RectTransform>()->Stretch();
    Fill(root, colour::shade, true);
    // The captions are laid out from the box's size. For 640 by 320 the title is centred at 115
    // and covers 90 to 140, and the message is 150 high and covers -65 to 85. That leaves the
    // strip below for buttons: at -110 and 60 high they cover -140 to -80, above the box's edge at
    // -160.
    GameObject* boxObject = Rect("transBox", root, {0.f, 0.f}, size);
    Fill(*boxObject, colour::box, true);
    *title = Caption(*boxObject, "Title", "", {0.f, size.y / 2 - 45.f}, {size.x - 40.f, 50.f}, 30, colour::gold, true);
    *message = Caption(*boxObject, "Msg", "", {0.f, 10.f}, {size.x - 60.f, size.y - 170.f}, 22);
    return boxObject;
}

// A scroll view `name` on `parent` over a dark fill, whose content (made inside it, anchored and pivoted at
// `contentAnchor`) moves sideways or up and down.
struct ScrollView {
    // Both belong to the view just made: `scroll` goes to the controller, and `content` is the
    // parent for the tiles or rows.
    platform::ScrollRect* scroll;
    GameObject* content;
};
// The content's anchor and pivot are the same point, which fixes the edge it grows from. {0.5, 1}
// hangs it from the top, so a taller content extends downwards; {0, 0.5} holds it at the left, so
// a wider one extends to the right.
ScrollView MakeScrollView(const std::string& name, GameObject& parent, glm::vec2 at, glm::vec2 size,
                          glm::vec2 contentSize, glm::vec2 contentAnchor, bool sideways) {
    GameObject* view = Rect(name, parent, at, size);
    // Clips the content to the view. Without it, tiles scrolled past the edge would be drawn over
    // the rest of the box.
    view->AddComponent<platform::RectMask2D>();
    // The fill takes raycasts so that a drag can also begin in the gaps between the tiles.
    Fill(*view, {0.03f, 0.05f, 0.09f, 1.f}, true);
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    // Exactly one direction is on, so a slanted drag cannot pull the content off its line.
    scroll->horizontal = sideways;
    scroll->vertical = !sideways;
    // The object's name depends on the direction: "Content" for a sideways list and "ListParent"
    // for an upright one. Code that finds it by name has to allow for that.
    GameObject* content =
        Rect(sideways ? "Content" : "ListParent", *view, {0.f, 0.f}, contentSize, contentAnchor, contentAnchor);
    scroll->content = content->GetComponent<platform::RectTransform>();
    return {scroll, content};
}

// A text entry: a light box, the typed text and a hint while it is empty.
platform::InputField* Entry(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size,
                            const std::string& hint, bool multiLine) {
    // The field drives two captions in the same place, the typed text and the hint. Both are made
    // here and handed to it.
    GameObject* object = Rect(name, parent, at, size);
    Fill(*object, {0.92f, 0.94f, 0.97f, 1.f}, true);
    auto* field = object->AddComponent<platform::InputField>();
    field->multiLine = multiLine;
    // 20 units smaller than the box, which leaves a margin of 10 on each side: a 740 by 56 entry
    // gets a text area of 720 by 36.
    platform::Text* text =
        Caption(*object, name + "Text", "", {0.f, 0.f}, size - glm::vec2(20.f), 22, {0.08f, 0.1f, 0.15f, 1.f});
    // Text of several lines starts in the top corner and fills downwards; a single line is centred
    // in the height of its box.
    text->alignment = multiLine ? platform::TextAnchor::UpperLeft : platform::TextAnchor::MiddleLeft;
    field->textComponent = text;
    platform::Text* placeholder =
        Caption(*object, name + "Hint", hint, {0.f, 0.f}, size - glm::vec2(20.f), 22, {0.45f, 0.48f, 0.55f, 1.f});
    // The hint takes the text's alignment, so the first typed letter appears where the hint began
    // and nothing jumps.
    placeholder->alignment = text->alignment;
    field->placeholder = placeholder;
    return field;
}

// The button that closes a message box: its caption, height in the box and width.
struct CloseButton {
    // A plain pointer that is not owned. It has to last only through the MessageBox call, which
    // makes a string of it for the button.
    const char* caption;
    float y;
    float width;
};

// A message box template (BusyAlertBox): title, message and one button that closes it.
void MessageBox(GameObject& root, glm::vec2 size, const char* titleText, const char* messageText, CloseButton ok) {
    // The component sits on the root and not on the inner box. RegisterMessageBox depends on that
    // when it asks the root for its BusyAlertBox.
    auto* box = root.AddComponent<BusyAlertBox>();
    platform::Text* title = nullptr;
    platform::Text* message = nullptr;
    GameObject* boxObject = DialogBox(root, size, &title, &message);
    title->SetText(titleText);
    message->SetText(messageText);
    box->transBox = boxObject->GetComponent<platform::RectTransform>();
    box->Title = title;
    box->Msg = message;
    // Kept as an object and not as a button, so that the button can be switched off whole, with
    // its fill and caption.
    box->OkBtn =
        Press("OkBtn", *boxObject, {0.f, ok.y}, {ok.width, 60.f}, colour::small, ok.caption, box, "OnButtonClick", "OK")
            ->gameObject();
}

// Each template is a function that fills the root object it is given. The names are the keys for
// Templates::Get, so an odd spelling such as "SettingPrebf" must stay the same on both sides. A
// screen that makes rows from a cell template looks the cell up while it is built, which is why
// the cells are registered just ahead of their screens.
void RegisterTemplates() {
    // Registered without a message of its own, so the text has to be set on the box when it is
    // opened.
    RegisterMessageBox("BusyFrndAlertPrefb", "Message", "", true);
    platform::Templates::Register("rateMEPrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<RateUsPopUp>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {640.f, 320.f}, &title, &message);
        title->SetText("Enjoying the game?");
        message->SetText("Tell us with a rating on the store. It takes a moment and helps us a lot!");
        // Only the inner box is handed over as transBox. The shade is on the root and keeps its
        // full size while the box is scaled.
        popUp->transBox = boxObject->GetComponent<platform::RectTransform>();
        popUp->Msg = message;
        // Both buttons call the same method and differ only in the argument, "RT" or "close". At
        // 120 either side of the middle and 200 wide, they leave a gap of 40 between them.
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
        // The same wiring as the rating box: the component on the root, the box and the message
        // handed over, and the button's argument telling the answers apart.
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
        // The single button sits in the middle and its rect is kept, unlike the buttons of the two
        // dialogs above, which are reached only through their clicks.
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
        // This component takes the box in a field called popUp and gets no handle to the message,
        // so the text written here is the one that is shown.
        popUp->popUp = boxObject->GetComponent<platform::RectTransform>();
        Press("Allow", *boxObject, {-120.f, -110.f}, {200.f, 60.f}, colour::small, "ALLOW", popUp, "OnButtonClick",
              "allow");
        Press("NotNow", *boxObject, {120.f, -110.f}, {200.f, 60.f}, colour::card, "NOT NOW", popUp, "OnButtonClick",
              "no");
    });
    // The first-run welcome: a message box whose OK closes it.
    platform::Templates::Register("StartupTutPrefb", [](GameObject& root) {
        // This box is 40 units taller than the 300-unit ones, so its button sits lower: at -120 it
        // covers -150 to -90, with 20 units left above the edge at -170.
        MessageBox(root, {700.f, 340.f}, "Welcome to Cricket!",
                   "Bowl with a drag, bat with a tap. Start with a practice match, or try net practice from "
                   "Settings > Help.",
                   {"LET'S PLAY", -120.f, 200.f});
    });
    platform::Templates::Register("AnotherLoginPrefb", [](GameObject& root) {
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        // No component and no button are added, so the player cannot close this box himself, and
        // its shade blocks the lobby. Whoever shows it has to take care of what follows.
        DialogBox(root, {640.f, 300.f}, &title, &message);
        title->SetText("Signed in elsewhere");
        message->SetText("Your account was just signed in on another device. Taking you back to the login screen.");
    });
    platform::Templates::Register("SettingPrebf", [](GameObject& root) {
        // A full screen of fixed size, centred, and not a stretched dialog. The opaque fill hides
        // the lobby behind it and takes the presses that would otherwise reach it.
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {1280.f, 720.f});
        Fill(root, colour::ground, true);
        auto* screen = root.AddComponent<SettingScreen>();
        Caption(root, "SettingsTitle", "SETTINGS", {0.f, 300.f}, {600.f, 60.f}, 40, colour::gold, true);
        GameObject* list = Rect("Switches", root, {-230.f, 40.f}, {560.f, 400.f});
        Fill(*list, colour::side);
        // One switch of the list. `label` is a pointer to the SettingScreen member that is to hold
        // the switch's text, so the loop can fill a different field for each row.
        struct Row {
            const char* name;
            const char* caption;
            const char* method;
            platform::Handle<platform::Text> SettingScreen::*label;
        };
        // The order counts: the loop picks the icon fields by index. A new row needs the loop's
        // bound raised too, and a row moved or inserted needs the index tests adjusted.
        const Row rows[] = {
            {"SoundBtn", "Sound", "OnSoundButtonClick", &SettingScreen::btnSoundTxt},
            {"NotificationBtn", "Notifications", "OnNotificationButtonClick", &SettingScreen::btnNotiTxt},
            {"TutorialBtn", "Tutorial hints", "OnTutorialClick", &SettingScreen::btnTutorialTxt},
            {"HandBtn", "Batting hand", "OnSetBatsmanHand", &SettingScreen::btnHandTxt}};
        for (int i = 0; i < 4; ++i) {
            // The rows lie at 145, 50, -45 and -140, inside a panel that runs from 200 down to
            // -200.
            const float y = 145.f - 95.f * i;
            GameObject* icon = Rect(std::string(rows[i].name) + "Icon", *list, {-230.f, y}, {44.f, 44.f});
            platform::Image* image = Fill(*icon, i == 3 ? Color{0.95f, 0.85f, 0.6f, 1.f} : colour::gold);
            // The sound and notification rows keep the icon's image and the hand row keeps its
            // rect. The icon of row 2, the tutorial hints, is not handed over.
            if (i == 0) screen->SoundIcon = image;
            if (i == 1) screen->NotificIcon = image;
            if (i == 3) screen->BatsmanHandIconRect = icon->GetComponent<platform::RectTransform>();
            Caption(*list, std::string(rows[i].name) + "Caption", rows[i].caption, {-60.f, y}, {260.f, 50.f}, 26)
                ->alignment = platform::TextAnchor::MiddleLeft;
            platform::Button* button =
                Press(rows[i].name, *list, {170.f, y}, {170.f, 60.f}, colour::card, "", screen, rows[i].method);
            // Stores the new text in the member named by the row; for row 0 this is
            // screen->btnSoundTxt. It starts empty and shows nothing until it is given a value.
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
        // The two lines under the logout button share one place, so only one should be visible at
        // a time. They are kept as objects so that each can be switched as a whole. The guest line
        // has its words already; the other one starts empty.
        screen->FBBtn = Caption(*logout->gameObject(), "FBBtn", "", {0.f, -45.f}, {300.f, 24.f}, 16)->gameObject();
        screen->GuestBtn = Caption(*logout->gameObject(), "GuestBtn", "Playing as a guest", {0.f, -45.f}, {300.f, 24.f},
                                   16, {1.f, 1.f, 1.f, 0.7f})
                               ->gameObject();
        Press("CloseSettings", root, {0.f, -250.f}, {260.f, 64.f}, colour::small, "BACK TO LOBBY", screen,
              "CloseScreen");
    });
    // Sharing and invitations need a Facebook login.
    platform::Templates::Register("FBLoginAlertPrefb", [](GameObject& root) {
        MessageBox(root, {640.f, 300.f}, "Log in with Facebook",
                   "Log in with Facebook to share the game and invite your friends.", {"OK", -105.f, 180.f});
    });
    // The free-coins window: one row per way of earning, the reward the server names beside it.
    platform::Templates::Register("FreeCoinsPrefb", [](GameObject& root) {
        // Unlike the settings screen, this one is filled with the shade: the lobby shows through
        // around the box but cannot be pressed.
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {1280.f, 720.f});
        Fill(root, colour::shade, true);
        auto* window = root.AddComponent<FreeCoinsController>();
        GameObject* boxObject = Rect("FreeCoinsBox", root, {0.f, 0.f}, {760.f, 620.f});
        Fill(*boxObject, colour::box, true);
        Caption(*boxObject, "FreeCoinsTitle", "FREE COINS", {0.f, 255.f}, {600.f, 60.f}, 38, colour::gold, true);
        // Each row names two members of the window: the text for its reward and its button. `arg`
        // serves twice, in the names of the row's objects and as the argument the button sends.
        struct Row {
            const char* arg;
            const char* caption;
            const char* button;
            platform::Handle<platform::Text> FreeCoinsController::*reward;
            platform::Handle<platform::Button> FreeCoinsController::*press;
        };
        const Row rows[] = {
            {"video", "Watch a video", "WATCH", &FreeCoinsController::videoRewardTxt,
             &FreeCoinsController::videoAdsBtn},
            {"like", "Like our page", "LIKE", &FreeCoinsController::likeRewardTxt, &FreeCoinsController::fblikeBtn},
            {"share", "Share the game", "SHARE", &FreeCoinsController::shareRewardTxt, &FreeCoinsController::shareBtn},
            {"invite", "Invite friends", "INVITE", &FreeCoinsController::inviteRewardTxt,
             &FreeCoinsController::inviteBtn},
        };
        for (int i = 0; i < 4; ++i) {
            // The rows lie at 160, 60, -40 and -140. They are 84 high, so a step of 100 leaves 16
            // units between them.
            const float y = 160.f - 100.f * i;
            const std::string name = std::string("FreeCoins_") + rows[i].arg;
            GameObject* row = Rect(name, *boxObject, {0.f, y}, {700.f, 84.f});
            Fill(*row, colour::side);
            Caption(*row, name + "Caption", rows[i].caption, {-170.f, 0.f}, {320.f, 50.f}, 26)->alignment =
                platform::TextAnchor::MiddleLeft;
            GameObject* icon = Rect(name + "Coin", *row, {45.f, 0.f}, {34.f, 34.f});
            Coin(*icon);
            // Empty until the reward is known. The coin beside it is shown from the start.
            window->*(rows[i].reward) =
                Caption(*row, name + "Reward", "", {145.f, 0.f}, {150.f, 50.f}, 24, colour::gold, true);
            window->*(rows[i].press) = Press(name + "Btn", *row, {275.f, 0.f}, {130.f, 60.f}, colour::small,
                                             rows[i].button, window, "OnButtonClick", std::string(rows[i].arg));
        }
        Press("CloseFreeCoins", *boxObject, {0.f, -255.f}, {240.f, 60.f}, colour::card, "CLOSE", window,
              "OnCloseScreen");
    });
    // The feedback form (also the report of a player): e-mail, message or reason, Send.
    platform::Templates::Register("FeedBackPrebf", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {1280.f, 720.f});
        Fill(root, colour::shade, true);
        GameObject* boxObject = Rect("FeedBackBox", root, {0.f, 0.f}, {820.f, 600.f});
        Fill(*boxObject, colour::box, true);
        auto* form = root.AddComponent<FeedBackScreen>();
        form->Title = Caption(*boxObject, "Title", "FEEDBACK", {0.f, 255.f}, {600.f, 56.f}, 36, colour::gold, true);
        Caption(*boxObject, "EmailTitle", "Your e-mail address", {-200.f, 195.f}, {360.f, 30.f}, 20)->alignment =
            platform::TextAnchor::MiddleLeft;
        form->EmailIDTxt = Entry(*boxObject, "EmailIDTxt", {0.f, 150.f}, {740.f, 56.f}, "name@example.com", false);
        // The reason and the message are two forms of the same part. Their titles share one place,
        // and the list, covering 22 to 78, lies inside the stretch of the message field, -120 to
        // 80. Both sets are made here, and the form is given handles to each so that it can show
        // one of them.
        form->OptionTitle = Caption(*boxObject, "OptionTitle", "Reason", {-200.f, 95.f}, {360.f, 30.f}, 20);
        form->OptionTitle->alignment = platform::TextAnchor::MiddleLeft;
        GameObject* list = Rect("options", *boxObject, {0.f, 50.f}, {740.f, 56.f});
        Fill(*list, {0.92f, 0.94f, 0.97f, 1.f}, true);
        auto* dropdown = list->AddComponent<platform::Dropdown>();
        dropdown->captionText =
            Caption(*list, "optionsCaption", "", {0.f, 0.f}, {700.f, 50.f}, 22, {0.08f, 0.1f, 0.15f, 1.f});
        // An option's place in this list is its index, so reordering or inserting changes the
        // number that a choice gives.
        dropdown->AddOptions({"Cheating", "Abusing", "Inappropriate profile picture", "Something else"});
        form->options = dropdown;
        form->DescripTitle = Caption(*boxObject, "DescripTitle", "Your message", {-200.f, 95.f}, {360.f, 30.f}, 20);
        form->DescripTitle->alignment = platform::TextAnchor::MiddleLeft;
        // The only entry of several lines here; the e-mail above is a single line.
        form->DescriptionTxt =
            Entry(*boxObject, "DescriptionTxt", {0.f, -20.f}, {740.f, 200.f}, "Tell us what you think", true);
        // Kept empty and in place between the message and the buttons, so a complaint about the
        // input can appear without moving anything.
        form->AlertMsg = Caption(*boxObject, "AlertMsg", "", {0.f, -150.f}, {740.f, 36.f}, 22, colour::badge, true);
        form->sendBtn = Press("sendBtn", *boxObject, {-130.f, -230.f}, {220.f, 64.f}, colour::small, "SEND", form,
                              "OnSendButtonClick");
        Press("FeedBackBack", *boxObject, {130.f, -230.f}, {220.f, 64.f}, colour::card, "BACK", form, "CloseScreen");
    });
    // The help screen: how to play, and two ways to practise.
    platform::Templates::Register("HelpPrebf", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {1280.f, 720.f});
        Fill(root, colour::ground, true);
        auto* help = root.AddComponent<Help>();
        Caption(root, "HelpTitle", "HOW TO PLAY", {0.f, 300.f}, {600.f, 60.f}, 40, colour::gold, true);
        GameObject* view = Rect("HelpView", root, {0.f, 30.f}, {1000.f, 420.f});
        view->AddComponent<platform::RectMask2D>();
        Fill(*view, colour::side, true);
        auto* scroll = view->AddComponent<platform::ScrollRect>();
        scroll->horizontal = false;
        // The content is 640 high in a view of 420, which leaves 220 units to scroll. It hangs
        // from the top, so the first line is the one seen on opening.
        GameObject* content = Rect("HelpContent", *view, {0.f, 0.f}, {1000.f, 640.f}, {0.5f, 1.f}, {0.5f, 1.f});
        scroll->content = content->GetComponent<platform::RectTransform>();
        help->scrollRect = scroll;
        const char* lines[] = {
            "BATTING: tap when the ball reaches the batsman. Early or late taps send it wide or miss it.",
            "The better your timing, the harder the shot: aim for the boundary.",
            "BOWLING: drag to set the line and length, release to bowl. Mix pace and spin.",
            "LIVE: bet coins, play a super over or three overs against a real player.",
            "CHALLENGES: set a score for friends to chase, or bat at the same time as a rival.",
            "Collect the free-coin box whenever its timer runs out, and watch videos for more coins.",
        };
        // Positions count from the middle of the content, whose top is at 320. The lines are
        // centred at 260, 160, 60, -40, -140 and -240, and the last one ends at -285, above the
        // bottom at -320. A seventh line would need a taller content as well as a higher bound.
        for (int i = 0; i < 6; ++i) {
            // From the top of the content down.
            Caption(*content, "HelpLine" + std::to_string(i), lines[i], {0.f, 260.f - 100.f * i}, {940.f, 90.f}, 24)
                ->alignment = platform::TextAnchor::MiddleLeft;
        }
        Press("HelpPlay", root, {-300.f, -260.f}, {280.f, 64.f}, colour::card, "PRACTICE MATCH", help, "OnPlayClick");
        Press("HelpNetPractice", root, {0.f, -260.f}, {280.f, 64.f}, colour::challenge, "NET PRACTICE", help,
              "OnNetPractice");
        Press("HelpClose", root, {300.f, -260.f}, {280.f, 64.f}, colour::small, "BACK", help, "OnClose");
    });
    // The maker's other games: a scrolling column of tiles (icon, spinner, title) and a close button.
    platform::Templates::Register("MoreGameCell", [](GameObject& root) {
        // Anchored and pivoted at the top middle, so a tile's y is simply its distance below the
        // top of the list, as a negative number.
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f},
                                                          {600.f, 96.f});
        Fill(root, colour::card, true);
        auto* cell = root.AddComponent<MoreGameCell>();
        // The whole tile is the button, and it sends no argument: the click goes to this tile's
        // own cell, which is enough to tell the tiles apart.
        root.AddComponent<platform::Button>()->onClick.AddListener(platform::Handle<platform::Component>(cell),
                                                                   "OnClickIcon", {});
        GameObject* icon = Rect("Icon", root, {-250.f, 0.f}, {76.f, 76.f});
        cell->Icon = Fill(*icon, {1.f, 1.f, 1.f, 0.15f});
        // A child of the icon, so the spinner lies over the still empty picture. Its rect is
        // handed over, which lets the cell turn it.
        GameObject* spinner = Rect("preloader", *icon, {0.f, 0.f}, {40.f, 8.f});
        Fill(*spinner, colour::gold);
        cell->preloader = spinner->GetComponent<platform::RectTransform>();
        cell->Title = Caption(root, "Title", "", {50.f, 0.f}, {480.f, 80.f}, 26, Color::white, true);
        cell->Title->alignment = platform::TextAnchor::MiddleLeft;
    });
    platform::Templates::Register("MoreGamesPrefb", [](GameObject& root) {
        auto* popUp = root.AddComponent<MoreGames>();
        platform::Text* title = nullptr;
        platform::Text* message = nullptr;
        GameObject* boxObject = DialogBox(root, {680.f, 560.f}, &title, &message);
        title->SetText("More games");
        // The content starts as large as the view, 620 by 400, so there is nothing to scroll until
        // it is made taller for its tiles.
        const ScrollView list =
            MakeScrollView("scrollRect", *boxObject, {0.f, -10.f}, {620.f, 400.f}, {620.f, 400.f}, {0.5f, 1.f}, false);
        popUp->scrollRect = list.scroll;
        popUp->ListParent = list.content->GetComponent<platform::RectTransform>();
        popUp->_cell = platform::Templates::Get("MoreGameCell");
        // The line shown instead of tiles, over the list's view.
        message->gameObject()->transform()->SetAsLastSibling();
        // Hidden until there is a line to show, so that it does not lie over the tiles.
        message->gameObject()->transform()->SetLocalScale(platform::Vector3(0.f));
        popUp->Msg = message;
        Press("Close", *boxObject, {0.f, -245.f}, {200.f, 50.f}, colour::small, "CLOSE", popUp, "OnClose");
    });
    // The bet screen: the balance, two rows of bet tiles in a sideways scroll view, a close button.
    platform::Templates::Register("BetCoinsCell", [](GameObject& root) {
        // Anchored at the left edge but pivoted in its middle, so x is the centre of the tile. A
        // 200-wide tile that touches the left end of its row is at x 100.
        root.AddComponent<platform::RectTransform>()->Set({0.f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {200.f, 140.f});
        Fill(root, colour::card, true);
        auto* cell = root.AddComponent<BetCoinsCell>();
        root.AddComponent<platform::Button>()->onClick.AddListener(platform::Handle<platform::Component>(cell),
                                                                   "OnSelect", {});
        GameObject* icon = Rect("Icon", root, {0.f, 25.f}, {56.f, 56.f});
        // A plain coin until the tile is given its bet's picture.
        cell->Icon = Coin(*icon);
        cell->coinTxt = Caption(root, "coinTxt", "", {0.f, -38.f}, {190.f, 44.f}, 30, colour::gold, true);
        GameObject* tilt = Rect("Tilt", root, {0.f, 0.f}, {200.f, 140.f});
        // The dark sheet is made last and covers the icon and the amount, so enabling it dims the
        // whole tile. It starts disabled, and only its image is switched, not the object.
        cell->Tilt = Fill(*tilt, {0.f, 0.f, 0.f, 0.62f});
        cell->Tilt->SetEnabled(false);
    });
    platform::Templates::Register("BetCoinsPrefb", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->Stretch();
        Fill(root, colour::shade, true);
        auto* screen = root.AddComponent<BetCoinsController>();
        GameObject* box = Rect("BetBox", root, {0.f, 0.f}, {1000.f, 560.f});
        Fill(*box, colour::cardBox, true);
        Caption(*box, "Title", "CHOOSE YOUR BET", {0.f, 235.f}, {900.f, 50.f}, 34, colour::gold, true);
        Caption(*box, "CoinsLabel", "Your coins:", {-120.f, 185.f}, {220.f, 36.f}, 22)->alignment =
            platform::TextAnchor::MiddleRight;
        screen->coinTxt = Caption(*box, "coinTxt", "", {120.f, 185.f}, {220.f, 36.f}, 26, colour::gold, true);
        screen->coinTxt->alignment = platform::TextAnchor::MiddleLeft;
        // The content is 900 wide, which is a row of 880 with a margin of 10 at each end.
        const ScrollView tiles =
            MakeScrollView("_scrollRect", *box, {0.f, -15.f}, {920.f, 330.f}, {900.f, 330.f}, {0.f, 0.5f}, true);
        GameObject* content = tiles.content;
        screen->_scrollRect = tiles.scroll;
        // The two rows lie 80 above and below the middle and are 150 high, covering 5 to 155 and
        // -155 to -5. That leaves a gap of 10 between them and room for tiles 140 high.
        screen->Row1 = Rect("Row1", *content, {10.f, 80.f}, {880.f, 150.f}, {0.f, 0.5f}, {0.f, 0.5f})
                           ->GetComponent<platform::RectTransform>();
        screen->Row2 = Rect("Row2", *content, {10.f, -80.f}, {880.f, 150.f}, {0.f, 0.5f}, {0.f, 0.5f})
                           ->GetComponent<platform::RectTransform>();
        screen->betCoinsCellPrefb = platform::Templates::Get("BetCoinsCell");
        Press("Close", *box, {0.f, -235.f}, {200.f, 54.f}, colour::small, "CLOSE", screen, "OnCloseScreen");
    });
    platform::Templates::Register("BatPrefb", [](GameObject& root) {
        // Only the size is set; anchors, pivot and position keep the component's defaults and are
        // up to the code that makes a copy.
        root.AddComponent<platform::RectTransform>()->sizeDelta = {40.f, 40.f};
        Coin(root);
    });
}

void BuildHeader(GameObject& canvas) {
    // Anchored to the top with its pivot at the bottom: y -100 shows the lower 100 units, y 200 hides it.
    GameObject* bar = Rect("UIHeader", canvas, {0.f, -100.f}, {1280.f, 200.f}, {0.5f, 1.f}, {0.5f, 0.f});
    Fill(*bar, colour::bar, true);
    auto* header = bar->AddComponent<UIHeader>();
    // Anchored to the bottom edge of the bar with its middle 50 above it, so the row fills the
    // lower 100 units, the part that shows. The upper 100 hold only the bar's fill.
    GameObject* row = Rect("HeaderRow", *bar, {0.f, 50.f}, {1280.f, 100.f}, {0.5f, 0.f});
    GameObject* picture = Rect("loader", *row, {-580.f, 0.f}, {76.f, 76.f});
    // The tag lets the picture be found without going through the header.
    picture->SetTag("ProfilePic");
    header->loader = PictureFrame(*picture, {0.55f, 0.65f, 0.8f, 1.f});
    header->TxtName = Caption(*row, "TxtName", "", {-420.f, 0.f}, {220.f, 50.f}, 26, Color::white, true);
    header->TxtName->alignment = platform::TextAnchor::MiddleLeft;
    GameObject* coins = Rect("CoinsBox", *row, {-120.f, 0.f}, {260.f, 60.f});
    Fill(*coins, {0.f, 0.f, 0.f, 0.4f});
    GameObject* coinIcon = Rect("_rectBatIcon", *coins, {-100.f, 0.f}, {44.f, 44.f});
    Coin(*coinIcon);
    header->_rectBatIcon = coinIcon->GetComponent<platform::RectTransform>();
    header->TxtBat = Caption(*coins, "TxtBat", "0", {25.f, 0.f}, {190.f, 50.f}, 28, colour::gold, true);
    // The free-coins button sends 8 through the same method as the header's other buttons, so its
    // number must stay clear of theirs.
    Press("FreeCoinsBtn", *row, {60.f, 0.f}, {70.f, 60.f}, colour::small, "+", header, "OnButtonClick", 8, 34);
    const char* names[] = {"Inbox", "Alerts", "Friends", "Ranks", "Settings"};
    // These numbers, not the loop's index, are what OnButtonClick receives. They skip 2, so
    // "Friends" at index 2 sends 3.
    const int ids[] = {0, 1, 3, 4, 5};
    for (int i = 0; i < 5; ++i) {
        // The buttons are centred at 150, 250, 350, 450 and 550. At 92 wide they leave 8 units
        // between neighbours.
        platform::Button* button = Press(std::string("HeaderBtn") + names[i], *row, {150.f + 100.f * i, 0.f},
                                         {92.f, 60.f}, colour::card, names[i], header, "OnButtonClick", ids[i], 18);
        platform::Text* count = nullptr;
        if (i == 0) {
            // The button is 92 by 60, so its corner is at {46, 30}. The badge is centred 4 units
            // inside that corner and sticks out over the edge.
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
    // The argument also makes the object's name: "TBC" gives "ModeTBC", which BuildDashboard looks
    // up to put a badge on that card. No caption is passed, since the face gets three lines of its
    // own below.
    platform::Button* card = Press("Mode" + arg, content, {20.f + 250.f * index, 0.f}, {230.f, 330.f}, color, "",
                                   dashboard, "OnButtonClick", arg);
    auto* rect = card->gameObject()->GetComponent<platform::RectTransform>();
    // Press anchors a button to the middle of its parent. The card is anchored again to the left
    // edge here, so that x counts from the start of the list: card 0 covers 20 to 250 and card 8
    // covers 2020 to 2250.
    rect->Set({0.f, 0.5f}, {0.f, 0.5f}, {0.f, 0.5f}, {20.f + 250.f * index, 0.f}, {230.f, 330.f});
    GameObject& face = *card->gameObject();
    Caption(face, "Kind", kind, {0.f, 120.f}, {210.f, 40.f}, 20, {1.f, 1.f, 1.f, 0.8f});
    Caption(face, "Title", title, {0.f, 30.f}, {210.f, 110.f}, 34, Color::white, true);
    Caption(face, "Detail", detail, {0.f, -100.f}, {210.f, 80.f}, 18, {1.f, 1.f, 1.f, 0.85f});
}

void BuildDashboard(GameObject& canvas) {
    // The dashboard component is added first, because the mode cards, the switches and the other
    // buttons below all bind their clicks to it.
    GameObject* panel = Rect("MainDashBoard", canvas, {0.f, -50.f}, {1280.f, 620.f});
    auto* dashboard = panel->AddComponent<MainDashBoard>();
    dashboard->transCanvas = canvas.GetComponent<platform::RectTransform>();
    // The dashboard takes its pop-ups as templates, looked up by name. They must be registered by
    // now, so Build calls RegisterTemplates before this.
    dashboard->BusyFrndAlertPrefb = platform::Templates::Get("BusyFrndAlertPrefb");
    dashboard->rateMEPrefb = platform::Templates::Get("rateMEPrefb");
    dashboard->refSharePrefb = platform::Templates::Get("refSharePrefb");
    dashboard->NotEnoughCoinsPrefb = platform::Templates::Get("NotEnoughCoinsPrefb");
    dashboard->MissingPerAlertPrefb = platform::Templates::Get("MissingPerAlertPrefb");
    dashboard->StartupTutPrefb = platform::Templates::Get("StartupTutPrefb");
    dashboard->AnotherLoginPrefb = platform::Templates::Get("AnotherLoginPrefb");
    dashboard->BatPrefb = platform::Templates::Get("BatPrefb");
    dashboard->MoreGamesPrefb = platform::Templates::Get("MoreGamesPrefb");
    // The bets' coin pictures, round, from copper to gold.
    const Color coins[] = {{0.72f, 0.45f, 0.2f, 1.f}, {0.75f, 0.75f, 0.78f, 1.f}, {0.95f, 0.75f, 0.1f, 1.f},
                           {1.f, 0.85f, 0.25f, 1.f},  {1.f, 0.92f, 0.45f, 1.f},   {1.f, 0.97f, 0.7f, 1.f}};
    // Six pictures, added in order of value, so a picture's index is its rank. The bound has to
    // match the number of colours above.
    for (int i = 0; i < 6; ++i) {
        dashboard->CoinIcons.push_back(kit::RingPicture("CoinIcon" + std::to_string(i), coins[i], 0.f));
    }

    Caption(*panel, "GameTitle", "CRICKET LOBBY", {-180.f, 255.f}, {880.f, 50.f}, 34, colour::gold, true);
    Caption(*panel, "ChooseMode", "Choose how you want to play  >>", {-180.f, 220.f}, {880.f, 30.f}, 18,
            {1.f, 1.f, 1.f, 0.75f});
    // The mode list scrolls sideways.
    GameObject* list = Rect("_scrollrect", *panel, {-180.f, 40.f}, {880.f, 360.f});
    list->AddComponent<platform::RectMask2D>();
    // An almost clear fill that is there to take raycasts: it lets the player start a drag in the
    // gaps between the cards.
    Fill(*list, {0.f, 0.f, 0.f, 0.01f}, true);
    auto* scroll = list->AddComponent<platform::ScrollRect>();
    scroll->vertical = false;
    // Room for nine cards: 20 + 250 * 9 = 2270, which leaves 20 units after the last card's end at
    // 2250. With another card the 9 has to grow, or the card cannot be scrolled fully into view.
    GameObject* content = Rect("Content", *list, {0.f, 0.f}, {20.f + 250.f * 9, 360.f}, {0.f, 0.5f}, {0.f, 0.5f});
    scroll->content = content->GetComponent<platform::RectTransform>();
    dashboard->_scrollrect = scroll;
    // The short code is what OnButtonClick gets and has to match what the dashboard expects. The
    // index only sets the card's place in the list, so the cards can be reordered by changing it.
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
    // ModeCard returns nothing, so the card is found by its name. This works only after the cards
    // are made and while the code "TBC" stays as it is.
    GameObject* challengeCard = GameObject::Find("ModeTBC");
    dashboard->challentCounterObject = Badge(*challengeCard, "challentCounterObject", {95.f, 145.f}, &count);
    dashboard->challentCounterTxt = count;

    // The free-coin box.
    GameObject* coinBox = Rect("MagicBox", *panel, {470.f, 130.f}, {300.f, 180.f});
    Fill(*coinBox, colour::side);
    // The text comes from a constant of MainDashBoard, so the label made here and the one the
    // class knows cannot drift apart.
    dashboard->MagicBoxLblTxt = Caption(*coinBox, "MagicBoxLblTxt", MainDashBoard::kBoxRunningLabel, {0.f, 62.f},
                                        {296.f, 40.f}, 17, Color::white, true);
    // The timer and the reward share one line of the box: the timer covers -100 to 100, the coin
    // -80 to -40 and the amount -40 to 100. They are separate parts so that the dashboard can show
    // either the time left or the coin with its amount.
    dashboard->TimerTxt = Caption(*coinBox, "TimerTxt", "", {0.f, 10.f}, {200.f, 50.f}, 36, colour::gold, true);
    GameObject* coinIcon = Rect("MagicBoxCoinIcon", *coinBox, {-60.f, 10.f}, {40.f, 40.f});
    dashboard->MagicBoxCoinIcon = Coin(*coinIcon);
    dashboard->GainedBatsTxt =
        Caption(*coinBox, "GainedBatsTxt", "", {30.f, 10.f}, {140.f, 50.f}, 32, colour::gold, true);
    dashboard->CollectBatsBtn = Press("CollectBatsBtn", *coinBox, {0.f, -55.f}, {200.f, 50.f}, colour::small, "COLLECT",
                                      dashboard, "OnButtonClick", "CB");

    // The hand switch.
    GameObject* hand = Rect("HandSwitch", *panel, {470.f, -10.f}, {300.f, 80.f});
    Fill(*hand, colour::side);
    GameObject* icon = Rect("BatsmanHandIconRect", *hand, {-105.f, 0.f}, {50.f, 60.f});
    Fill(*icon, {0.95f, 0.85f, 0.6f, 1.f});
    // The bat is an off-centre child, 14 to the right of the icon's middle. Mirroring the icon's
    // rect moves it to the other side, and no second picture is needed for the other hand.
    Rect("Bat", *icon, {14.f, -4.f}, {10.f, 50.f})->AddComponent<platform::Image>()->color = {0.55f, 0.35f, 0.15f, 1.f};
    dashboard->BatsmanHandIconRect = icon->GetComponent<platform::RectTransform>();
    Caption(*hand, "HandCaption", "BATTING HAND", {20.f, 20.f}, {180.f, 30.f}, 16);
    platform::Button* handButton =
        Press("HT", *hand, {50.f, -14.f}, {150.f, 40.f}, colour::card, "", dashboard, "OnButtonClick", "HT");
    // A caption of its own, because the dashboard needs a handle to the word on the switch. It
    // reads "RIGHTY" until it is changed.
    dashboard->btnHandTxt =
        Caption(*handButton->gameObject(), "btnHandTxt", "RIGHTY", {0.f, 0.f}, {150.f, 40.f}, 20, Color::white, true);

    // Kit, quests, share, rate, feedback.
    Press("JRSY", *panel, {395.f, -100.f}, {145.f, 60.f}, colour::small, "JERSEY", dashboard, "OnButtonClick", "JRSY");
    Press("PATRN", *panel, {545.f, -100.f}, {145.f, 60.f}, colour::small, "PATTERN", dashboard, "OnButtonClick",
          "PATRN");
    platform::Button* quest = Press("QUEST", *panel, {395.f, -170.f}, {145.f, 60.f}, colour::challenge, "QUESTS",
                                    dashboard, "OnButtonClick", "QUEST");
    // Reuses `count`; the challenge badge's text was stored in the dashboard above, before this
    // call overwrites the variable.
    dashboard->questNotificCounter = Badge(*quest->gameObject(), "questNotificCounter", {62.f, 24.f}, &count);
    dashboard->questNotifiCounterTxt = count;
    Press("SHARE", *panel, {545.f, -170.f}, {145.f, 60.f}, colour::card, "SHARE", dashboard, "OnButtonClick", "SHARE");
    // Styled as its neighbours (a deep fill, a white caption): a light one with a dark caption stood out through a
    // pop-up's shade as if drawn over it.
    platform::Button* rate =
        Press("RT", *panel, {395.f, -240.f}, {145.f, 60.f}, colour::rate, "", dashboard, "OnButtonClick", "RT");
    Caption(*rate->gameObject(), "RTCaption", "RATE US", {0.f, 0.f}, {140.f, 50.f}, 20, Color::white, true);
    // The image is the button's own fill, made by Press, so recolouring it recolours the button
    // and leaves the caption alone.
    dashboard->RateUsImg = rate->gameObject()->GetComponent<platform::Image>();
    // Unlike its neighbours this button has a method of its own and sends no argument.
    Press("FeedBack", *panel, {545.f, -240.f}, {145.f, 60.f}, colour::card, "FEEDBACK", dashboard, "OnFeedBack");
    Press("MoreGames", *panel, {-520.f, -250.f}, {200.f, 50.f}, colour::small, "MORE GAMES", dashboard, "OnButtonClick",
          "MG");

    // The matchmaking screen's mode line, written when a match is set up (shown by that screen).
    dashboard->TossSelectionDetailTxt = Caption(canvas, "TossSelectionDetailTxt", "", {0.f, 200.f}, {800.f, 50.f}, 30);
    dashboard->TossSelectionDetailTxt->gameObject()->transform()->SetLocalScale(platform::Vector3(0.f));
    // The maintenance notice, the version, the video alert.
    GameObject* notice = Rect("MMNTimerBox", *panel, {-180.f, -200.f}, {600.f, 60.f});
    Fill(*notice, colour::badge);
    Caption(*notice, "MMNTitle", "Server maintenance in", {-80.f, 0.f}, {380.f, 50.f}, 22);
    dashboard->MMNTimerTxt = Caption(*notice, "MMNTimerTxt", "", {200.f, 0.f}, {160.f, 50.f}, 28, Color::white, true);
    dashboard->MMNTimerBox = notice->GetComponent<platform::RectTransform>();
    // Takes no room on the screen until it is scaled up; the title and the timer are children and
    // appear with it.
    notice->transform()->SetLocalScale(platform::Vector3(0.f));
    dashboard->VersionTxt =
        Caption(*panel, "VersionTxt", "", {560.f, -290.f}, {160.f, 30.f}, 16, {1.f, 1.f, 1.f, 0.6f});
    // Made last on the panel, so it is drawn over the cards and buttons when shown. Its fill takes
    // raycasts and shields what lies under it.
    GameObject* video = Rect("videoAdsAlert", *panel, {0.f, 0.f}, {520.f, 160.f});
    Fill(*video, colour::box, true);
    dashboard->VideoTxt = Caption(*video, "VideoTxt", "", {0.f, 0.f}, {500.f, 60.f}, 26);
    dashboard->videoAdsAlert = video->GetComponent<platform::RectTransform>();
    video->transform()->SetLocalScale(platform::Vector3(0.f));
}

// The matchmaking screen's grid of online friends: two columns of tiles in a scrolling view, or a message.
void BuildOnlineFriends(GameObject& panel) {
    // Registered here and not with the other templates, because the grid made below is what uses
    // it and fetches it a few lines on.
    platform::Templates::Register("FrndCellPrefb", [](GameObject& root) {
        // Anchored at the top of its column but pivoted in its middle, so y is the centre of the
        // tile: a 90-high tile that touches the top is at -45.
        root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                          {380.f, 90.f});
        Fill(root, colour::card, true);
        auto* cell = root.AddComponent<OnlineFrndCell>();
        auto* button = root.AddComponent<platform::Button>();
        button->onClick.AddListener(platform::Handle<platform::Component>(cell), "OnButtonClick", {});
        cell->NumberTxt = Caption(root, "NumberTxt", "", {-160.f, 0.f}, {50.f, 50.f}, 24, colour::gold, true);
        GameObject* picture = Rect("Icon", root, {-100.f, 0.f}, {64.f, 64.f});
        cell->Icon = PictureFrame(*picture, {0.55f, 0.65f, 0.8f, 1.f});
        cell->NameTxt = Caption(root, "NameTxt", "", {60.f, 0.f}, {240.f, 50.f}, 24, Color::white, true);
        cell->NameTxt->alignment = platform::TextAnchor::MiddleLeft;
    });
    GameObject* gridObject = Rect("OnLineFBFrndz", panel, {0.f, -40.f}, {820.f, 440.f});
    Fill(*gridObject, colour::box, true);
    auto* grid = gridObject->AddComponent<OnLineFBFrndz>();
    grid->FrndCellPrefb = platform::Templates::Get("FrndCellPrefb");
    GameObject* view = Rect("FriendsView", *gridObject, {0.f, 0.f}, {800.f, 420.f});
    view->AddComponent<platform::RectMask2D>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    // The height of 100 is only a start, since the number of friends is not known yet. Anchored at
    // the top, the content can grow downwards without moving its first tiles.
    GameObject* content = Rect("ScrollContent", *view, {0.f, 0.f}, {800.f, 100.f}, {0.5f, 1.f}, {0.5f, 1.f});
    scroll->content = content->GetComponent<platform::RectTransform>();
    grid->ScrollContent = content->GetComponent<platform::RectTransform>();
    // The columns are centred 200 to either side and are 390 wide, covering -395 to -5 and 5 to
    // 395, so the 380-wide tiles fit with a gap between the columns.
    grid->LeftColumn = Rect("LeftColumn", *content, {-200.f, 0.f}, {390.f, 100.f}, {0.5f, 1.f}, {0.5f, 1.f})
                           ->GetComponent<platform::RectTransform>();
    grid->RightColumn = Rect("RightColumn", *content, {200.f, 0.f}, {390.f, 100.f}, {0.5f, 1.f}, {0.5f, 1.f})
                            ->GetComponent<platform::RectTransform>();
    GameObject* alert = Rect("OFLAlert", *gridObject, {0.f, 0.f}, {760.f, 200.f});
    grid->AlertMsg = Caption(*alert, "AlertMsg", "", {0.f, 0.f}, {740.f, 180.f}, 24);
    grid->OFLAlert = alert->GetComponent<platform::RectTransform>();
    alert->transform()->SetLocalScale(platform::Vector3(0.f));
    // Hides the grid together with everything in it. The message box inside has a zero scale of
    // its own, so both have to be scaled up before a message can be seen.
    gridObject->transform()->SetLocalScale(platform::Vector3(0.f));
}

// The matchmaking screen: both players face to face, the toss and the bat-or-bowl choice; hidden until a match is
// set up. The coin shows its face as it lands.
TossSelectionPool* BuildTossSelection(GameObject& canvas) {
    GameObject* panel = Rect("TossSelectionPool", canvas, {0.f, 0.f}, {1280.f, 720.f});
    Fill(*panel, colour::ground, true);
    // The screen is hidden as a whole here, while several of its parts are hidden again one by one
    // below. A part with a zero scale of its own stays out of sight when the screen opens, until
    // the pool scales it up.
    panel->transform()->SetLocalScale(platform::Vector3(0.f));
    auto* pool = panel->AddComponent<TossSelectionPool>();
    Caption(*panel, "TossTitle", "MATCH", {0.f, 300.f}, {600.f, 60.f}, 40, colour::gold, true);
    // Makes one player's side. The name and the picture loader are written straight into the
    // pool's fields through the references, and the side's rect is returned for the pool to scale.
    const auto half = [&](const std::string& name, float x, Color color, platform::Handle<platform::Text>& label,
                          platform::Handle<IMGLoader>& icon) {
        GameObject* side = Rect(name, *panel, {x, 130.f}, {360.f, 220.f});
        Fill(*side, colour::side);
        GameObject* picture = Rect(name + "Pic", *side, {0.f, 30.f}, {110.f, 110.f});
        icon = PictureFrame(*picture, color);
        label = Caption(*side, name + "NameTxt", "", {0.f, -75.f}, {340.f, 50.f}, 28, Color::white, true);
        side->transform()->SetLocalScale(platform::Vector3(0.f));
        return side->GetComponent<platform::RectTransform>();
    };
    // The sides are 360 wide and centred at -340 and 340, so they end at -160 and 160. "VS" takes
    // -80 to 80 in the space between them.
    pool->User = half("User", -340.f, {0.55f, 0.65f, 0.8f, 1.f}, pool->UserNameTxt, pool->UserIconLoader);
    pool->Opponent = half("Opponent", 340.f, {0.8f, 0.55f, 0.5f, 1.f}, pool->OppNameTxt, pool->OppIconLoader);
    pool->VSLbl = Caption(*panel, "VSLbl", "VS", {0.f, 130.f}, {160.f, 90.f}, 64, colour::gold, true)
                      ->gameObject()
                      ->GetComponent<platform::RectTransform>();
    pool->MsgTxt = Caption(*panel, "MsgTxt", "", {0.f, -40.f}, {1100.f, 60.f}, 28);
    GameObject* coin = Rect("Coin3D", *panel, {0.f, -160.f}, {150.f, 150.f});
    Coin(*coin);
    // A child of the coin, so the word on its face turns and scales with it.
    pool->CoinFaceTxt = Caption(*coin, "CoinFaceTxt", "", {0.f, 0.f}, {140.f, 60.f}, 28, {0.3f, 0.2f, 0.f, 1.f}, true);
    pool->Coin3D = coin->GetComponent<platform::RectTransform>();
    // Makes one hidden choice button. All four choices go through the same method of the pool,
    // told apart by their argument, and differ otherwise in x and caption.
    const auto choice = [&](const std::string& name, float x, const std::string& caption, const std::string& method,
                            const std::string& arg) {
        platform::Button* button =
            Press(name, *panel, {x, -160.f}, {240.f, 80.f}, colour::card, caption, pool, method, arg, 28);
        auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
        rect->SetLocalScale(platform::Vector3(0.f));
        return rect;
    };
    // Heads and Tails take the same two places as Batting and Bowling, x -150 and 150 on one line,
    // so only one pair should be shown at a time. All four start at zero scale.
    pool->Heads = choice("Heads", -150.f, "HEADS", "OnButtonClick", "head");
    pool->Tails = choice("Tails", 150.f, "TAILS", "OnButtonClick", "tail");
    pool->Batting = choice("Batting", -150.f, "BATTING", "OnButtonClick", "batting");
    pool->Bowling = choice("Bowling", 150.f, "BOWLING", "OnButtonClick", "bowling");
    // The two ways of finding an opponent, above the friends grid, a divider between them.
    const auto mode = [&](const std::string& name, float x, Color color, const std::string& caption,
                          const std::string& arg) {
        // The buttons are 280 wide and centred at -170 and 170, so they cover -310 to -30 and 30
        // to 310, with the divider in the gap.
        platform::Button* button =
            Press(name, *panel, {x, 232.f}, {280.f, 64.f}, color, caption, pool, "OnButtonClick", arg, 26);
        auto* rect = button->gameObject()->GetComponent<platform::RectTransform>();
        rect->SetLocalScale(platform::Vector3(0.f));
        return rect;
    };
    pool->FBFrndz = mode("FBFrndz", -170.f, colour::card, "FRIENDS", "FB");
    pool->Globle = mode("Globle", 170.f, colour::live, "GLOBAL", "Glob");
    GameObject* divider = Rect("Devider", *panel, {0.f, 232.f}, {4.f, 64.f});
    Fill(*divider, colour::gold);
    pool->Devider = divider->GetComponent<platform::RectTransform>();
    divider->transform()->SetLocalScale(platform::Vector3(0.f));
    // The small waiting indicator under the grid.
    GameObject* waiting = Rect("waitIndicator", *panel, {0.f, -300.f}, {560.f, 50.f});
    Fill(*waiting, colour::side);
    pool->WaitingForRespTxt = Caption(*waiting, "WaitingForRespTxt", "", {0.f, 0.f}, {540.f, 44.f}, 24, colour::gold);
    pool->waitIndicator = waiting->GetComponent<platform::RectTransform>();
    waiting->transform()->SetLocalScale(platform::Vector3(0.f));
    // Made with no target, because the BackToLobby that answers it does not exist yet. BuildBoxes
    // adds the listener.
    pool->HomeBtn = Press("HomeBtn", *panel, {-560.f, 300.f}, {120.f, 60.f}, colour::live, "HOME", nullptr, "")
                        ->gameObject()
                        ->GetComponent<platform::RectTransform>();
    // Built last so that the grid is drawn over the rest. It covers -260 to 180 in height, and the
    // coin and the choice buttons lie in that stretch.
    BuildOnlineFriends(*panel);
    return pool;
}

// The lobby's play-request card: it grows in at the top right over whatever is open.
void BuildFriendRequestCard(GameObject& canvas) {
    // Anchored and pivoted at the top-right corner: the card sits 20 in from the right and 120
    // down, clear of the 100 units of header that show. Scaling it up grows it out of that corner.
    GameObject* card = Rect("FrndReqAlertBox", canvas, {-20.f, -120.f}, {440.f, 230.f}, {1.f, 1.f}, {1.f, 1.f});
    Fill(*card, colour::cardBox, true);
    auto* box = card->AddComponent<FrndReqAlertBox>();
    Caption(*card, "FrndReqTitle", "PLAY REQUEST", {0.f, 90.f}, {400.f, 36.f}, 22, colour::gold, true);
    GameObject* picture = Rect("FrndReqPic", *card, {-160.f, 25.f}, {80.f, 80.f});
    box->loader = PictureFrame(*picture, {0.8f, 0.55f, 0.5f, 1.f});
    box->Name = Caption(*card, "FrndReqName", "", {50.f, 45.f}, {300.f, 40.f}, 26, Color::white, true);
    box->mode = Caption(*card, "FrndReqMode", "", {50.f, 10.f}, {300.f, 32.f}, 18);
    Caption(*card, "FrndReqOversLbl", "Overs:", {0.f, -22.f}, {100.f, 30.f}, 18);
    box->Overs = Caption(*card, "FrndReqOvers", "", {70.f, -22.f}, {60.f, 30.f}, 20, colour::gold, true);
    // The method is looked up by its name, so the spelling here has to match the registered one
    // letter for letter.
    Press("FrndReqAccept", *card, {-100.f, -80.f}, {170.f, 52.f}, colour::small, "ACCEPT", box, "OnButtonCLicke",
          std::string("Accept"));
    Press("FrndReqReject", *card, {100.f, -80.f}, {170.f, 52.f}, colour::live, "REJECT", box, "OnButtonCLicke",
          std::string("Reject"));
    card->transform()->SetLocalScale(platform::Vector3(0.f));
}

// The advert manager and its house advert over every scene, made with the first lobby and kept.
void BuildAdverts() {
    // The manager outlives the lobby, so on later visits there is already one. Without this test
    // each visit would add another advert canvas.
    if (AdMobAdsManager::Inst != nullptr) return;
    GameObject* root = GameObject::Create("AdMobAdsManager");
    // Above the play-request cards, whose canvas has order 800, so an advert covers them too.
    root->AddComponent<platform::Canvas>()->sortingOrder = 900;
    root->AddComponent<platform::RectTransform>();
    // The house advert is made below this root and is therefore kept with it.
    platform::DontDestroyOnLoad(root);
    auto* ads = root->AddComponent<AdMobAdsManager>();
    GameObject* box = Rect("HouseAdvert", *root, {0.f, 0.f}, {1280.f, 720.f});
    Fill(*box, {0.03f, 0.06f, 0.14f, 0.98f}, true);
    GameObject* card = Rect("HouseAdvertCard", *box, {0.f, 20.f}, {900.f, 440.f});
    Fill(*card, colour::live);
    Caption(*card, "HouseAdvertBrand", "CRICKET  LIVE", {0.f, 150.f}, {800.f, 70.f}, 56, colour::gold, true);
    ads->advertTitle = Caption(*card, "advertTitle", "", {0.f, 30.f}, {840.f, 60.f}, 34, Color::white, true);
    ads->advertTimer = Caption(*card, "advertTimer", "", {0.f, -60.f}, {840.f, 50.f}, 26);
    ads->closeBtn =
        Press("CloseAdvert", *box, {0.f, -270.f}, {260.f, 64.f}, colour::small, "CLOSE", ads, "OnCloseAdvert", {}, 24);
    ads->advertBox = box->GetComponent<platform::RectTransform>();
    // Only the box is scaled to nothing. The root with the manager keeps its size, so the
    // component can bring the box back.
    box->transform()->SetLocalScale(platform::Vector3(0.f));
}

// Needs the matchmaking screen to be built already: it adds the click listener to the pool's
// HomeBtn, which was made without one.
void BuildBoxes(GameObject& canvas, TossSelectionPool& pool) {
    // The full-size root has no fill, so it does not block the lobby. It holds the component while
    // the box inside it is scaled.
    GameObject* exitRoot = Rect("BackToLobby", canvas, {0.f, 0.f}, {1280.f, 720.f});
    auto* back = exitRoot->AddComponent<BackToLobby>();
    GameObject* exitBox = Rect("AlertBox", *exitRoot, {0.f, 0.f}, {620.f, 280.f});
    Fill(*exitBox, colour::box, true);
    back->message = Caption(*exitBox, "message", "", {0.f, 40.f}, {580.f, 120.f}, 24);
    Press("ExitOK", *exitBox, {-120.f, -90.f}, {200.f, 60.f}, colour::live, "YES", back, "OnAlertBtnClick", "OK");
    Press("ExitCancel", *exitBox, {120.f, -90.f}, {200.f, 60.f}, colour::card, "NO", back, "OnAlertBtnClick", "cancel");
    back->AlertBox = exitBox->GetComponent<platform::RectTransform>();
    // The width and height go to zero and hide the box; the depth stays at 1, so only the flat
    // size has to be restored.
    exitBox->transform()->SetLocalScale(platform::Vector3(0.f, 0.f, 1.f));
    // The matchmaking screen's Home button backs out of the match being set up.
    pool.HomeBtn->GetComponent<platform::Button>()->onClick.AddListener(platform::Handle<platform::Component>(back),
                                                                        "OnBackToLobby", {});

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
    // Hidden through its own method and not by scale, so the component itself decides how the line
    // is put away. The text is fixed and the component gets no handle to it.
    empty->AddComponent<DataAlert>()->ShowAlert(false);
}

}  // namespace

// Buttons name the method they call as a string, and these calls make the names known. They run
// from GameScenes::RegisterAll and not from Build, so they do not depend on a lobby having been
// built. A new screen with buttons needs a line here, unless it is registered elsewhere, as
// TossSelectionPool is in RegisterAll.
void RegisterMethods() {
    MainDashBoard::RegisterMethods();
    BetCoinsController::RegisterMethods();
    BetCoinsCell::RegisterMethods();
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
    GenericWindow::RegisterMethods();
    FreeCoinsController::RegisterMethods();
    AdMobAdsManager::RegisterMethods();
    FrndReqAlertBox::RegisterMethods();
    AlertBox::RegisterMethods();
    FeedBackScreen::RegisterMethods();
    Help::RegisterMethods();
    OnlineFrndCell::RegisterMethods();
    OnLineFBFrndz::RegisterMethods();
    MoreGames::RegisterMethods();
    MoreGameCell::RegisterMethods();
}

void BuildPlayRequestCards() {
    // One card per request, stacked down the right-hand side, the newest last.
    platform::Templates::Register("PlayRequestAlertPrefb", [](GameObject& root) {
        // Only the size is set, since the place of a card depends on how many are open.
        root.AddComponent<platform::RectTransform>()->sizeDelta = {420.f, 170.f};
        Fill(root, colour::cardBox, true);
        auto* card = root.AddComponent<AlertBox>();
        // Both headings are made in the same place and kept as objects, so that one can be
        // switched off and the other left to name the kind of request.
        card->LblLive =
            Caption(root, "LblLive", "LIVE MATCH", {0.f, 60.f}, {380.f, 32.f}, 20, colour::gold, true)->gameObject();
        card->LblRT = Caption(root, "LblRT", "REAL TIME CHALLENGE", {0.f, 60.f}, {380.f, 32.f}, 20, colour::gold, true)
                          ->gameObject();
        GameObject* picture = Rect("AlertPic", root, {-165.f, 9.f}, {56.f, 56.f});
        card->loader = PictureFrame(*picture, {0.8f, 0.55f, 0.5f, 1.f});
        card->SenderName = Caption(root, "SenderName", "", {30.f, 25.f}, {320.f, 36.f}, 24, Color::white, true);
        card->AlertDetail = Caption(root, "AlertDetail", "", {30.f, -8.f}, {320.f, 30.f}, 18);
        Press("AlertAccept", root, {-95.f, -55.f}, {160.f, 48.f}, colour::small, "ACCEPT", card, "OnAlertBtnClick",
              std::string("Accept"));
        Press("AlertReject", root, {95.f, -55.f}, {160.f, 48.f}, colour::live, "REJECT", card, "OnAlertBtnClick",
              std::string("Reject"));
    });
    // The cards have a canvas of their own, so this works without the lobby's canvas. Its order of
    // 800 puts it over canvases with a lower one and under the adverts at 900.
    GameObject* canvas = GameObject::Create("NotificationCanvas");
    canvas->AddComponent<platform::Canvas>()->sortingOrder = 800;
    canvas->AddComponent<platform::RectTransform>();
    // Hangs from the top-right corner, 20 units in. Its 520 units of height hold three cards of
    // 170, which take 510.
    GameObject* spawner = Rect("NotificationAlert", *canvas, {-20.f, -20.f}, {420.f, 520.f}, {1.f, 1.f}, {1.f, 1.f});
    auto* alerts = spawner->AddComponent<NotificationAlert>();
    alerts->AlertPrefb = platform::Templates::Get("PlayRequestAlertPrefb");
}

// The strings are captured by value. The builder is stored and can run long after this call has
// returned, when references to the caller's strings would no longer be valid.
void RegisterMessageBox(const std::string& name, const std::string& title, const std::string& message, bool withOk) {
    platform::Templates::Register(name, [title, message, withOk](GameObject& root) {
        MessageBox(root, {620.f, 300.f}, title.c_str(), message.c_str(), {"OK", -105.f, 180.f});
        // The button is always made and then switched off if it is not wanted, so the box's OkBtn
        // is set in both cases.
        if (!withOk) root.GetComponent<BusyAlertBox>()->OkBtn->SetActive(false);
    });
}

void Build() {
    // Has to come first, because the dashboard fetches its pop-up templates while it is built.
    RegisterTemplates();
    GameObject* canvas = GameObject::Create("LobbyCanvas");
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<platform::RectTransform>();
    // The canvas itself carries the background. It takes no raycasts, so the lobby's empty areas
    // do not answer to a press.
    Fill(*canvas, colour::ground);
    BuildHeader(*canvas);
    BuildDashboard(*canvas);
    // The pool is kept for the next call, which binds its Home button. The order also sets what
    // covers what: the matchmaking screen lies over the header and dashboard, and the boxes lie
    // over it.
    TossSelectionPool* pool = BuildTossSelection(*canvas);
    BuildBoxes(*canvas, *pool);
    // Added last to this canvas, so the card is drawn over the screens and boxes made before it.
    BuildFriendRequestCard(*canvas);
    // An object outside the canvas, since it is given nothing to draw.
    GameObject::Create("AndroidNativeAccessor")->AddComponent<AndroidNativeAccessor>();
    BuildAdverts();
}

}  // namespace LobbyScene
