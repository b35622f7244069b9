/*
 * Builds the social windows (friends, invitations, inbox, buddy requests and the two chats) and
 * the rows, bubbles and tiles that fill them, all as named templates. A window builder adds its
 * component to the bare root, draws the common frame, and then hands the component the texts,
 * images and templates it works with. Lists get a scroll view, a controller and the name of a row
 * template, so the rows themselves are not made here. Taps travel by method name: a button holds
 * its target, the name and sometimes an argument. For this to work, both the method names and the
 * row templates must be registered before a window is used.
 */
#include "scenes/SocialListScreens.h"

#include <string>

#include "net/IMGLoader.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "scenes/kit/Screen.h"
#include "social/AdminChat.h"
#include "social/BlockedBuddiedController.h"
#include "social/Buddies.h"
#include "social/Chat.h"
#include "social/ChatMsgCell.h"
#include "social/FBBuddiesController.h"
#include "social/GlobBuddiesController.h"
#include "social/Inbox.h"
#include "social/InboxListController.h"
#include "social/InviteFriendCell.h"
#include "social/InviteFriends.h"
#include "social/ListCell.h"
#include "social/NotificationListController.h"
#include "social/NotificationScreen.h"

namespace SocialListScreens {
namespace {

using platform::Color;
using platform::GameObject;

namespace colour {
// An alpha of 0.6 leaves the lobby faintly visible behind an open window.
constexpr Color shade{0.f, 0.f, 0.f, 0.6f};
constexpr Color window{0.06f, 0.1f, 0.18f, 1.f};
constexpr Color row{0.1f, 0.2f, 0.34f, 1.f};
// Used for the strip at the foot of an inbox row, which starts switched off.
constexpr Color unread{0.2f, 0.42f, 0.7f, 1.f};
constexpr Color tab{0.1f, 0.3f, 0.55f, 1.f};
constexpr Color play{0.2f, 0.6f, 0.2f, 1.f};
constexpr Color message{0.1f, 0.35f, 0.75f, 1.f};
constexpr Color danger{0.72f, 0.18f, 0.16f, 1.f};
constexpr Color gold{1.f, 0.8f, 0.f, 1.f};
constexpr Color picture{0.55f, 0.65f, 0.8f, 1.f};
constexpr Color mine{0.15f, 0.5f, 0.25f, 1.f};
constexpr Color theirs{0.25f, 0.28f, 0.36f, 1.f};
// Light, so that the dark typed text and the grey hint can be read on it.
constexpr Color field{0.92f, 0.94f, 0.97f, 1.f};
}  // namespace colour

// The width fits the 1120 wide window box with 30 to spare on each side. At 440 high the list
// shows a little under six rows of 76.
constexpr glm::vec2 kListSize{1060.f, 440.f};
// The distance from one row's top to the next. A row itself is 8 shorter, so 68 high, which leaves
// the gap between rows.
constexpr float kRowHeight = 76.f;

// A rectangle anchored at the top centre of its parent, its pivot at its own top.
void TopAnchored(GameObject& object, glm::vec2 at, glm::vec2 size) {
    // With both anchors on one point the size is taken literally. With the pivot at the top, a
    // content that gets taller grows downward and its first row stays where it is. The object must
    // already have a rectangle, as the kit's panels do.
    object.GetComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, at, size);
}

// The shade over the lobby and the window's box with its title and close button; returns the box.
GameObject* WindowBox(GameObject& root, platform::Component* window, const std::string& title,
                      const std::string& close = "OnCloseScreen") {
    // A template's root arrives bare, so the rectangle and the image are added here; stretching
    // makes the shade cover the whole parent.
    root.AddComponent<platform::RectTransform>()->Stretch();
    root.AddComponent<platform::Image>()->color = colour::shade;
    GameObject* box =
        kit::Panel(root, {.name = "Window", .at = {0.f, -40.f}, .size = {1120.f, 600.f}, .color = colour::window});
    kit::Label(*box, {.name = "Title",
                      .text = title,
                      .at = {0.f, 265.f},
                      .size = {600.f, 50.f},
                      .fontSize = 32,
                      .color = colour::gold});
    // The close method is a parameter because the windows differ: the lists use OnCloseScreen, the
    // chats OnBack and the invitation window CloseScreen. The name must be one that is registered
    // for the window's component.
    kit::Button(*box, {.name = "Close",
                       .caption = "X",
                       .at = {515.f, 265.f},
                       .size = {60.f, 50.f},
                       .color = colour::danger,
                       .captionSize = 28,
                       .target = window,
                       .method = close});
    return box;
}

// A vertical list: the scroll view with its controller, and the content the rows are made under.
template <class Controller>
Controller* ListView(GameObject& box, const std::string& name, glm::vec2 at, const char* rowTemplate, float scale) {
    GameObject* view =
        kit::Panel(box, {.name = name, .at = at, .size = kListSize, .color = Color{0.f, 0.f, 0.f, 0.2f}});
    // Clips the rows to the view; without it, rows scrolled past the edge would be drawn over the
    // rest of the window.
    view->AddComponent<platform::RectMask2D>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = kit::Panel(*view, {.name = name + "Content"});
    // The content starts just one row high. The scroll range follows the content's height, so it
    // has to be enlarged as rows are added.
    TopAnchored(*content, {0.f, 0.f}, {kListSize.x, kRowHeight});
    scroll->content = content->GetComponent<platform::RectTransform>();
    auto* list = view->AddComponent<Controller>();
    // The row template is looked up by name while the window is being built, so it has to be
    // registered by then.
    list->m_cellPrefab = platform::Templates::Get(rowTemplate);
    // The rows' parent is the very rectangle the view scrolls, so rows placed under it move with
    // it. The content must therefore be set on the scroll view before this line.
    list->ListParent = scroll->content;
    list->rect = scroll;
    list->rowSpacing = kRowHeight;
    // Scale one shows the list and zero hides it while leaving it fully wired. This is how several
    // lists can share one place in a window.
    view->GetComponent<platform::RectTransform>()->SetLocalScale(platform::Vector3(scale));
    return list;
}

// The picture loader of a picture frame: the frame's own image shows the picture.
IMGLoader* PictureOn(GameObject& frame) {
    auto* picture = frame.AddComponent<IMGLoader>();
    // The frame must already carry an image. Both kinds of frame used here, the profile button and
    // the chat's picture panel, come from the kit with one.
    picture->icon = frame.GetComponent<platform::Image>();
    return picture;
}

// The common columns of a row: the number, the picture (a tap opens the profile) and the name.
template <class Cell>
Cell* Row(GameObject& root, Color color = colour::row) {
    // The row is 1040 by 68, a little smaller than its slot. Its position is left at the top of
    // the content, so whoever makes the rows has to move each one down to its place.
    root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f},
                                                      {kListSize.x - 20.f, kRowHeight - 8.f});
    root.AddComponent<platform::Image>()->color = color;
    // Created before the picture button, which needs the cell as its target.
    auto* cell = root.AddComponent<Cell>();
    cell->RowID = kit::Label(
        root, {.name = "RowID", .at = {-490.f, 0.f}, .size = {50.f, 40.f}, .fontSize = 24, .color = colour::gold});
    // The picture goes through the same BtnAction as the row's other buttons, with the word
    // "Profile" where those pass a digit.
    platform::Button* picture = kit::Button(root, {.name = "Profile",
                                                   .at = {-430.f, 0.f},
                                                   .size = {56.f, 56.f},
                                                   .color = colour::picture,
                                                   .target = cell,
                                                   .method = "BtnAction",
                                                   .argument = "Profile"});
    cell->loader = PictureOn(*picture->gameObject());
    cell->Name = kit::Label(root, {.name = "Name",
                                   .at = {-270.f, 0.f},
                                   .size = {240.f, 40.f},
                                   .fontSize = 24,
                                   .alignment = platform::TextAnchor::MiddleLeft});
    // Names are chosen by players, so markup typed into a name is shown as plain characters and
    // cannot change how the row looks.
    cell->Name->supportRichText = false;
    return cell;
}

