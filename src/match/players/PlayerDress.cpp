/*
 * Assigns material lists to a model's renderers and keeps the model's FigureKit record in step
 * with them. The batting and fielding entry points choose between the two full kits, and both kits
 * pass through Wear, which writes each renderer and the whole record. The see-through kit instead
 * gives the renderers their own material copies and sets only the record's opacity, which the next
 * full kit clears.
 */
#include "match/players/PlayerDress.h"

#include <memory>
#include <vector>

#include "core/GS.h"
#include "platform/graphics/FigureKit.h"
#include "platform/object/GameObject.h"

using Halvex::Cricket::Engine::DressTyp;

namespace {

using MaterialList = GS::MaterialList;

// One side's kit as the global state holds it.
struct Kit {
    // References into the global state, not copies: a Kit is built, used and dropped within one
    // call and must not outlive the GS it came from.
    const MaterialList& dress;
    const MaterialList& pads;
    const MaterialList& accessory;
    const MaterialList& skin;
};

Kit OwnKit(const GS& gs) {
    return {gs.P_rend_dress, gs.P_rend_pads, gs.P_rend_accessory, gs.P_rend_skin};
}
Kit OpponentKit(const GS& gs) {
    return {gs.O_rend_dress, gs.O_rend_pads, gs.O_rend_accessory, gs.O_rend_skin};
}

template <class R>
void Share(platform::Handle<R>& renderer, const MaterialList& list) {
    if (renderer) renderer->SetSharedMaterials(list);
}

// Own copies of the given materials, so the replay's fades never reach the shared kit.
template <class R>
void Copy(platform::Handle<R>& renderer, const std::vector<GS::MaterialRef>& list) {
    // Tested first, so an absent part costs no clones.
    if (!renderer) return;
    std::vector<GS::MaterialRef> copies;
    for (const GS::MaterialRef& material : list) {
        // A missing material is left out rather than kept as an empty slot, so those after it move
        // up: with the first of two missing, the second lands in slot 0.
        if (material) copies.push_back(material->Clone());
    }
    renderer->SetMaterials(std::move(copies));
}

// The kit record the renderer draws the model's figure in.
platform::FigureKit& FigureKitOf(PlayerDress& model) {
    platform::GameObject& object = *model.gameObject();
    // The record is added on first use, so callers can rely on getting one for any model.
    if (auto* kit = object.GetComponent<platform::FigureKit>()) return *kit;
    return *object.AddComponent<platform::FigureKit>();
}

// Every part of the model in one side's kit.
void Wear(PlayerDress& model, const Kit& kit) {
    Share(model.rend_dress, kit.dress);
    Share(model.rend_skin_hand, kit.skin);
    Share(model.rend_skin_face, kit.skin);
    Share(model.rend_accessory, kit.accessory);
    Share(model.rend_pads, kit.pads);
    platform::FigureKit& figure = FigureKitOf(model);
    figure.dress = kit.dress;
    figure.skin = kit.skin;
    figure.pads = kit.pads;
    figure.accessory = kit.accessory;
    // Without this the figure would keep the replay's opacity after going back to a solid kit.
    figure.seeThroughAlpha.reset();
}

bool ThisDeviceBats() {
    const GS* gs = GS::Inst;
    // Also false without a global state or a current innings; the batting side then counts as the
    // opponent's and the fielding side as the player's own.
    return gs && gs->curInningInfo && gs->curInningInfo->isMyBatting;
}

}  // namespace

void PlayerDress::ApplyPlayerAllColor() {
    if (const GS* gs = GS::Inst) Wear(*this, OwnKit(*gs));
}

void PlayerDress::ApplyOpponentAllColor() {
    if (const GS* gs = GS::Inst) Wear(*this, OpponentKit(*gs));
}

void PlayerDress::ApplyColor(DressTyp typ) {
    const GS* gs = GS::Inst;
    if (!gs) return;
    const Kit kit = OwnKit(*gs);
    platform::FigureKit& figure = FigureKitOf(*this);
    // Each case changes the renderers and the matching record fields together; a part updated in
    // only one of them would leave the two showing different kits.
    switch (typ) {
        case DressTyp::Jursy:
            Share(rend_dress, kit.dress);
            figure.dress = kit.dress;
            break;
        case DressTyp::Accessory:
            Share(rend_pads, kit.pads);
            Share(rend_accessory, kit.accessory);
            figure.pads = kit.pads;
            figure.accessory = kit.accessory;
            break;
        case DressTyp::Skin:
            Share(rend_skin_hand, kit.skin);
            Share(rend_skin_face, kit.skin);
            figure.skin = kit.skin;
            break;
    }
}

void PlayerDress::MakeBatsmanTransperent() {
    const GS* gs = GS::Inst;
    if (!gs) return;
    Copy(rend_dress, {gs->T_dressPattern, gs->T_dress});
    Copy(rend_skin_hand, {gs->T_skin});
    Copy(rend_skin_face, {gs->T_skin});
    Copy(rend_accessory, {gs->T_accessory, gs->T_accessoryAlpha});
    // Without a see-through dress material to read the opacity from, 0.3 is used.
    Copy(rend_pads, {gs->T_accessory});
    // The figure keeps its colours and fades to the see-through kit's opacity.
    FigureKitOf(*this).seeThroughAlpha = gs->T_dress ? gs->T_dress->color().a : 0.3f;
}

void PlayerDress::ApplyBattingSideKit() {
    if (ThisDeviceBats()) {
        ApplyPlayerAllColor();
    } else {
        ApplyOpponentAllColor();
    }
}

void PlayerDress::ApplyFieldingSideKit() {
    if (ThisDeviceBats()) {
        ApplyOpponentAllColor();
    } else {
        ApplyPlayerAllColor();
    }
}
