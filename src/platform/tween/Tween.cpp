/*
 * Creates tweens in the running engine's pool and changes them later by id. A factory asks the
 * pool for a record of some kind, then fills in that kind's fields; `to` is shared between kinds
 * and may hold a target, an offset, an axis or a shake's strength. Factories assert that a pool
 * exists, while setters, queries and cancels look it up on each call and do nothing, or report
 * none, without it. The movement itself is not computed here: this code only prepares the records
 * and callbacks.
 */
#include "platform/tween/Tween.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/object/Assert.h"
#include "platform/tween/TweenPool.h"

namespace platform {

namespace {

// The running engine's pool: tweens are made only while one runs (their owner belongs to it).
TweenPool& Pool() {
    TweenPool* pool = TweenPool::Current();
    PLATFORM_ASSERT(pool != nullptr, "tweens need a running Engine");
    return *pool;
}

// A kept descriptor may outlive its engine: then it refers to nothing.
TweenRecord* Find(TweenId id) {
    TweenPool* pool = TweenPool::Current();
    return pool != nullptr ? pool->Find(id) : nullptr;
}

// Callbacks sit apart from the record but are reached by the same id. As with Find, null means
// there is nothing to set.
TweenCalls* FindCalls(TweenId id) {
    TweenPool* pool = TweenPool::Current();
    return pool != nullptr ? pool->Calls(id) : nullptr;
}

// A speed of zero or less never arrives; the move lands at once instead of hanging its completion.
float CheckedSpeed(float speed) {
    // NaN fails the first test and infinity the second, so both are treated like a speed of zero.
    if (speed > 0.f && std::isfinite(speed)) return speed;
    LogWarning("tween", "move by speed " + std::to_string(speed) + " is not positive; landing at once");
    return 0.f;
}

// An axis of -1 means the whole position; 0 to 2 means one axis, with its target in to.x. The
// tween is created with 0 seconds because its length follows from the speed. When the speed is
// refused, the kind changes to the timed move, which keeps those 0 seconds.
Tween MakeBySpeed(GameObject& obj, TweenKind kind, glm::vec3 to, int axis, float speed) {
    Tween t = Pool().Create(obj, kind, 0.f);
    TweenRecord* r = Find(t.id());
    r->to = to;
    r->axis = static_cast<std::int8_t>(axis);
    r->speed = CheckedSpeed(speed);
    r->ease = Ease::Linear;
    if (r->speed == 0.f) r->kind = axis < 0 ? TweenKind::Move : TweenKind::MoveAxis;  // zero duration: lands at once
    return t;
}

// A shake fades out evenly unless the caller picks another curve.
Tween MakeShake(GameObject& obj, TweenKind kind, Vector3 amount, float seconds) {
    Tween t = Pool().Create(obj, kind, seconds);
    TweenRecord* r = Find(t.id());
    // For a shake this is the greatest offset per axis, not a place to arrive at.
    r->to = amount;
    r->ease = Ease::Linear;
    return t;
}

// Falls back to x instead of failing, so the result is 0, 1 or 2 and fits the int8 field the
// callers narrow it to.
int CheckedAxis(int axis) {
    if (axis >= 0 && axis <= 2) return axis;
    LogWarning("tween", "move of axis " + std::to_string(axis) + " (not 0, 1 or 2); using x");
    return 0;
}

}  // namespace

Tween Tween::Scale(GameObject& obj, Vector3 to, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::Scale, seconds);
    Find(t.id())->to = to;
    return t;
}

Tween Tween::Move(GameObject& obj, Vector3 to, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::Move, seconds);
    Find(t.id())->to = to;
    return t;
}

Tween Tween::MoveLocal(GameObject& obj, Vector3 to, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::MoveLocal, seconds);
    Find(t.id())->to = to;
    return t;
}

Tween Tween::MoveBySpeed(GameObject& obj, Vector3 to, float speed) {
    return MakeBySpeed(obj, TweenKind::MoveBySpeed, to, -1, speed);
}

Tween Tween::MoveAxis(GameObject& obj, int axis, float to, float seconds, bool local) {
    Tween t = Pool().Create(obj, local ? TweenKind::MoveAxisLocal : TweenKind::MoveAxis, seconds);
    TweenRecord* r = Find(t.id());
    r->axis = static_cast<std::int8_t>(CheckedAxis(axis));
    // A one-axis move keeps its target in x whichever axis it drives: moving y to 5 stores axis 1
    // and to.x 5.
    r->to.x = to;
    return t;
}

Tween Tween::MoveAxisBySpeed(GameObject& obj, int axis, float to, float speed) {
    // The axis must be checked before the call, since MakeBySpeed takes a negative one to mean a
    // move of the whole position.
    return MakeBySpeed(obj, TweenKind::MoveAxisBySpeed, glm::vec3(to, 0.f, 0.f), CheckedAxis(axis), speed);
}

Tween Tween::MoveBy(GameObject& obj, Vector3 delta, float seconds, bool local) {
    Tween t = Pool().Create(obj, local ? TweenKind::MoveByLocal : TweenKind::MoveBy, seconds);
    // Holds the distance to travel, not the end position; the kind tells the two apart.
    Find(t.id())->to = delta;
    return t;
}

