/*
 * Leads from the help text into a practice match or the net practice, or back to the previous
 * screen. Both ways into play first close the settings window if the help was opened from it, and
 * do nothing without a GS. Each handler that goes through ends by destroying this screen.
 */
#include "lobby/Help.h"

#include "core/Enumerations.h"
#include "core/GS.h"
#include "lobby/MainDashBoard.h"
#include "lobby/SettingScreen.h"
#include "lobby/UIHeader.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/ui/ScrollRect.h"

using namespace Halvex::Cricket::Engine;

namespace {

// A help screen opened from the settings window takes the window with it.
void CloseSettings(const GS& gs) {
    if (gs.PrevScreen != UIScreen::setting) return;
    if (SettingScreen* settings = SettingScreen::Inst) platform::Destroy(settings->gameObject());
}

}  // namespace

void Help::RegisterMethods() {
    platform::Methods::Register<Help>("OnPlayClick", &Help::OnPlayClick);
    platform::Methods::Register<Help>("OnNetPractice", &Help::OnNetPractice);
    platform::Methods::Register<Help>("OnClose", &Help::OnClose);
}

void Help::Start() {
    // A vertical position of 1 is the top of the list, so the text opens at its beginning.
    if (platform::ScrollRect* scroll = scrollRect.get()) scroll->SetNormalizedPosition({0.f, 1.f});
}

void Help::OnPlayClick() {
    GS* gs = GS::Inst;
    if (gs == nullptr) return;
    CloseSettings(*gs);
    if (MainDashBoard* dashboard = MainDashBoard::Inst) dashboard->OnButtonClick("SP");
    platform::Destroy(gameObject());
}

void Help::OnNetPractice() {
    GS* gs = GS::Inst;
    if (gs == nullptr || !gs->userInfo) return;
    CloseSettings(*gs);
    // The net practice is played right-handed. The player's own hand is saved before it is
    // overwritten; in the other order a left-hander's choice would be lost.
    gs->HandTypBeforeTraining = gs->userInfo->handTyp;
    gs->userInfo->handTyp = HandTyp::RIGHTY;
    // The match is set up before the scene change, so that the "Cricket" scene starts with it in
    // place.
    gs->StartNewMatch(GameMode::Training, 1);
    gs->LoadNextScene("Cricket");
    platform::Destroy(gameObject());
}

void Help::OnClose() {
    if (UIHeader* header = UIHeader::Inst) header->LoadPreviousScreen();
    platform::Destroy(gameObject());
}