// The id serves twice: it ends the button's name and is the argument BtnAction receives, so "1"
// makes "Btn1". The same id means different things in different rows: "0" is PLAY, UNBLOCK, OPEN
// or ACCEPT, so each cell class has to read it in its own way.
void Action(GameObject& root, ListCell* cell, const std::string& id, const std::string& caption, float x, Color color) {
    kit::Button(root, {.name = "Btn" + id,
                       .caption = caption,
                       .at = {x, 0.f},
                       .size = {120.f, 50.f},
                       .color = color,
                       .captionSize = 20,
                       .target = cell,
                       .method = "BtnAction",
                       .argument = id});
}

// A friend, buddy or blocked row: the runs and wickets, the status and the row's buttons.
template <class Cell>
void BuddyRow(GameObject& root, bool status, bool blocked) {
    Cell* cell = Row<Cell>(root);
    cell->RunTxt = kit::Label(root, {.name = "RunTxt", .at = {-60.f, 0.f}, .size = {130.f, 40.f}, .fontSize = 22});
    cell->WicketTxt = kit::Label(root, {.name = "WicketTxt", .at = {60.f, 0.f}, .size = {130.f, 40.f}, .fontSize = 22});
    // A row built without a status leaves StatusIcon unset, which is the case for blocked players.
    if (status) {
        cell->StatusIcon = kit::Image(root, {.name = "StatusIcon", .at = {-140.f, 0.f}, .size = {18.f, 18.f}});
    }
    // A blocked row offers only the way back. Returning here also leaves PlayBtn unset, so code
    // shared by the buddy cells must not count on it.
    if (blocked) {
        Action(root, cell, "0", "UNBLOCK", 440.f, colour::play);
        return;
    }
    // Built by hand with the same size and look as Action gives, because the cell has to keep this
    // button and Action returns nothing. The three buttons stand 130 apart and are 120 wide, which
    // leaves 10 between them.
    cell->PlayBtn = kit::Button(root, {.name = "Btn0",
                                       .caption = "PLAY",
                                       .at = {180.f, 0.f},
                                       .size = {120.f, 50.f},
                                       .color = colour::play,
                                       .captionSize = 20,
                                       .target = cell,
                                       .method = "BtnAction",
                                       .argument = "0"});
    Action(root, cell, "1", "MESSAGE", 310.f, colour::message);
    Action(root, cell, "2", "BLOCK", 440.f, colour::danger);
}

