/*
 * Receives, by registered method name, the event that ends this umpire's clip and forwards it to
 * Umpire::Inst, which reacts only while its signal is active.
 */
#include "match/players/LegUmpier.h"

#include "match/players/Umpire.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

void LegUmpier::RegisterMethods() {
    platform::Methods::Register<LegUmpier>("OnFinishAction", &LegUmpier::OnFinishAction);
}

void LegUmpier::Awake() {
    anim = GetComponent<platform::Animator>();
}

void LegUmpier::OnFinishAction() {
    if (Umpire* umpire = Umpire::Inst) umpire->OnFinishAction();
}
