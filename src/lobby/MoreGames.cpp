/*
 * Downloads a list of games and turns it into a column of tiles. Start launches one routine that
 * leaves early with a message when the address, the transfer or the parsing fails; otherwise it
 * walks the entries once. cells_ grows by one for each tile made, and its size gives the next
 * tile's position, the list's height and, at the end, whether the empty-list message is needed.
 */
#include "lobby/MoreGames.h"

#include "core/SoundManager.h"
#include "lobby/MoreGameCell.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/NetServices.h"
#include "platform/json/Fields.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

namespace {
constexpr const char* kLog = "MoreGames";
// Vertical step from one tile to the next, and the height each tile adds to the list.
constexpr float kRow = 104.f;

// The entry's value as text, or empty when the entry is not an object or has no such key.
std::string TextOf(const platform::Json& game, const char* key) {
    return game.is_object() && platform::Has(game, key) ? platform::ReadText(game, key) : std::string();
}
}  // namespace

void MoreGames::RegisterMethods() {
    platform::Methods::Register<MoreGames>("OnClose", &MoreGames::OnClose);
}

void MoreGames::Start() {
    StartCoroutine(GetMoreAppsInfo());
}

platform::Routine MoreGames::GetMoreAppsInfo() {
    if (HalvexConfig::MoreApps_Android.empty()) {
        platform::LogInfo(kLog, "no more-games address");
        ShowMessage(kNotLoaded);
        co_return;
    }
    platform::HttpRequestHandle request = NetServices::Http().Get(HalvexConfig::MoreApps_Android);
    co_await platform::WaitFor{[&request] { return request->done(); }};
    if (request->error()) {
        platform::LogInfo(kLog, "the list did not arrive: " + (request->errorText().empty()
                                                                   ? "HTTP " + std::to_string(request->status())
                                                                   : request->errorText()));
        ShowMessage(kNotLoaded);
        co_return;
    }
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    const platform::ParsedJson parsed = platform::ParseNetworkJson(request->body());
    if (!parsed) {
        platform::LogWarning(kLog, "the list is not JSON: " + parsed.error);
        ShowMessage(kNotLoaded);
        co_return;
    }
    // Refers into parsed, which stays in the routine's frame while the entries are read.
    const platform::Json& document = *parsed.value;
    if (!document.is_object() || !platform::Has(document, "games")) {
        ShowMessage(kNoGames);
        co_return;
    }
    const platform::Json& games = document["games"];
    if (!games.is_array()) {
        platform::LogWarning(kLog, "\"games\" is not a list");
        ShowMessage(kNoGames);
        co_return;
    }
    platform::RectTransform* parent = ListParent.get();
    for (const platform::Json& game : games) {
        const std::string title = TextOf(game, "n");
        const std::string storeId = TextOf(game, "pn");
        if (title.empty() || storeId.empty()) {
            platform::LogWarning(kLog, "a game without its title or store id is left out");
            continue;
        }
        platform::GameObject* tile =
            _cell ? platform::Instantiate(_cell, parent ? parent->transform() : transform()) : nullptr;
        MoreGameCell* cell = tile ? tile->GetComponent<MoreGameCell>() : nullptr;
        // The template is the same for every entry, so if it is unset or has no MoreGameCell the
        // later entries would fail too; the loop ends instead of skipping.
        if (cell == nullptr) break;
        cell->TopParent = GetComponent<platform::RectTransform>();
        if (auto* rect = tile->GetComponent<platform::RectTransform>()) {
            // Tiles hang downwards in the order made: 0, -104, -208. Counting cells_ rather than
            // entries means a skipped entry leaves no gap.
            rect->SetAnchoredPosition({0.f, -kRow * static_cast<float>(cells_.size())});
        }
        // Sized for the tile about to be added, hence the + 1: the third tile makes the list 3 *
        // 104 = 312 high.
        if (parent != nullptr) parent->sizeDelta = {parent->sizeDelta.x, kRow * static_cast<float>(cells_.size() + 1)};
        cell->SetTitle(title);
        // A missing "i" gives an empty address here; the tile keeps its title and tap whatever
        // becomes of the icon.
        StartCoroutine(cell->LoadIcon(TextOf(game, "i")));
        cell->bundleId = storeId;
        if (platform::Has(game, "schema")) cell->Schema = platform::ReadText(game, "schema");
        cells_.emplace_back(cell);
    }
    if (cells_.empty()) ShowMessage(kNoGames);
}

void MoreGames::ShowMessage(const char* text) {
    platform::Text* line = Msg.get();
    if (line == nullptr) return;
    line->SetText(text);
    line->gameObject()->transform()->SetLocalScale(platform::Vector3(1.f));
}

void MoreGames::OnClose() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    platform::Destroy(gameObject());
}

// A tile can be gone or on its way out while its handle is still in cells_, so both cases are
// filtered here and cells_ itself is left alone.
std::vector<MoreGameCell*> MoreGames::Cells() const {
    std::vector<MoreGameCell*> shown;
    for (const auto& cell : cells_) {
        if (MoreGameCell* c = cell.get(); c && !c->gameObject()->isDestroying()) shown.push_back(c);
    }
    return shown;
}