void ColumnTitles(GameObject& box, float y, bool stats) {
    const Color dim{1.f, 1.f, 1.f, 0.6f};
    kit::Label(box, {.name = "HeadName",
                     .text = "PLAYER",
                     .at = {-250.f, y},
                     .size = {240.f, 30.f},
                     .fontSize = 18,
                     .alignment = platform::TextAnchor::MiddleLeft,
                     .color = dim});
    // Inbox and request rows have no runs or wickets, so their windows stop after the name.
    if (!stats) return;
    // The two headings use the same x as RunTxt and WicketTxt in BuddyRow, -60 and 60. Move them
    // together, or the figures no longer stand under their titles.
    kit::Label(
        box,
        {.name = "HeadRuns", .text = "RUNS", .at = {-60.f, y}, .size = {130.f, 30.f}, .fontSize = 18, .color = dim});
    kit::Label(box, {.name = "HeadWickets",
                     .text = "WICKETS",
                     .at = {60.f, y},
                     .size = {130.f, 30.f},
                     .fontSize = 18,
                     .color = dim});
}

void FriendsWindow(GameObject& root) {
    // The component comes first because the frame's close button and the tabs need it as their
    // target.
    auto* window = root.AddComponent<Buddies>();
    GameObject* box = WindowBox(root, window, "FRIENDS");
    const char* tabs[] = {"FACEBOOK", "BUDDIES", "BLOCKED"};
    for (int i = 0; i < 3; ++i) {
        // The tabs are placed at -300, 0 and 300 for indices 0, 1 and 2, and each passes its index
        // to SetInFront. The button has no caption of its own, since the label is made separately
        // below so that the window can recolour it.
        platform::Button* tab = kit::Button(*box, {.name = std::string("Tab") + std::to_string(i),
                                                   .at = {-300.f + 300.f * i, 200.f},
                                                   .size = {280.f, 56.f},
                                                   .color = colour::tab,
                                                   .target = window,
                                                   .method = "SetInFront",
                                                   .argument = i});
        // The tab's mark and name take the window's selected or normal colour.
        platform::Image* icon =
            kit::Image(*tab->gameObject(),
                       {.name = std::string("TabIcon") + std::to_string(i), .at = {-110.f, 0.f}, .size = {22.f, 22.f}});
        platform::Text* label = kit::Label(*tab->gameObject(), {.name = std::string("TabLbl") + std::to_string(i),
                                                                .text = tabs[i],
                                                                .at = {15.f, 0.f},
                                                                .size = {230.f, 50.f},
                                                                .fontSize = 22});
        // Pushed in tab order, so an entry's position in Buttons equals the index its tab sends.
        window->Buttons.push_back({icon, label});
    }
    ColumnTitles(*box, 152.f, true);
    // The three lists lie on top of each other at this spot, so only one of them should have a
    // scale above zero at a time.
    const glm::vec2 at{0.f, -80.f};
    ListView<FBBuddiesController>(*box, "FBBuddies", at, "FBBuddiesCellPrebf", 0.f);
    // The buddies list is the one built at full scale, so the window opens on the middle tab's
    // list; the other two wait at zero.
    ListView<GlobBuddiesController>(*box, "GlobBuddies", at, "GlobBuddiesCellPrebf", 1.f);
    ListView<BlockedBuddiedController>(*box, "BlockedBuddies", at, "BlockedBuddiesCellPrebf", 0.f);
}

