// One stock-avatar tile of the avatar screen: its picture (loaded from the avatar's address) and its index in the
// screen's list. Picking it marks it (shrunk a little) and tells the screen; every other tile drops its mark.
// Contract: main thread; the tile listens to AvatarScreen::Inst's OnSelectAvatar while enabled.
#pragma once

#include "net/IMGLoader.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Image.h"

class AvatarCell : public platform::Behaviour {
public:
    platform::Handle<IMGLoader> loader;
    platform::Handle<platform::Image> Icon;
    int Id = 0;

    static void RegisterMethods();

    void OnEnable() override;
    void OnDisable() override;

    void OnSelect();
    void HideSelectedRing(int id);
};
