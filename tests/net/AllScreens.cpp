#include "AllScreens.h"

#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "match/engine/PitchMark.h"
#include "match/players/BatsMan.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "net/LiveEventHandler.h"
#include "net/Loading.h"
#include "net/LoginProcess.h"
#include "net/SocketEventReceiver.h"
#include "net/neighbours/AdminChat.h"
#include "net/neighbours/AvatarScreen.h"
#include "net/neighbours/BetCoinsController.h"
#include "net/neighbours/Buddies.h"
#include "net/neighbours/ChallengeController.h"
#include "net/neighbours/Chat.h"
#include "net/neighbours/DataAlert.h"
#include "net/neighbours/FeedBackScreen.h"
#include "net/neighbours/FreeCoinsController.h"
#include "net/neighbours/FrndReqAlertBox.h"
#include "net/neighbours/GameResult.h"
#include "net/neighbours/Inbox.h"
#include "net/neighbours/Leaderboard.h"
#include "net/neighbours/NotificationAlert.h"
#include "net/neighbours/NotificationScreen.h"
#include "net/neighbours/OnLineFBFrndz.h"
#include "net/neighbours/PlayerCustomization.h"
#include "net/neighbours/ProfileScreen.h"
#include "net/neighbours/QuestController.h"
#include "net/neighbours/ReMatch.h"
#include "net/neighbours/SettingScreen.h"
#include "net/neighbours/TimerController.h"
#include "net/neighbours/TossSelectionPool.h"
#include "net/neighbours/UIHeader.h"
#include "platform/object/GameObject.h"

namespace link_test {
namespace {

using platform::GameObject;

template <class T>
void Add(const char* name) {
    GameObject::Create(name)->AddComponent<T>();
}

void BuildScreens() {
    Add<Loading>("Loading");
    Add<MainDashBoard>("MainDashBoard");
    Add<HUDManager>("HUDManager");
    Add<GameResult>("GameResult");
    Add<HighLightEffect>("HighLightEffect");
    Add<ReMatch>("ReMatch");
    Add<GroundView>("GroundView");
    Add<PitchMark>("PitchMark");
    Add<BatsMan>("BatsMan");
    Add<LiveEventHandler>("LiveEventHandler");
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
    if (withRoot) BuildRoot();
    BuildScreens();
}

}  // namespace link_test
