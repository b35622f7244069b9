// The yes/no confirmation before a list row blocks, deletes or rejects: "Are you sure you want to " + the action +
// the name + " ?". It remembers one asking row; a second question before the answer replaces it, and hiding the
// box forgets it. The row is held by a handle, so a row that went away meanwhile is never called.
// Contract: main thread. One box in "Menu", published in UIAlert::Inst, shown and hidden by its scale.
#pragma once

#include <functional>
#include <string>

#include "lobby/IAlertAction.h"
#include "platform/object/Handle.h"
#include "platform/object/Published.h"
#include "platform/ui/Text.h"

class UIAlert : public platform::Published<UIAlert> {
public:
    platform::Handle<platform::Text> Title;
    platform::Handle<platform::Text> MsgTxt;
    std::string alertTyp;

    static void RegisterMethods();

    void Awake() override;
    // `sender` is a component that implements IAlertAction (the row), or null.
    void ShowAlert(platform::Component* sender, const std::string& typ, const std::string& title,
                   const std::string& username);
    void HideAlert();
    void OnButtonClick(const std::string& arg);
    bool HasAction() const { return action_.get() != nullptr; }

private:
    platform::Handle<platform::Component> action_;
};
