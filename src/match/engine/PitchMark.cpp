/*
 * Moves the bowling target across the pitch. A drag only writes targetPos, and Update glides the
 * transform towards it while the bowling controls are in Init. Outside Init, Update pulls
 * targetPos back to the mark, so an old drag cannot move it when Init returns. Automatic targets
 * and Reset write both positions at once and skip the glide. Awake has to run first, as it fetches
 * the renderers and the home position.
 */
#include "match/engine/PitchMark.h"

#include <string>

#include "core/GS.h"
#include "match/engine/GamePlay.h"
#include "match/engine/MatchRequests.h"
#include "match/ui/BowlingController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"

using namespace Halvex::Cricket::Engine;
using platform::Vector3;

void PitchMark::Awake() {
    _trans = transform();
    WDRange = 2.f;
    // Wherever the scene placed the mark becomes the home that Reset returns to.
    defaultPos = transform()->position();
    targetPos = defaultPos;
    pitchMarkRen = GetComponent<platform::MeshRenderer>();
    if (pitchmarkArrow) pitchMarkArrowRen = pitchmarkArrow->GetComponent<platform::MeshRenderer>();
    Hide();
}

void PitchMark::Update() {
    const BowlingController* bowling = BowlingController::Inst;
    const Vector3 at = transform()->position();
    if (!bowling || bowling->curState != BowlingControllerStatus::Init) {
        targetPos = at;
        return;
    }
    if (platform::ApproximatelyEqual(targetPos, at)) return;
    // Each frame covers a share of the distance left, so the glide slows as it nears: with a delta
    // of 0.02 the share is 4 percent.
    const Vector3 next = platform::Lerp(at, targetPos, 2.f * platform::Time::deltaTime());
    // The clamp acts on the mark and not on targetPos: with a target x of 3 the mark stops at 2.
    transform()->SetPosition({platform::Mathf::Clamp(next.x, -WDRange, WDRange), at.y,
                              platform::Mathf::Clamp(next.z, kMinClampZ, MaxClapZ)});
}

// The target is measured from where the mark is now, so drags do not add up while it lags behind.
// At speed 0.5 a delta x of 2 puts the target 1 towards negative x.
void PitchMark::UpdatePos(platform::Vector2 delta) {
    targetPos = transform()->position() + Vector3(-speed * delta.x, 0.f, -speed * delta.y);
}

void PitchMark::SendPosLive() {
    // Narrower than IsServerMode: the two challenge modes relay no mark.
    if (!GS::Inst || GS::Inst->gameMode != GameMode::Online) return;
    if (BowlingController* bowling = BowlingController::Inst) bowling->isCanSelectNext = false;
    const Vector3 at = transform()->position();
    MatchRequests::Relay({{"ev", "pMark"}, {"x", at.x}, {"z", at.z}, {"fw", 1}});
}

void PitchMark::Show() {
    if (pitchMarkRen) pitchMarkRen->SetEnabled(true);
}

// Hides the arrow too, while Show brings back only the mark; the arrow returns through
// AnimatePitchMarkIcon. The arrow's tween keeps running until StopAnimation cancels it.
void PitchMark::Hide() {
    if (pitchMarkRen) pitchMarkRen->SetEnabled(false);
    if (pitchMarkArrowRen) pitchMarkArrowRen->SetEnabled(false);
}

void PitchMark::Reset() {
    transform()->SetLocalScale({1.f, 1.5f, 1.f});
    transform()->SetPosition(defaultPos);
    // Without this, Update would glide the mark back to its old target during Init.
    targetPos = defaultPos;
}

void PitchMark::AnimatePitchMarkIcon() {
    const GS* gs = GS::Inst;
    // The arrow shows only when the user is bowling; with no current innings nothing happens.
    if (!gs || !gs->curInningInfo || gs->curInningInfo->isMyBatting || !pitchmarkArrow) return;
    if (pitchMarkArrowRen) pitchMarkArrowRen->SetEnabled(true);
    platform::Tween::Value(*pitchmarkArrow, 1.f, 0.7f, 0.5f, [this](float v) {
        AnimateArrow(v);
    }).SetLoops(-1, platform::LoopType::PingPong);
}

