// A play-request card outside the lobby: the sender, the overs, live match or real-time challenge, for 10 s of real
// time (a paused match does not keep it). Accept with coins enough for the bet leaves the match for the lobby,
// whose dashboard sends the acceptance; with too few it answers the server from here ("AFPR"). Reject answers
// "CFPR", except in a local match, where nobody waits for the answer.
// Contract: main thread; made by NotificationAlert from its template.
#pragma once

#include <string>

#include "platform/object/Behaviour.h"
#include "platform/object/GameObject.h"
#include "platform/object/Handle.h"
#include "platform/routine/Routine.h"

namespace platform {
class Text;
}  // namespace platform
class IMGLoader;

class AlertBox : public platform::Behaviour {
public:
    static constexpr float kSeconds = 10.f;

    platform::Handle<platform::GameObject> LblLive, LblRT;
    platform::Handle<platform::Text> SenderName, AlertDetail;
    platform::Handle<IMGLoader> loader;  // the sender's picture

    static void RegisterMethods();
    void Start() override;
    // Which of the two labels shows, from the request's game mode ("1" live, "3" real-time challenge).
    void ShowKind(const std::string& gt);
    // "Accept", or anything else to reject.
    void OnAlertBtnClick(std::string arg);

private:
    platform::Routine DestroyLater();
};
