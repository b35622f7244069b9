// A lobby window with one list and no tabs (the inbox, the notifications): asks for its list 0.5 s after it
// opens (and again whenever RequestDataToServer is called, emptying the list first), fills it from the reply,
// and releases the lobby's touch guard after GS.UIClickThresholdTime when no reply came ("ResetClickControll").
// A window gives its list, its request code, its screen value (GS.PrevScreen while a profile or chat opened from
// it is shown) and its name and template.
// Contract: main thread.
#pragma once

#include <string>

#include "core/Enumerations.h"
#include "lobby/GenericWindow.h"
#include "platform/json/Json.h"

class ListController;

class SingleListWindow : public GenericWindow, public IRequestDataToServer {
public:
    static void RegisterMethods();
    // Creates the window `name` from the template `prefb` under the lobby canvas; false without a header.
    static bool OpenWindow(const std::string& name, const char* prefb);

    void RequestDataToServer() override;
    void ResetClickControll();
    void OpenProfile(const std::string& userID);
    void OnCloseScreen() { CloseScreen(); }

protected:
    virtual ListController* List() const = 0;
    virtual const char* RequestCode() const = 0;
    virtual Halvex::Cricket::Engine::UIScreen Screen() const = 0;
    // The reply: the list fills from it, run by the window.
    void Received(const platform::Json& e);
    void Creation() override {
        makeRequest = this;
        GenericWindow::Creation();
    }
};
