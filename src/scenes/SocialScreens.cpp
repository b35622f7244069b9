/*
 * Builds the lobby's social screens as named templates: the kit editor, profile, avatar editor,
 * quests, leaderboards and the two challenge windows, with their cells and rows. Register() first
 * registers the method names the buttons call, then the templates. A builder receives an empty
 * root object, adds the screen's component to it, creates the children with the kit helpers and
 * stores pointers to them in the component's fields, so the component finds its widgets already
 * wired. Touches travel the other way: a button holds a target component, a method name and an
 * optional argument. Cell templates are registered ahead of the screens that look them up by name.
 */
#include "scenes/SocialScreens.h"
#include "scenes/KitPatterns.h"

#include <array>
#include <string>

#include "net/IMGLoader.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "scenes/kit/Screen.h"
#include "social/AvatarCell.h"
#include "social/AvatarScreen.h"
#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeRESCell.h"
#include "social/ChallengeTBResController.h"
#include "social/ChallengeTTCell.h"
#include "social/ChallengeTTController.h"
#include "social/ColorCell.h"
#include "social/DailyQuestController.h"
#include "social/KitPreview.h"
#include "social/Leaderboard.h"
#include "social/LeaderboardCell.h"
#include "social/LeaderboardList.h"
#include "social/LifeTimeQuestController.h"
#include "social/PatternCell.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/QuestCell.h"
#include "social/QuestController.h"