void PitchMark::AnimateArrow(float val) {
    if (!pitchmarkArrow) return;
    const Vector3 at = pitchmarkArrow->transform()->localPosition();
    pitchmarkArrow->transform()->SetLocalPosition({at.x, val, at.z});
}

void PitchMark::StopAnimation() {
    if (!pitchmarkArrow) return;
    platform::Tween::CancelAll(*pitchmarkArrow);
    if (pitchMarkArrowRen) pitchMarkArrowRen->SetEnabled(false);
}

void PitchMark::ScalePitchMark(float val) {
    const Vector3 scale = transform()->localScale();
    // Acts only while the mark is wider than 1, as during the growth of isCanAnimate. Once val
    // brings x to 1 or less, further calls do nothing until the mark grows again.
    if (scale.x > 1.f) transform()->SetLocalScale({val, scale.y, val});
}

// Sets both positions so that Update finds no distance left to glide. The target is taken as
// given, without the clamp.
void PitchMark::JumpTo(Vector3 target) {
    targetPos = target;
    transform()->SetPosition(target);
}

void PitchMark::SetAutoTarget() {
    using platform::Random;
    // The pitch runs towards negative z, so a drawn 5 becomes -5 and 16.5 becomes kMinClampZ.
    const float z = -Random::Range(5.f, 16.5f);
    // The integer Range has to leave out its upper bound, since index 13 would lie past the last
    // x.
    float x = posX[static_cast<std::size_t>(Random::Range(0, static_cast<int>(posX.size())))];
    if (GamePlay::BattingHand() == HandTyp::LEFTY) x = -x;
    JumpTo({x, transform()->position().y, z});
}

void PitchMark::SetAutoTarget(float dx, float dz) {
    // The hand tested is the user's own, not BattingHand: for a left-handed user, dx 0.5 and dz 8
    // give x -0.5 and z -8.
    const bool leftHanded = GS::Inst && GS::Inst->userInfo && GS::Inst->userInfo->handTyp == HandTyp::LEFTY;
    JumpTo({leftHanded ? -dx : dx, transform()->position().y, -dz});
}

int PitchMark::GetSwingTypeAccordingToBatsman(int s) const {
    int seen = s;
    if (GamePlay::BattingHand() == HandTyp::LEFTY) {
        switch (s) {
            case static_cast<int>(SwingType::SharpLeft):
                seen = static_cast<int>(SwingType::SharpRight);
                break;
            case static_cast<int>(SwingType::SharpRight):
                seen = static_cast<int>(SwingType::SharpLeft);
                break;
            case static_cast<int>(SwingType::Left):
                seen = static_cast<int>(SwingType::Right);
                break;
            case static_cast<int>(SwingType::Right):
                seen = static_cast<int>(SwingType::Left);
                break;
            // Values other than these four pass through unchanged.
            default:
                break;
        }
    }
    platform::LogInfo("PitchMark", "GetSwingTypeAccordingToBatsman--> " + std::to_string(seen));
    return seen;
}

void PitchMark::isCanAnimate(bool val) {
    // The growth loops, so it must be cancelled before the shrink below or both would write the
    // scale.
    platform::Tween::CancelAll(*gameObject());
    if (val) {
        transform()->SetLocalScale({1.f, 1.2f, 1.f});
        const Vector3 grown{1.5f, 1.2f, 1.5f};
        platform::Tween::Scale(*gameObject(), grown, 1.f)
            .SetEase(platform::Ease::InOutSine)
            .SetLoops(-1, platform::LoopType::PingPong);
    } else {
        const Vector3 y = transform()->localScale();
        platform::Tween::Scale(*gameObject(), {1.f, y.y, 1.f}, 0.5f).SetEase(platform::Ease::OutExpo);
    }
}
