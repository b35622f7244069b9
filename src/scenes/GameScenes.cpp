/*
 * Registers the six scene builders by name and makes the objects each scene starts with.
 * RegisterAll adds the message rows, method names and shared templates, then hands one builder per
 * scene name to the scene manager. BuildSplash makes the one root that outlives scene changes,
 * with the global state, the sounds and the socket objects under it, and then the logo that the
 * splash animates. The remaining builders lay out their own scene or pass the work to LobbyScene
 * and CricketWorld. A component is added first and then given its parts through its public fields.
 */
#include "scenes/GameScenes.h"

#include <string>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/LobbyMessages.h"
#include "lobby/LocalNotificationControllerAndroid.h"
#include "lobby/Splash.h"
#include "lobby/StartUpQuats.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/WaitScene.h"
#include "match/engine/ShotConfig.h"
#include "match/ui/LiveEventHandler.h"
#include "match/ui/MatchMessages.h"
#include "match/ui/ReMatch.h"
#include "net/SocketEventManager.h"
#include "net/SocketHandler.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Sprite.h"
#include "platform/graphics/Texture.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/CricketWorld.h"
#include "scenes/KitPatterns.h"
#include "scenes/LobbyScene.h"
#include "scenes/SocialListScreens.h"
#include "scenes/SocialScreens.h"
#include "scenes/kit/Screen.h"
#include "scenes/kit/World.h"
#include "social/SocialMessages.h"

