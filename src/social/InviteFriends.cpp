/*
 * Loads the invitable friends, builds a tile for each and runs the invitation as a chain of
 * dialogs. The graph reply fills frndInfo, GenerateCells turns it into tiles over several frames,
 * and a final OnInviteAllClick selects them through OnSelectAll, which the tiles answer by calling
 * Select or Deselect. OnInvite then takes ids out of SelectedIds chunk by chunk; InviteCallBack
 * gathers the recipients in callbackIds and starts the next chunk until SelectedIds is empty. SDK
 * and search callbacks hold a Handle to the window, so one that arrives after the window is gone
 * does nothing.
 */
#include "social/InviteFriends.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "core/Enumerations.h"
#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/DataAlert.h"
#include "lobby/UIHeader.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/SocketHandler.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/InviteFriendCell.h"
#include "social/SingleListWindow.h"

namespace {

constexpr const char* kLog = "InviteFriends";

void Busy(bool show) {
    if (Loading* busy = Loading::Inst) show ? busy->ShowLodingIndicator() : busy->HideLodingIndicator();
}

void Overlay(bool show) {
    if (DataAlert* overlay = DataAlert::Inst) {
        // Moved last among its siblings first, so it is drawn over them once shown.
        if (show) overlay->transform()->SetAsLastSibling();
        overlay->ShowAlert(show);
    }
}

std::string Lower(std::string text) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Both strings are taken by value because the routine outlives its caller's arguments:
// InviteCallBack clears callbackIds as soon as the report has been started.
platform::Routine ReportInvited(std::string res, std::string id) {
    co_await platform::WaitForSeconds{1.f};
    // SocketHandler::Inst is read afresh after each wait, since the link may go away or come back
    // in between. Nothing suspends between the last check and SendData.
    while (SocketHandler::Inst == nullptr || !SocketHandler::Inst->IsConnected()) {
        co_await platform::WaitForSeconds{1.f};
    }
    platform::Json data{{"res", {{"to", std::move(res)}}}, {"ID", std::move(id)}};
    SocketHandler::Inst->SendData(platform::Json{{"en", "IF"}, {"data", std::move(data)}});
}

// Gives an empty string when holder is not an object or lacks the key, so callers need not check
// first.
std::string Text(const platform::Json& holder, const char* key) {
    return holder.is_object() && holder.contains(key) ? GS::GetTrimmed(holder[key]) : std::string();
}

}  // namespace

void InviteFriends::RegisterMethods() {
    platform::Methods::Register<InviteFriends>("CheckInviteAllBtn", &InviteFriends::CheckInviteAllBtn);
    platform::Methods::Register<InviteFriends>("OnInviteAllClick", &InviteFriends::OnInviteAllClick);
    platform::Methods::Register<InviteFriends>("OnInvite", &InviteFriends::OnInvite);
    platform::Methods::Register<InviteFriends>("CloseScreen", &InviteFriends::CloseScreen);
}

bool InviteFriends::Open() {
    return SingleListWindow::OpenWindow("IF", kTemplate);
}

void InviteFriends::Creation() {
    makeRequest = this;
    if (platform::InputField* bar = searchBar.get()) {
        platform::Handle<InviteFriends> self(this);
        // The listener id is kept so that OnDestroy can remove just this listener.
        searchListener_ = bar->onValueChanged.AddListener([self](const std::string& val) {
            if (InviteFriends* window = self.get()) window->OnValueChange(val);
        });
    }
    GenericWindow::Creation();
}

void InviteFriends::Start() {
    isSelectAll = false;
    if (platform::Text* detail = detailTxt.get()) {
        detail->SetText("GET<color=#FFCC00FF> " + std::to_string(HalvexConfig::INVITE_FRIEND_BONUS) +
                        "</color> COINS FOR EACH FRIEND");
    }
}

void InviteFriends::Update() {
    // Refreshed each frame, so code that changes the selection need not touch the button. It also
    // stays pressable while recipients of earlier chunks wait in callbackIds.
    if (platform::Button* invite = inviteButton.get())
        invite->interactable = !SelectedIds.empty() || !callbackIds.empty();
}

