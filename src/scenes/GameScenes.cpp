#include "scenes/GameScenes.h"

#include <string>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/LobbyMessages.h"
#include "lobby/MainDashBoard.h"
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
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "lobby/TossSelectionPool.h"
#include "scenes/CricketWorld.h"
#include "scenes/SplashEnd.h"
#include "social/SocialMessages.h"

namespace GameScenes {
namespace {

using platform::GameObject;
using platform::Material;

std::shared_ptr<Material> NewMaterial(const std::string& name) { return Material::Create(name); }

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
    // Pattern 0 is the plain kit.
    gs->TextureDress = {platform::Texture::Solid(4, 4, 255, 255, 255, 255, "dress_0")};
    gs->TextureDressPattern = {platform::Texture::Solid(4, 4, 255, 255, 255, 0, "pattern_0")};
    gs->T_dress = NewMaterial("T_dress");
    gs->T_dressPattern = NewMaterial("T_dressPattern");
    gs->T_accessory = NewMaterial("T_accessory");
    gs->T_accessoryAlpha = NewMaterial("T_accessoryAlpha");
    gs->T_skin = NewMaterial("T_skin");
    gs->T_Bat = NewMaterial("T_Bat");
    gs->T_Gloves = NewMaterial("T_Gloves");
    gs->P_rend_dress = NewMaterials("P_rend_dress", 2);
    gs->P_rend_pads = NewMaterials("P_rend_pads", 1);
    gs->P_rend_accessory = NewMaterials("P_rend_accessory", 1);
    gs->P_rend_skin = NewMaterials("P_rend_skin", 1);
    gs->O_rend_dress = NewMaterials("O_rend_dress", 2);
    gs->O_rend_pads = NewMaterials("O_rend_pads", 1);
    gs->O_rend_accessory = NewMaterials("O_rend_accessory", 1);
    gs->O_rend_skin = NewMaterials("O_rend_skin", 1);
}

platform::AudioSource* AddAudioSource(GameObject& parent, const std::string& name) {
    GameObject* object = GameObject::Create(name, parent.transform());
    return object->AddComponent<platform::AudioSource>();
}

void AddSound(GameObject& root) {
    GameObject* object = GameObject::Create("SoundManager", root.transform());
    SoundManager* sound = object->AddComponent<SoundManager>();
    sound->BG = {platform::AudioClip::Load("lobby_music"), platform::AudioClip::Load("match_music")};
    sound->SFX = {platform::AudioClip::Load("click")};
    platform::AudioSource* music = AddAudioSource(*object, "BGAudio");
    music->loop = true;
    sound->BGAudio = music;
    sound->SFXAudio = AddAudioSource(*object, "SFXAudio");
    platform::AudioSource* crowd = AddAudioSource(*object, "ChearsAudio");
    crowd->SetClip(platform::AudioClip::Load("crowd"));
    sound->ChearsAudio = crowd;
}

// A screen-space canvas with one centred text, for scenes that only show a line for now.
platform::Text* AddCanvasText(const std::string& canvasName, const std::string& textName, std::string text) {
    GameObject* canvasObject = GameObject::Create(canvasName);
    canvasObject->AddComponent<platform::Canvas>();
    canvasObject->AddComponent<platform::RectTransform>();
    GameObject* textObject = GameObject::Create(textName, canvasObject->transform());
    textObject->AddComponent<platform::RectTransform>()->sizeDelta = {800.f, 80.f};
    platform::Text* label = textObject->AddComponent<platform::Text>();
    label->alignment = platform::TextAnchor::MiddleCenter;
    label->fontSize = 32;
    label->SetText(std::move(text));
    return label;
}

}  // namespace

void RegisterAll() {
    // Each folder adds its rows of the server message table; the core's rows come first.
    LobbyMessages::Register();
    SocialMessages::Register();
    MatchMessages::Register();
    SplashEnd::RegisterMethods();
    TossSelectionPool::RegisterMethods();
    platform::SceneManager::Register(std::string(kSplash), BuildSplash);
    platform::SceneManager::Register(std::string(kLoading), BuildLoading);
    platform::SceneManager::Register(std::string(kLogin), BuildLogin);
    platform::SceneManager::Register(std::string(kMenu), BuildMenu);
    platform::SceneManager::Register(std::string(kCricket), BuildCricket);
    platform::SceneManager::Register(std::string(kWait), BuildWait);
}

void BuildSplash() {
    // Everything on this root lives for the whole run.
    GameObject* root = GameObject::Create("GameRoot");
    platform::DontDestroyOnLoad(root);
    AddGlobalState(*root);
    AddSound(*root);
    GameObject::Create("SocketHandler", root->transform())->AddComponent<SocketHandler>();
    GameObject::Create("SocketEventManager", root->transform())->AddComponent<SocketEventManager>();

    AddCanvasText("SplashCanvas", "Title", "Cricket");
    GameObject::Create("Splash")->AddComponent<SplashEnd>()->seconds = kSplashSeconds;
}

void BuildLoading() { AddCanvasText("LoadingCanvas", "Status", "Loading"); }

void BuildLogin() { AddCanvasText("LoginCanvas", "Title", "Login"); }

void BuildMenu() {
    platform::Text* title = AddCanvasText("LobbyCanvas", "TossSelectionDetailTxt", "");
    MainDashBoard* dashboard = GameObject::Create("MainDashBoard")->AddComponent<MainDashBoard>();
    dashboard->TossSelectionDetailTxt = title;
    GameObject::Create("TossSelectionPool")->AddComponent<TossSelectionPool>();
}

void BuildCricket() {
    GameObject::Create("Cricket");
    CricketWorld::Build();
    // The relay of a live match ("CLR", "timer", "TUT"); the rematch answers reach the result card's ReMatch.
    GameObject::Create("LiveEventHandler")->AddComponent<LiveEventHandler>();
}

void BuildWait() { GameObject::Create("WaitScene")->AddComponent<WaitScene>(); }

}  // namespace GameScenes
