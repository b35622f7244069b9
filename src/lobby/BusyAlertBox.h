// The lobby's message box: a title, a message and an optional OK button, growing in over 0.5 s when it first
// becomes active (to full size in "Menu", half size in any other scene). Without an OK button it goes away by
// itself 3 s later; with one it stays until OK (or Close), then shrinks and is gone 1 s later.
// Contract: main thread. Created per message from its template; nothing refers to it afterwards.
#pragma once

#include <string>

#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class BusyAlertBox : public platform::Behaviour {
public:
    platform::Handle<platform::RectTransform> transBox;
    platform::Handle<platform::Text> Title;
    platform::Handle<platform::Text> Msg;
    platform::Handle<platform::GameObject> OkBtn;
    std::string senderName;

    static constexpr float kAutoCloseSeconds = 3.f;
    static constexpr float kCloseSeconds = 1.f;

    static void RegisterMethods();

    void Awake() override;
    void Start() override;
    void OnButtonClick(const std::string& arg);
    // Shrinks the box and destroys it 1 s later, as OK does (once: a second call changes nothing).
    void Close();
    void Animate(bool IN);
    void OnAnimate(float val);
    // The match HUD names the player its box is about (by this method's name; the box does not show it).
    void SetSenderName(const std::string& name) { senderName = name; }

private:
    bool closing_ = false;
};
