/*
 * Starts the lesson from the panel's OK button, registered by name.
 */
#include "match/ui/StartUpTutorial.h"

#include "core/GS.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

void StartUpTutorial::RegisterMethods() {
    platform::Methods::Register<StartUpTutorial>("OnOK", &StartUpTutorial::OnOK);
}

void StartUpTutorial::OnOK() {
    GS* gs = GS::Inst;
    if (!gs || !gs->userInfo) return;
    // Must precede the switch to RIGHTY, or the hand YouAreDone::LeaveTraining restores would be
    // lost.
    gs->HandTypBeforeTraining = gs->userInfo->handTyp;
    gs->userInfo->handTyp = HandTyp::RIGHTY;
    gs->StartNewMatch(GameMode::Training, 1);
    gs->LoadNextScene("Cricket");
}