template <class Window, class Controller>
void OneListWindow(GameObject& root, const std::string& title, const char* rowTemplate) {
    // Works for any window that needs nothing but a frame and one list; the window class supplies
    // the close method and the controller fills the list.
    auto* window = root.AddComponent<Window>();
    GameObject* box = WindowBox(root, window, title);
    ColumnTitles(*box, 200.f, false);
    // With no tabs above it, the list sits 30 higher than those of the friends window.
    ListView<Controller>(*box, "List", {0.f, -50.f}, rowTemplate, 1.f);
}

void InboxRow(GameObject& root) {
    auto* cell = Row<InboxCell>(root);
    // The strip is 6 high and centred 30 below the middle of the row, so it reaches from 27 to 33
    // below and just stays inside the 68 high row.
    cell->BG = kit::Image(
        root, {.name = "BG", .at = {0.f, -30.f}, .size = {kListSize.x - 20.f, 6.f}, .color = colour::unread});
    // Off by default, so a row shows the strip only after its image has been enabled.
    cell->BG->SetEnabled(false);
    Action(root, cell, "0", "OPEN", 180.f, colour::message);
    Action(root, cell, "1", "DELETE", 310.f, colour::theirs);
    Action(root, cell, "2", "BLOCK", 440.f, colour::danger);
}

void NotificRow(GameObject& root) {
    // Built from the same columns and button places as an inbox row; only the captions, the
    // colours and the cell class that answers them differ.
    auto* cell = Row<NotificCell>(root);
    Action(root, cell, "0", "ACCEPT", 180.f, colour::play);
    Action(root, cell, "1", "REJECT", 310.f, colour::theirs);
    Action(root, cell, "2", "BLOCK", 440.f, colour::danger);
}

// A bubble: the player's own at the right, the other party's at the left.
void Bubble(GameObject& root, bool mine) {
    // The bubble is 560 wide, so a shift of 160 makes the player's own run from -120 to 440 and
    // the other party's from -440 to 120. The two sides overlap in the middle but are clearly set
    // apart.
    const float x = mine ? 160.f : -160.f;
    root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {x, 0.f}, {560.f, 52.f});
    root.AddComponent<platform::Image>()->color = mine ? colour::mine : colour::theirs;
    auto* cell = root.AddComponent<ChatMsgCell>();
    // The cell keeps the side it was built for, because the colour and the alignment are fixed
    // here and do not follow a later change of the flag.
    cell->mine = mine;
    // The text area is 30 narrower and 8 lower than the bubble, which leaves a margin of 15 at the
    // sides and 4 above and below.
    cell->MsgTxt =
        kit::Label(root, {.name = "MsgTxt",
                          .size = {530.f, 44.f},
                          .fontSize = 20,
                          .alignment = mine ? platform::TextAnchor::MiddleRight : platform::TextAnchor::MiddleLeft});
    // Message text is typed by people, so tags in it are shown as written.
    cell->MsgTxt->supportRichText = false;
}

