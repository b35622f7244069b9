// The pop-up listing the maker's other games: as soon as it exists it downloads the list from the address the
// server's configuration gives ("MOREAPP_ANDROID") and makes one tile per game under ListParent. No address, a
// transfer error, an HTTP error or a body that is not JSON shows kNotLoaded instead of tiles; a list without
// "games", or with none to show, shows kNoGames; an entry that is not an object or has no title or store id is
// skipped.
// Contract: main thread; made by the dashboard from its template; the download and the icons' downloads run
// on the pop-up and die with it.
#pragma once

#include <string>
#include <vector>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/object/Templates.h"
#include "platform/routine/Routine.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class MoreGameCell;

class MoreGames : public platform::Behaviour {
public:
    static constexpr const char* kNotLoaded = "The games could not be loaded. Check your connection and try again.";
    static constexpr const char* kNoGames = "No other games to show right now.";

    platform::Template _cell;
    // The line shown instead of tiles (hidden by its scale until then).
    platform::Handle<platform::Text> Msg;
    platform::Handle<platform::ScrollRect> scrollRect;
    platform::Handle<platform::RectTransform> ListParent;

    static void RegisterMethods();
    void Start() override;
    platform::Routine GetMoreAppsInfo();
    void OnClose();
    // The tiles now shown, in list order.
    std::vector<MoreGameCell*> Cells() const;

private:
    void ShowMessage(const char* text);
    std::vector<platform::Handle<MoreGameCell>> cells_;
};
