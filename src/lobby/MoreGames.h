// The pop-up listing the maker's other games: as soon as it exists it downloads the list from the address the
// server's configuration gives ("MOREAPP_ANDROID") and makes one tile per game under ListParent. A transfer
// error, an HTTP error, a body that is not JSON or a list without "games" leaves the pop-up empty; an entry
// that is not an object or has no title or store id is skipped.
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

class MoreGameCell;

class MoreGames : public platform::Behaviour {
public:
    platform::Template _cell;
    platform::Handle<platform::ScrollRect> scrollRect;
    platform::Handle<platform::RectTransform> ListParent;

    static void RegisterMethods();
    void Start() override;
    platform::Routine GetMoreAppsInfo();
    void OnClose();
    // The tiles now shown, in list order.
    std::vector<MoreGameCell*> Cells() const;

private:
    std::vector<platform::Handle<MoreGameCell>> cells_;
};