namespace SocialScreens {
namespace {

using platform::Color;
using platform::GameObject;

namespace colour {
// Channels run from 0 to 1 and the last one is opacity. ground is solid because it fills a whole
// screen, while panel, tag, dim and rowBg let some of what lies behind them show through.
constexpr Color ground{0.05f, 0.22f, 0.12f, 1.f};
constexpr Color panel{0.f, 0.f, 0.f, 0.35f};
constexpr Color card{0.06f, 0.32f, 0.62f, 1.f};
constexpr Color go{0.12f, 0.45f, 0.3f, 1.f};
constexpr Color stop{0.78f, 0.2f, 0.16f, 1.f};
constexpr Color gold{1.f, 0.8f, 0.f, 1.f};
constexpr Color frame{0.92f, 0.92f, 0.92f, 1.f};
constexpr Color tag{0.f, 0.f, 0.f, 0.7f};
constexpr Color dim{1.f, 1.f, 1.f, 0.7f};
constexpr Color rowBg{0.04f, 0.16f, 0.3f, 0.95f};
constexpr Color badge{0.9f, 0.1f, 0.1f, 1.f};
}  // namespace colour

// The screen's way back, top right.
void BackButton(GameObject& root, const std::string& name, platform::Component* target, const std::string& method,
                platform::MethodArg argument = {}) {
    // Positions count from the middle of the 1280 x 720 root, with y going up. At x 540 and 140
    // wide the button ends at 610, 30 short of the right edge at 640. The argument stays empty for
    // windows that have a close method of their own; the profile passes one because a single
    // method there serves many buttons.
    kit::Button(root, {.name = name,
                       .caption = "BACK",
                       .at = {540.f, 315.f},
                       .size = {140.f, 50.f},
                       .color = colour::card,
                       .target = target,
                       .method = method,
                       .argument = argument});
}

// A whole-screen root of the lobby canvas (1280 x 720 reference pixels) that catches touches.
void ScreenRoot(GameObject& root) {
    // Anchors and pivot all sit in the middle, so the size stays 1280 x 720 instead of stretching
    // with the parent, and the children's offsets run from -640 to 640 across and from -360 to 360
    // up. The positions in the builders below rely on this.
    root.AddComponent<platform::RectTransform>()->Set({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.f, 0.f},
                                                      {1280.f, 720.f});
    auto* image = root.AddComponent<platform::Image>();
    image->color = colour::ground;
    image->raycastTarget = true;
}

// Puts the heading on the same line as the back button. Its box is 700 wide and ends at x 350, and
// the button begins at 470, so a long title has 120 units to spare before the two meet.
void Title(GameObject& root, const std::string& text) {
    kit::Label(root, {.name = "Title",
                      .text = text,
                      .at = {0.f, 315.f},
                      .size = {700.f, 60.f},
                      .fontSize = 40,
                      .color = colour::gold});
}

// A player picture with its loader (the spinner is the picture itself until the download ends).
IMGLoader* Picture(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size) {
    // The pale frame colour is what the player sees in this place until a picture is set.
    platform::Image* icon = kit::Image(parent, {.name = name, .at = at, .size = size, .color = colour::frame});
    // The loader sits on the same object as the image it fills, and its icon field has to be set
    // here. Callers keep just the loader and reach the image through loader->icon, as the avatar
    // cell does.
    auto* loader = icon->gameObject()->AddComponent<IMGLoader>();
    loader->icon = icon;
    return loader;
}

// The price tag under a kit cell: the tag object and its text.
void PriceTag(GameObject& cellRoot, ColorCell& cell) {
    // Taking a ColorCell reference lets this serve the pattern cell too, which is passed in as its
    // base class. The tag spans y -49 to -23 in a cell that reaches down to -50, so it covers the
    // lowest 9 units of the swatch above it. It is made after the swatch for that reason.
    GameObject* tagObject = kit::Panel(
        cellRoot,
        {.name = "PriseObj", .at = {0.f, -36.f}, .size = {96.f, 26.f}, .color = colour::tag, .raycast = false});
    // The cell gets the tag object as well as the text, so the price and its dark backing can be
    // switched on or off together.
    cell.PriseObj = tagObject;
    cell.priseTxt =
        kit::Label(*tagObject, {.name = "priseTxt", .size = {92.f, 24.f}, .fontSize = 16, .color = colour::gold});
}

// Gives a kit cell its common base: a 100 x 100 root that is frame, touch target and button in
// one. Cell must be a component with a _button field and a method known by the name "OnClick". The
// caller adds the swatch or labels afterwards, as children on top of the frame.
template <class Cell>
Cell* CellRoot(GameObject& root) {
    root.AddComponent<platform::RectTransform>()->sizeDelta = {100.f, 100.f};
    auto* frame = root.AddComponent<platform::Image>();
    frame->color = colour::frame;
    frame->raycastTarget = true;
    auto* cell = root.AddComponent<Cell>();
    auto* button = root.AddComponent<platform::Button>();
    // The link is made by name, so the compiler does not notice if OnClick is renamed; the string
    // has to be changed along with it. The empty braces mean the method gets no argument.
    button->onClick.AddListener(platform::Handle<platform::Component>(cell), "OnClick", {});
    cell->_button = button;
    return cell;
}

// Registers the two cell templates and then the editor that uses them. Keep this order: the
// editor's builder asks for both cells by name, and they have to be known by the time it runs.
void RegisterKitEditor() {
    platform::Templates::Register("PCColorCell", [](GameObject& root) {
        ColorCell* cell = CellRoot<ColorCell>(root);
        // This swatch is handed to the cell, which can then colour it. The pattern cell below has
        // a fixed backdrop in the same place and keeps no pointer to it.
        cell->BG = kit::Image(root, {.name = "BG", .at = {0.f, 6.f}, .size = {88.f, 76.f}});
        PriceTag(root, *cell);
    });
    platform::Templates::Register("PCPatternCell", [](GameObject& root) {
        PatternCell* cell = CellRoot<PatternCell>(root);
        kit::Image(root, {.name = "BG", .at = {0.f, 6.f}, .size = {88.f, 76.f}, .color = colour::card});
        // Two labels for the same cell: a large one in the middle and a small one in the upper
        // left corner. Both are created empty and switched on; which of them carries text is left
        // to the cell.
        cell->id = kit::Label(root, {.name = "id", .at = {0.f, 6.f}, .size = {88.f, 70.f}, .fontSize = 44});
        cell->idSmall =
            kit::Label(root, {.name = "idSmall", .at = {-28.f, 30.f}, .size = {36.f, 30.f}, .fontSize = 22});
        PriceTag(root, *cell);
    });
    platform::Templates::Register("PlayercstmzPrefb", [](GameObject& root) {
        ScreenRoot(root);
        // The component is added before the widgets because the tabs and buttons below take it as
        // their target and its fields receive them.
        auto* editor = root.AddComponent<PlayerCustomization>();
        editor->_colorCell = platform::Templates::Get("PCColorCell");
        editor->_patternCell = platform::Templates::Get("PCPatternCell");
        Title(root, "YOUR KIT");

        // The preview player; a drag anywhere on the screen turns it.
        GameObject* stage = kit::Panel(root, {.name = "PreviewStage",
                                              .at = {-390.f, -10.f},
                                              .size = {380.f, 560.f},
                                              .color = colour::panel,
                                              .raycast = false});
        // The body parts are children of this object and are placed from its middle, so they move
        // as one figure. Moving the figure means moving this panel, not the parts.
        GameObject* model = kit::Panel(*stage, {.name = "PreviewModel", .size = {300.f, 520.f}});
        auto* preview = model->AddComponent<KitPreview>();
        // The trousers reach from y -250 up to -80 and the shirt from -90 up to 110, so they
        // overlap by 10 units and no gap opens at the waist. The face begins at 110, right where
        // the shirt ends. Changing one part's size or height means checking its neighbours.
        preview->Trousers = kit::Image(*model, {.name = "Trousers", .at = {0.f, -165.f}, .size = {170.f, 170.f}});
        preview->Shirt = kit::Image(*model, {.name = "Shirt", .at = {0.f, 10.f}, .size = {210.f, 200.f}});
        // The pattern's bands on the shirt (210 x 200 around (0, 10)), as the match models wear them.
        static_assert(KitPreview::kStripes == KitPatterns::kPatterns);
        // The counter runs over the preview's stripes but also indexes the shared band table, so
        // the two counts must be equal. The assertion above stops the build if a pattern is added
        // to one side and not to the other.
        for (int i = 0; i < KitPreview::kStripes; ++i) {
            const KitPatterns::Band& band = KitPatterns::kBands[static_cast<std::size_t>(i)];
            // A band is given in fractions of the shirt, measured from its top left corner with y
            // going down, while the kit wants a centre with y going up. The corner is (-105, 110).
            // A band with x 0.4, y 0, w 0.2 and h 1 would get its centre at -105 + 0.5 * 210 = 0
            // and 110 - 0.5 * 200 = 10, and a size of 42 x 200. If the shirt is moved or resized,
            // these numbers have to follow.
            preview->Stripes[static_cast<std::size_t>(i)] = kit::Image(
                *model, {.name = "Stripe" + std::to_string(i + 1),
                         .at = {-105.f + (band.x + band.w / 2.f) * 210.f, 110.f - (band.y + band.h / 2.f) * 200.f},
                         .size = {band.w * 210.f, band.h * 200.f}});
        }
        // Index 0 is the hand on the left of the screen and index 1 the one on the right, 135
        // units either side of the middle.
        preview->Hands[0] = kit::Image(*model, {.name = "LeftHand", .at = {-135.f, -60.f}, .size = {44.f, 44.f}});
        preview->Hands[1] = kit::Image(*model, {.name = "RightHand", .at = {135.f, -60.f}, .size = {44.f, 44.f}});
        preview->Face = kit::Image(*model, {.name = "Face", .at = {0.f, 160.f}, .size = {96.f, 100.f}});
        preview->Cap = kit::Image(*model, {.name = "Cap", .at = {0.f, 212.f}, .size = {120.f, 40.f}});
        editor->dress = preview;
        kit::Label(*stage, {.name = "TurnHint",
                            .text = "Drag to turn",
                            .at = {0.f, -262.f},
                            .size = {300.f, 30.f},
                            .fontSize = 18,
                            .color = colour::dim});

        // The position in this list is the category number that BtnAction receives, so the order
        // must match the editor's categories. If kCategories grows, add a caption here: the array
        // would still compile, with a null pointer in the new place.
        const std::array<const char*, PlayerCustomization::kCategories> tabs{"DRESS", "PATTERN", "PATTERN COLOUR",
                                                                             "ACCESSORY", "SKIN"};
        for (int i = 0; i < PlayerCustomization::kCategories; ++i) {
            // Tabs are 118 wide and 124 apart, which leaves gaps of 6. The first is centred at -30
            // and the fifth at 466, so the row runs from -89 to 525, just within the grid below
            // it, which spans -92 to 528. A sixth tab would need narrower ones.
            platform::Button* tab = kit::Button(root, {.name = std::string("Tab") + std::to_string(i),
                                                       .caption = tabs[static_cast<std::size_t>(i)],
                                                       .at = {-30.f + 124.f * static_cast<float>(i), 235.f},
                                                       .size = {118.f, 56.f},
                                                       .color = colour::gold,
                                                       .captionSize = 16,
                                                       .target = editor,
                                                       .method = "BtnAction",
                                                       .argument = i});
            // The editor keeps the tab's picture rather than its button, in the same order as the
            // categories.
            editor->Options[static_cast<std::size_t>(i)] = tab->gameObject()->GetComponent<platform::Image>();
            // The caption is taken as the button's first child. The test covers a child without a
            // text, but the child itself must exist. Black replaces the default because the tab's
            // background is bright gold.
            if (auto* caption =
                    tab->gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<platform::Text>())
                caption->color = Color::black;
        }
        GameObject* grid = kit::Panel(
            root,
            {.name = "Grid", .at = {218.f, -5.f}, .size = {620.f, 380.f}, .color = colour::panel, .raycast = false});
        // Cells are to be placed under this panel, and firstCell is measured from its middle. A
        // 100 x 100 cell centred at (-236, 120) starts 24 units in from the left edge and 20 below
        // the top, so a larger cell or a smaller grid needs a new starting point.
        editor->parent = grid->GetComponent<platform::RectTransform>();
        editor->firstCell = {-236.f, 120.f};

        kit::Label(root, {.name = "CoinsCaption",
                          .text = "Coins",
                          .at = {-10.f, -240.f},
                          .size = {100.f, 40.f},
                          .fontSize = 22,
                          .color = colour::dim});
        editor->coinsTxt = kit::Label(
            root,
            {.name = "coinsTxt", .at = {100.f, -240.f}, .size = {160.f, 40.f}, .fontSize = 26, .color = colour::gold});
        // Buy and save are both kept by the editor and both start switched on. They stand side by
        // side, from 195 to 345 and from 365 to 515, so they can be shown together.
        editor->BuyBtn = kit::Button(root, {.name = "BuyBtn",
                                            .caption = "BUY",
                                            .at = {270.f, -240.f},
                                            .size = {150.f, 56.f},
                                            .color = colour::stop,
                                            .target = editor,
                                            .method = "OnBuy"});
        editor->SaveBtn = kit::Button(root, {.name = "SaveBtn",
                                             .caption = "SAVE",
                                             .at = {440.f, -240.f},
                                             .size = {150.f, 56.f},
                                             .color = colour::go,
                                             .target = editor,
                                             .method = "OnSave"});
        BackButton(root, "ClosePC", editor, "CloseScreen");
    });
}

// The left card of the profile and of its editor: the player's picture on top, the rest filled by the screen.
GameObject* PlayerCard(GameObject& root, const std::string& pictureName, platform::Handle<IMGLoader>& picture) {
    // The card's own space runs from -240 to 240 in height. The picture takes y 10 to 210, which
    // leaves the lower half to the caller, who adds children to the returned card.
    GameObject* card = kit::Panel(
        root,
        {.name = "PlayerCard", .at = {-370.f, 20.f}, .size = {420.f, 480.f}, .color = colour::panel, .raycast = false});
    // The handle is taken by reference so that the caller's own field is filled: loader on the
    // profile, userpp on the avatar editor. The component must therefore exist before the card is
    // built.
    picture = Picture(*card, pictureName, {0.f, 110.f}, {200.f, 200.f});
    return card;
}

// Registers the profile screen. Its buttons, the back button included, call the one method
// OnButotnClick and differ only in the text they pass, so these texts are the contract with
// ProfileScreen. The spelling of the method name must stay equal to the registered one.
void RegisterProfile() {
    platform::Templates::Register("ProfilePrebf", [](GameObject& root) {
        ScreenRoot(root);
        auto* profile = root.AddComponent<ProfileScreen>();
        Title(root, "PROFILE");
        GameObject* card = PlayerCard(root, "ProfilePicture", profile->loader);
        profile->Name = kit::Label(*card, {.name = "Name", .at = {0.f, -30.f}, .size = {400.f, 50.f}, .fontSize = 32});
        // Here and for PCBtn the screen keeps the object, not the button component, so the whole
        // button can be switched on or off. The four action buttons further down are kept as
        // button components instead.
        profile->EditProfile = kit::Button(*card, {.name = "EditProfile",
                                                   .caption = "EDIT",
                                                   .at = {-100.f, -120.f},
                                                   .size = {170.f, 56.f},
                                                   .color = colour::card,
                                                   .target = profile,
                                                   .method = "OnButotnClick",
                                                   .argument = "edit"})
                                   ->gameObject();
        profile->PCBtn = kit::Button(*card, {.name = "PCBtn",
                                             .caption = "MY KIT",
                                             .at = {100.f, -120.f},
                                             .size = {170.f, 56.f},
                                             .color = colour::go,
                                             .target = profile,
                                             .method = "OnButotnClick",
                                             .argument = "PC"})
                             ->gameObject();

        GameObject* stats = kit::Panel(root, {.name = "Statistics",
                                              .at = {230.f, 60.f},
                                              .size = {640.f, 400.f},
                                              .color = colour::panel,
                                              .raycast = false});
        // Pairs a caption with the profile field that will hold its value label. The pointer to
        // member lets one loop fill eight different fields; a new statistic needs a field in
        // ProfileScreen and a line in the table.
        struct Stat {
            const char* caption;
            platform::Handle<platform::Text> ProfileScreen::*label;
        };
        const std::array<Stat, 8> rows{{{"Matches", &ProfileScreen::Match},
                                        {"Won", &ProfileScreen::GameWon},
                                        {"Runs", &ProfileScreen::Runs},
                                        {"Wickets", &ProfileScreen::Wickets},
                                        {"Batting average", &ProfileScreen::Average},
                                        {"Runs per over", &ProfileScreen::RunPerOver},
                                        {"(Sixes),(Fours)", &ProfileScreen::SixFour},
                                        {"Bowling economy", &ProfileScreen::BowEconoy}}};
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Rows go down in steps of 46 from 160: the second is at 114 and the eighth at -162.
            // With labels 40 high the last one ends at -182, inside the panel's lower edge at
            // -200, so there is no room for a ninth row at this spacing.
            const float y = 160.f - 46.f * static_cast<float>(i);
            kit::Label(*stats, {.name = std::string("Caption") + std::to_string(i),
                                .text = rows[i].caption,
                                .at = {-130.f, y},
                                .size = {320.f, 40.f},
                                .fontSize = 24,
                                .alignment = platform::TextAnchor::MiddleLeft,
                                .color = colour::dim});
            // The label goes into the field named by the table row. It shows a dash until the
            // screen writes a value, so a profile still waiting for its data does not look like
            // one with zeros.
            profile->*(rows[i].label) = kit::Label(*stats, {.name = std::string("Stat") + std::to_string(i),
                                                            .text = "-",
                                                            .at = {200.f, y},
                                                            .size = {200.f, 40.f},
                                                            .fontSize = 26,
                                                            .alignment = platform::TextAnchor::MiddleRight});
        }
        // Works like Stat: the last pointer to member says which profile field receives the
        // button. The argument is the word OnButotnClick gets, and it differs from the object's
        // name, as with "msg" for Message.
        struct Action {
            const char* name;
            const char* caption;
            const char* argument;
            platform::Handle<platform::Button> ProfileScreen::*button;
            Color colour;
        };
        const std::array<Action, 4> actions{{{"AddFrnd", "ADD BUDDY", "add", &ProfileScreen::AddFrnd, colour::go},
                                             {"Message", "MESSAGE", "msg", &ProfileScreen::Message, colour::card},
                                             {"Block", "BLOCK", "block", &ProfileScreen::Block, colour::stop},
                                             {"Report", "REPORT", "report", &ProfileScreen::Report, colour::stop}}};
        // Buttons are 150 wide and 160 apart, centred at -10, 150, 310 and 470, so the row ends at
        // 545. All four are created switched on, whoever the profile belongs to; any choice
        // between them is the screen's.
        for (std::size_t i = 0; i < actions.size(); ++i) {
            profile->*(actions[i].button) = kit::Button(root, {.name = actions[i].name,
                                                               .caption = actions[i].caption,
                                                               .at = {-10.f + 160.f * static_cast<float>(i), -210.f},
                                                               .size = {150.f, 56.f},
                                                               .color = actions[i].colour,
                                                               .captionSize = 18,
                                                               .target = profile,
                                                               .method = "OnButotnClick",
                                                               .argument = actions[i].argument});
        }
        BackButton(root, "CloseProfile", profile, "OnButotnClick", std::string("back"));
    });
}

// The name and picture editor over the parked profile: the name field and picture on the left, the stock avatars'
// grid on the right, gallery, continue and cancel below.
void RegisterAvatarScreen() {
    platform::Templates::Register("AvatarCellPrefeb", [](GameObject& root) {
        root.AddComponent<platform::RectTransform>()->sizeDelta = {110.f, 110.f};
        auto* cell = root.AddComponent<AvatarCell>();
        // The loader and the cell's Icon lead to the same image: one fills it, the other gives the
        // cell direct access.
        cell->loader = Picture(root, "Icon", {0.f, 0.f}, {100.f, 100.f});
        cell->Icon = cell->loader->icon;
        // The root has no image of its own, so the picture is what a finger can hit. Without this
        // the button on the root would have nothing to be tapped through. The outer 5 units of the
        // 110 x 110 cell do not react.
        cell->loader->icon->raycastTarget = true;
        auto* button = root.AddComponent<platform::Button>();
        button->onClick.AddListener(platform::Handle<platform::Component>(cell), "OnSelect", {});
    });
    platform::Templates::Register("AvatarScreenPrebf", [](GameObject& root) {
        ScreenRoot(root);
        auto* screen = root.AddComponent<AvatarScreen>();
        Title(root, "EDIT PROFILE");
        // Uses the same card as the profile, so the picture stays in the same place when the
        // editor opens over it.
        GameObject* card = PlayerCard(root, "userpp", screen->userpp);
        kit::Label(*card, {.name = "NameCaption",
                           .text = "Name (4 to 10 characters)",
                           .at = {0.f, -20.f},
                           .size = {380.f, 30.f},
                           .fontSize = 20,
                           .color = colour::dim});
        // The panel is both the field's pale background and its touch area, so it must catch
        // touches for the field to be selected.
        GameObject* fieldObject = kit::Panel(*card, {.name = "TxtFieldUserName",
                                                     .at = {0.f, -70.f},
                                                     .size = {360.f, 56.f},
                                                     .color = colour::frame,
                                                     .raycast = true});
        auto* field = fieldObject->AddComponent<platform::InputField>();
        // The limit stops typing at the upper end only; a name that is too short can still be
        // entered here. The caption above is fixed text and has to be edited by hand if
        // kMaxNameLength changes.
        field->characterLimit = AvatarScreen::kMaxNameLength;
        field->contentType = platform::InputField::ContentType::Name;
        // The text is nearly black because the field behind it is almost white.
        field->textComponent = kit::Label(
            *fieldObject, {.name = "Text", .size = {340.f, 50.f}, .fontSize = 28, .color = {0.1f, 0.1f, 0.1f, 1.f}});
        // The two listeners below are plain functions, not methods called by name, so they need no
        // registration. They hold a handle instead of a raw pointer: if the screen is gone when
        // the field reports, get() gives null and the event is dropped.
        const platform::Handle<AvatarScreen> owner(screen);
        field->onValueChanged.AddListener([owner](const std::string& text) {
            if (AvatarScreen* s = owner.get()) s->OnUpdateUserName(text);
        });
        // The field reports twice over: onValueChanged brings the text after a change, this one
        // brings it when editing ends. The screen has a separate method for each.
        field->onEndEdit.AddListener([owner](const std::string& text) {
            if (AvatarScreen* s = owner.get()) s->SubmitTextFromInputField(text);
        });
        screen->TxtFieldUserName = field;
        screen->Name = kit::Label(*card, {.name = "Name", .at = {0.f, -130.f}, .size = {380.f, 40.f}, .fontSize = 26});
        // The edited name the rule reads; the field already shows it.
        screen->Name->gameObject()->SetActive(false);
        kit::Button(*card, {.name = "Gallery",
                            .caption = "GALLERY",
                            .at = {0.f, -195.f},
                            .size = {200.f, 56.f},
                            .color = colour::card,
                            .target = screen,
                            .method = "OnTakeFromGallery"});
        GameObject* grid = kit::Panel(root, {.name = "AvatarPanel",
                                             .at = {230.f, 60.f},
                                             .size = {640.f, 400.f},
                                             .color = colour::panel,
                                             .raycast = false});
        // The panel is left empty here. The screen gets the object so that the avatar cells can be
        // put under it.
        screen->AvatarPanel = grid;
        // Starts without text, so nothing shows between the grid and the buttons until the screen
        // has a message to give.
        screen->Problem = kit::Label(
            root,
            {.name = "Problem", .at = {230.f, -180.f}, .size = {640.f, 40.f}, .fontSize = 22, .color = colour::gold});
        // Continue and cancel are not stored in the screen, which therefore cannot disable them
        // through a field of its own. They pass no argument because each has its own method.
        kit::Button(root, {.name = "Continue",
                           .caption = "CONTINUE",
                           .at = {330.f, -250.f},
                           .size = {200.f, 56.f},
                           .color = colour::go,
                           .target = screen,
                           .method = "OnChangeAndContinueButtonClick"});
        kit::Button(root, {.name = "Cancel",
                           .caption = "CANCEL",
                           .at = {110.f, -250.f},
                           .size = {200.f, 56.f},
                           .color = colour::stop,
                           .target = screen,
                           .method = "OnCancel"});
    });
}

// A scrolling list under `parent`: the list component on the masked view, the rows' container inside it.
template <class List>
List* ListView(GameObject& parent, const std::string& name, glm::vec2 at, glm::vec2 size, const char* rowTemplate,
               float rowHeight) {
    // Builds the view from the outside in: masked panel, scroller, content, then the list
    // component that drives them. List must have the fields m_cellPrefab, ListParent, rect and
    // rowSpacing. The component lands on the view, so the returned list's transform moves or
    // scales the whole thing.
    GameObject* view = kit::Panel(parent, {.name = name, .at = at, .size = size, .color = Color{0.f, 0.f, 0.f, 0.2f}});
    view->AddComponent<platform::RectMask2D>();
    auto* scroll = view->AddComponent<platform::ScrollRect>();
    scroll->horizontal = false;
    GameObject* content = kit::Panel(*view, {.name = "Content", .size = {size.x, 0.f}});
    auto* rect = content->GetComponent<platform::RectTransform>();
    // Replaces the centred placement the kit gave the panel. With anchor and pivot at the top
    // middle, the content grows downwards when its height is raised and the first row stays at the
    // top edge. The height begins at 0 because there are no rows yet.
    rect->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, {size.x, 0.f});
    scroll->content = rect;
    auto* list = view->AddComponent<List>();
    // The row is looked up by name, so its template has to be registered before a window with this
    // list is built.
    list->m_cellPrefab = platform::Templates::Get(rowTemplate);
    list->ListParent = rect;
    list->rect = scroll;
    // Despite the parameter's name this is the step from one row to the next, gap included. Quest
    // rows are 100 high with a step of 110, which leaves 10 between them; leaderboard rows are 76
    // high with a step of 82, which leaves 6. Changing a row's height means changing the number
    // passed here too.
    list->rowSpacing = rowHeight;
    return list;
}

