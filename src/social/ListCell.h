// A row of a lobby list (see ListController): the server id of the player it shows (rUserID), its index in its
// list (CellID), its shown position (RowID), and its grow-in when made (its width from nothing to full in 0.5 s).
// A row action that changes the server's list waits for the acknowledgement: WaitForAnswer(code) registers the
// row as the one receiver (GS.CellActionHandler) and remembers the code; the acknowledgement reaches the row's
// OnAnswer only when it has that code and names the row's player ("rUserId", when the server sends one).
// Anything else is handed back to the slot, so a row never acts on another row's answer.
// Contract: main thread. Rows are made from their list's template and never published.
#pragma once

#include <string>

#include "core/IActionResponse.h"
#include "lobby/IAlertAction.h"
#include "net/IMGLoader.h"
#include "platform/json/Json.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Handle.h"
#include "platform/ui/Text.h"

class ListController;

class ListCell : public platform::Behaviour, public IAlertAction, public IActionResponse {
public:
    platform::Handle<platform::Text> RowID;
    platform::Handle<platform::Text> Name;
    platform::Handle<IMGLoader> loader;  // the player's picture, from "pp"
    std::string rUserID;
    int CellID = 0;
    platform::Handle<platform::Transform> _trans;
    platform::Handle<ListController> list;  // the list the row belongs to

    static void RegisterMethods();

    void Awake() override;
    void OnScale(float val);
    // The row's buttons, bound by id in the row template; every press plays the click sound first.
    void BtnAction(const std::string& BtnID);
    void OnConformed(const std::string& /*typ*/) override {}
    void OnActionResponse(const platform::Json& message) final;

    // The code this row waits for, or empty.
    const std::string& waitingFor() const { return waitingFor_; }

protected:
    virtual void OnButton(const std::string& /*BtnID*/) {}
    // The awaited acknowledgement arrived; the default removes the row and hides the busy indicator.
    virtual void OnAnswer(const platform::Json& message);
    // Registers the row for the acknowledgement `code` and sends {"en": request, "data": {"rUserId"}}.
    void SendAndWait(const std::string& request, const std::string& code, bool busy = true);
    // Registers the row for the acknowledgement `code` of a request it sends itself.
    void WaitForAnswer(const std::string& code);
    // Asks the yes/no question; OnConformed follows on "OK".
    void Confirm(const std::string& typ, const std::string& title, const std::string& username);
    void RemoveSelf();

private:
    std::string waitingFor_;
};