template <class Screen>
void ChatScreen(GameObject& root, const std::string& title) {
    // The screen class must offer the fields filled in below under these exact names; the compiler
    // checks this for each class the template is used with.
    auto* screen = root.AddComponent<Screen>();
    GameObject* box = WindowBox(root, screen, title, "OnBack");
    screen->OppNameTxt =
        kit::Label(*box, {.name = "OppNameTxt", .at = {0.f, 220.f}, .size = {600.f, 36.f}, .fontSize = 24});
    GameObject* partner = kit::Panel(
        *box,
        {.name = "loader", .at = {-200.f, 220.f}, .size = {40.f, 40.f}, .color = colour::picture, .raycast = false});
    // The loader draws into the panel's own image, so the picture replaces the plain frame without
    // a further object.
    screen->loader = PictureOn(*partner);
    screen->OppNameTxt->supportRichText = false;
    GameObject* view = kit::Panel(
        *box,
        {.name = "Conversation", .at = {0.f, -10.f}, .size = {1060.f, 400.f}, .color = Color{0.f, 0.f, 0.f, 0.25f}});
    view->AddComponent<platform::RectMask2D>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = kit::Panel(*view, {.name = "ContentRect"});
    // Starts 10 high, as an empty conversation, and 10 below the top of the view. It has to grow
    // as bubbles are added, or they cannot be scrolled into view.
    TopAnchored(*content, {0.f, -10.f}, {1040.f, 10.f});
    screen->_myScrollRect = scroll;
    screen->ContentRect = content->GetComponent<platform::RectTransform>();
    // The screen and the scroll view share one rectangle, so resizing ContentRect also changes how
    // far the conversation scrolls.
    scroll->content = screen->ContentRect;
    // Two templates from one builder: the first for the player's own messages, the second for the
    // other party's.
    screen->MsgCellUser = platform::Templates::Get("ChatMsgCellUserPrebf");
    screen->MsgCellOpp = platform::Templates::Get("ChatMsgCellOppPrebf");
    GameObject* fieldObject =
        kit::Panel(*box, {.name = "MsgField", .at = {-80.f, -250.f}, .size = {860.f, 60.f}, .color = colour::field});
    auto* field = fieldObject->AddComponent<platform::InputField>();
    platform::Text* text = kit::Label(*fieldObject, {.name = "MsgFieldText",
                                                     .size = {840.f, 54.f},
                                                     .fontSize = 22,
                                                     .alignment = platform::TextAnchor::MiddleLeft,
                                                     .color = Color{0.1f, 0.1f, 0.1f, 1.f}});
    // What the player types appears character for character, tags included, just as the finished
    // bubble will show it.
    text->supportRichText = false;
    field->textComponent = text;
    // The hint has the same size and alignment as the typed text, so the first typed character
    // appears where the hint began.
    field->placeholder = kit::Label(*fieldObject, {.name = "MsgFieldHint",
                                                   .text = "Write a message...",
                                                   .size = {840.f, 54.f},
                                                   .fontSize = 22,
                                                   .alignment = platform::TextAnchor::MiddleLeft,
                                                   .color = Color{0.4f, 0.4f, 0.45f, 1.f}});
    screen->MsgField = field;
    kit::Button(*box, {.name = "Send",
                       .caption = "SEND",
                       .at = {450.f, -250.f},
                       .size = {160.f, 60.f},
                       .color = colour::play,
                       .captionSize = 24,
                       .target = screen,
                       .method = "OnSendMsg"});
}

