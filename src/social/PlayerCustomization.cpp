/*
 * Runs the kit editor: it asks the server for the catalogue and the worn kit, shows one category
 * at a time as a grid, previews choices and sends purchases and saves.
 * OnReceivePlayerCustomizationData has to come first, because it fills the catalogue, the selected
 * ids and the saved kit that the other steps use. A choice passes through OnSelectColor, which
 * updates the cart and applies the whole kit. A purchase leaves through VarifyCoinsOnServer and is
 * settled in OnActionResponse, and the Save button opens only while the cart is empty.
 */
#include "social/PlayerCustomization.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/json/ParseText.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/tween/Tween.h"
#include "social/ColorCell.h"
#include "social/KitPreview.h"
#include "social/PatternCell.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::UIScreen;

namespace {

constexpr const char* kLog = "PlayerCustomization";
// Index of the pattern category. Its cells count Index from 1 and those of the other categories
// from 0, so OnSelectColor and UpdateCartValue subtract 1 for it.
constexpr int kPatterns = 1;

bool IsTrue(std::string text) {
    // Case is ignored, so "True" counts as true, while "1" does not. The character is taken as
    // unsigned char because std::tolower is undefined for negative values other than EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text == "true";
}

// The catalogue of "AVDR": five categories of items; an item whose price is no whole number is left out.
std::vector<std::vector<PlayerCustomization::ColorInfo>> ReadCatalogue(const platform::Json& categories) {
    std::vector<std::vector<PlayerCustomization::ColorInfo>> catalogue;
    for (const platform::Json& category : categories) {
        // The entry is added before the array check, so a category that is not an array becomes an
        // empty list and the later ones keep their index.
        std::vector<PlayerCustomization::ColorInfo>& items = catalogue.emplace_back();
        if (!category.is_array()) continue;
        for (const platform::Json& item : category) {
            const std::optional<std::int64_t> price = platform::ParseInt64(SocialUi::Value(item, "price"));
            const std::string id = SocialUi::Value(item, "_id");
            if (!price || id.empty()) {
                platform::LogWarning(kLog, "catalogue item without an id or a whole price left out");
                continue;
            }
            items.push_back({id, SocialUi::Value(item, "code"), *price, IsTrue(SocialUi::Value(item, "isPurchased"))});
        }
    }
    return catalogue;
}

}  // namespace

void PlayerCustomization::RegisterMethods() {
    using P = PlayerCustomization;
    platform::Methods::Register<P>("OnBtnClick", &P::OnBtnClick);
    platform::Methods::Register<P>("OnBuy", &P::OnBuy);
    platform::Methods::Register<P>("OnSave", &P::OnSave);
    platform::Methods::Register<P>("CloseScreen", &P::CloseScreen);
    ColorCell::RegisterMethods();
}

void PlayerCustomization::Awake() {
    // The stored tab is forced into the valid range: with five categories, 7 becomes 4 and -1
    // becomes 0.
    curselection = std::clamp(platform::Prefs::GetInt("SEL", 0), 0, kCategories - 1);
    if (GS* gs = GS::Inst) UpdateCoins(gs->CoinsCount);
    // Both buttons stay off until SetBuyButton turns one of them on.
    SocialUi::SetInteractable(SaveBtn, false);
    SocialUi::SetInteractable(BuyBtn, false);
}

void PlayerCustomization::Start() {
    ReqPlayerCustomizationData();
}

// Paired with OnDisable, so coin changes reach the editor only while it is enabled.
void PlayerCustomization::OnEnable() {
    CricketEventManager::OnUpdateCoins.Subscribe(this, &PlayerCustomization::UpdateCoins);
}

void PlayerCustomization::OnDisable() {
    CricketEventManager::OnUpdateCoins.Unsubscribe(this, &PlayerCustomization::UpdateCoins);
}

void PlayerCustomization::ReqPlayerCustomizationData() {
    SendRequest("AVD");
}

