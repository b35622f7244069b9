#include "match/players/Bowler.h"

#include "core/CricketEventManager.h"
#include "platform/object/GameObject.h"

void Bowler::Awake() { _col = GetComponent<platform::BoxCollider>(); }

void Bowler::OnEnable() { CricketEventManager::OnResetPlayer.Subscribe(this, &Bowler::OnResetPlayer); }

void Bowler::OnDisable() { CricketEventManager::OnResetPlayer.Unsubscribe(this, &Bowler::OnResetPlayer); }

void Bowler::SetFieldingRegion(bool val) {
    if (_col) _col->SetEnabled(val);
}

void Bowler::OnResetPlayer() {
    myStatus = Status::Ideal;
    // A direct hit belongs to the ball it was thrown on.
    isDirectHit = false;
    SetFieldingRegion(false);
}
