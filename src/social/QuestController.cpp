/*
 * Runs the two quest tabs: it asks for a list, hands the reply to the matching list controller and
 * forwards claims. iscanSwitchList is the gate between them. OnSwitchList closes it, and either
 * the filled list (QuestList::OnFilled) or the timeout in ResetClickControll opens it again. The
 * window and the lists call each other, since bringing a list to the front calls OnSwitchList, and
 * the gate is what ends that loop.
 */
#include "social/QuestController.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "net/Request.h"
#include "platform/object/Methods.h"
#include "social/DailyQuestController.h"
#include "social/LifeTimeQuestController.h"
#include "social/QuestCell.h"
#include "social/SocialUi.h"

namespace {

void Badge(int count, const platform::Handle<platform::Text>& text,
           const platform::Handle<platform::GameObject>& badge) {
    // A count of 0 or less clears the text and hides the badge; 3 shows "3".
    SocialUi::SetText(text, count <= 0 ? std::string() : std::to_string(count));
    SocialUi::Show(badge, count > 0);
}

}  // namespace

void QuestController::RegisterMethods() {
    using Q = QuestController;
    platform::Methods::Register<Q>("OnSwitchList", &Q::OnSwitchList);
    platform::Methods::Register<Q>("ResetClickControll", &Q::ResetClickControll);
    platform::Methods::Register<Q>("OnCloseScreen", &Q::OnCloseScreen);
    QuestCell::RegisterMethods();
}

void QuestController::EnableStep() {
    CricketEventManager::OnUpdateNotificCounter.Subscribe(this, &QuestController::UpdateChallengeNotificCounter);
}

void QuestController::DisableStep() {
    CricketEventManager::OnUpdateNotificCounter.Unsubscribe(this, &QuestController::UpdateChallengeNotificCounter);
}

// No request is sent here directly: SetInFront calls back into OnSwitchList, which sends it if the
// gate is open.
void QuestController::RequestDataToServer() {
    SocialUi::Busy(true);
    if (ListIndex == 1) {
        if (LifeTimeQuestController* list = LifeTimeQuestController::Inst) list->SetInFront();
    } else if (DailyQuestController* list = DailyQuestController::Inst) {
        list->SetInFront();
    }
}

void QuestController::OnSwitchList(const std::string& list) {
    if (!iscanSwitchList) return;
    SocialUi::Click();
    SocialUi::Busy(true);
    // This must come before SetInFront below, which calls OnSwitchList again; the closed gate
    // turns that inner call away, so the list is requested once.
    iscanSwitchList = false;
    if (list == "0") {
        HeighLightButton(0);
        if (DailyQuestController* daily = DailyQuestController::Inst) {
            daily->RemoveAll();
            daily->SetInFront();
        }
        RequestListDataToServer("daily");
    } else if (list == "1") {
        HeighLightButton(1);
        if (LifeTimeQuestController* lifetime = LifeTimeQuestController::Inst) {
            lifetime->RemoveAll();
            lifetime->SetInFront();
        }
        RequestListDataToServer("lifetime");
    }
    // Fallback for a reply that does not come; ReceiveQuestDataFromServer cancels it by the same
    // name, which must match the registered one.
    Invoke("ResetClickControll", GS::Inst ? GS::Inst->UIClickThresholdTime : 25.f);
}

void QuestController::HeighLightButton(int id) {
    for (std::size_t i = 0; i < ButtonsTxt.size(); ++i) {
        if (platform::Text* label = ButtonsTxt[i].get())
            label->color = static_cast<int>(i) == id ? SelectedColor : NormalColor;
    }
}

void QuestController::RequestListDataToServer(const std::string& type) {
    SendRequest("QUESTS", platform::Json{{"type", type}});
}

void QuestController::ResetClickControll() {
    iscanSwitchList = true;
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    SocialUi::Busy(false);
}

void QuestController::ReceiveQuestDataFromServer(const platform::Json& data) {
    NeighbourCalls::Note("QuestController.ReceiveQuestDataFromServer");
    // Cancelled before the fill starts, so that the timeout cannot open the tabs while rows are
    // still being added.
    CancelInvoke("ResetClickControll");
    QuestList* list = nullptr;
    if (SocialUi::Value(data, "type") == "daily") {
        questType = "daily";
        list = DailyQuestController::Inst;
    } else {
        // A type other than "daily" is treated as lifetime. questType then records which list is
        // on show, for OnClaim.
        questType = "lifetime";
        list = LifeTimeQuestController::Inst;
    }
    // The fill runs on the window, so it stops with it.
    if (list != nullptr) StartCoroutine(list->AddCell(data));
}

void QuestController::OnClaim(const std::string& id) {
    SendRequest("CLAIM", platform::Json{{"id", id}});
    // The list last received is emptied right after the claim is sent. Before the first reply
    // questType is empty and neither list is touched.
    if (questType == "daily") {
        if (DailyQuestController* daily = DailyQuestController::Inst) daily->RemoveAll();
    } else if (questType == "lifetime") {
        if (LifeTimeQuestController* lifetime = LifeTimeQuestController::Inst) lifetime->RemoveAll();
    }
}

void QuestController::UpdateChallengeNotificCounter() {
    const GS* gs = GS::Inst;
    if (gs == nullptr) return;
    Badge(gs->questNotificCounter.DQCounter, DQNotificCountTxt, DQNotific);
    Badge(gs->questNotificCounter.LQCounter, LQNotificCountTxt, LQNotific);
}

void QuestController::OnCloseScreen() {
    CloseScreen();
}