void InviteFriends::OnDestroy() {
    // CloseScreen zeroes searchListener_ after dropping the listeners, so a normal close does not
    // remove it a second time here.
    if (platform::InputField* bar = searchBar.get(); bar && searchListener_ != 0) {
        bar->onValueChanged.RemoveListener(searchListener_);
    }
}

void InviteFriends::Select(const std::string& id) {
    // Select-all may reach a tile that is already selected. A second copy of the id would inflate
    // the count that CheckInviteAllBtn compares and put the friend into the request twice.
    if (std::find(SelectedIds.begin(), SelectedIds.end(), id) == SelectedIds.end()) SelectedIds.push_back(id);
}

void InviteFriends::Deselect(const std::string& id) {
    std::erase(SelectedIds, id);
}

void InviteFriends::RequestDataToServer() {
    frndInfo.clear();
    FriendsIds.clear();
    SelectedIds.clear();
    cellls.clear();
    selectedBeforeInvite.clear();
    Busy(true);
    const std::string query = "me/invitable_friends?limit=" + std::to_string(limit) +
                              "&fields=id,name,picture.width(100).height(100).type(normal)";
    platform::Handle<InviteFriends> self(this);
    platform::Social::Instance()->GraphGet(query, [self](const platform::SocialGraphResult* result) {
        if (InviteFriends* window = self.get()) window->OnReceiveInvitableFriends(result);
    });
}

void InviteFriends::OnReceiveInvitableFriends(const platform::SocialGraphResult* result) {
    if (result == nullptr || !result->error.empty()) {
        platform::LogInfo(kLog, "OnReceiveInvitableFriends-->" + (result ? result->error : std::string("no result")));
        return;
    }
    // With exceptions turned off, a malformed reply parses to a discarded value that is not an
    // object, so it takes the same path as an empty friend list.
    const platform::Json reply = platform::Json::parse(result->rawResult, nullptr, false);
    const platform::Json* data = reply.is_object() && reply.contains("data") ? &reply["data"] : nullptr;
    const bool any = data && data->is_array() && !data->empty();
    Overlay(!any);
    if (any) {
        for (const platform::Json& friendRow : *data) {
            FrndInfo info{Text(friendRow, "id"), Text(friendRow, "name"), ""};
            // The id becomes the tile's name and the key of the selection, so a row without one
            // cannot be used.
            if (info.ID.empty()) continue;
            if (friendRow.contains("picture") && friendRow["picture"].is_object()) {
                info.PicUrl = Text(friendRow["picture"].value("data", platform::Json::object()), "url");
                std::erase(info.PicUrl, '\\');
            }
            frndInfo.push_back(std::move(info));
        }
    }
    // Started for an empty list too: the loop is then skipped, and the routine's end takes down
    // the busy indicator.
    StartCoroutine(GenerateCells());
}

// Makes one tile per step with a 0.05 s pause after it, spreading the work over frames. Select-all
// waits until the loop is done, so that it reaches the whole list.
platform::Routine InviteFriends::GenerateCells() {
    for (std::size_t i = 0; i < frndInfo.size(); ++i) {
        platform::RectTransform* column = (i % 2 == 0 ? listRectLeft : listRectRight).get();
        platform::GameObject* tile =
            cellPrefb ? platform::Instantiate(cellPrefb, column ? column->transform() : transform()) : nullptr;
        auto* cell = tile ? tile->GetComponent<InviteFriendCell>() : nullptr;
        if (cell != nullptr) {
            tile->SetName(frndInfo[i].ID);
            if (platform::Text* name = cell->NameTxt.get()) name->SetText(frndInfo[i].Name);
            if (platform::Text* index = cell->IndexTxt.get()) index->SetText(std::to_string(i + 1));
            cell->picUrl = frndInfo[i].PicUrl;
            if (auto* rect = tile->GetComponent<platform::RectTransform>()) {
                // Even indexes go left and odd ones right, and i / 2 is the row. For i = 5 and a
                // tile height of 100, the tile lands in the right column, row 2, at y = -(100 + 6)
                // * 2 = -212.
                rect->SetAnchoredPosition(
                    {rect->anchoredPosition().x, -(rect->sizeDelta.y + 6.f) * static_cast<float>(i / 2)});
            }
            cellls.emplace_back(cell);
            FriendsIds.push_back(frndInfo[i].ID);
        }
        co_await platform::WaitForSeconds{0.05f};
    }
    searchedCounts = static_cast<int>(frndInfo.size());
    OnInviteAllClick();
    Busy(false);
}

