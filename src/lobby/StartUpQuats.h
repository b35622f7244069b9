// The loading scene's panel: it fades in with the build version, a ring that fills and empties every 5 s for as
// long as the scene lives, and the slogans, one every 2 s in random order, each once per pass.
// Contract: main thread; lives with its scene. ShowNwAlert stops the ring and the fade for good.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"

namespace platform {
class CanvasGroup;
class GameObject;
class Image;
class Text;
}  // namespace platform

class StartUpQuats : public platform::Behaviour {
public:
    platform::Handle<platform::Image> loading;
    platform::Handle<platform::Text> sloganTxt, verTxt;
    platform::Handle<platform::GameObject> LoadingObj;
    std::vector<std::string> slogans;
    platform::Handle<platform::CanvasGroup> cg;

    static void RegisterMethods();
    void Awake() override;
    void Start() override;

    void SetSlogans();
    void FadeIN();
    void FadeOut();
    void OnFade(float val);
    void DisplaySlogan();
    void ShowLoading();
    void LoadingAnimation(float val);
    void Replay();
    void ShowNwAlert();
};
