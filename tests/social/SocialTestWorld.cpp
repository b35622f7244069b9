/*
 * Boots the game into "Menu" with the player "me" and stands in for the server in the social
 * windows' tests. The constructor does all the set-up, so a test can open a window at once. Reply
 * wraps its data in a message and passes it to Receive, which hands it straight to the dispatcher,
 * with no socket between. Rows then reads back what a list made of it.
 */
#include "SocialTestWorld.h"

#include <memory>

#include "core/GS.h"
#include "core/UserData.h"
#include "lobby/GenericWindow.h"
#include "net/NetServices.h"
#include "net/SocketEventReceiver.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "platform/store/Prefs.h"

namespace social_test {

SocialWorld::SocialWorld() {
    GenericWindow::RegisterMethods();
    // The social SDK's answers come once per frame, as in the game.
    game.world().engine().AddPump(&NetServices::PumpAll);
    game.Boot();
    // The dispatcher the link feeds, kept across scenes as the game's own.
    if (SocketEventReceiver::Inst == nullptr) {
        platform::GameObject* link = platform::GameObject::Create("Receiver");
        platform::DontDestroyOnLoad(link);
        link->AddComponent<SocketEventReceiver>();
    }
    // Created after Boot, once there is a scene to hold it.
    platform::GameObject::Create("Timers")->AddComponent<TimerController>();
    TimerController::RegisterMethods();
    platform::Prefs::SetInt("HELP", 1);
    game.GoTo("Menu");
    // Made only when the game has none yet, so existing user data is kept and just its ID changes.
    if (!game.gs().userInfo) game.gs().userInfo = std::make_shared<Halvex::Cricket::Engine::UserData>();
    game.gs().userInfo->ID = "me";
    game.world().RunFor(1.5);
}

void SocialWorld::Receive(const platform::Json& message) {
    SocketEventReceiver::Inst->ReceiveData(message);
}

void SocialWorld::Reply(const std::string& code, platform::Json data) {
    Receive(platform::Json{{"en", code}, {"data", std::move(data)}});
}

std::vector<ListCell*> SocialWorld::Rows(const ListController* list) {
    std::vector<ListCell*> rows;
    if (list == nullptr) return rows;
    for (const auto& row : list->cells) {
        // Cells already destroyed give null, and those on their way out are skipped too.
        if (ListCell* cell = row.get(); cell && !cell->gameObject()->isDestroying()) rows.push_back(cell);
    }
    return rows;
}

platform::Json SocialWorld::Players(const std::vector<std::string>& ids) {
    platform::Json rows = platform::Json::array();
    for (const std::string& id : ids) {
        rows.push_back(
            {{"_id", id}, {"un", "name-" + id}, {"pp", ""}, {"result", {{"run", "12"}, {"wic", "3"}}}, {"_io", 1}});
    }
    return rows;
}

void SocialWorld::Run(double seconds) {
    game.world().RunFor(seconds);
}

}  // namespace social_test
