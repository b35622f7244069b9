/*
 * Repaints the flat kit figure from the materials held by GS. Update runs Refresh each frame, and
 * Refresh can also be called directly; without a GS the figure keeps its last look.
 */
#include "social/KitPreview.h"

#include <cmath>

#include "core/GS.h"
#include "platform/graphics/Material.h"
#include "platform/object/GameObject.h"

namespace {

// A missing or null material gives white, so short lists need no check by the caller.
platform::Color ColourOf(const GS::MaterialList& list, std::size_t index) {
    if (index < list.size() && list[index]) return list[index]->color();
    return platform::Color::white;
}

void Paint(const platform::Handle<platform::Image>& image, platform::Color colour) {
    if (platform::Image* i = image.get()) i->color = colour;
}

}  // namespace

void KitPreview::Update() {
    Refresh();
}

void KitPreview::Refresh() {
    const GS* gs = GS::Inst;
    if (gs == nullptr) return;
    // In P_rend_dress, entry 1 colours the shirt and entry 0 the trousers and stripes.
    const platform::Color dress = ColourOf(gs->P_rend_dress, 1);
    const platform::Color patternColour = ColourOf(gs->P_rend_dress, 0);
    const platform::Color skin = ColourOf(gs->P_rend_skin, 0);
    Paint(Cap, ColourOf(gs->P_rend_accessory, 0));
    Paint(Face, skin);
    for (const auto& hand : Hands) Paint(hand, skin);
    Paint(Shirt, dress);
    Paint(Trousers, patternColour);
    for (int i = 0; i < kStripes; ++i) {
        Paint(Stripes[static_cast<std::size_t>(i)], patternColour);
        // Pattern 2 shows stripes 0 and 1, 0 hides all four.
        if (platform::Image* stripe = Stripes[static_cast<std::size_t>(i)].get())
            stripe->gameObject()->SetActive(i < pattern);
    }
    // Seen from the side the body narrows; never to nothing, so the player still sees it turn.
    const float width = std::max(0.15f, std::fabs(std::cos(yaw * 3.14159265f / 180.f)));
    // Yaw 60 gives width 0.5, 90 the minimum 0.15, and 180 full width again.
    transform()->SetLocalScale({width, 1.f, 1.f});
}