// A row's whole-width root with its background.
void RowRoot(GameObject& root, glm::vec2 size) {
    // Anchored at the top middle like the list's content, so a row's position is counted down from
    // the content's top and does not shift when the content gets taller.
    root.AddComponent<platform::RectTransform>()->Set({0.5f, 1.f}, {0.5f, 1.f}, {0.5f, 1.f}, {0.f, 0.f}, size);
    auto* image = root.AddComponent<platform::Image>();
    image->color = colour::rowBg;
}

// A tab: its button, whose picture and caption the window colours.
platform::Button* Tab(GameObject& parent, const std::string& name, const std::string& caption, glm::vec2 at,
                      glm::vec2 size, platform::Component* target, const char* method, platform::MethodArg argument) {
    // Every tab starts in the card colour; none is marked as chosen here. The argument tells the
    // window which tab was pressed, since the tabs of a window share one method.
    return kit::Button(parent, {.name = name,
                                .caption = caption,
                                .at = at,
                                .size = size,
                                .color = colour::card,
                                .captionSize = 20,
                                .target = target,
                                .method = method,
                                .argument = std::move(argument)});
}

// Finds a button's text through its first child, the place where the kit puts the caption. The
// child must exist, and the result is null if it has no text. Adding another child in front of the
// caption would break this.
platform::Text* CaptionOf(platform::Button& button) {
    return button.gameObject()->transform()->GetChild(0)->gameObject()->GetComponent<platform::Text>();
}