// A tile of the invitation window; a tap anywhere on it flips its check mark.
void InviteTile(GameObject& root) {
    // Tiles are 500 wide, about half the list, because the invitation window sets them in two
    // columns.
    root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {500.f, 70.f});
    root.AddComponent<platform::Image>()->color = colour::row;
    auto* cell = root.AddComponent<InviteFriendCell>();
    // The button sits on the root itself, whose image gives it the full tile as its touch area. It
    // calls the cell without an argument, since the cell knows its own state.
    root.AddComponent<platform::Button>()->onClick.AddListener(platform::Handle<platform::Component>(cell),
                                                               "OnSelectToggle");
    cell->IndexTxt = kit::Label(
        root, {.name = "IndexTxt", .at = {-215.f, 0.f}, .size = {50.f, 40.f}, .fontSize = 22, .color = colour::gold});
    // A plain coloured square: no loader is attached and the cell is not given the image.
    kit::Image(root, {.name = "Picture", .at = {-160.f, 0.f}, .size = {52.f, 52.f}, .color = colour::picture});
    cell->NameTxt = kit::Label(root, {.name = "NameTxt",
                                      .at = {20.f, 0.f},
                                      .size = {280.f, 40.f},
                                      .fontSize = 22,
                                      .alignment = platform::TextAnchor::MiddleLeft});
    // As in the list rows, a friend's name is shown without reading markup in it.
    cell->NameTxt->supportRichText = false;
    cell->checkMark = kit::Image(root, {.name = "checkMark", .at = {210.f, 0.f}, .size = {40.f, 40.f}});
}

void InviteWindow(GameObject& root) {
    auto* window = root.AddComponent<InviteFriends>();
    GameObject* box = WindowBox(root, window, "INVITE FRIENDS", "CloseScreen");
    window->detailTxt =
        kit::Label(*box, {.name = "detailTxt", .at = {0.f, 215.f}, .size = {700.f, 36.f}, .fontSize = 24});
    GameObject* bar =
        kit::Panel(*box, {.name = "searchBar", .at = {-200.f, 160.f}, .size = {560.f, 50.f}, .color = colour::field});
    // The field needs its text and its hint as separate children of the bar; both are 20 narrower
    // than the bar, so the writing keeps clear of its edges.
    auto* search = bar->AddComponent<platform::InputField>();
    search->textComponent = kit::Label(*bar, {.name = "searchText",
                                              .size = {540.f, 44.f},
                                              .fontSize = 22,
                                              .alignment = platform::TextAnchor::MiddleLeft,
                                              .color = Color{0.1f, 0.1f, 0.1f, 1.f}});
    search->placeholder = kit::Label(*bar, {.name = "searchHint",
                                            .text = "Search by name",
                                            .size = {540.f, 44.f},
                                            .fontSize = 22,
                                            .alignment = platform::TextAnchor::MiddleLeft,
                                            .color = Color{0.4f, 0.4f, 0.45f, 1.f}});
    window->searchBar = search;
    platform::Button* all = kit::Button(*box, {.name = "InviteAll",
                                               .caption = "ALL",
                                               .at = {200.f, 160.f},
                                               .size = {140.f, 50.f},
                                               .color = colour::tab,
                                               .target = window,
                                               .method = "OnInviteAllClick"});
    // The mark is a child of the button and 50 left of its middle, so it moves with the button and
    // stays clear of the centred caption.
    window->inviteAllCheckMark =
        kit::Image(*all->gameObject(), {.name = "inviteAllCheckMark", .at = {-50.f, 0.f}, .size = {30.f, 30.f}});
    window->inviteButton = kit::Button(*box, {.name = "inviteButton",
                                              .caption = "INVITE",
                                              .at = {420.f, 160.f},
                                              .size = {180.f, 50.f},
                                              .color = colour::play,
                                              .target = window,
                                              .method = "OnInvite"});
    // This window makes its own scroll view instead of using ListView, because its tiles go into
    // two columns and there is no list controller.
    GameObject* view = kit::Panel(
        *box, {.name = "Friends", .at = {0.f, -80.f}, .size = kListSize, .color = Color{0.f, 0.f, 0.f, 0.2f}});
    view->AddComponent<platform::RectMask2D>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = kit::Panel(*view, {.name = "FriendsContent"});
    // As high as the view at first, so there is nothing to scroll until the content is made
    // taller.
    TopAnchored(*content, {0.f, 0.f}, {kListSize.x, kListSize.y});
    scroll->content = content->GetComponent<platform::RectTransform>();
    GameObject* left = kit::Panel(*content, {.name = "listRectLeft"});
    // The columns are 510 wide and centred at -265 and 265, so they cover -520 to -10 and 10 to
    // 520. That leaves 20 between them, and 5 on each side of a 500 wide tile.
    TopAnchored(*left, {-265.f, -5.f}, {510.f, kListSize.y});
    GameObject* right = kit::Panel(*content, {.name = "listRectRight"});
    TopAnchored(*right, {265.f, -5.f}, {510.f, kListSize.y});
    // The window gets the two columns but not the content around them, so a change in their height
    // does not by itself change the scroll range.
    window->listRectLeft = left->GetComponent<platform::RectTransform>();
    window->listRectRight = right->GetComponent<platform::RectTransform>();
    window->cellPrefb = platform::Templates::Get("InviteFriendCellPrebf");
}

}  // namespace

