/*
 * Fills a friend row from its JSON entry and carries out its buttons. Playing takes two steps:
 * button "0" stores the row in gPlayWaiting and opens the bet screen, and OnPlay later receives
 * the chosen coins, sends the request and moves on to the matchmaking screen. The friends window
 * is only sent away in between, and Buddies also lends the rows its status colours.
 */
#include "social/BuddyCell.h"

#include <utility>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "lobby/LobbyCalls.h"
#include "lobby/MainDashBoard.h"
#include "lobby/TossSelectionPool.h"
#include "net/Loading.h"
#include "net/NetworkCheck.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "social/Buddies.h"
#include "social/Chat.h"

namespace {

// Shared by all rows, so the last play button pressed wins. It is a handle and not a raw pointer
// because the row may be gone before the bet is chosen.
platform::Handle<BuddyCell> gPlayWaiting;

// A missing "result", one that is not an object, or a missing key all read as "0". An entry whose
// "result" holds "run" but no "wic" therefore shows "0" wickets.
std::string Column(const platform::Json& element, const char* key) {
    const auto result = element.find("result");
    if (result == element.end() || !result->is_object() || !result->contains(key)) return "0";
    return GS::GetTrimmed((*result)[key]);
}

}  // namespace

void BuddyCell::Fill(const platform::Json& element, bool status) {
    if (platform::Text* runs = RunTxt.get()) runs->SetText(Column(element, "run"));
    if (platform::Text* wickets = WicketTxt.get()) wickets->SetText(Column(element, "wic"));
    // Rows without status stop here, leaving the icon and the play button untouched.
    if (!status) return;
    bool online = false;
    if (element.contains("_io")) {
        const std::string flag = GS::GetTrimmed(element["_io"]);
        // stoi throws on text that is no number or is out of range, and both count as offline. "1"
        // is online; "0", "-1" and "abc" are not.
        try {
            online = std::stoi(flag) > 0;
        } catch (const std::exception&) {
            online = false;
        }
    }
    const Buddies* window = Buddies::Inst;
    if (platform::Image* icon = StatusIcon.get()) {
        // The fixed colours are the window's own, rounded (111/255 is about 0.435), for a row
        // filled while no window is published.
        icon->color = online ? (window ? window->Online : platform::Color{0.435f, 0.698f, 0.02f, 1.f})
                             : (window ? window->Offline : platform::Color{0.784f, 0.f, 0.f, 1.f});
    }
    // Only an offline row changes its button; an online one keeps the state it had.
    if (platform::Button* play = PlayBtn.get(); play && !online) {
        play->interactable = false;
        // Shown dimmed, so the player sees it cannot be pressed.
        if (auto* look = play->GetComponent<platform::Image>()) look->color.a = 0.35f;
    }
}

BuddyCell* BuddyCell::PlayWaiting() {
    return gPlayWaiting.get();
}

void BuddyCell::OnButton(const std::string& BtnID) {
    using Halvex::Cricket::Engine::UIScreen;
    GS* gs = GS::Inst;
    if (BtnID == "0") {
        if (Buddies* window = Buddies::Inst) window->SetAway(true);
        if (gs) gs->PrevScreen = UIScreen::Buddies;
        LobbyCalls::SetHeader(-1);
        // Has to be stored before the bet screen loads, since that screen reaches the row through
        // PlayWaiting.
        gPlayWaiting = this;
        LobbyCalls::LoadScreen(BetScreenName(), "BetCoinsPrefb");
    } else if (BtnID == "1") {
        if (gs) gs->PrevScreen = UIScreen::Buddies;
        Chat::Open(rUserID);
    } else if (BtnID == "2") {
        Confirm("block", "Block", Name ? Name->text() : std::string());
    } else if (BtnID == "Profile") {
        if (Buddies* window = Buddies::Inst) window->OpenProfile(rUserID);
    }
}

// The type is ignored because blocking is the only question this class asks.
void BuddyCell::OnConformed(const std::string& /*typ*/) {
    SendAndWait("BRB", "BRBR");
}

void BuddyCell::OnPlay(const std::string& coins) {
    using Halvex::Cricket::Engine::GameMode;
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
    gs->HthChallange.Name = Name ? Name->text() : std::string();
    gs->StartNewMatch(GameMode::Online, 1);
    platform::Json data = platform::Json::object();
    data["rUserId"] = rUserID;
    data["type"] = "1";
    data["coins"] = coins;
    // Read after StartNewMatch, so the request carries the mode in force for the new match; keep
    // that order.
    data["gt"] = static_cast<int>(gs->gameMode);
    data["speed"] = NetworkCheck::Speed;
    SendRequest("FPR", std::move(data));
    if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->CloseScreen();
    if (TossSelectionPool* pool = TossSelectionPool::Inst) {
        pool->OnOpenScreen();
        pool->ShowWaitingProcess(true);
    }
}