// A count badge, hidden until the window shows a count.
void CountBadge(GameObject& parent, const std::string& name, glm::vec2 at, platform::Handle<GameObject>& badge,
                platform::Handle<platform::Text>& count) {
    // The text is a child of the badge, so switching the badge on or off takes the number with it.
    // A window showing a count has to write the text and also activate the badge.
    GameObject* object = kit::Panel(
        parent,
        {.name = name, .at = at, .size = {34.f, 34.f}, .color = colour::badge, .raycast = false, .active = false});
    // Both handles come in by reference and are fields of the window, so one call wires a badge
    // completely.
    badge = object;
    count = kit::Label(*object, {.name = name + "Count", .size = {34.f, 34.f}, .fontSize = 18});
}

// Registers the quest row and the quest window. The daily and the lifetime list share the one row
// template, so a change to the row shows up in both.
void RegisterQuests() {
    platform::Templates::Register("QuestCellPrefb", [](GameObject& root) {
        RowRoot(root, {900.f, 100.f});
        auto* cell = root.AddComponent<QuestCell>();
        cell->TitleTxt = kit::Label(root, {.name = "TitleTxt",
                                           .at = {-160.f, 24.f},
                                           .size = {520.f, 36.f},
                                           .fontSize = 24,
                                           .alignment = platform::TextAnchor::MiddleLeft});
        cell->DetailTxt = kit::Label(root, {.name = "DetailTxt",
                                            .at = {-160.f, -4.f},
                                            .size = {520.f, 26.f},
                                            .fontSize = 18,
                                            .alignment = platform::TextAnchor::MiddleLeft,
                                            .color = colour::dim});
        // The dark track has the same place and size as the gold bar made after it, so it shows
        // wherever the bar is not filled. At a fill of 0.25 the gold covers 130 of the 520 units.
        // Move or resize the two together.
        kit::Image(root, {.name = "SliderBack", .at = {-160.f, -32.f}, .size = {520.f, 16.f}, .color = colour::tag});
        cell->slider = kit::Image(root, {.name = "Slider",
                                         .at = {-160.f, -32.f},
                                         .size = {520.f, 16.f},
                                         .color = colour::gold,
                                         .type = platform::Image::Type::Filled,
                                         .fillMethod = platform::Image::FillMethod::Horizontal,
                                         .fillAmount = 0.f});
        cell->CoinsTxt = kit::Label(
            root,
            {.name = "CoinsTxt", .at = {190.f, 0.f}, .size = {140.f, 40.f}, .fontSize = 26, .color = colour::gold});
        // The row does not keep the button itself. What the cell can change is the shade laid over
        // it, btnClaimTilt.
        GameObject* claim = kit::Button(root, {.name = "ClaimBtn",
                                               .caption = "CLAIM",
                                               .at = {350.f, 0.f},
                                               .size = {150.f, 60.f},
                                               .color = colour::go,
                                               .target = cell,
                                               .method = "OnClaim"})
                                ->gameObject();
        // A child of the claim button with exactly its size. It starts switched on, so a new row
        // shows its button darkened until the cell removes the shade.
        cell->btnClaimTilt = kit::Image(
            *claim,
            {.name = "btnClaimTilt", .size = {150.f, 60.f}, .color = Color{0.2f, 0.2f, 0.2f, 0.75f}, .raycast = true});
        // Shades the entire row and starts switched off. It is made last so that it lies above the
        // other parts, the claim button included, and takes the touches there while it is shown.
        cell->disableTilt = kit::Image(root, {.name = "disableTilt",
                                              .size = {900.f, 100.f},
                                              .color = Color{0.f, 0.f, 0.f, 0.55f},
                                              .raycast = true,
                                              .active = false});
    });
    platform::Templates::Register("QuestPrefb", [](GameObject& root) {
        ScreenRoot(root);
        auto* window = root.AddComponent<QuestController>();
        Title(root, "QUESTS");
        const std::array<const char*, 2> tabs{"DAILY", "LIFETIME"};
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // The tab's number serves three purposes: its caption, its place in ButtonsTxt, and
            // the argument, sent as the text "0" or "1". The tabs are centred at -110 and 110.
            platform::Button* tab = Tab(root, std::string("QuestTab") + std::to_string(i), tabs[i],
                                        {-110.f + 220.f * static_cast<float>(i), 245.f}, {200.f, 56.f}, window,
                                        "OnSwitchList", std::to_string(i));
            window->ButtonsTxt[i] = CaptionOf(*tab);
        }
        // Each badge sits on its tab's upper right corner. The first tab ends at x -10 and y 273,
        // and its badge is centred at (-20, 270). Moving the tabs means moving the badges by the
        // same amount.
        CountBadge(root, "DQNotific", {-20.f, 270.f}, window->DQNotific, window->DQNotificCountTxt);
        CountBadge(root, "LQNotific", {200.f, 270.f}, window->LQNotific, window->LQNotificCountTxt);
        ListView<DailyQuestController>(root, "DailyQuests", {0.f, -40.f}, {920.f, 480.f}, "QuestCellPrefb", 110.f);
        // Both lists occupy the same rectangle, and this one is hidden by a scale of zero, so the
        // daily list is the one seen first. The object stays active while hidden; showing it means
        // restoring the scale, not activating it.
        ListView<LifeTimeQuestController>(root, "LifeTimeQuests", {0.f, -40.f}, {920.f, 480.f}, "QuestCellPrefb", 110.f)
            ->transform()
            ->SetLocalScale(glm::vec3(0.f));
        BackButton(root, "CloseQuests", window, "OnCloseScreen");
    });
}

