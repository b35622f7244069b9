/*
 * Switches between the six boards and passes each answer to its list. A tab press changes LBTypeID
 * or ListIndex, Current turns the pair into a Board, and RequestBoard brings that list forward and
 * asks the server for its data. The press also closes isCanSwitchList and arms ResetClickControll
 * as a timeout, which Received cancels when the answer comes.
 */
#include "social/Leaderboard.h"

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/Methods.h"
#include "social/ProfileScreen.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::UIScreen;

namespace {

// Indexed by board % 3, so the order must follow the Board enum. These are the server's words:
// wickets are "wic" here but "wkt" as a tab name.
constexpr std::array<const char*, 3> kTypes{"run", "wic", "coin"};

}  // namespace

void Leaderboard::RegisterMethods() {
    using L = Leaderboard;
    platform::Methods::Register<L>("OnSwitchList", &L::OnSwitchList);
    platform::Methods::Register<L>("ResetClickControll", &L::ResetClickControll);
    platform::Methods::Register<L>("OnCloseScreen", &L::OnCloseScreen);
}

void Leaderboard::Creation() {
    makeRequest = this;
    SelColor = platform::Color{1.f, 0.8f, 0.f, 1.f};
    GenericWindow::Creation();
}

void Leaderboard::RequestDataToServer() {
    ListIndex = 1;
    // Set to the global type on purpose: OnSwitchList ignores the type already shown, so with 0
    // here the first "frnd" request would never go out.
    LBTypeID = 1;
    isCanSwitchList = true;
    OnSwitchList("frnd");
}

Leaderboard::Board Leaderboard::Current() const {
    const int value = std::clamp(ListIndex, 1, 3) - 1;
    // Friends boards start at 0 and global ones at 3. LBTypeID 1 with ListIndex 2 gives 3 + 1 = 4,
    // GlobWicket.
    return static_cast<Board>((LBTypeID < 1 ? 0 : 3) + value);
}

void Leaderboard::OnSwitchList(const std::string& lb) {
    if (!isCanSwitchList) return;
    SocialUi::Click();
    if (lb == "frnd" || lb == "glob") {
        const int type = lb == "frnd" ? 0 : 1;
        if (LBTypeID == type) return;
        isCanSwitchList = false;
        LBTypeID = type;
        platform::LogInfo("Leaderboard", std::string("ListIndex ") + lb + "-->" + std::to_string(ListIndex));
        RequestBoard(Current());
        // Buttons 0 and 1 are the type tabs and 2 to 4 the value tabs, so ListIndex 1 to 3 maps to
        // button ListIndex + 1.
        HeighlightButtons(std::clamp(ListIndex, 1, 3) + 1);
        HeighlightButtons(type);
    } else if (lb == "run" || lb == "wkt" || lb == "coin") {
        const int value = lb == "run" ? 1 : (lb == "wkt" ? 2 : 3);
        if (ListIndex == value) return;
        isCanSwitchList = false;
        ListIndex = value;
        RequestBoard(Current());
        HeighlightButtons(LBTypeID < 1 ? 0 : 1);
        HeighlightButtons(value + 1);
    } else {
        // Leaves before the timer is armed, since nothing was requested.
        return;
    }
    Invoke("ResetClickControll", GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f);
}

void Leaderboard::RequestBoard(Board board) {
    for (int i = 0; i < kBoards; ++i) {
        LeaderboardList* list = boards[static_cast<std::size_t>(i)].get();
        if (list == nullptr) continue;
        if (i == board) {
            list->SetInFront();
        } else {
            list->SetAway();
        }
    }
    SendRequest(board < GlobRun ? "FRIENDS" : "GLOBAL", platform::Json{{"type", kTypes[board % 3]}});
    SocialUi::Busy(true);
}

void Leaderboard::HeighlightButtons(int id) {
    // Repaints only the group that id belongs to, so the other group keeps its highlighted tab.
    const std::size_t from = id <= 1 ? 0 : 2;
    const std::size_t to = id <= 1 ? 2 : Buttons.size();
    for (std::size_t i = from; i < to; ++i) {
        const bool on = static_cast<int>(i) == id;
        if (platform::Image* icon = Buttons[i].Icon.get()) icon->color = Buttons[i].sprite[on ? 1 : 0];
        if (platform::Text* label = Buttons[i].Lbl.get()) label->color = on ? SelectedColor : NormalColor;
    }
}

void Leaderboard::Received(Board board, const platform::Json& e) {
    // Indexed by board, so the names must stay in the order of the enum.
    static constexpr std::array<const char*, kBoards> kHandlers{
        "Leaderboard.ReceivedLBFriendzRunDataFromServer",   "Leaderboard.ReceivedLBFriendzWicketDataFromServer",
        "Leaderboard.ReceivedLBFriendzCoinsDataFromServer", "Leaderboard.ReceivedLBGlobRunDataFromServer",
        "Leaderboard.ReceivedLBGlobWicketDataFromServer",   "Leaderboard.ReceivedLBGlobCoinsDataFromServer"};
    NeighbourCalls::Note(kHandlers[static_cast<std::size_t>(board)]);
    // Without this the timeout could still fire and overwrite the position set below with "0".
    CancelInvoke("ResetClickControll");
    const platform::Json user =
        platform::Has(e, "UserData") && e["UserData"].is_object() ? e["UserData"] : platform::Json::object();
    SocialUi::SetText(PositionTxt, SocialUi::Value(user, "position", "0"));
    // The fill runs on the window, so it stops with it.
    if (LeaderboardList* list = boards[static_cast<std::size_t>(board)].get()) StartCoroutine(list->AddCell(e));
}

void Leaderboard::ResetClickControll() {
    isCanSwitchList = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    SocialUi::Busy(false);
    SocialUi::SetText(PositionTxt, "0");
}

void Leaderboard::OpenProfile(const std::string& userID) {
    SocialUi::Click();
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Leaderboard;
    // The window is moved away before the profile opens; if that fails, the previous screen is
    // loaded so the player is not left without one.
    SetAway(true);
    if (!ProfileScreen::Open(userID)) SocialUi::LoadPreviousScreen();
}

void Leaderboard::OnCloseScreen() {
    CloseScreen();
}