void PlayerCustomization::OnReceivePlayerCustomizationData(const platform::Json& data) {
    NeighbourCalls::Note("PlayerCustomization.OnReceivePlayerCustomizationData");
    // The old catalogue and cells go before the reply is checked, so a dropped reply leaves an
    // empty grid instead of outdated items.
    colorInfo.clear();
    ClearList();
    SocialUi::Busy(false);
    const platform::Json& categories = platform::ReadArray(data, "list");
    const platform::Json& pdc = platform::ReadArray(data, "pdc");
    const platform::Json& pdcid = platform::ReadArray(data, "pdcid");
    // The three arrays are read with the same category number, so each must have exactly one entry
    // per category.
    if (categories.size() != kCategories || pdc.size() != kCategories || pdcid.size() != kCategories) {
        platform::LogWarning(kLog, "kit data without five categories, kit values and item ids; dropped");
        return;
    }
    std::array<std::string, kCategories> worn;
    for (int i = 0; i < kCategories; ++i) {
        // pdc holds the worn value of each category and pdcid the id of its item. The id tells
        // LoadList which cell to select; the cart starts empty.
        worn[static_cast<std::size_t>(i)] = GS::GetTrimmed(pdc[static_cast<std::size_t>(i)]);
        curSelItemIds[static_cast<std::size_t>(i)] = GS::GetTrimmed(pdcid[static_cast<std::size_t>(i)]);
        curCartItems[static_cast<std::size_t>(i)].clear();
    }
    // The current choice and savedKit start out equal, so CloseScreen has nothing to undo until
    // the player picks something else.
    TakeKit(worn);
    savedKit = worn;
    hasSavedKit = true;
    ApplyKit(worn);
    colorInfo = ReadCatalogue(categories);
    // Comes last because it reads both colorInfo and curSelItemIds.
    LoadList(curselection);
}

// A number outside the categories is ignored, which keeps curselection usable as an index.
void PlayerCustomization::OnBtnClick(int arg) {
    if (arg < 0 || arg >= kCategories) return;
    curselection = arg;
    LoadList(arg);
}

void PlayerCustomization::ClearList() {
    for (const platform::Handle<ColorCell>& cell : list) {
        if (ColorCell* c = cell.get()) platform::Destroy(c->gameObject());
    }
    list.clear();
}

void PlayerCustomization::HiglightOptions(int id) {
    for (int i = 0; i < kCategories; ++i) {
        if (platform::Image* tab = Options[static_cast<std::size_t>(i)].get()) tab->color = i == id ? selected : normal;
    }
}

// Rebuilds the grid for one category. The tab is highlighted before the range check, so without a
// catalogue a click still moves the highlight over an empty grid. An exception is logged and ends
// the fill, and the cells already in `list` stay.
void PlayerCustomization::LoadList(int id) {
    ClearList();
    HiglightOptions(id);
    if (id < 0 || static_cast<std::size_t>(id) >= colorInfo.size()) return;
    platform::Transform* grid = parent.get() ? parent->transform() : transform();
    try {
        const std::vector<ColorInfo>& items = colorInfo[static_cast<std::size_t>(id)];
        for (std::size_t k = 0; k < items.size(); ++k) {
            const ColorInfo& item = items[k];
            const bool pattern = id == kPatterns;
            platform::GameObject* object = platform::Instantiate(pattern ? _patternCell : _colorCell, grid);
            if (object == nullptr) throw std::runtime_error("no cell template");
            // The object is named after the item id, which PatternCell::OnSuccess compares with
            // the bought id.
            object->SetName(item.id);
            if (auto* rect = object->GetComponent<platform::RectTransform>()) {
                // Cells run left to right, then down. With 4 columns, item 5 lands in column 1 of
                // row 1, one cellStep right of and one below firstCell. columns must not be 0.
                const int col = static_cast<int>(k) % columns;
                const int row = static_cast<int>(k) / columns;
                rect->SetAnchoredPosition({firstCell.x + static_cast<float>(col) * cellStep.x,
                                           firstCell.y - static_cast<float>(row) * cellStep.y});
            }
            ColorCell* cell = nullptr;
            if (pattern) {
                auto* p = object->GetComponent<PatternCell>();
                if (p == nullptr) throw std::runtime_error("pattern template without its cell");
                // The third pattern shows 3 and gets Index 3. The number has to be written before
                // MarkOwned below, which moves it from idSmall to id.
                SocialUi::SetText(p->idSmall, std::to_string(k + 1));
                SocialUi::SetText(p->id, "");
                p->Index = static_cast<int>(k) + 1;
                cell = p;
            } else {
                cell = object->GetComponent<ColorCell>();
                if (cell == nullptr) throw std::runtime_error("colour template without its cell");
                if (platform::Image* bg = cell->BG.get()) bg->color = GS::HascodeToColor(item.colorCode);
                cell->Index = static_cast<int>(k);
            }
            if (item.id == curSelItemIds[static_cast<std::size_t>(id)]) cell->OnSelect();
            if (item.isPurchased) {
                cell->MarkOwned();
            } else {
                SocialUi::SetInteractable(cell->_button, true);
                cell->value = item.coin;
                // An item priced 0 shows no price but is still unowned, so choosing it puts it in
                // the cart.
                SocialUi::SetText(cell->priseTxt, item.coin > 0 ? GS::FormateCoins(item.coin) : std::string());
            }
            list.emplace_back(cell);
        }
    } catch (const std::exception& error) {
        platform::LogWarning(kLog, std::string("Load List->") + error.what());
    }
}

