/*
 * Shows a conversation as stacked bubbles and sends what the player types. Loaded and live
 * messages both end in AddBubble, which unescapes the text and places the bubble at
 * contentHeight_, the running total that each bubble raises. OnSendMsg adds no bubble itself; it
 * passes the escaped text through the subclass's Outgoing to the socket. OnEnable and OnDisable
 * pair the field listener that raises isCanSend.
 */
#include "social/ConversationScreen.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/GS.h"
#include "core/SoundManager.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/SocketHandler.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "social/ChatMsgCell.h"
#include "social/ChatText.h"

namespace {

constexpr float kLineHeight = 28.f;
constexpr float kBubblePadding = 24.f;
constexpr float kBubbleGap = 10.f;

}  // namespace

void ConversationScreen::RegisterMethods() {
    platform::Methods::Register<ConversationScreen>("OnSendMsg", &ConversationScreen::OnSendMsg);
    platform::Methods::Register<ConversationScreen>("OnTypeMsg", &ConversationScreen::OnTypeMsg);
    platform::Methods::Register<ConversationScreen>("OnBack", &ConversationScreen::OnBack);
    platform::Methods::Register<ConversationScreen>("CloseChat", &ConversationScreen::CloseChat);
}

void ConversationScreen::Awake() {
    _rectTrans = GetComponent<platform::RectTransform>();
    OppInfo = {};
}

void ConversationScreen::OnEnable() {
    platform::InputField* field = MsgField.get();
    // A nonzero listener_ means the field is already listened to; a second listener would
    // overwrite the id needed to remove the first.
    if (field == nullptr || listener_ != 0) return;
    // The callback holds a handle instead of `this`, so a change reported after the screen is gone
    // does nothing.
    platform::Handle<ConversationScreen> self(this);
    listener_ = field->onValueChanged.AddListener([self](const std::string& /*text*/) {
        if (ConversationScreen* screen = self.get()) screen->isCanSend = true;
    });
}

void ConversationScreen::OnDisable() {
    if (platform::InputField* field = MsgField.get(); field && listener_ != 0)
        field->onValueChanged.RemoveListener(listener_);
    listener_ = 0;
}

std::string ConversationScreen::ValidateLength(const std::string& msg) {
    return ChatText::Unescape(msg);
}

void ConversationScreen::ScrollToBottom() {
    if (platform::ScrollRect* view = _myScrollRect.get()) view->SetVerticalNormalizedPosition(0.f);
}

void ConversationScreen::AddBubble(const platform::Template& prefb, const std::string& escaped) {
    platform::RectTransform* content = ContentRect.get();
    // Without a ContentRect the bubble is placed under the screen's own transform.
    platform::GameObject* object =
        prefb ? platform::Instantiate(prefb, content ? content->transform() : transform()) : nullptr;
    if (object == nullptr) return;
    const std::string text = ChatText::Unescape(escaped);
    auto* cell = object->GetComponent<ChatMsgCell>();
    if (platform::Text* label = cell ? cell->MsgTxt.get() : nullptr) label->SetText(text);
    // Height follows from the line feeds alone, which BreakLines put in before sending. One line
    // gives 28 + 24 = 52, so the next bubble starts at 62; if that has two lines it is 80 high and
    // contentHeight_ becomes 152.
    const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    const float height = lines * kLineHeight + kBubblePadding;
    if (auto* rect = object->GetComponent<platform::RectTransform>()) {
        rect->sizeDelta.y = height;
        rect->SetAnchoredPosition({rect->anchoredPosition().x, -contentHeight_});
    }
    if (platform::Text* label = cell ? cell->MsgTxt.get() : nullptr) {
        if (auto* textRect = label->GetComponent<platform::RectTransform>()) textRect->sizeDelta.y = height - 8.f;
    }
    contentHeight_ += height + kBubbleGap;
    // The content only grows, so a short conversation keeps the height it had from the template.
    if (content != nullptr) content->sizeDelta.y = std::max(content->sizeDelta.y, contentHeight_);
    ++bubbles_;
}

void ConversationScreen::AddNewUserCell(const std::string& msg) {
    ScrollToBottom();
    AddBubble(MsgCellUser, msg);
    ScrollToBottom();
}

void ConversationScreen::AddNewOppCell(const std::string& msg) {
    AddBubble(MsgCellOpp, msg);
    ScrollToBottom();
}

void ConversationScreen::ShowConversation(const platform::Json& messages, const std::string& id, bool toIdIsMine) {
    if (messages.is_array()) {
        // Pointers into `messages` let the order be reversed without copying the entries; they
        // stay valid because `messages` outlives this block.
        std::vector<const platform::Json*> oldestFirst;
        for (const platform::Json& m : messages) oldestFirst.push_back(&m);
        std::reverse(oldestFirst.begin(), oldestFirst.end());
        for (const platform::Json* m : oldestFirst) {
            if (!m->is_object() || !m->contains("msg")) continue;
            const std::string to = m->contains("to") ? GS::GetTrimmed((*m)["to"]) : std::string();
            // With `id` "7" and `toIdIsMine` true, a message to "7" is the player's own and one to
            // "3" is the other party's; false swaps the two.
            const bool mine = (to == id) == toIdIsMine;
            AddBubble(mine ? MsgCellUser : MsgCellOpp, GS::GetTrimmed((*m)["msg"]));
        }
    }
    ScrollToBottom();
    // Runs for a reply without a message array too, so the indicator does not stay up over an
    // empty chat.
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
}

void ConversationScreen::OnSendMsg() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    platform::InputField* field = MsgField.get();
    if (field == nullptr) return;
    field->SetText(ChatText::TrimStart(field->text()));
    field->SetText(ChatText::TrimEnd(field->text()));
    // Lines are broken before escaping so that widths count characters rather than %XX triples;
    // the feeds themselves travel as %0A.
    const std::string escaped = ChatText::Escape(ChatText::BreakLines(field->text()));
    // The field is trimmed by now, so a message of nothing but spaces and line feeds is not sent.
    if (field->text().empty() || !isCanSend) return;
    isCanSend = false;
    if (SocketHandler* link = SocketHandler::Inst) link->SendChatData(Outgoing(escaped));
    field->SetText("");
}

void ConversationScreen::OnBack() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    CloseChat();
}

void ConversationScreen::CloseChat() {
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    platform::Destroy(gameObject());
}
