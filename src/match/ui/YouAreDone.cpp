/*
 * Ends the lesson: OnOK raises the quick-match flag, then shares LeaveTraining with the skip
 * button.
 */
#include "match/ui/YouAreDone.h"

#include "core/GS.h"
#include "platform/object/Methods.h"

using namespace Halvex::Cricket::Engine;

void YouAreDone::RegisterMethods() {
    platform::Methods::Register<YouAreDone>("OnOK", &YouAreDone::OnOK);
}

void YouAreDone::OnOK() {
    // Set only here, so leaving through LeaveTraining directly does not raise the flag.
    if (GS* gs = GS::Inst) gs->isCanStartQuickPlayFromTutorial = true;
    LeaveTraining();
}

void YouAreDone::LeaveTraining() {
    GS* gs = GS::Inst;
    if (!gs) return;
    if (gs->userInfo) gs->userInfo->handTyp = gs->HandTypBeforeTraining;
    gs->gameMode = GameMode::None;
    gs->LoadNextScene("Menu");
}