// Takes the Index of a cell: pattern 3 reads items[2] but stores "3" in the kit. The range is
// checked before anything changes, so a bad index leaves cart and kit alone.
void PlayerCustomization::OnSelectColor(int index) {
    const int c = curselection;
    if (c < 0 || static_cast<std::size_t>(c) >= colorInfo.size()) return;
    const std::vector<ColorInfo>& items = colorInfo[static_cast<std::size_t>(c)];
    const int at = c == kPatterns ? index - 1 : index;
    if (at < 0 || static_cast<std::size_t>(at) >= items.size()) return;
    UpdateCartValue(index);
    const std::string& code = items[static_cast<std::size_t>(at)].colorCode;
    switch (c) {
        case 0:
            SeldressColor = code;
            break;
        case kPatterns:
            SeldressPatternID = std::to_string(index);
            break;
        case 2:
            SeldressPatternColor = code;
            break;
        case 3:
            SelAcessColor = code;
            break;
        default:
            SelSkinColor = code;
            break;
    }
    ApplyKit(ChosenKit());
}

// The cart has one slot per category: a new choice replaces the former one, and an owned item
// empties the slot. With an unowned item in category 0 and an owned one in category 2, only slot 0
// is filled and Buy is on. Picking an owned item in category 0 then empties the cart and turns
// Save on instead.
void PlayerCustomization::UpdateCartValue(int index) {
    const int c = curselection;
    if (c < 0 || static_cast<std::size_t>(c) >= colorInfo.size()) return;
    const std::vector<ColorInfo>& items = colorInfo[static_cast<std::size_t>(c)];
    const int at = c == kPatterns ? index - 1 : index;
    if (at < 0 || static_cast<std::size_t>(at) >= items.size()) return;
    const ColorInfo& item = items[static_cast<std::size_t>(at)];
    curCartItems[static_cast<std::size_t>(c)] = item.isPurchased ? std::string() : item.id;
    curSelItemIds[static_cast<std::size_t>(c)] = item.id;
    const bool anyUnowned =
        std::any_of(curCartItems.begin(), curCartItems.end(), [](const std::string& id) { return !id.empty(); });
    SetBuyButton(anyUnowned ? 1 : 0);
}

void PlayerCustomization::SetBuyButton(int val) {
    SocialUi::SetInteractable(BuyBtn, val > 0);
    SocialUi::SetInteractable(SaveBtn, val <= 0);
}

// Both buttons go off while the answer is awaited, so the same cart is not sent twice from them.
void PlayerCustomization::OnBuy() {
    SocialUi::Busy(true);
    VarifyCoinsOnServer();
    SocialUi::SetInteractable(BuyBtn, false);
    SocialUi::SetInteractable(SaveBtn, false);
}

// Takes the same receiver slot that list rows use, and does so before sending. Empty cart slots
// are skipped: with only categories 0 and 3 filled, "info" holds two ids.
void PlayerCustomization::VarifyCoinsOnServer() {
    if (GS* gs = GS::Inst) gs->CellActionHandler = this;
    platform::Json info = platform::Json::array();
    for (const std::string& id : curCartItems) {
        if (!id.empty()) info.push_back(id);
    }
    SendRequest("PCBUY", platform::Json{{"info", std::move(info)}});
}

// Settles the purchase; unless "update" is "true", cart and ownership stay as they were. The
// category on screen is settled through its cells, while the others have no cells and are marked
// in colorInfo directly. curselection is read when the answer comes, so it fits the cells shown
// even after a tab switch.
void PlayerCustomization::OnActionResponse(const platform::Json& message) {
    NeighbourCalls::Note("PlayerCustomization.OnActionResponse");
    SocialUi::Busy(false);
    if (SocialUi::Value(message, "update") != "true") return;
    for (int i = 0; i < kCategories; ++i) {
        std::string& bought = curCartItems[static_cast<std::size_t>(i)];
        if (bought.empty()) continue;
        if (i == curselection) {
            for (const platform::Handle<ColorCell>& cell : list) {
                if (ColorCell* c = cell.get()) c->OnSuccess(bought);
            }
        } else if (static_cast<std::size_t>(i) < colorInfo.size()) {
            for (ColorInfo& item : colorInfo[static_cast<std::size_t>(i)]) {
                if (item.id == bought) item.isPurchased = true;
            }
        }
        // `bought` refers into the cart itself, so it is emptied only after the cells and items
        // have been compared with it.
        bought.clear();
    }
    SetBuyButton(0);
}