namespace GameScenes {
namespace {

using platform::GameObject;
using platform::Material;

// Gives every material of the global state its own instance, so that recolouring one leaves the
// others as they are.
std::shared_ptr<Material> NewMaterial(const std::string& name) {
    return Material::Create(name);
}

// Numbers the names from 0: "P_rend_dress" with a count of 2 gives "P_rend_dress_0" and
// "P_rend_dress_1". A count of zero gives an empty list.
std::vector<std::shared_ptr<Material>> NewMaterials(const std::string& name, int count) {
    std::vector<std::shared_ptr<Material>> list;
    for (int i = 0; i < count; ++i) list.push_back(NewMaterial(name + "_" + std::to_string(i)));
    return list;
}

// The global state with its scene-set pictures and kit materials (the kit editor and players share these).
void AddGlobalState(GameObject& root) {
    GS* gs = root.AddComponent<GS>();
    // The match's shot table, made once with the global state and never changed afterwards.
    gs->shotConfig = std::make_shared<ShotConfig>();
    gs->defaultimage = platform::Sprite::FromTexture(platform::Texture::Solid(64, 64, 128, 128, 128, 255, "default"));
    gs->P_Bat = NewMaterial("P_Bat");
    gs->P_Gloves = NewMaterial("P_Gloves");
    // By pattern number, 0 the plain kit: the dress takes its colours plain, the alpha map puts the pattern's bands
    // in the pattern colour over it.
    gs->TextureDress.clear();
    // Both lists are emptied before they are filled, since the loop below appends to them and
    // relies on an entry's index being its pattern number.
    gs->TextureDressPattern.clear();
    // The bound is included: with kPatterns at 4, n runs from 0 to 4 and each list gets five
    // entries. Stopping one short would leave pattern 4 without a texture.
    for (int n = 0; n <= KitPatterns::kPatterns; ++n) {
        gs->TextureDress.push_back(platform::Texture::Solid(4, 4, 255, 255, 255, 255, "dress_" + std::to_string(n)));
        gs->TextureDressPattern.push_back(KitPatterns::AlphaMap(n));
    }
    gs->T_dress = NewMaterial("T_dress");
    gs->T_dressPattern = NewMaterial("T_dressPattern");
    gs->T_accessory = NewMaterial("T_accessory");
    gs->T_accessoryAlpha = NewMaterial("T_accessoryAlpha");
    gs->T_skin = NewMaterial("T_skin");
    gs->T_Bat = NewMaterial("T_Bat");
    gs->T_Gloves = NewMaterial("T_Gloves");
    // The dress has two materials per side, painted separately below by index 0 and 1; the pads,
    // accessory and skin lists have one each.
    gs->P_rend_dress = NewMaterials("P_rend_dress", 2);
    gs->P_rend_pads = NewMaterials("P_rend_pads", 1);
    gs->P_rend_accessory = NewMaterials("P_rend_accessory", 1);
    gs->P_rend_skin = NewMaterials("P_rend_skin", 1);
    gs->O_rend_dress = NewMaterials("O_rend_dress", 2);
    gs->O_rend_pads = NewMaterials("O_rend_pads", 1);
    gs->O_rend_accessory = NewMaterials("O_rend_accessory", 1);
    gs->O_rend_skin = NewMaterials("O_rend_skin", 1);
    // The kits a match starts in until the player's and the opponent's own arrive (a practice match against
    // the robot keeps them): the player's side in blue, the other side in yellow and green.
    const auto paint = [](const std::vector<std::shared_ptr<Material>>& list, std::size_t i, platform::Color c) {
        // An index past the end or an empty slot is skipped, so a shorter material list costs a
        // colour and not a crash.
        if (i < list.size() && list[i]) list[i]->set_color(c);
    };
    paint(gs->P_rend_dress, 0, {0.07f, 0.13f, 0.36f, 1.f});
    paint(gs->P_rend_dress, 1, {0.12f, 0.36f, 0.82f, 1.f});
    paint(gs->P_rend_accessory, 0, {0.05f, 0.1f, 0.3f, 1.f});
    paint(gs->O_rend_dress, 0, {0.06f, 0.32f, 0.17f, 1.f});
    paint(gs->O_rend_dress, 1, {0.97f, 0.8f, 0.12f, 1.f});
    paint(gs->O_rend_accessory, 0, {0.05f, 0.4f, 0.2f, 1.f});
    // Both sides start with the same skin. The loop goes over pointers to the lists, which avoids
    // copying them.
    for (const auto* skin : {&gs->P_rend_skin, &gs->O_rend_skin}) paint(*skin, 0, {0.78f, 0.57f, 0.42f, 1.f});
}

// Each source gets a child object of its own, so its clip, loop flag and playback are set apart
// from the other sources under the same parent.
platform::AudioSource* AddAudioSource(GameObject& parent, const std::string& name) {
    return kit::Object({.name = name, .parent = parent.transform()})->AddComponent<platform::AudioSource>();
}

void AddSound(GameObject& root) {
    GameObject* object = kit::Object({.name = "SoundManager", .parent = root.transform()});
    SoundManager* sound = object->AddComponent<SoundManager>();
    // The order counts: index 0 is the lobby's music and index 1 the match's.
    sound->BG = {platform::AudioClip::Load("lobby_music"), platform::AudioClip::Load("match_music")};
    sound->SFX = {platform::AudioClip::Load("click")};
    platform::AudioSource* music = AddAudioSource(*object, "BGAudio");
    // Only the music is set to loop here; the effects and crowd sources keep the component's
    // default.
    music->loop = true;
    sound->BGAudio = music;
    sound->SFXAudio = AddAudioSource(*object, "SFXAudio");
    platform::AudioSource* crowd = AddAudioSource(*object, "ChearsAudio");
    // The crowd source gets its one clip now. The music and effects sources are left without a
    // clip, as theirs are kept in the BG and SFX lists.
    crowd->SetClip(platform::AudioClip::Load("crowd"));
    sound->ChearsAudio = crowd;
}

// A screen-space canvas with one centred text, for scenes that only show a line for now.
platform::Text* AddCanvasText(const std::string& canvasName, const std::string& textName, std::string text) {
    GameObject* canvas = kit::Canvas({.name = canvasName});
    return kit::Label(*canvas, {.name = textName, .text = std::move(text), .size = {800.f, 80.f}, .fontSize = 32});
}

}  // namespace

// The scene builders are only handed over here, not run. The message rows and method names are
// added in the same call, so they are in place before a scene is built from them.
void RegisterAll() {
    // Each folder adds its rows of the server message table; the core's rows come first.
    LobbyMessages::Register();
    SocialMessages::Register();
    SocialScreens::Register();
    MatchMessages::Register();
    LobbyScene::RegisterMethods();
    SocialListScreens::RegisterMethods();
    SocialListScreens::RegisterTemplates();
    TossSelectionPool::RegisterMethods();
    StartUpQuats::RegisterMethods();
    // The scene names are string views, which do not turn into std::string by themselves, hence
    // the explicit conversion.
    platform::SceneManager::Register(std::string(kSplash), BuildSplash);
    platform::SceneManager::Register(std::string(kLoading), BuildLoading);
    platform::SceneManager::Register(std::string(kLogin), BuildLogin);
    platform::SceneManager::Register(std::string(kMenu), BuildMenu);
    platform::SceneManager::Register(std::string(kCricket), BuildCricket);
    platform::SceneManager::Register(std::string(kWait), BuildWait);
}

void BuildSplash() {
    // Everything on this root lives for the whole run.
    GameObject* root = kit::Object({.name = "GameRoot"});
    // Keeping the root keeps its children too. The state, sound, socket and notification objects
    // are parented to it for that reason; the canvas and the Splash object below are not, so they
    // go with the scene.
    platform::DontDestroyOnLoad(root);
    AddGlobalState(*root);
    AddSound(*root);
    kit::Object({.name = "SocketHandler", .parent = root->transform()})->AddComponent<SocketHandler>();
    kit::Object({.name = "SocketEventManager", .parent = root->transform()})->AddComponent<SocketEventManager>();
    kit::Object({.name = "LocalNotification", .parent = root->transform()})
        ->AddComponent<LocalNotificationControllerAndroid>();

    // The maker's logo: a plate with the name, the emblem (starting small) and a divider line.
    GameObject* canvas = kit::Canvas({.name = "SplashCanvas"});
    // Made before the logo so that it lies behind it: later siblings are drawn on top.
    kit::Panel(*canvas, {.name = "Ground", .stretch = true, .color = platform::Color{0.02f, 0.06f, 0.12f, 1.f}});
    platform::Image* logo =
        kit::Image(*canvas, {.name = "Logo", .size = {560.f, 180.f}, .color = {0.06f, 0.2f, 0.4f, 1.f}});
    // The name, the divider and the emblem are children of the plate and follow its scale and
    // position. The 560-wide plate runs from -280 to 280: the emblem takes -260 to -150, the
    // divider -142 to -138 and the name -120 to 260.
    kit::Label(*logo->gameObject(), {.name = "LogoName",
                                     .text = "HALVEX GAMES",
                                     .at = {70.f, 0.f},
                                     .size = {380.f, 80.f},
                                     .fontSize = 44,
                                     .color = {1.f, 0.8f, 0.f, 1.f}});
    platform::Image* line =
        kit::Image(*logo->gameObject(),
                   {.name = "div", .at = {-140.f, 0.f}, .size = {4.f, 130.f}, .color = {1.f, 0.8f, 0.f, 1.f}});
    platform::Image* emblem =
        kit::Image(*logo->gameObject(), {.name = "LogoIcon",
                                         .at = {-205.f, 0.f},
                                         .size = {110.f, 110.f},
                                         .color = {0.85f, 0.12f, 0.1f, 1.f},
                                         .sprite = kit::SolidPicture("ball", platform::Color::white)});
    // At a fifth of its size the 110-unit emblem starts out 22 units across. Depth stays at 1,
    // since only the flat size matters.
    emblem->transform()->SetLocalScale({0.2f, 0.2f, 1.f});
    auto* splash = kit::Object({.name = "Splash"})->AddComponent<Splash>();
    // The plate and the emblem are handed over both as a rect and as an image, so Splash can reach
    // their size as well as their colour.
    splash->Logo = logo->GetComponent<platform::RectTransform>();
    splash->ImgLogo = logo;
    splash->LogoIcon = emblem->GetComponent<platform::RectTransform>();
    splash->ImgLogoIcon = emblem;
    splash->div = line;
}

void BuildLoading() {
    // The version, the ring and the slogans while the start-up finds its server.
    GameObject* canvas = kit::Canvas({.name = "LoadingCanvas", .group = true});
    kit::Label(*canvas, {.name = "Title",
                         .text = "CRICKET",
                         .at = {0.f, 180.f},
                         .size = {800.f, 110.f},
                         .fontSize = 84,
                         .color = {1.f, 0.8f, 0.f, 1.f}});
    // One holder for the faint ring and the bright one, so that hiding or moving LoadingObj takes
    // both along.
    GameObject* ringHolder = kit::Panel(*canvas, {.name = "LoadingObj", .at = {0.f, -10.f}, .size = {140.f, 140.f}});
    kit::Image(*ringHolder, {.name = "RingBack",
                             .size = {140.f, 140.f},
                             .color = {1.f, 1.f, 1.f, 0.15f},
                             .sprite = kit::RingPicture("ring", platform::Color::white, 0.75f),
                             .type = platform::Image::Type::Filled});
    // Same picture and size as the faint ring behind it, so the two coincide. It starts empty, and
    // raising fillAmount from 0 to 1 covers the faint ring bit by bit.
    platform::Image* ring = kit::Image(*ringHolder, {.name = "loading",
                                                     .size = {140.f, 140.f},
                                                     .color = {1.f, 0.8f, 0.f, 1.f},
                                                     .sprite = kit::RingPicture("ring", platform::Color::white, 0.75f),
                                                     .type = platform::Image::Type::Filled,
                                                     .fillAmount = 0.f});
    platform::Text* slogan =
        kit::Label(*canvas, {.name = "sloganTxt", .at = {0.f, -150.f}, .size = {900.f, 50.f}, .fontSize = 30});
    platform::Text* version = kit::Label(*canvas, {.name = "verTxt",
                                                   .at = {560.f, -320.f},
                                                   .size = {200.f, 40.f},
                                                   .fontSize = 20,
                                                   .color = {1.f, 1.f, 1.f, 0.6f}});
    auto* panel = canvas->AddComponent<StartUpQuats>();
    panel->loading = ring;
    panel->sloganTxt = slogan;
    panel->verTxt = version;
    panel->LoadingObj = ringHolder;
}

void BuildLogin() {
    // Above the login panel, which is drawn over this canvas.
    platform::Text* title = AddCanvasText("LoginCanvas", "Title", "Log in to play");
    title->gameObject()->GetComponent<platform::RectTransform>()->SetAnchoredPosition({0.f, 250.f});
}

void BuildMenu() {
    // With the matchmaking, toss and bat-or-bowl screen.
    LobbyScene::Build();
}

void BuildCricket() {
    // The pointer is not kept, so code that wants this object has to find it by its name.
    kit::Object({.name = "Cricket"});
    CricketWorld::Build();
    // A friend's play request during the match.
    LobbyScene::BuildPlayRequestCards();
    // The relay of a live match ("CLR", "timer", "TUT"); the rematch answers reach the result card's ReMatch.
    kit::Object({.name = "LiveEventHandler"})->AddComponent<LiveEventHandler>();
}

void BuildWait() {
    kit::Object({.name = "WaitScene"})->AddComponent<WaitScene>();
}

}  // namespace GameScenes
