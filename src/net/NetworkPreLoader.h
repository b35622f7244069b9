// The connection-lost banner and the reaction to a lost or unreachable server, chosen by the active scene, the
// user's state and the game mode: the banner, the busy indicator or nothing.
// Contract: main thread. Published in NetworkPreLoader::Inst; shown at scale 1, hidden at 0. Showing it while it
// is up changes nothing (one icon tween runs); only a "pong" of the link hides it.
#pragma once

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Image.h"

class NetworkPreLoader : public platform::Published<NetworkPreLoader> {
public:
    platform::Handle<platform::Image> NwTowerIcon;  // the signal icon, drawn by fill amount (set in the scene)

    void OnNwConnetionSlow();
    void ShowConnetionError();
    void OnNwConnected();
    void AnimateIcon(float val);
    bool IsShown() const;
};
