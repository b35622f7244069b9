/*
 * Collects a feedback message or a report about a player, checks it and sends it to the server.
 * Start fills the fields from the account or from saved drafts, and SetTitle switches between the
 * free text and the list of report reasons. Sending checks the address first and the message
 * second; the screen stays open until the success reply thanks the player and closes it. Closing
 * saves both fields to Prefs, so an unsent message can return the next time. The reason chosen in
 * SelectedID decides whether typed text or a fixed phrase is sent.
 */
#include "lobby/FeedBackScreen.h"

#include <string_view>

#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "core/SoundManager.h"
#include "lobby/AlertType.h"
#include "lobby/DashboardCalls.h"
#include "lobby/UIHeader.h"
#include "net/HalvexConfig.h"
#include "net/Loading.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Kinds of the lobby's thank-you messages.
constexpr int kFeedbackThanks = 10;
// Neither this value nor the one above has a name in AlertType; the casts below are valid because
// that enum has a fixed 32-bit underlying type.
constexpr int kReportThanks = 16;

void SetText(const platform::Handle<platform::Text>& label, const std::string& text) {
    if (platform::Text* t = label.get()) t->SetText(text);
}

// Takes a pointer that may be null, so callers can pass a handle's get() for a part the template
// lacks.
void SetShown(platform::Component* part, bool shown) {
    if (part != nullptr) part->gameObject()->SetActive(shown);
}

bool AsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// A character of an address's local part besides the dot.
bool LocalChar(char c) {
    return AsciiAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

std::string FieldText(const platform::Handle<platform::InputField>& field) {
    const platform::InputField* f = field.get();
    return f ? f->text() : std::string();
}

}  // namespace

void FeedBackScreen::RegisterMethods() {
    platform::Methods::Register<FeedBackScreen>("OnSendButtonClick", &FeedBackScreen::OnSendButtonClick);
    platform::Methods::Register<FeedBackScreen>("CloseScreen", &FeedBackScreen::CloseScreen);
}

void FeedBackScreen::Awake() {
    _rectTrans = GetComponent<platform::RectTransform>();
    SetText(AlertMsg, "");
}

void FeedBackScreen::Start() {
    platform::InputField* email = EmailIDTxt.get();
    platform::InputField* message = DescriptionTxt.get();
    const std::string account = platform::Prefs::GetString("Email", "");
    // Drafts are restored only for a player with no stored account address. With one, that address
    // fills the field and is locked against editing.
    if (account.empty()) {
        if (email) email->SetTextWithoutNotify(platform::Prefs::GetString("EMAILTEMP", ""));
        if (message) message->SetTextWithoutNotify(platform::Prefs::GetString("MSGTEMP", ""));
    } else if (email) {
        email->SetTextWithoutNotify(account);
        email->readOnly = true;
    }
    // The listeners hold a handle, so a change reported after the screen is destroyed does
    // nothing.
    platform::Handle<FeedBackScreen> self(this);
    for (platform::InputField* field : {email, message}) {
        if (field == nullptr) continue;
        field->onValueChanged.AddListener([self](const std::string&) {
            if (FeedBackScreen* screen = self.get()) screen->OnUpdate();
        });
    }
    if (platform::Dropdown* list = options.get()) list->SetValueWithoutNotify(0);
    // Sets the send button's first state, since the fields were filled without notifying anyone.
    OnUpdate();
}

void FeedBackScreen::SetTitle(const std::string& val) {
    SetText(Title, val);
    const bool report = val == "REPORT";
    ShowDropDownOptions(report);
    ShowDescription(!report);
    platform::Dropdown* list = options.get();
    if (list == nullptr) return;
    // Dropping the earlier listener first keeps repeated SetTitle calls from handling one choice
    // several times. An id of 0 means none is attached.
    if (optionListener_ != 0) list->onValueChanged.RemoveListener(static_cast<std::uint32_t>(optionListener_));
    optionListener_ = 0;
    if (report) {
        platform::Handle<FeedBackScreen> self(this);
        optionListener_ = static_cast<int>(list->onValueChanged.AddListener([self](int value) {
            if (FeedBackScreen* screen = self.get()) screen->OnOptionSelect(value);
        }));
    }
}

void FeedBackScreen::ShowDropDownOptions(bool val) {
    SetShown(options.get(), val);
    SetShown(OptionTitle.get(), val);
}

void FeedBackScreen::ShowDescription(bool val) {
    SetShown(DescriptionTxt.get(), val);
    SetShown(DescripTitle.get(), val);
}

// Looks at the field's own active flag, which is what ShowDescription switches.
bool FeedBackScreen::DescriptionShown() const {
    const platform::InputField* field = DescriptionTxt.get();
    return field != nullptr && field->gameObject()->activeSelf();
}

void FeedBackScreen::OnOptionSelect(int val) {
    SelectedID = val;
    // Entry 3 is the reason the player writes out; entries 0 to 2 have fixed texts in
    // GetSelectedMsg and need no field.
    ShowDescription(val == 3);
}

void FeedBackScreen::OnUpdate() {
    SetText(AlertMsg, "");
    if (platform::Button* send = sendBtn.get()) {
        // A hidden description needs no text, so sending is open; a shown one needs at least two
        // bytes.
        send->interactable = !DescriptionShown() || FieldText(DescriptionTxt).size() > 1;
    }
}