Tween Tween::Rotate(GameObject& obj, Vector3 axis, float degrees, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::Rotate, seconds);
    TweenRecord* r = Find(t.id());
    // Only the direction of the axis counts: (0, 2, 0) becomes (0, 1, 0). A zero axis has no
    // direction to normalize, so up stands in for it. The angle is kept separately in degrees
    // because a rotation value could not tell 720 from 0.
    r->to = SqrMagnitude(axis) > 0.f ? Normalize(axis) : vec3::up;
    r->degrees = degrees;
    return t;
}

Tween Tween::RotateTo(GameObject& obj, Vector3 eulerDegrees, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::RotateTo, seconds);
    // Stored as a rotation, so whole turns are lost: 450 degrees about one axis ends as 90. Use
    // Rotate when the turns themselves matter.
    Find(t.id())->toRotation = Euler(eulerDegrees);
    return t;
}

Tween Tween::LookTo(GameObject& obj, Vector3 point, float seconds) {
    Tween t = Pool().Create(obj, TweenKind::LookTo, seconds);
    // Only the point is recorded; no rotation is worked out at this stage.
    Find(t.id())->to = point;
    return t;
}

Tween Tween::Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate) {
    Tween t = Pool().Create(owner, TweenKind::Value1, seconds);
    TweenRecord* r = Find(t.id());
    // The start comes from the caller here, as a value tween has no property of the object to
    // begin from. The owner serves to bind its lifetime.
    r->from.x = from;
    r->to.x = to;
    Pool().Calls(t.id())->onValue1 = std::move(onUpdate);
    return t;
}

Tween Tween::Value(GameObject& owner, Vector3 from, Vector3 to, float seconds, std::function<void(Vector3)> onUpdate) {
    Tween t = Pool().Create(owner, TweenKind::Value3, seconds);
    TweenRecord* r = Find(t.id());
    r->from = from;
    r->to = to;
    Pool().Calls(t.id())->onValue3 = std::move(onUpdate);
    return t;
}

Tween Tween::Value(GameObject& owner, Color from, Color to, float seconds, std::function<void(Color)> onUpdate) {
    Tween t = Pool().Create(owner, TweenKind::Value4, seconds);
    TweenRecord* r = Find(t.id());
    // The vector has room for three channels, so alpha travels in its own pair of fields.
    r->from = glm::vec3(from.r, from.g, from.b);
    r->fromAlpha = from.a;
    r->to = glm::vec3(to.r, to.g, to.b);
    r->toAlpha = to.a;
    Pool().Calls(t.id())->onValue4 = std::move(onUpdate);
    return t;
}

Tween Tween::ShakePosition(GameObject& obj, Vector3 amount, float seconds) {
    return MakeShake(obj, TweenKind::ShakePosition, amount, seconds);
}

Tween Tween::ShakeScale(GameObject& obj, Vector3 amount, float seconds) {
    return MakeShake(obj, TweenKind::ShakeScale, amount, seconds);
}

void Tween::CancelAll(GameObject& owner) {
    if (TweenPool* pool = TweenPool::Current()) pool->KillAll(owner);
}
void Tween::Cancel(TweenId id) {
    if (TweenPool* pool = TweenPool::Current()) pool->Kill(id);
}
bool Tween::IsTweening(GameObject& owner) {
    const TweenPool* pool = TweenPool::Current();
    return pool != nullptr && pool->AnyAlive(owner);
}
bool Tween::IsAlive(TweenId id) {
    const TweenRecord* r = Find(id);
    // A record that can still be found counts as dead once its owner is gone.
    return r && r->owner.get();
}
int Tween::ActiveCount() {
    const TweenPool* pool = TweenPool::Current();
    return pool != nullptr ? pool->AliveCount() : 0;
}
void Tween::ClearAll() {
    if (TweenPool* pool = TweenPool::Current()) pool->Clear();
}

Tween& Tween::SetEase(Ease ease) {
    // The record is looked up afresh in each setter instead of being kept as a pointer, so a chain
    // on an ended tween passes through without effect.
    if (TweenRecord* r = Find(id_)) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Negative, NaN and infinite delays all become 0; an infinite one would never run out.
    if (TweenRecord* r = Find(id_)) r->delay = std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f;
    return *this;
}

Tween& Tween::SetLoops(int count, LoopType type) {
    if (TweenRecord* r = Find(id_)) {
        // Any negative count becomes -1, endless, and 0 becomes 1: -3 gives -1, 0 gives 1, 4 stays
        // 4.
        r->loops = count < 0 ? -1 : std::max(1, count);
        r->loopType = type;
    }
    return *this;
}

Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (TweenRecord* r = Find(id_)) r->ignoreTimeScale = ignore;
    return *this;
}

Tween& Tween::OnUpdate(std::function<void(float)> fn) {
    // There is one slot per tween, so a second call replaces the earlier callback.
    if (TweenCalls* calls = FindCalls(id_)) calls->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    // Also a single slot. If the tween has already ended, fn is dropped without being called, so
    // set it right after creation.
    if (TweenCalls* calls = FindCalls(id_)) calls->onComplete = std::move(fn);
    return *this;
}

}  // namespace platform
