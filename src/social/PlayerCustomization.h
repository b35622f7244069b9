// The kit editor ("PC"): five categories (dress colour, pattern, pattern colour, accessory colour, skin colour)
// of the catalogue the server sends with the worn kit ("AVD" / "AVDR"). A pick shows at once on the preview and
// on the player's shared kit materials; unowned picks form a cart that Buy pays for in coins ("PCBUY", answered
// through the action handler with "PCBUYR", refused with "NEC"); Save ("PCSAVE", "PCSAVER") is offered only
// while nothing unowned is picked. Closing puts the last saved kit back on the materials, so an unpaid or
// unsaved preview is never worn. A drag across the preview turns it.
// Contract: main thread. Published in PlayerCustomization::Inst while the editor exists; the scene's template
// "PlayercstmzPrefb" builds it (the dashboard's "JRSY"/"PATRN" buttons and the profile's "PC" open it).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/IActionResponse.h"
#include "platform/graphics/Color.h"
#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/object/Templates.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class ColorCell;
class KitPreview;

class PlayerCustomization : public platform::Published<PlayerCustomization>,
                            public IActionResponse,
                            public platform::IBeginDragHandler,
                            public platform::IDragHandler,
                            public platform::IEndDragHandler {
public:
    static constexpr int kCategories = 5;
    struct ColorInfo {
        std::string id;
        std::string colorCode;
        std::int64_t coin = 0;
        bool isPurchased = false;
    };

    platform::Handle<KitPreview> dress;
    platform::Template _colorCell;
    platform::Template _patternCell;
    platform::Handle<platform::RectTransform> parent;
    std::array<platform::Handle<platform::Image>, kCategories> Options;
    platform::Handle<platform::Text> coinsTxt;
    platform::Handle<platform::Button> SaveBtn;
    platform::Handle<platform::Button> BuyBtn;
    std::vector<std::vector<ColorInfo>> colorInfo;
    std::vector<platform::Handle<ColorCell>> list;
    std::array<std::string, kCategories> curCartItems;
    std::array<std::string, kCategories> curSelItemIds;
    int curselection = 0;
    platform::Color normal{1.f, 0.8f, 0.f, 1.f};
    platform::Color selected{0.f, 0.58431375f, 1.f, 1.f};
    std::string SeldressColor, SeldressPatternColor, SeldressPatternID, SelAcessColor, SelSkinColor;
    // The kit as last saved (or as the server last sent it): what closing puts back on.
    std::array<std::string, kCategories> savedKit;
    bool hasSavedKit = false;
    // Grid layout of the cells.
    int columns = 5;
    glm::vec2 cellStep{118.f, 118.f};
    glm::vec2 firstCell{-236.f, 120.f};

    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ReqPlayerCustomizationData();
    void OnReceivePlayerCustomizationData(const platform::Json& data);
    void OnBtnClick(int arg);
    void LoadList(int id);
    void ClearList();
    void HiglightOptions(int id);
    void OnSelectColor(int index);
    void UpdateCartValue(int index);
    void SetBuyButton(int val);
    void OnBuy();
    void VarifyCoinsOnServer();
    // "PCBUYR" through the action handler: the whole message.
    void OnActionResponse(const platform::Json& message) override;
    void UpdateStatus(int index);
    void OnSave();
    void OnUpdateSuccess();
    void UpdateCoins(std::int64_t val);
    void CloseScreen();
    void SetAway(bool val);
    // Every cell on show: the one named `name` pulses, the others stop.
    void DeselectCells(const std::string& name);

    void OnBeginDrag(platform::PointerEventData& e) override;
    void OnDrag(platform::PointerEventData& e) override;
    void OnEndDrag(platform::PointerEventData& e) override;

private:
    // The five chosen values in "pdc" order onto the shared materials and the preview.
    void ApplyKit(const std::array<std::string, kCategories>& kit);
    std::array<std::string, kCategories> ChosenKit() const;
    void TakeKit(const std::array<std::string, kCategories>& kit);
};
