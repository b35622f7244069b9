/*
 * Fills test scenes with bare game objects that each carry a component, so a screen can be found
 * without its usual layout. AddRigScenes hands the test world a builder per scene name, and each
 * builder calls BuildAllScreens for its own scene. The long-lived objects come only with the
 * splash scene, so a test that needs them has to pass through it or call BuildAllScreens(true)
 * itself.
 */
#include "AllScreens.h"

#include "core/GS.h"
#include "lobby/BetCoinsController.h"
#include "lobby/DataAlert.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/FreeCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/MainDashBoard.h"
#include "lobby/NotificationAlert.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/SettingScreen.h"
#include "lobby/TossSelectionPool.h"
#include "lobby/UIHeader.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/SocketEventReceiver.h"
#include "net/TimerController.h"
#include "platform/object/GameObject.h"
#include "scenes/GameScenes.h"
#include "social/AdminChat.h"
#include "social/AvatarScreen.h"
#include "social/Buddies.h"
#include "social/ChallengeController.h"
#include "social/Chat.h"
#include "social/Inbox.h"
#include "social/Leaderboard.h"
#include "social/NotificationScreen.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/QuestController.h"

namespace link_test {
namespace {

using platform::GameObject;

// Gives the component an object of its own, so a screen can be removed or switched off without
// touching the others. The result of Create is used unchecked.
template <class T>
void Add(const char* name) {
    GameObject::Create(name)->AddComponent<T>();
}

void BuildScreens() {
    Add<Loading>("Loading");
    Add<MainDashBoard>("MainDashBoard");
    Add<TossSelectionPool>("TossSelectionPool");
    Add<BetCoinsController>("BetCoinsController");
    Add<FreeCoinsController>("FreeCoinsController");
    Add<OnLineFBFrndz>("OnLineFBFrndz");
    Add<SettingScreen>("SettingScreen");
    Add<FeedBackScreen>("FeedBackScreen");
    Add<UIHeader>("UIHeader");
    Add<FrndReqAlertBox>("FrndReqAlertBox");
    Add<NotificationAlert>("NotificationAlert");
    Add<DataAlert>("DataAlert");
    Add<Buddies>("Buddies");
    Add<Leaderboard>("Leaderboard");
    Add<ChallengeController>("ChallengeController");
    Add<ProfileScreen>("ProfileScreen");
    Add<AvatarScreen>("AvatarScreen");
    Add<PlayerCustomization>("PlayerCustomization");
    Add<NotificationScreen>("NotificationScreen");
    Add<Inbox>("Inbox");
    Add<Chat>("Chat");
    Add<AdminChat>("AdminChat");
    Add<QuestController>("QuestController");
}

// All four components sit on one object, so the single DontDestroyOnLoad call covers them
// together. Each call makes a new root, which is why only one scene's builder asks for it.
void BuildRoot() {
    GameObject* root = GameObject::Create("Root");
    platform::DontDestroyOnLoad(root);
    root->AddComponent<GS>();
    root->AddComponent<TimerController>();
    root->AddComponent<SocketEventReceiver>();
    root->AddComponent<LoginProcess>();
}

}  // namespace

void BuildAllScreens(bool withRoot) {
    // The root comes first, so its components are already attached when the first screen is added.
    if (withRoot) BuildRoot();
    BuildScreens();
}

void AddRigScenes(testing_support::TestWorld& world) {
    for (const std::string& scene : kSceneNames) {
        // The builder keeps its own copy of the name, so it does not depend on the loop variable
        // when it runs later.
        world.AddScene(scene, [scene] {
            // Match objects are built before the shared screens, and only here: "Menu", for
            // example, skips this call and passes false below, so it gets the screens alone.
            if (scene == GameScenes::kCricket) GameScenes::BuildCricket();
            BuildAllScreens(scene == GameScenes::kSplash);
        });
    }
}

}  // namespace link_test
