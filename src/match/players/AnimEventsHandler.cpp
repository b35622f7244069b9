/*
 * Routes two animation events, registered by name, to the player scripts: the celebration goes to
 * the Bowler found on the same object in Awake, while the throw picks its receiver by object name
 * and reaches it through the published instance.
 */
#include "match/players/AnimEventsHandler.h"

#include <string>

#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/WicketKeeper.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"

void AnimEventsHandler::RegisterMethods() {
    platform::Methods::Register<AnimEventsHandler>("CheersAction", &AnimEventsHandler::CheersAction);
    platform::Methods::Register<AnimEventsHandler>("ThrowBack", &AnimEventsHandler::ThrowBack);
}

void AnimEventsHandler::Awake() {
    animator = GetComponent<platform::Animator>();
    fielder = GetComponent<Fielder>();
    bowler = GetComponent<Bowler>();
}

void AnimEventsHandler::CheersAction() {
    if (bowler) bowler->SetBallInHand(true);
}

void AnimEventsHandler::ThrowBack() {
    // The model is recognised by its name, the keeper first.
    const std::string& model = name();
    if (model.find("WicketKeeper") != std::string::npos) {
        if (WicketKeeper* keeper = WicketKeeper::Inst) keeper->ThrowBallToStump();
    }
    // The tests are not exclusive: a name holding both words would trigger both throws.
    if (model.find("Bowler") != std::string::npos) {
        if (Bowler* theBowler = Bowler::Inst) theBowler->ThrowBallToStump();
    }
}
