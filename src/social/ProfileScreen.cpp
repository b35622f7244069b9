/*
 * Shows one player's profile and runs the buttons on it. Awake remembers the screen it was opened
 * from, Start takes the user id from the object's name and asks for the data, and the reply fills
 * the texts and decides which actions can be pressed. Two values steer the rest: isCanClick, a
 * latch that lets one press through at a time, and GS.PrevScreen, which says where a screen opened
 * from here returns to. Opening the editors or the report form parks the profile instead of
 * destroying it, so it can come back with its data.
 */
#include "social/ProfileScreen.h"

#include "core/CricketEventManager.h"
#include "core/GS.h"
#include "core/NeighbourCalls.h"
#include "lobby/DataAlert.h"
#include "lobby/FeedBackScreen.h"
#include "lobby/LobbyCalls.h"
#include "lobby/UIHeader.h"
#include "net/LoginProcess.h"
#include "net/Request.h"
#include "platform/json/Fields.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/store/Prefs.h"
#include "social/SocialUi.h"

using Halvex::Cricket::Engine::UIScreen;

namespace {

void SendTo(const char* code, const std::string& userId) {
    SendRequest(code, platform::Json{{"rUserId", userId}});
}

}  // namespace

void ProfileScreen::RegisterMethods() {
    platform::Methods::Register<ProfileScreen>("OnButotnClick", &ProfileScreen::OnButotnClick);
}

bool ProfileScreen::Open(const std::string& userId) {
    return LobbyCalls::LoadScreen(userId, "ProfilePrebf");
}

void ProfileScreen::Awake() {
    SocialUi::Show(PCBtn, false);
    // BaseScreen has to be read here, before a button overwrites PrevScreen with Profile;
    // SetAway(false) and a failed OnReport put it back.
    if (GS* gs = GS::Inst) BaseScreen = gs->PrevScreen;
}

void ProfileScreen::Start() {
    rUserID = gameObject()->name();
    OpenScreen();
}

void ProfileScreen::OnEnable() {
    CricketEventManager::OnUpdateUserIcon.Subscribe(this, &ProfileScreen::UpdateProfileIcon);
    CricketEventManager::OnUpdateUserName.Subscribe(this, &ProfileScreen::UpdateUserName);
}

void ProfileScreen::OnDisable() {
    CricketEventManager::OnUpdateUserIcon.Unsubscribe(this, &ProfileScreen::UpdateProfileIcon);
    CricketEventManager::OnUpdateUserName.Unsubscribe(this, &ProfileScreen::UpdateUserName);
}

void ProfileScreen::OpenScreen() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = false;
    if (DataAlert* overlay = DataAlert::Inst) overlay->ShowAlert(false);
    isCanClick = true;
    RequestProfileDataToServer();
}

void ProfileScreen::RequestProfileDataToServer() {
    SendRequest("INFO", platform::Json{{"userId", rUserID}});
    const GS* gs = GS::Inst;
    // Without a LoginProcess the player counts as a guest, as does a session other than "FB".
    const bool guest = !(LoginProcess::Inst && LoginProcess::Inst->Session == "FB");
    SocialUi::Show(EditProfile, gs && gs->PrevScreen == UIScreen::Dashboard && guest);
    // The four actions stay hidden until the reply shows whose profile this is, so none can be
    // pressed on the strength of the previous state.
    ShowActions(false);
    SocialUi::Busy(true);
}

void ProfileScreen::ShowActions(bool shown) {
    for (const auto* button : {&AddFrnd, &Message, &Block, &Report}) {
        if (platform::Button* b = button->get()) b->gameObject()->SetActive(shown);
    }
}

void ProfileScreen::ReceivedProfileInfoFromServer(const platform::Json& e) {
    NeighbourCalls::Note("ProfileScreen.ReceivedProfileInfoFromServer");
    SocialUi::Busy(false);
    const platform::Json& data = platform::ReadObject(e, "data");
    const GS* gs = GS::Inst;
    // The own picture comes from the local userInfo rather than from the reply's "pp", and the own
    // profile leaves the actions hidden as the request left them.
    const bool own = gs && gs->userInfo && gs->userInfo->ID == rUserID;
    if (IMGLoader* picture = loader.get()) picture->LoadIMG(own ? gs->userInfo->PicUrl : SocialUi::Value(data, "pp"));
    if (!own) ShowActions(true);
    SocialUi::SetText(Name, SocialUi::Value(data, "un"));
    SocialUi::SetText(Wickets, SocialUi::Value(data, "wick", "0"));
    SocialUi::SetText(Runs, SocialUi::Value(data, "run", "0"));
    SocialUi::SetText(GameWon, SocialUi::Value(data, "win", "0"));
    SocialUi::SetText(Match, SocialUi::Value(data, "nmp", "0"));
    SocialUi::SetText(RunPerOver, SocialUi::Value(data, "hro", "0"));
    SocialUi::SetText(Average, SocialUi::Value(data, "ba", "0"));
    // Sixes come first: "six" 12 and "four" 30 read "(12),(30)", and missing values read
    // "(0),(0)".
    SocialUi::SetText(SixFour,
                      "(" + SocialUi::Value(data, "six", "0") + "),(" + SocialUi::Value(data, "four", "0") + ")");
    SocialUi::SetText(BowEconoy, SocialUi::Value(data, "be", "0"));
    // An action the server does not name as allowed stays dead.
    SocialUi::SetInteractable(AddFrnd, SocialUi::Flag(data, "AF"));
    SocialUi::SetInteractable(Message, SocialUi::Flag(data, "ME"));
    SocialUi::SetInteractable(Block, SocialUi::Flag(data, "BL"));
    SocialUi::SetInteractable(Report, SocialUi::Flag(data, "RE"));
    SocialUi::Show(PCBtn, gs && gs->PrevScreen == UIScreen::Dashboard);
}

