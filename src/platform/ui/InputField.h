// A one-line (or multi-line) text entry.
// Contract: main thread. Setting the text, by the program or by typing, applies the character limit
// (in characters, 0 = none) and calls onValueChanged when the text changed; typed characters are also
// checked against the content type and refused when they do not fit (or the field is read-only).
// A tap focuses the field; ending the edit (submit, focus lost, Deactivate) calls onEndEdit(text).
// The shown text (textComponent) is set with rich text off, so what is typed shows literally; a
// Password field shows '*' per character.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace platform {

class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber, Alphanumeric, Name, EmailAddress, Password, Pin };

    ~InputField() override;

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    bool readOnly = false;
    bool multiLine = false;
    Handle<Text> textComponent;
    Handle<Text> placeholder;
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void SetText(std::string value);
    void SetTextWithoutNotify(std::string value);

    bool isFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Typing into the focused field (the window's text input, tests): appends what fits.
    void AppendText(const std::string& utf8);
    void Backspace();
    // Return key: ends the edit (a multi-line field gets a line break instead).
    void Submit();

    void OnPointerClick(PointerEventData& e) override;

private:
    void Apply(std::string value, bool notify);
    void ShowText();
    bool Accepts(const std::string& current, char32_t c) const;
    std::string text_;
};

}  // namespace platform
