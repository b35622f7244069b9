// What the batting side's tests share: the match scene with the built-in player controllers (so that clip
// lengths and event moments are the known ones whatever the asset folder holds), a log of the camera tags
// raised, and a count of the hit events.
#pragma once

#include <vector>

#include "core/CricketEventManager.h"
#include "core/Enumerations.h"
#include "match/MatchScene.h"
#include "match/players/BatsMan.h"
#include "match/players/NonStriker.h"
#include "match/players/Umpire.h"
#include "scenes/BatsmenWorld.h"

namespace batsmen_test {

// The striker, the non-striker and the umpire play the built-in controllers.
inline void UseKnownControllers() {
    using BatsmenWorld::Controller;
    using BatsmenWorld::LeastController;
    if (BatsMan::Inst && BatsMan::Inst->animator)
        BatsMan::Inst->animator->SetController(LeastController(Controller::Striker));
    if (NonStriker::Inst && NonStriker::Inst->anim) {
        NonStriker::Inst->anim->SetController(LeastController(Controller::NonStriker));
    }
    if (Umpire::Inst && Umpire::Inst->animator)
        Umpire::Inst->animator->SetController(LeastController(Controller::Umpire));
}

class BatsmenScene : public match_test::MatchScene {
public:
    explicit BatsmenScene(match_test::Setup setup = {}) : MatchScene(setup) { UseKnownControllers(); }
};

// Every camera tag raised while it lives.
class CameraLog {
public:
    CameraLog() {
        CricketEventManager::OnSetCamera.Subscribe(
            Key(), [this](Halvex::Cricket::Engine::CameraTAG tag) { tags.push_back(tag); });
    }
    ~CameraLog() { CricketEventManager::OnSetCamera.Unsubscribe(Key()); }
    CameraLog(const CameraLog&) = delete;
    CameraLog& operator=(const CameraLog&) = delete;

    bool Saw(Halvex::Cricket::Engine::CameraTAG tag) const {
        for (auto t : tags)
            if (t == tag) return true;
        return false;
    }
    std::vector<Halvex::Cricket::Engine::CameraTAG> tags;

private:
    CricketEventHandlerKey Key() const { return CricketEventHandlerKey::Tagged(this, &tags); }
};

// How many times the hit event was raised while it lives.
class HitEventCount {
public:
    HitEventCount() {
        CricketEventManager::OnHitShot.Subscribe(CricketEventHandlerKey::Tagged(this, &count), [this] { ++count; });
    }
    ~HitEventCount() { CricketEventManager::OnHitShot.Unsubscribe(CricketEventHandlerKey::Tagged(this, &count)); }
    HitEventCount(const HitEventCount&) = delete;
    HitEventCount& operator=(const HitEventCount&) = delete;
    int count = 0;
};

}  // namespace batsmen_test
