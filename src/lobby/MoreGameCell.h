// One tile of the more-games pop-up: the game's title and icon (a spinner turns until the icon has arrived, for
// ever when it never does); a tap opens the game's store page and closes the pop-up 0.2 s later.
// Contract: main thread; made by MoreGames from its template.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class MoreGameCell : public platform::Behaviour {
public:
    // The store's details page; the game's store id goes into the "id" query value.
    static constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=";

    platform::Handle<platform::Text> Title;
    platform::Handle<platform::Image> Icon;
    platform::Handle<platform::RectTransform> preloader;
    platform::Handle<platform::RectTransform> TopParent;
    bool isLoaded = false;
    std::string bundleId;
    std::string Schema;

    static void RegisterMethods();
    void Awake() override;
    void Update() override;
    platform::Routine LoadIcon(std::string url);
    void SetTitle(const std::string& val);
    void OnClickIcon();
    void CloseTopParent();

private:
    platform::Handle<platform::RectTransform> _rectLoader;
};
