/*
 * Adds the connection, start-up and login interface to the splash, loading and login scenes, and
 * registers the methods their buttons call by name. Each scene builder registered here first runs
 * the matching GameScenes builder and then puts its own objects on top. The overlay and the
 * start-up object outlive their scene, while the update pop-up and the login screen belong to the
 * scene being built. Panels that must not show yet are built at scale zero, so their components
 * can be wired at once. Buttons hold a target component and a method name, so a name has to be
 * registered before its button is used.
 */
#include "scenes/NetScenes.h"

#include <string>

#include "lobby/GenericWindow.h"
#include "net/AnotherFBLoginAlert.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/LoginScreen.h"
#include "net/Maintenance.h"
#include "net/NetworkCheck.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketEventReceiver.h"
#include "net/SocketHandler.h"
#include "net/TimerController.h"
#include "net/VersionUpdate.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"
#include "scenes/kit/Screen.h"

namespace NetScenes {
namespace {

using platform::GameObject;

constexpr platform::Color kPanelColour{0.1f, 0.1f, 0.1f, 0.85f};
constexpr platform::Color kButtonColour{0.2f, 0.45f, 0.9f, 1.f};

// The link's screens share one look: dark panels, wide centred lines, blue captioned buttons.
GameObject* Panel(GameObject& parent, const std::string& name, glm::vec2 size, float scale = 1.f) {
    // No position is passed on; a panel that needs an offset, such as the connection banner, calls
    // kit::Panel itself. A scale of zero builds the panel without showing it.
    return kit::Panel(parent, {.name = name, .size = size, .scale = scale, .color = kPanelColour});
}

platform::Text* Label(GameObject& parent, const std::string& name, glm::vec2 at, std::string text = {}) {
    // The text may be left out for lines that are handed to a component as fields, such as the
    // pop-up's title and the maintenance timer.
    return kit::Label(parent, {.name = name, .text = std::move(text), .at = at, .size = {700.f, 60.f}, .fontSize = 28});
}

// A button named `name` that shows `label` to the player.
platform::RectTransform* ButtonTo(GameObject& parent, const std::string& name, const std::string& label, glm::vec2 at,
                                  platform::Component* target, const std::string& method,
                                  platform::MethodArg argument = {}) {
    platform::Button* button = kit::Button(parent, {.name = name,
                                                    .caption = label,
                                                    .at = at,
                                                    .size = {260.f, 80.f},
                                                    .color = kButtonColour,
                                                    .captionSize = 28,
                                                    .target = target,
                                                    .method = method,
                                                    .argument = std::move(argument)});
    // The caller gets the rectangle rather than the button because VersionUpdate keeps its two
    // buttons as rectangles; the login screen ignores the result.
    return button->GetComponent<platform::RectTransform>();
}

}  // namespace

// The names have to match the strings given to ButtonTo letter for letter, since nothing at
// compile time ties the two together.
void RegisterMethods() {
    Loading::RegisterMethods();
    LoginScreen::RegisterMethods();
    LoginProcess::RegisterMethods();
    SocketHandler::RegisterMethods();
    GenericWindow::RegisterMethods();
    TimerController::RegisterMethods();
    platform::Methods::Register<HalvexConfig>("OnButtonClick", &HalvexConfig::OnButtonClick);
    platform::Methods::Register<Maintenance>("OnCloseScreen", &Maintenance::OnCloseScreen);
}

void AddOverlay() {
    // The order of 100 puts the overlay above the update pop-up at 50 and the login screen at 10.
    GameObject* canvas = kit::Canvas({.name = "NetOverlay", .sortingOrder = 100, .keepAcrossScenes = true});

    GameObject* banner = kit::Panel(
        *canvas,
        {.name = "NetworkPreLoader", .at = {0.f, 300.f}, .size = {600.f, 90.f}, .scale = 0.f, .color = kPanelColour});
    // A filled image with a fill amount of zero draws nothing, so the icon stays invisible until
    // the amount is raised, even when the banner itself is shown.
    platform::Image* icon = kit::Image(*banner, {.name = "NwTowerIcon",
                                                 .size = {64.f, 64.f},

                                                 .type = platform::Image::Type::Filled,
                                                 .fillAmount = 0.f,
                                                 .raycast = true});
    Label(*banner, "NetworkMessage", {60.f, 0.f}, "No connection to the server");
    banner->AddComponent<NetworkPreLoader>()->NwTowerIcon = icon;

    // The indicator: a dark square with a gold bar turning in it.
    GameObject* busy = Panel(*canvas, "Loading", {120.f, 120.f}, 0.f);
    // The bar is 70 long inside a square of 120, so it stays within the square at any angle.
    GameObject* wheel = kit::Panel(
        *busy,
        {.name = "Spinner", .size = {70.f, 12.f}, .color = platform::Color{1.f, 0.8f, 0.f, 1.f}, .raycast = false});
    busy->AddComponent<Loading>()->spinner = wheel->GetComponent<platform::RectTransform>();
}

// Only the first call sets the build version and the server type. A later call returns the kept
// configuration untouched, so what changed in it during the run survives a return to "Loading".
HalvexConfig* AddStartUp() {
    // Made once per run and kept from the first "Loading" on.
    if (HalvexConfig::Inst != nullptr) return HalvexConfig::Inst;
    // The start-up components share this one object, so marking it once keeps them together
    // through scene changes.
    GameObject* root = GameObject::Create("StartUp");
    platform::DontDestroyOnLoad(root);
    root->AddComponent<NetworkCheck>();
    root->AddComponent<TimerController>();
    root->AddComponent<SocketEventReceiver>();
    root->AddComponent<LoginProcess>();
    auto* config = root->AddComponent<HalvexConfig>();
    config->BuildVersion = "1.7";
    config->serverTyp = HalvexConfig::ServerTyp::Local;
    return config;
}

void AddVersionUpdate(HalvexConfig* config) {
    // Unlike the configuration its buttons call, this canvas is not kept across scenes. Each
    // "Loading" builds a new pop-up and wires it to the same configuration, which has to outlive
    // it.
    GameObject* canvas = kit::Canvas({.name = "VersionUpdateCanvas", .sortingOrder = 50});
    GameObject* root = kit::Panel(*canvas, {.name = "VersionUpdate", .stretch = true, .scale = 0.f});
    auto* popup = root->AddComponent<VersionUpdate>();
    // The backing and the box are both at scale zero, and scales multiply from parent to child, so
    // both have to be raised before the pop-up shows.
    GameObject* box = Panel(*root, "Popup", {900.f, 500.f}, 0.f);
    popup->Popup = box->GetComponent<platform::RectTransform>();
    popup->Title = Label(*box, "Title", {0.f, 160.f});
    popup->Msg = Label(*box, "Msg", {0.f, 40.f});
    // Both buttons call the same method and are told apart only by the argument, "update" or
    // "later".
    popup->UpdateBtn = ButtonTo(*box, "UpdateBtn", "Update", {0.f, 140.f}, config, "OnButtonClick", "update");
    popup->laterBtn = ButtonTo(*box, "laterBtn", "Later", {-300.f, 140.f}, config, "OnButtonClick", "later");
}

void AddLoginScreen() {
    GameObject* canvas = kit::Canvas({.name = "LoginScreenCanvas", .sortingOrder = 10});
    GameObject* screenObject = kit::Panel(*canvas, {.name = "LoginScreen", .stretch = true});
    // Added before the panels because their buttons, apart from the maintenance panel's, need it
    // as their target.
    auto* screen = screenObject->AddComponent<LoginScreen>();

    GameObject* login = Panel(*screenObject, "LoginScreenrect", {800.f, 400.f});
    ButtonTo(*login, "FacebookLogin", "Facebook", {0.f, 60.f}, screen, "FacebookLogin");
    ButtonTo(*login, "GuestLogin", "Play as Guest", {0.f, -60.f}, screen, "GuestLogin");
    screen->LoginScreenrect = login->GetComponent<platform::RectTransform>();

    // Offers the Facebook choice again through the same method, but its guest button calls
    // OnCloseFBLogin instead of GuestLogin. Of the panels on this screen only the first one starts
    // visible.
    GameObject* confirm = Panel(*screenObject, "FBConformScreen", {800.f, 400.f}, 0.f);
    ButtonTo(*confirm, "ConfirmFacebook", "Facebook", {0.f, 60.f}, screen, "FacebookLogin");
    ButtonTo(*confirm, "ContinueAsGuest", "Continue as Guest", {0.f, -60.f}, screen, "OnCloseFBLogin");
    screen->FBConformScreen = confirm->GetComponent<platform::RectTransform>();

    GameObject* alert = Panel(*screenObject, "PermissionAlert", {700.f, 300.f}, 0.f);
    screen->Title = Label(*alert, "AlertTitle", {0.f, 90.f});
    screen->msg = Label(*alert, "AlertMsg", {0.f, 10.f});
    ButtonTo(*alert, "AlertOK", "OK", {0.f, -90.f}, screen, "OnButtonClick");
    screen->PermissionAlert = alert->GetComponent<platform::RectTransform>();
    screen->versionTxt = Label(*screenObject, "versionTxt", {0.f, -320.f});

    GameObject* maintenancePanel = Panel(*screenObject, "Maintenance", {800.f, 400.f}, 0.f);
    // The maintenance panel has a component of its own, so its close button goes there and not to
    // LoginScreen.
    auto* maintenance = maintenancePanel->AddComponent<Maintenance>();
    maintenance->timer = Label(*maintenancePanel, "timer", {0.f, 0.f});
    ButtonTo(*maintenancePanel, "CloseMaintenance", "Close", {0.f, -120.f}, maintenance, "OnCloseScreen");

    Panel(*screenObject, "AnotherFBLoginAlert", {700.f, 300.f}, 0.f)->AddComponent<AnotherFBLoginAlert>();
}

void RegisterAll() {
    RegisterMethods();
    // These builders use the scene names of GameScenes and call its builders themselves, so each
    // one stands for the whole scene and not just for the additions.
    platform::SceneManager::Register(std::string(GameScenes::kSplash), [] {
        GameScenes::BuildSplash();
        AddOverlay();
    });
    platform::SceneManager::Register(std::string(GameScenes::kLoading), [] {
        GameScenes::BuildLoading();
        // AddStartUp runs first because its result is the target of the pop-up's buttons.
        AddVersionUpdate(AddStartUp());
    });
    platform::SceneManager::Register(std::string(GameScenes::kLogin), [] {
        GameScenes::BuildLogin();
        AddLoginScreen();
    });
}

}  // namespace NetScenes