// Registers the leaderboard row and its window. The window holds six lists made from the same row
// template, one for each pairing of friends or global with runs, wickets or coins.
void RegisterLeaderboard() {
    platform::Templates::Register("LBCellPrefb", [](GameObject& root) {
        RowRoot(root, {900.f, 76.f});
        auto* cell = root.AddComponent<LeaderboardCell>();
        cell->RowID = kit::Label(root, {.name = "RowID", .at = {-400.f, 0.f}, .size = {70.f, 50.f}, .fontSize = 28});
        cell->loader = Picture(root, "Picture", {-330.f, 0.f}, {60.f, 60.f});
        cell->Name = kit::Label(root, {.name = "Name",
                                       .at = {-130.f, 0.f},
                                       .size = {320.f, 50.f},
                                       .fontSize = 26,
                                       .alignment = platform::TextAnchor::MiddleLeft});
        cell->ValueTxt = kit::Label(root, {.name = "ValueTxt",
                                           .at = {120.f, 0.f},
                                           .size = {160.f, 50.f},
                                           .fontSize = 28,
                                           .alignment = platform::TextAnchor::MiddleRight});
        // Starts switched off and is kept by the cell, which can turn it on where a message makes
        // sense. It calls the same method as the profile button below, and the argument, "0" or
        // "Profile", tells the two apart.
        cell->MsgBtn = kit::Button(root, {.name = "MsgBtn",
                                          .caption = "MSG",
                                          .at = {270.f, 0.f},
                                          .size = {100.f, 50.f},
                                          .color = colour::card,
                                          .captionSize = 18,
                                          .target = cell,
                                          .method = "BtnAction",
                                          .argument = "0",
                                          .active = false});
        kit::Button(root, {.name = "ProfileBtn",
                           .caption = "PROFILE",
                           .at = {385.f, 0.f},
                           .size = {110.f, 50.f},
                           .color = colour::go,
                           .captionSize = 18,
                           .target = cell,
                           .method = "BtnAction",
                           .argument = "Profile"});
    });
    platform::Templates::Register("LeaderBoardPrebf", [](GameObject& root) {
        ScreenRoot(root);
        auto* window = root.AddComponent<Leaderboard>();
        Title(root, "LEADERBOARDS");
        // The first text is the key OnSwitchList receives, the second the caption. The order also
        // fixes the index in the window's Buttons: 0 and 1 choose whose board is shown, 2 to 4
        // choose the value.
        const std::array<std::pair<const char*, const char*>, 5> tabs{
            {{"frnd", "FRIENDS"}, {"glob", "GLOBAL"}, {"run", "RUNS"}, {"wkt", "WICKETS"}, {"coin", "COINS"}}};
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            // The tabs form two groups. The first two are 180 wide at -470 and -280; the other
            // three are 160 wide at -20, 150 and 320. The wider gap between them, from -190 to
            // -100, shows that they are separate choices.
            const float x = i < 2 ? -470.f + 190.f * static_cast<float>(i) : -20.f + 170.f * static_cast<float>(i - 2);
            platform::Button* tab = Tab(root, std::string("LBTab_") + tabs[i].first, tabs[i].second, {x, 245.f},
                                        {i < 2 ? 180.f : 160.f, 56.f}, window, "OnSwitchList", tabs[i].first);
            window->Buttons[i].Icon = tab->gameObject()->GetComponent<platform::Image>();
            window->Buttons[i].Lbl = CaptionOf(*tab);
        }
        kit::Label(root, {.name = "PositionCaption",
                          .text = "Your position",
                          .at = {420.f, 180.f},
                          .size = {220.f, 30.f},
                          .fontSize = 20,
                          .color = colour::dim});
        // Shows a dash until the window has a position to write.
        window->PositionTxt = kit::Label(root, {.name = "PositionTxt",
                                                .text = "-",
                                                .at = {420.f, 140.f},
                                                .size = {220.f, 50.f},
                                                .fontSize = 36,
                                                .color = colour::gold});
        // The index in this table is the index in the window's boards, so the order must follow
        // Leaderboard's own numbering: three friends' lists, then three global ones. The second
        // text is the value key given to the list. It is not the tab key: wickets are "wic" here
        // and "wkt" on the tab.
        const std::array<std::pair<const char*, const char*>, Leaderboard::kBoards> boards{
            {{"LBFriendRunController", "run"},
             {"LBFriendWicketController", "wic"},
             {"LBFriendCoinsController", "coin"},
             {"LBGlobRunController", "run"},
             {"LBGlobWicketController", "wic"},
             {"LBGlobCoinsController", "coin"}}};
        for (std::size_t i = 0; i < boards.size(); ++i) {
            auto* list =
                ListView<LeaderboardList>(root, boards[i].first, {-110.f, -50.f}, {920.f, 500.f}, "LBCellPrefb", 82.f);
            list->valueKey = boards[i].second;
            // True for a single list, the friends' runs; the other five get false.
            list->opensTouch = i == Leaderboard::FriendRun;
            // All six lists lie on the same spot and start at scale zero, so none is visible until
            // the window picks one. The quest window differs in leaving its first list at full
            // size.
            list->transform()->SetLocalScale(glm::vec3(0.f));
            window->boards[i] = list;
        }
        BackButton(root, "CloseLeaderboard", window, "OnCloseScreen");
    });
}

