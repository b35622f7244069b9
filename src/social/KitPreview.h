// The kit editor's preview player, drawn flat: cap in the accessory colour, face and hands in the skin colour,
// shirt in the dress colour with the pattern's stripes and the trousers in the pattern colour. Every frame it
// reads the player's shared kit materials, so it shows exactly what the own team's models wear. Turning it
// (yaw in degrees) narrows it as a body seen from the side would.
// Contract: main thread; the editor sets `pattern` (0 plain, n the pattern number) and `yaw`.
#pragma once

#include <array>

#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Image.h"

class KitPreview : public platform::Behaviour {
public:
    static constexpr int kStripes = 4;
    platform::Handle<platform::Image> Cap;
    platform::Handle<platform::Image> Face;
    platform::Handle<platform::Image> Shirt;
    platform::Handle<platform::Image> Trousers;
    std::array<platform::Handle<platform::Image>, 2> Hands;
    // The stripes, laid out by the scene: the first n show for pattern n.
    std::array<platform::Handle<platform::Image>, kStripes> Stripes;
    int pattern = 0;
    float yaw = 0.f;

    void Update() override;
    // Colours and shape now (the editor calls it after each pick so the preview never lags a frame).
    void Refresh();
};
