/*
 * Stores UTF-8 text and edits it by whole characters, never splitting a multi-byte one. Typed text
 * is decoded and filtered by Accepts, while SetText skips that filter; both end in Apply, which
 * enforces the limit, updates the shown text and then notifies. Focus itself is held by
 * EventSystem, which raises onEndEdit when it moves away.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/EventSystem.h"
#include "platform/ui/Text.h"

namespace platform {

namespace {

bool IsContinuation(char c) {
    // UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits identify them.
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

// Byte length of the first `chars` characters of UTF-8 text (continuation bytes belong to their lead).
std::size_t BytesOfChars(const std::string& s, std::size_t chars) {
    // For "aéb" and two characters the result is 3, since é takes two bytes. It never exceeds
    // s.size().
    std::size_t i = 0;
    for (std::size_t n = 0; i < s.size() && n < chars; ++n) {
        ++i;
        while (i < s.size() && IsContinuation(s[i])) ++i;
    }
    return i;
}

std::size_t CharCount(const std::string& s) {
    std::size_t n = 0;
    for (const char c : s) n += IsContinuation(c) ? 0u : 1u;
    return n;
}

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes read as U+FFFD.
char32_t NextChar(const std::string& s, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(s[i++]);
    int extra = lead < 0x80u ? 0 : (lead >> 5) == 0x6u ? 1 : (lead >> 4) == 0xEu ? 2 : (lead >> 3) == 0x1Eu ? 3 : -1;
    if (extra < 0) return U'\uFFFD';
    // The shift leaves just the payload bits of the lead. For é (C3 A9), extra is 1: C3 & 1F gives
    // 3, and (3 << 6) | 29 gives E9.
    char32_t c = extra == 0 ? lead : lead & (0x3Fu >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so it is read as the start of the
        // next character.
        if (i >= s.size() || !IsContinuation(s[i])) return U'\uFFFD';
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    return c;
}

bool IsDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
bool IsAsciiLetter(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

}  // namespace

InputField::~InputField() {
    if (EventSystem::focused() == this) EventSystem::SetFocused(nullptr);
}

void InputField::SetText(std::string value) {
    Apply(std::move(value), true);
}

void InputField::SetTextWithoutNotify(std::string value) {
    Apply(std::move(value), false);
}

void InputField::Apply(std::string value, bool notify) {
    // The resize can only shorten the text. A limit lowered later takes effect at the next Apply,
    // not at once.
    if (characterLimit > 0) value.resize(BytesOfChars(value, static_cast<std::size_t>(characterLimit)));
    if (value == text_) return;
    text_ = std::move(value);
    ShowText();
    if (notify) onValueChanged.Invoke(text_);
}

void InputField::ShowText() {
    if (Text* shown = textComponent.get()) {
        // What was typed is shown as typed, never as markup.
        shown->supportRichText = false;
        // Counting characters, not bytes, gives é one star.
        shown->SetText(contentType == ContentType::Password ? std::string(CharCount(text_), '*') : text_);
    }
    if (Text* hint = placeholder.get()) hint->SetEnabled(text_.empty());
}

bool InputField::Accepts(const std::string& current, char32_t c) const {
    if (c == U'\uFFFD') return false;
    // Checked before the control characters below, which would otherwise refuse every line break.
    if (c == U'\n') return multiLine && contentType == ContentType::Standard;
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password:
            return true;
        case ContentType::IntegerNumber:
            // A minus fits only as the first character, so "-" alone is a possible text while
            // typing.
            return IsDigit(c) || (c == U'-' && current.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == U'-' && current.empty()) ||
                   (c == U'.' && current.find('.') == std::string::npos);
        case ContentType::Pin:
            return IsDigit(c);
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::Name:
            // Everything beyond ASCII passes, letter or not; a space may neither lead nor follow
            // another space.
            return c > 0x7F || IsAsciiLetter(c) || c == U'\'' ||
                   (c == U' ' && !current.empty() && current.back() != ' ');
        case ContentType::EmailAddress:
            return IsDigit(c) || IsAsciiLetter(c) ||
                   std::u32string_view(U"!#$%&'*+-/=?^_`{|}~.@").find(c) != std::u32string_view::npos;
    }
    return false;
}

void InputField::AppendText(const std::string& utf8) {
    if (readOnly || !IsInteractable()) return;
    std::string next = text_;
    std::size_t count = CharCount(next);
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t start = i;
        const char32_t c = NextChar(utf8, i);
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        // Each character is tested against the text built so far: pasting "1.2.3" into an empty
        // DecimalNumber field yields "1.23". Refused characters are skipped and do not use up the
        // limit.
        if (!Accepts(next, c)) continue;
        next.append(utf8, start, i - start);
        ++count;
    }
    // One call raises at most one onValueChanged, however many characters were added.
    Apply(std::move(next), true);
}

void InputField::Backspace() {
    if (readOnly || !IsInteractable() || text_.empty()) return;
    // Steps back over continuation bytes to the lead, removing the last character whole.
    std::size_t end = text_.size() - 1;
    while (end > 0 && IsContinuation(text_[end])) --end;
    Apply(text_.substr(0, end), true);
}

void InputField::Submit() {
    if (multiLine) {
        // Goes through Accepts, so content types other than Standard refuse the break and the text
        // stays unchanged.
        AppendText("\n");
        return;
    }
    DeactivateInputField();
}

bool InputField::isFocused() const {
    return EventSystem::focused() == this;
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || isFocused()) return;
    EventSystem::SetFocused(this);
}

void InputField::DeactivateInputField() {
    // Without this check, deactivating an unfocused field would take the focus from another one.
    if (!isFocused()) return;
    EventSystem::SetFocused(nullptr);
}

void InputField::OnPointerClick(PointerEventData& /*e*/) {
    ActivateInputField();
}

}  // namespace platform