// Flips the select-all state and applies it to the shown tiles. Callers that need a definite
// result set isSelectAll to the opposite first: false before the call selects, true deselects.
void InviteFriends::OnInviteAllClick() {
    // Emptied before the event is raised, because on selecting, the tiles refill the list through
    // Select during SelectAll.
    SelectedIds.clear();
    isSelectAll = !isSelectAll;
    if (platform::Image* mark = inviteAllCheckMark.get())
        mark->color = isSelectAll ? checkMark_Selected : checkMark_Normal;
    SelectAll(isSelectAll);
}

void InviteFriends::SelectAll(bool val) {
    OnSelectAll.Raise(val);
}

void InviteFriends::CheckInviteAllBtn() {
    // searchedCounts is the number of tiles on show, not of all friends: with 12 matches, 11
    // selected ids clear the mark and 12 set it.
    isSelectAll = static_cast<int>(SelectedIds.size()) >= searchedCounts;
    platform::LogInfo(kLog, std::string("CheckInviteAllBtn-->") + (isSelectAll ? "True" : "False"));
    if (platform::Image* mark = inviteAllCheckMark.get())
        mark->color = isSelectAll ? checkMark_Selected : checkMark_Normal;
}

// Runs on each edit of the search text. An empty text brings all tiles back and selects them; any
// other text selects the tiles whose name contains it, ignoring case.
void InviteFriends::OnValueChange(const std::string& val) {
    if (val.empty()) {
        SelectedIds.clear();
        for (const auto& tile : cellls) {
            // Reactivated before the select-all below, since a disabled tile is not subscribed to
            // OnSelectAll and would be passed over.
            if (InviteFriendCell* cell = tile.get()) cell->gameObject()->SetActive(true);
        }
        searchedCounts = static_cast<int>(cellls.size());
        isSelectAll = false;
        OnInviteAllClick();
        Overlay(searchedCounts == 0);
        return;
    }
    // Deselects the tiles shown so far while they can still hear the event. Those hidden below
    // would otherwise keep their selected flag and mark.
    isSelectAll = true;
    OnInviteAllClick();
    searchedCounts = 0;
    const std::string wanted = Lower(val);
    for (const auto& tile : cellls) {
        InviteFriendCell* cell = tile.get();
        if (cell == nullptr) continue;
        const bool match = cell->NameTxt && Lower(cell->NameTxt->text()).find(wanted) != std::string::npos;
        cell->gameObject()->SetActive(match);
        if (match) ++searchedCounts;
    }
    // Hidden tiles have unsubscribed by now, so this select-all fills SelectedIds with the matches
    // alone.
    isSelectAll = false;
    OnInviteAllClick();
    Overlay(searchedCounts == 0);
}

void InviteFriends::OnInvite() {
    const LoginProcess* login = LoginProcess::Inst;
    if (login == nullptr || login->Session != "FB") {
        if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
        Busy(false);
        return;
    }
    Busy(true);
    // Remembered before the chunks eat into SelectedIds, so a cancelled dialog can bring the whole
    // selection back. Ids from earlier invitations stay in the list.
    for (const std::string& id : SelectedIds) {
        if (std::find(selectedBeforeInvite.begin(), selectedBeforeInvite.end(), id) == selectedBeforeInvite.end()) {
            selectedBeforeInvite.push_back(id);
        }
    }
    if (SelectedIds.size() > kChunk) {
        SplitAndInvite();
        return;
    }
    // SelectedIds has to be empty before the dialog opens: InviteCallBack reads an empty list as
    // the last chunk being done.
    std::vector<std::string> ids = SelectedIds;
    SelectedIds.clear();
    OnInviteFBFrindz(std::move(ids));
}