void ProfileScreen::OnButotnClick(const std::string& arg) {
    if (!isCanClick) return;
    // The latch closes before the branch runs, so a second press during it is dropped. Each branch
    // must open it again, directly or through SetAway; only "back" leaves it closed, because the
    // screen is being destroyed. An unknown argument just reopens it.
    isCanClick = false;
    SocialUi::Click();
    if (arg == "back") {
        CloseScreen();
    } else if (arg == "edit") {
        OnEditButtonClick();
    } else if (arg == "PC") {
        platform::Prefs::SetInt("SEL", 0);
        if (GS* gs = GS::Inst) {
            // OpenScreen closed the lobby's touch guard for as long as the profile is in front, so
            // it has to be opened again before another screen takes over.
            gs->isCanTouchUI = true;
            gs->PrevScreen = UIScreen::Profile;
        }
        SetAway(true);
        if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Profile;
        if (!LobbyCalls::LoadScreen("PC", "PlayercstmzPrefb")) SocialUi::LoadPreviousScreen();
    } else if (arg == "msg") {
        OnMessageBtnClick(rUserID);
    } else if (arg == "add") {
        OnAddFrndBtnClick();
    } else if (arg == "block") {
        OnBlock();
    } else if (arg == "report") {
        OnReport();
    } else {
        isCanClick = true;
    }
}

void ProfileScreen::SetAway(bool val) {
    SocialUi::Park(*gameObject(), val, 1000.f);
    // Coming back restores the screen the profile was opened from. Otherwise PrevScreen would
    // still say Profile, and closing would no longer lead back to where the player started. The
    // latch opens in both directions.
    if (!val) {
        if (GS* gs = GS::Inst) gs->PrevScreen = BaseScreen;
    }
    isCanClick = true;
}

void ProfileScreen::CloseScreen() {
    // The previous screen is brought back while this object still exists; destroying it comes
    // last.
    SocialUi::LoadPreviousScreen();
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    platform::Destroy(gameObject());
}

void ProfileScreen::UpdateProfileIcon(const Halvex::Cricket::Engine::Picture& sprite) {
    if (IMGLoader* picture = loader.get()) picture->LoadIMG(sprite);
}

void ProfileScreen::UpdateUserName(const std::string& val) {
    SocialUi::SetText(Name, val);
}

void ProfileScreen::OnEditButtonClick() {
    if (GS* gs = GS::Inst) gs->isCanTouchUI = true;
    SetAway(true);
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Profile;
    if (!LobbyCalls::LoadScreen("Avatar", "AvatarScreenPrebf")) SocialUi::LoadPreviousScreen();
}

// The profile is not parked here: the chat window is loaded with PrevScreen set to Profile, and
// only then is the conversation requested.
void ProfileScreen::OnMessageBtnClick(const std::string& userId) {
    SocialUi::Busy(true);
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Profile;
    if (UIHeader* header = UIHeader::Inst) header->LoadScreen("chat", header->ChatScreenPrebf);
    SendTo("MESSAGE", userId);
    isCanClick = true;
}

void ProfileScreen::OnAddFrndBtnClick() {
    // Disabling the button after sending keeps a second press from sending another "BR"; the next
    // profile reply sets it again from "AF".
    if (SocialUi::IsInteractable(AddFrnd)) {
        SendTo("BR", rUserID);
        SocialUi::SetInteractable(AddFrnd, false);
    }
    isCanClick = true;
}

void ProfileScreen::OnBlock() {
    // The request goes out only if the server allowed blocking, but the four actions go dead
    // either way.
    if (SocialUi::IsInteractable(Block)) OnBlockBtnClick(rUserID);
    for (const auto* button : {&Block, &AddFrnd, &Message, &Report}) SocialUi::SetInteractable(*button, false);
    isCanClick = true;
}

void ProfileScreen::OnBlockBtnClick(const std::string& userId) {
    SendTo("BRB", userId);
}

void ProfileScreen::OnReport() {
    if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Profile;
    if (LobbyCalls::LoadScreen("FeedBack", "FeedBackPrebf")) {
        // The form reports the player whose profile this is.
        if (FeedBackScreen* form = FeedBackScreen::Inst) {
            form->type = "REPORT";
            form->rUserID = rUserID;
            form->SetTitle("REPORT");
        }
        SetAway(true);
        if (GS* gs = GS::Inst) gs->PrevScreen = UIScreen::Profile;
    } else {
        platform::LogInfo("ProfileScreen", "no report form in this build yet");
        // No form opened, so the profile stays in front and PrevScreen must name its own origin
        // again.
        if (GS* gs = GS::Inst) gs->PrevScreen = BaseScreen;
    }
    isCanClick = true;
}