// index counts from 0 within the current category. The mark in colorInfo keeps the item owned when
// LoadList rebuilds the grid. The coin text is refreshed even when the index is out of range.
void PlayerCustomization::UpdateStatus(int index) {
    const int c = curselection;
    if (c >= 0 && static_cast<std::size_t>(c) < colorInfo.size() && index >= 0 &&
        static_cast<std::size_t>(index) < colorInfo[static_cast<std::size_t>(c)].size()) {
        colorInfo[static_cast<std::size_t>(c)][static_cast<std::size_t>(index)].isPurchased = true;
    }
    if (GS* gs = GS::Inst) UpdateCoins(gs->CoinsCount);
}

// Sends all five values in category order, including unchanged ones. savedKit is replaced when the
// request goes out, so closing the editor before the answer keeps the new kit on. The preview then
// turns back to yaw 0 within one second.
void PlayerCustomization::OnSave() {
    SocialUi::Busy(true);
    SocialUi::SetInteractable(SaveBtn, false);
    const std::array<std::string, kCategories> kit = ChosenKit();
    platform::Json info = platform::Json::array();
    for (const std::string& value : kit) info.push_back(value);
    SendRequest("PCSAVE", platform::Json{{"info", std::move(info)}});
    savedKit = kit;
    hasSavedKit = true;
    if (KitPreview* preview = dress.get()) {
        platform::Tween::Value(*gameObject(), preview->yaw, 0.f, 1.f, [this](float yaw) {
            if (KitPreview* p = dress.get()) p->yaw = yaw;
        }).SetEase(platform::Ease::OutExpo);
    }
}

void PlayerCustomization::OnUpdateSuccess() {
    NeighbourCalls::Note("PlayerCustomization.OnUpdateSuccess");
    SocialUi::Busy(false);
}

void PlayerCustomization::UpdateCoins(std::int64_t val) {
    SocialUi::SetText(coinsTxt, GS::FormateCoins(val));
}

// hasSavedKit covers closing before any kit data has come, when savedKit holds nothing to go back
// to.
void PlayerCustomization::CloseScreen() {
    // What the player previewed but did not save (or did not pay for) is not worn.
    if (hasSavedKit && ChosenKit() != savedKit) ApplyKit(savedKit);
    SocialUi::LoadPreviousScreen();
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Dashboard;
    platform::Destroy(gameObject());
}

void PlayerCustomization::SetAway(bool val) {
    SocialUi::Park(*gameObject(), val, -7000.f);
}

// Every cell still alive gets the name and handles it itself in OnDeselect.
void PlayerCustomization::DeselectCells(const std::string& name) {
    for (const platform::Handle<ColorCell>& cell : list) {
        if (ColorCell* c = cell.get()) c->OnDeselect(name);
    }
}

void PlayerCustomization::OnBeginDrag(platform::PointerEventData& /*e*/) {}

// Works from the event's own delta, so beginning and ending a drag need no work. A delta.y of 1 or
// more is ignored; otherwise a delta.x of 10 lowers yaw by 10.
void PlayerCustomization::OnDrag(platform::PointerEventData& e) {
    if (e.delta.y >= 1.f) return;
    if (KitPreview* preview = dress.get()) {
        preview->yaw -= e.delta.x;
        preview->Refresh();
    }
}

void PlayerCustomization::OnEndDrag(platform::PointerEventData& /*e*/) {}

// The order is that of the categories and of "pdc". TakeKit, ApplyKit and the saved "info" rely on
// it, so a change here must be made in all of them.
std::array<std::string, PlayerCustomization::kCategories> PlayerCustomization::ChosenKit() const {
    return {SeldressColor, SeldressPatternID, SeldressPatternColor, SelAcessColor, SelSkinColor};
}

void PlayerCustomization::TakeKit(const std::array<std::string, kCategories>& kit) {
    SeldressColor = kit[0];
    SeldressPatternID = kit[1];
    SeldressPatternColor = kit[2];
    SelAcessColor = kit[3];
    SelSkinColor = kit[4];
}

// Wraps the values as {"pdc": [...]} for GS. If that throws, the error is logged and the preview
// is still refreshed. The pattern is parsed from text, so "3" gives 3 and text that is no number
// gives 0. Without GS nothing happens, not even in the preview.
void PlayerCustomization::ApplyKit(const std::array<std::string, kCategories>& kit) {
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    platform::Json pdc = platform::Json::array();
    for (const std::string& value : kit) pdc.push_back(value);
    try {
        gs->UpdateUserDressCode(platform::Json{{"pdc", std::move(pdc)}});
    } catch (const std::exception& error) {
        platform::LogWarning(kLog, std::string("kit not applied: ") + error.what());
    }
    if (KitPreview* preview = dress.get()) {
        preview->pattern = platform::ParseInt(kit[1]).value_or(0);
        preview->Refresh();
    }
}