// The players' side of a challenge row: both pictures and names.
template <class Cell>
void Players(GameObject& root, Cell& cell) {
    // Serves any cell type with the fields userPic, userName, OppPic and OppName. The user stands
    // at the left end of the row, the opponent to the right, with the names between the pictures.
    // The x values -410 and -10 are repeated in ProfileButtons and must stay equal to those there.
    cell.userPic = Picture(root, "userPic", {-410.f, 0.f}, {64.f, 64.f});
    cell.userName = kit::Label(root, {.name = "userName", .at = {-270.f, 18.f}, .size = {200.f, 32.f}, .fontSize = 20});
    cell.OppPic = Picture(root, "OppPic", {-10.f, 0.f}, {64.f, 64.f});
    cell.OppName = kit::Label(root, {.name = "OppName", .at = {-140.f, 18.f}, .size = {200.f, 32.f}, .fontSize = 20});
    kit::Label(root, {.name = "Versus",
                      .text = "vs",
                      .at = {-205.f, -18.f},
                      .size = {60.f, 30.f},
                      .fontSize = 18,
                      .color = colour::dim});
}

// A row button bound to the row's BtnAction with `argument` (the button's own name unless given), centred at x.
platform::Button* RowButton(GameObject& root, platform::Component* cell, const char* name, const char* caption, float x,
                            float width, Color colour, int captionSize = 16, const char* argument = nullptr) {
    // A null argument falls back to the name, so the button "play" sends "play". A separate
    // argument is for buttons that need different names but the same action, such as the two that
    // send "add". An empty text is not null and would be sent as it is.
    return kit::Button(root, {.name = name,
                              .caption = caption,
                              .at = {x, 0.f},
                              .size = {width, 56.f},
                              .color = colour,
                              .captionSize = captionSize,
                              .target = cell,
                              .method = "BtnAction",
                              .argument = argument ? argument : name});
}