// Accepts exactly one @ with a valid part on each side. "a.b@x-1.com" passes: the local part is
// "a.b" and the domain gives the two labels "x-1" and "com". "a@com" fails with a single label.
bool FeedBackScreen::isValidEmail(const std::string& email) {
    const std::size_t at = email.find('@');
    if (at == std::string::npos || email.find('@', at + 1) != std::string::npos) return false;
    // The local part: dot-separated runs of letters, digits and the allowed signs.
    const std::string local = email.substr(0, at);
    if (local.empty() || local.front() == '.' || local.back() == '.' || local.find("..") != std::string::npos) {
        return false;
    }
    for (const char c : local) {
        if (!LocalChar(c) && c != '.') return false;
    }
    // The domain: at least two labels, each starting and ending with a letter or digit, hyphens inside.
    const std::string domain = email.substr(at + 1);
    std::size_t labels = 0;
    std::size_t start = 0;
    // The bound includes the end of the string so that an empty last label is seen: for "x." the
    // second round starts at 2, finds an empty label and rejects the domain. An empty domain fails
    // in the first round.
    while (start <= domain.size()) {
        const std::size_t dot = domain.find('.', start);
        const std::string label = domain.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (label.empty() || label.front() == '-' || label.back() == '-') return false;
        for (const char c : label) {
            if (!AsciiAlnum(c) && c != '-') return false;
        }
        ++labels;
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return labels >= 2;
}

std::string FeedBackScreen::GetSelectedMsg() const {
    switch (SelectedID) {
        case 0:
            return "Cheating";
        case 1:
            return "Abusing";
        case 2:
            return "Inappropriate Profile Picture";
        default:
            // Any other reason has no fixed text; OnSendButtonClick asks only for ids up to 2 and
            // otherwise keeps what was typed.
            return "";
    }
}

void FeedBackScreen::OnSendButtonClick() {
    const std::string email = FieldText(EmailIDTxt);
    // The address is checked for reports as well, and a failure leaves all the fields as they
    // were.
    if (!isValidEmail(email)) {
        SetText(AlertMsg, "Invalid Email Id");
        return;
    }
    SetText(AlertMsg, "");
    std::string message;
    for (const char c : FieldText(DescriptionTxt)) {
        if (c == '\t' || c == '\n' || c == '\r') {
            // Each tab or line break becomes this three-character mark, so "a", a line break and
            // "b" are sent as "a#@#b".
            message += "#@#";
        } else {
            message += c;
        }
    }
    // A fixed reason replaces whatever is in the hidden description field.
    if (type == "REPORT" && SelectedID <= 2) message = GetSelectedMsg();
    const std::size_t first = message.find_first_not_of(' ');
    // Trims spaces at both ends. For "  hi " the first kept index is 2 and the last is 3, so two
    // characters from index 2 remain; a text of spaces alone becomes empty.
    message =
        first == std::string::npos ? std::string() : message.substr(first, message.find_last_not_of(' ') - first + 1);
    // Repeats the button's length rule on the trimmed text, because spaces alone are enough to
    // enable the button.
    if (message.size() < 2) {
        SetText(AlertMsg, "Enter some description");
        return;
    }
    const GS* gs = GS::Inst;
    platform::Json data = platform::Json::object();
    data["username"] = gs && gs->userInfo ? gs->userInfo->name : std::string();
    data["email"] = email;
    data["message"] = message;
    data["type"] = type;
    // Only a report names the player it is about.
    if (type == "REPORT") data["rUserID"] = rUserID;
    data["det"] = HalvexConfig::deviceTyp;
    SendRequest("FEEDBACK", std::move(data));
    if (platform::InputField* field = DescriptionTxt.get()) field->SetText("");
    if (Loading* busy = Loading::Inst) busy->ShowLodingIndicator();
}

void FeedBackScreen::OnReceiveSuccess(const platform::Json& e) {
    NeighbourCalls::Note("FeedBackScreen.OnReceiveSuccess");
    // Hidden before the reply's fields are read, so a malformed reply does not leave the indicator
    // up.
    if (Loading* busy = Loading::Inst) busy->HideLodingIndicator();
    const platform::Json& data = platform::ReadObject(e, "data");
    const platform::Text* title = Title.get();
    // The title on screen decides the kind of thanks; type stands in only when there is no title
    // label.
    if ((title ? title->text() : type) == "REPORT") {
        DashboardCalls::ShowConformationMessage(static_cast<AlertType>(kReportThanks));
    } else {
        const bool sent = platform::ReadBool(data, "flag");
        DashboardCalls::ShowConformationMessage(static_cast<AlertType>(kFeedbackThanks));
        // Only feedback updates the profile's flag, with the value the server returned; a report
        // leaves it alone.
        if (GS* gs = GS::Inst; gs && gs->userInfo) gs->userInfo->isFeedBackSent = sent;
    }
    platform::Prefs::SetString("MSGTEMP", "");
    // The message just sent is not kept.
    if (platform::InputField* field = DescriptionTxt.get()) field->SetTextWithoutNotify("");
    // CloseScreen writes the description field back to MSGTEMP, so the field has to be emptied
    // before this call or the sent text would return as a draft.
    CloseScreen();
}

void FeedBackScreen::CloseScreen() {
    if (SoundManager* sound = SoundManager::Inst) sound->PlaySFX(0);
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    // The drafts are read from the fields while the screen still exists, before it is destroyed
    // below.
    platform::Prefs::SetString("MSGTEMP", FieldText(DescriptionTxt));
    platform::Prefs::SetString("EMAILTEMP", FieldText(EmailIDTxt));
    platform::Destroy(gameObject());
}