// Sends one chunk per call, and InviteCallBack calls it again for the next. With 60 ids the
// dialogs get 25, 25 and 10, leaving 35, 10 and 0 in SelectedIds.
void InviteFriends::SplitAndInvite() {
    if (SelectedIds.size() > kChunk) {
        std::vector<std::string> chunk(SelectedIds.begin(), SelectedIds.begin() + kChunk);
        SelectedIds.erase(SelectedIds.begin(), SelectedIds.begin() + kChunk);
        OnInviteFBFrindz(std::move(chunk));
        return;
    }
    std::vector<std::string> rest = std::move(SelectedIds);
    // A moved-from vector has no guaranteed content, so it is cleared explicitly; InviteCallBack
    // relies on it being empty.
    SelectedIds.clear();
    OnInviteFBFrindz(std::move(rest));
}

void InviteFriends::OnInviteFBFrindz(std::vector<std::string> ids) {
    platform::SocialAppRequest request;
    request.message = "Let's play " + HalvexConfig::GameName + ",it's really awesome!";
    request.to = std::move(ids);
    request.title = "Invite your friends";
    platform::Handle<InviteFriends> self(this);
    platform::Social::Instance()->AppRequest(std::move(request),
                                             [self](const platform::SocialAppRequestResult* result) {
                                                 if (InviteFriends* window = self.get()) window->InviteCallBack(result);
                                             });
}

void InviteFriends::InviteCallBack(const platform::SocialAppRequestResult* result) {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    Busy(false);
    if (result == nullptr || !result->error.empty()) return;
    if (result->cancelled) {
        if (!callbackIds.empty()) {
            // Chunks accepted before the cancel were really sent, so their recipients are still
            // reported before the selection is restored.
            SendInviteCallbackTOServer(callbackIds);
            callbackIds.clear();
        }
        SelectedIds = selectedBeforeInvite;
        return;
    }
    if (result->requestId.empty()) return;
    const platform::Json raw = platform::Json::parse(result->rawResult, nullptr, false);
    std::string to;
    if (raw.is_object() && raw.contains("to")) {
        const platform::Json& field = raw["to"];
        // The recipients may come as an array of ids or as a single value; both end up as one
        // comma-separated string.
        if (field.is_array()) {
            for (const platform::Json& id : field) to += (to.empty() ? "" : ",") + GS::GetTrimmed(id);
        } else {
            to = GS::GetTrimmed(field);
        }
    }
    // The chunks' recipients are joined with ",", so no two ids run into one.
    if (!to.empty()) callbackIds += (callbackIds.empty() ? "" : ",") + to;
    platform::LogInfo(kLog, "Invite Result->" + to);
    platform::LogInfo(kLog, "SelectedIds2-->" + std::to_string(SelectedIds.size()));
    if (SelectedIds.empty()) {
        SendInviteCallbackTOServer(callbackIds);
        callbackIds.clear();
        // The chunks emptied SelectedIds, so the shown tiles are selected again. SelectAll leaves
        // isSelectAll alone; the delayed CheckInviteAllBtn works it out from the refilled list.
        SelectAll(true);
        Invoke("CheckInviteAllBtn", 0.5f);
        return;
    }
    SplitAndInvite();
}

void InviteFriends::SendInviteCallbackTOServer(const std::string& res) {
    SocketHandler* link = SocketHandler::Inst;
    const GS* gs = GS::Inst;
    if (link == nullptr) return;
    link->StartCoroutine(ReportInvited(res, gs && gs->userInfo ? gs->userInfo->ID : std::string()));
}

void InviteFriends::CloseScreen() {
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    if (platform::InputField* bar = searchBar.get()) bar->onValueChanged.RemoveAllListeners();
    searchListener_ = 0;
    // Takes down the alert that a search without matches may have left showing.
    Overlay(false);
    platform::Destroy(gameObject());
}
