#include "scenes/NetScenes.h"

#include <string>

#include "net/AnotherFBLoginAlert.h"
#include "lobby/GenericWindow.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/LoginScreen.h"
#include "net/Maintenance.h"
#include "net/NetworkCheck.h"
#include "net/NetworkPreLoader.h"
#include "net/SocketEventReceiver.h"
#include "net/SocketHandler.h"
#include "net/VersionUpdate.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/GameScenes.h"

namespace NetScenes {
namespace {

using platform::GameObject;

GameObject* Canvas(const std::string& name, int sortingOrder) {
    GameObject* object = GameObject::Create(name);
    object->AddComponent<platform::Canvas>()->sortingOrder = sortingOrder;
    object->AddComponent<platform::RectTransform>();
    return object;
}

platform::RectTransform* Panel(GameObject& parent, const std::string& name, glm::vec2 size, float scale = 1.f) {
    GameObject* object = GameObject::Create(name, parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->sizeDelta = size;
    rect->SetLocalScale(platform::Vector3(scale));
    object->AddComponent<platform::Image>()->color = platform::Color{0.1f, 0.1f, 0.1f, 0.85f};
    return rect;
}

platform::Text* Label(GameObject& parent, const std::string& name, glm::vec2 position, std::string text = {}) {
    GameObject* object = GameObject::Create(name, parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->sizeDelta = {700.f, 60.f};
    rect->SetAnchoredPosition(position);
    auto* label = object->AddComponent<platform::Text>();
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->fontSize = 28;
    label->SetText(std::move(text));
    return label;
}

platform::RectTransform* ButtonTo(GameObject& parent, const std::string& name, glm::vec2 position,
                                  platform::Component* target, const std::string& method,
                                  platform::MethodArg argument = {}) {
    GameObject* object = GameObject::Create(name, parent.transform());
    auto* rect = object->AddComponent<platform::RectTransform>();
    rect->sizeDelta = {260.f, 80.f};
    rect->SetAnchoredPosition(position);
    object->AddComponent<platform::Image>()->color = platform::Color{0.2f, 0.45f, 0.9f, 1.f};
    auto* button = object->AddComponent<platform::Button>();
    button->onClick.AddListener(platform::Handle<platform::Component>(target), method, std::move(argument));
    Label(*object, name + "Label", {0.f, 0.f}, name);
    return rect;
}

}  // namespace

void RegisterMethods() {
    Loading::RegisterMethods();
    LoginScreen::RegisterMethods();
    LoginProcess::RegisterMethods();
    SocketHandler::RegisterMethods();
    GenericWindow::RegisterMethods();
    platform::Methods::Register<HalvexConfig>("OnButtonClick", &HalvexConfig::OnButtonClick);
    platform::Methods::Register<Maintenance>("OnCloseScreen", &Maintenance::OnCloseScreen);
}

void AddOverlay() {
    GameObject* canvas = Canvas("NetOverlay", 100);
    platform::DontDestroyOnLoad(canvas);

    platform::RectTransform* banner = Panel(*canvas, "NetworkPreLoader", {600.f, 90.f}, 0.f);
    banner->SetAnchoredPosition({0.f, 300.f});
    GameObject* icon = GameObject::Create("NwTowerIcon", banner->transform());
    icon->AddComponent<platform::RectTransform>()->sizeDelta = {64.f, 64.f};
    auto* iconImage = icon->AddComponent<platform::Image>();
    iconImage->type = platform::Image::Type::Filled;
    iconImage->SetFillAmount(0.f);
    Label(*banner->gameObject(), "NetworkMessage", {60.f, 0.f}, "No connection to the server");
    banner->gameObject()->AddComponent<NetworkPreLoader>()->NwTowerIcon = iconImage;

    // The indicator's spinning animation is drawn by the renderer; no animator controller is needed here.
    Panel(*canvas, "Loading", {120.f, 120.f}, 0.f)->gameObject()->AddComponent<Loading>();
}

HalvexConfig* AddStartUp() {
    // Made once per run and kept from the first "Loading" on.
    if (HalvexConfig::Inst != nullptr) return HalvexConfig::Inst;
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
    GameObject* canvas = Canvas("VersionUpdateCanvas", 50);
    GameObject* root = GameObject::Create("VersionUpdate", canvas->transform());
    root->AddComponent<platform::RectTransform>()->Stretch();
    root->transform()->SetLocalScale(platform::Vector3(0.f));
    auto* popup = root->AddComponent<VersionUpdate>();
    platform::RectTransform* box = Panel(*root, "Popup", {900.f, 500.f}, 0.f);
    popup->Popup = box;
    popup->Title = Label(*box->gameObject(), "Title", {0.f, 160.f});
    popup->Msg = Label(*box->gameObject(), "Msg", {0.f, 40.f});
    popup->UpdateBtn = ButtonTo(*box->gameObject(), "UpdateBtn", {0.f, 140.f}, config, "OnButtonClick", "update");
    popup->laterBtn = ButtonTo(*box->gameObject(), "laterBtn", {-300.f, 140.f}, config, "OnButtonClick", "later");
}

void AddLoginScreen() {
    GameObject* canvas = Canvas("LoginScreenCanvas", 10);
    GameObject* screenObject = GameObject::Create("LoginScreen", canvas->transform());
    screenObject->AddComponent<platform::RectTransform>()->Stretch();
    auto* screen = screenObject->AddComponent<LoginScreen>();

    platform::RectTransform* login = Panel(*screenObject, "LoginScreenrect", {800.f, 400.f});
    ButtonTo(*login->gameObject(), "FacebookLogin", {0.f, 60.f}, screen, "FacebookLogin");
    ButtonTo(*login->gameObject(), "GuestLogin", {0.f, -60.f}, screen, "GuestLogin");
    screen->LoginScreenrect = login;

    platform::RectTransform* confirm = Panel(*screenObject, "FBConformScreen", {800.f, 400.f}, 0.f);
    ButtonTo(*confirm->gameObject(), "ConfirmFacebook", {0.f, 60.f}, screen, "FacebookLogin");
    ButtonTo(*confirm->gameObject(), "ContinueAsGuest", {0.f, -60.f}, screen, "OnCloseFBLogin");
    screen->FBConformScreen = confirm;

    platform::RectTransform* alert = Panel(*screenObject, "PermissionAlert", {700.f, 300.f}, 0.f);
    screen->Title = Label(*alert->gameObject(), "AlertTitle", {0.f, 90.f});
    screen->msg = Label(*alert->gameObject(), "AlertMsg", {0.f, 10.f});
    ButtonTo(*alert->gameObject(), "AlertOK", {0.f, -90.f}, screen, "OnButtonClick");
    screen->PermissionAlert = alert;
    screen->versionTxt = Label(*screenObject, "versionTxt", {0.f, -320.f});

    platform::RectTransform* maintenancePanel = Panel(*screenObject, "Maintenance", {800.f, 400.f}, 0.f);
    auto* maintenance = maintenancePanel->gameObject()->AddComponent<Maintenance>();
    maintenance->timer = Label(*maintenancePanel->gameObject(), "timer", {0.f, 0.f});
    ButtonTo(*maintenancePanel->gameObject(), "CloseMaintenance", {0.f, -120.f}, maintenance, "OnCloseScreen");

    Panel(*screenObject, "AnotherFBLoginAlert", {700.f, 300.f}, 0.f)->gameObject()->AddComponent<AnotherFBLoginAlert>();
}

void RegisterAll() {
    RegisterMethods();
    platform::SceneManager::Register(std::string(GameScenes::kSplash), [] {
        GameScenes::BuildSplash();
        AddOverlay();
    });
    platform::SceneManager::Register(std::string(GameScenes::kLoading), [] {
        GameScenes::BuildLoading();
        AddVersionUpdate(AddStartUp());
    });
    platform::SceneManager::Register(std::string(GameScenes::kLogin), [] {
        GameScenes::BuildLogin();
        AddLoginScreen();
    });
}

}  // namespace NetScenes