// The two pictures are also the buttons to the players' profiles.
void ProfileButtons(GameObject& root, platform::Component* cell) {
    // Almost fully transparent, so the picture beneath stays visible while the button lies over
    // it. Call this after Players, which makes the pictures.
    const Color clear{0.f, 0.f, 0.f, 0.01f};
    RowButton(root, cell, "userProfile", "", -410.f, 64.f, clear);
    RowButton(root, cell, "oppProfile", "", -10.f, 64.f, clear);
}

// Builds the row of an open challenge for both turn lists, which differ in the cell type and in
// whether there is a PLAY button. Cell needs the fields of Players plus Score, Over, Coins and
// ExpireInfo. The labels start empty for the cell to fill.
template <class Cell>
void TurnRow(GameObject& root, bool play) {
    RowRoot(root, {900.f, 100.f});
    auto* cell = root.AddComponent<Cell>();
    Players(root, *cell);
    cell->Score = kit::Label(root, {.name = "Score", .at = {100.f, 18.f}, .size = {120.f, 32.f}, .fontSize = 24});
    cell->Over = kit::Label(
        root, {.name = "Over", .at = {100.f, -16.f}, .size = {120.f, 28.f}, .fontSize = 18, .color = colour::dim});
    cell->Coins = kit::Label(
        root, {.name = "Coins", .at = {220.f, 18.f}, .size = {140.f, 32.f}, .fontSize = 14, .color = colour::gold});
    cell->ExpireInfo = kit::Label(
        root,
        {.name = "ExpireInfo", .at = {220.f, -16.f}, .size = {160.f, 28.f}, .fontSize = 15, .color = colour::dim});
    ProfileButtons(root, cell);
    // Made only for rows where the player can take a turn, and the cell is given no pointer to it.
    // PLAY covers x 290 to 380 and REJECT 380 to 450, the row's right edge, so they touch and
    // neither can grow without moving the other.
    if (play) RowButton(root, cell, "play", "PLAY", 335.f, 90.f, colour::go, 18);
    RowButton(root, cell, "reject", "REJECT", 415.f, 70.f, colour::stop, 13);
}

// Builds the row of a finished challenge, with score and overs under both names and a result line
// for each player. The right end has two button layouts: ADD next to REMATCH, or one wide ADD
// BUDDY.
void ResultRow(GameObject& root) {
    RowRoot(root, {900.f, 100.f});
    auto* cell = root.AddComponent<ChallengeRESCell>();
    Players(root, *cell);
    cell->UserScore =
        kit::Label(root, {.name = "UserScore", .at = {-270.f, -14.f}, .size = {110.f, 28.f}, .fontSize = 20});
    cell->UserOver = kit::Label(
        root, {.name = "UserOver", .at = {-270.f, -38.f}, .size = {110.f, 22.f}, .fontSize = 15, .color = colour::dim});
    cell->OppScore =
        kit::Label(root, {.name = "OppScore", .at = {-140.f, -14.f}, .size = {110.f, 28.f}, .fontSize = 20});
    cell->OppOver = kit::Label(
        root, {.name = "OppOver", .at = {-140.f, -38.f}, .size = {110.f, 22.f}, .fontSize = 15, .color = colour::dim});
    cell->UserRes = kit::Label(
        root, {.name = "UserRes", .at = {90.f, 18.f}, .size = {140.f, 30.f}, .fontSize = 20, .color = colour::gold});
    cell->OppRes = kit::Label(
        root, {.name = "OppRes", .at = {90.f, -18.f}, .size = {140.f, 30.f}, .fontSize = 20, .color = colour::gold});
    cell->Coins = kit::Label(
        root, {.name = "Coins", .at = {210.f, 0.f}, .size = {120.f, 32.f}, .fontSize = 14, .color = colour::gold});
    ProfileButtons(root, cell);
    // "add" from either layout's button.
    cell->adAsBuddyBtn = RowButton(root, cell, "adAsBuddyBtn", "ADD", 310.f, 80.f, colour::go, 16, "add");
    // Without an argument of its own this sends its name, "rematch".
    cell->rematchBtn = RowButton(root, cell, "rematch", "REMATCH", 400.f, 90.f, colour::card, 14);
    // Covers x 315 to 445, across most of what ADD (270 to 350) and REMATCH (355 to 445) occupy.
    // Whoever shows this one has to hide those two, and the other way round.
    cell->adAsBuddyBtnL = RowButton(root, cell, "adAsBuddyBtnL", "ADD BUDDY", 380.f, 130.f, colour::go, 16, "add");
    // A new row therefore begins with ADD and REMATCH in view, and the cell switches layout when
    // it needs to.
    cell->adAsBuddyBtnL->gameObject()->SetActive(false);
}

