/*
 * Places, moves and animates the batsman at the bowling end. Reset goes through ResetPos, which
 * takes both the crease side and the bat hand from GamePlay's bowling side, and then restarts the
 * animator. Run puts tweens on the game object, and StopRun cancels them there, so the two must
 * act on the same object.
 */
#include "match/players/NonStriker.h"

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/players/PlayerAnimatorClock.h"
#include "match/players/PlayerDress.h"
#include "match/players/PlayerShadow.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Vector3;

namespace {

constexpr float kCreaseZ = 17.5f;
constexpr float kSideX = 3.5f;
constexpr float kRunEnd = 22.f;
constexpr float kTurnSeconds = 0.1f;

}  // namespace

void NonStriker::Awake() {
    _transf = transform();
    anim = GetComponentInChildren<platform::Animator>(true);
    _pd = GetComponentInChildren<PlayerDress>(true);
    PlayerAnimatorClock::Apply(anim.get());
}

void NonStriker::Start() {
    if (_pd) _pd->ApplyBattingSideKit();
}

void NonStriker::Reset() {
    ResetPos();
    if (!anim) return;
    anim->SetInteger("Action", 0);
    // Both integers are written before the trigger, so they are in place when the animator acts on
    // "Reset".
    anim->SetInteger("Side", GamePlay::Inst ? static_cast<int>(GamePlay::Inst->bowlingSide) : 0);
    anim->SetTrigger("Reset");
}

void NonStriker::ResetPos() {
    platform::Transform& self = *transform();
    self.SetLocalEulerAngles({0.f, 90.f, 0.f});
    // Right puts him at x 3.5 with the right-hand bat; any other side, or no GamePlay, puts him at
    // x -3.5 with the left-hand one.
    const bool bowlerOnRight = GamePlay::Inst && GamePlay::Inst->bowlingSide == BowlingSide::Right;
    ShowBat(bowlerOnRight);
    const float x = bowlerOnRight ? kSideX : -kSideX;
    self.SetPosition({x, self.position().y, kCreaseZ});
}

void NonStriker::OnAction(int id) {
    if (anim) anim->SetInteger("Action", id);
}

void NonStriker::Run(int id) {
    platform::Transform& self = *transform();
    // Other ids start no movement but still play the run and switch the bat.
    if (id == 0 || id == 1) {
        const float z = id == 0 ? -kRunEnd : kRunEnd;
        const float speed = BatsMan::Inst ? BatsMan::Inst->speed : 0.f;
        const Vector3 at = self.position();
        platform::Tween::MoveAxisBySpeed(*gameObject(), 2, z, speed).SetEase(platform::Ease::Linear);
        // The target keeps his own x and height, so he turns only about the vertical axis.
        platform::Tween::LookTo(*gameObject(), {at.x, at.y, z}, kTurnSeconds);
    }
    if (anim) anim->SetTrigger("Run");
    // Running, he always carries the bat in the right hand.
    ShowBat(true);
}

void NonStriker::StopRun() {
    // Ends the slide and the turn together; he stays where they had brought him, and the animator
    // is not told.
    platform::Tween::CancelAll(*gameObject());
}

void NonStriker::UpdateShadow() {
    shadowPlace_.Place(_shadow.get(), _shadowPointer.get());
}

void NonStriker::PlayWinningGestures(std::string typ) {
    transform()->SetPosition({-3.5f, 0.f, 10.f});
    transform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
    if (!anim) return;
    anim->SetLayerWeight(1, 1.f);
    // Any other text leaves him in the gesture place with the layer raised but no gesture
    // triggered.
    if (typ == "win") {
        anim->SetTrigger(GS::Inst && GS::Inst->winGesterId > 0 ? "WG1" : "WG2");
    } else if (typ == "lose") {
        anim->SetTrigger("SG1");
    }
}

void NonStriker::ShowBat(bool rightHand) {
    if (RightBat) RightBat->SetEnabled(rightHand);
    if (LeftBat) LeftBat->SetEnabled(!rightHand);
}