// The builders above name their methods as plain strings, so a misspelt or unregistered one still
// compiles. Register the method here when a new button is given a new target class.
void RegisterMethods() {
    ListCell::RegisterMethods();
    Buddies::RegisterMethods();
    SingleListWindow::RegisterMethods();
    ConversationScreen::RegisterMethods();
    InviteFriends::RegisterMethods();
    InviteFriendCell::RegisterMethods();
}

// Rows, bubbles and tiles are registered ahead of the windows that look them up. The names are
// plain strings repeated in the window builders, so both places must be changed together.
void RegisterTemplates() {
    platform::Templates::Register("FBBuddiesCellPrebf", [](GameObject& r) { BuddyRow<FBBuddiesCell>(r, true, false); });
    platform::Templates::Register("GlobBuddiesCellPrebf",
                                  [](GameObject& r) { BuddyRow<GlobBuddiesCell>(r, true, false); });
    // The flags leave out the status and choose the blocked layout, so this row has the figures
    // and a single UNBLOCK button.
    platform::Templates::Register("BlockedBuddiesCellPrebf",
                                  [](GameObject& r) { BuddyRow<BlockedBuddiesCell>(r, false, true); });
    platform::Templates::Register("InboxCellPrebf", InboxRow);
    platform::Templates::Register("NotificCellPrebf", NotificRow);
    platform::Templates::Register("ChatMsgCellUserPrebf", [](GameObject& r) { Bubble(r, true); });
    platform::Templates::Register("ChatMsgCellOppPrebf", [](GameObject& r) { Bubble(r, false); });
    platform::Templates::Register("InviteFriendCellPrebf", InviteTile);
    platform::Templates::Register(Buddies::kTemplate, FriendsWindow);
    platform::Templates::Register(InviteFriends::kTemplate, InviteWindow);
    // The wrapper is needed because a template builder receives only the root, while OneListWindow
    // also wants a title and a row template.
    platform::Templates::Register(Inbox::kTemplate, [](GameObject& r) {
        OneListWindow<Inbox, InboxListController>(r, "INBOX", "InboxCellPrebf");
    });
    platform::Templates::Register(NotificationScreen::kTemplate, [](GameObject& r) {
        OneListWindow<NotificationScreen, NotificationListController>(r, "BUDDY REQUESTS", "NotificCellPrebf");
    });
    // Both chats have the same layout and bubbles; only the title and the screen class that
    // handles sending and going back differ.
    platform::Templates::Register(Chat::kTemplate, [](GameObject& r) { ChatScreen<Chat>(r, "CHAT"); });
    platform::Templates::Register(AdminChat::kTemplate, [](GameObject& r) { ChatScreen<AdminChat>(r, "SUPPORT"); });
}

}  // namespace SocialListScreens