// Builds both challenge windows around the same ChallengeController. The turn based form has three
// tabs, two badges and three lists; the real time form has the result list and a refresh button.
// In the latter Buttons and the badge fields are not set here, so window code must not count on
// them being there.
void ChallengeWindow(GameObject& root, bool turnBased) {
    ScreenRoot(root);
    auto* window = root.AddComponent<ChallengeController>();
    Title(root, turnBased ? "TURN BASED CHALLENGES" : "REAL TIME CHALLENGES");
    if (turnBased) {
        // The key is what OnSwitchList receives, and the order gives the index in the window's
        // Buttons. The tabs are centred at -400, -190 and 20.
        const std::array<std::pair<const char*, const char*>, 3> tabs{
            {{"MT", "MY TURN"}, {"TT", "THEIR TURN"}, {"GR", "RESULTS"}}};
        for (std::size_t i = 0; i < tabs.size(); ++i) {
            platform::Button* tab = Tab(root, std::string("ChallengeTab_") + tabs[i].first, tabs[i].second,
                                        {-400.f + 210.f * static_cast<float>(i), 245.f}, {200.f, 56.f}, window,
                                        "OnSwitchList", tabs[i].first);
            window->Buttons[i].Icon = tab->gameObject()->GetComponent<platform::Image>();
            window->Buttons[i].Lbl = CaptionOf(*tab);
        }
        // The first badge sits on the corner of MY TURN, which ends at x -300. The second, at 110,
        // belongs to RESULTS, which ends at 120. THEIR TURN has no badge.
        CountBadge(root, "MTNoticObj", {-310.f, 270.f}, window->MTNoticObj, window->MTCounterTxt);
        CountBadge(root, "CTNoticObj", {110.f, 270.f}, window->CTNoticObj, window->CTCounterTxt);
        // The three lists share one rectangle. This one keeps its full size and is seen first; the
        // next two start at scale zero but stay active, as in the quest window.
        ListView<ChallengeMTController>(root, "MyTurnList", {-90.f, -50.f}, {920.f, 500.f}, "ChallengeMTCellPrefb",
                                        106.f);
        ListView<ChallengeTTController>(root, "TheirTurnList", {-90.f, -50.f}, {920.f, 500.f}, "ChallengeTTCellPrefb",
                                        106.f)
            ->transform()
            ->SetLocalScale(glm::vec3(0.f));
        ListView<ChallengeTBResController>(root, "ResultList", {-90.f, -50.f}, {920.f, 500.f}, "ChallengeRESCellPrefb",
                                           106.f)
            ->transform()
            ->SetLocalScale(glm::vec3(0.f));
    } else {
        // The same list class and row as the turn based results, but left at full size because
        // there are no tabs here to bring it into view.
        ListView<ChallengeTBResController>(root, "ResultList", {-90.f, -50.f}, {920.f, 500.f}, "ChallengeRESCellPrefb",
                                           106.f);
        // Takes the place and size of the first tab, which this form does not have.
        kit::Button(root, {.name = "RefreshResults",
                           .caption = "REFRESH",
                           .at = {-400.f, 245.f},
                           .size = {200.f, 56.f},
                           .color = colour::card,
                           .target = window,
                           .method = "LoadRealTimeChallengeResult"});
    }
    // Both forms have these two buttons, to the right of the list: the list ends at x 370 and they
    // begin at 390. Index 0 sends "SO" for one over and index 1 sends "TO" for three, so caption,
    // argument and index must be changed together.
    window->newChallengsBtn[0] = kit::Button(root, {.name = "NewChallengeSO",
                                                    .caption = "NEW 1 OVER",
                                                    .at = {500.f, 100.f},
                                                    .size = {220.f, 70.f},
                                                    .color = colour::go,
                                                    .target = window,
                                                    .method = "OnButtonClick",
                                                    .argument = "SO"});
    window->newChallengsBtn[1] = kit::Button(root, {.name = "NewChallengeTO",
                                                    .caption = "NEW 3 OVERS",
                                                    .at = {500.f, 10.f},
                                                    .size = {220.f, 70.f},
                                                    .color = colour::go,
                                                    .target = window,
                                                    .method = "OnButtonClick",
                                                    .argument = "TO"});
    BackButton(root, "CloseChallenges", window, "OnCloseScreen");
}

// Registers the three row templates before the two windows whose lists look them up. The names
// must equal those passed to ListView in ChallengeWindow. The true and false flags are the whole
// difference between the turn rows' extra button and between the two windows.
void RegisterChallenges() {
    platform::Templates::Register("ChallengeMTCellPrefb",
                                  [](GameObject& root) { TurnRow<ChallengeMTCell>(root, true); });
    platform::Templates::Register("ChallengeTTCellPrefb",
                                  [](GameObject& root) { TurnRow<ChallengeTTCell>(root, false); });
    platform::Templates::Register("ChallengeRESCellPrefb", [](GameObject& root) { ResultRow(root); });
    platform::Templates::Register("ChallengeModePrebf", [](GameObject& root) { ChallengeWindow(root, true); });
    platform::Templates::Register("RTChallengeModePrebf", [](GameObject& root) { ChallengeWindow(root, false); });
}

}  // namespace

// Registers the method names first and the templates after them, so the names that the builders
// give to buttons are already known. A new screen class needs its RegisterMethods call in the
// first group and its templates in the second. The template functions do not depend on one
// another; the order that matters is inside each of them.
void Register() {
    PlayerCustomization::RegisterMethods();
    ProfileScreen::RegisterMethods();
    AvatarScreen::RegisterMethods();
    QuestController::RegisterMethods();
    Leaderboard::RegisterMethods();
    ChallengeController::RegisterMethods();
    GenericWindow::RegisterMethods();
    RegisterKitEditor();
    RegisterProfile();
    RegisterAvatarScreen();
    RegisterQuests();
    RegisterLeaderboard();
    RegisterChallenges();
}

}  // namespace SocialScreens
