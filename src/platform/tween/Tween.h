// Tweens: scale, move, rotate, look-to, shake and value tweens bound to an owner object.
// Contract: main thread only. Every tween belongs to an owner GameObject; it dies silently with its
// owner, and Tween::CancelAll(owner) stops all of them. Tweens advance once per frame after routines
// and delayed calls; scaled tweens hold at time scale 0, tweens with SetIgnoreTimeScale(true) run on.
// Callbacks may start or cancel tweens (their own included); a tween started inside a callback first
// advances on the next frame. A `Tween` value is a small descriptor: setters on a finished or cancelled
// tween do nothing, so a kept descriptor never dangles. Tweens live in a pool of the running engine and
// end with it (without callbacks): steady state allocates nothing per frame.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/math/Math.h"

namespace platform {

class GameObject;

// Easing curves: the in/out/in-out families of sine, quad, cubic, expo, back and elastic.
enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// The eased fraction for a linear fraction t in [0, 1] (back and elastic overshoot in between;
// every curve gives exactly 0 at 0 and 1 at 1).
float EaseValue(Ease ease, float t);

// Restart jumps back to the start for each pass; PingPong runs every other pass backwards.
enum class LoopType : std::uint8_t { Restart, PingPong };

// 0 is never a live tween.
using TweenId = std::uint64_t;

class Tween {
public:
    // A default descriptor refers to no tween.
    Tween() = default;

    // Local scale to `to` over `seconds`.
    static Tween Scale(GameObject& obj, Vector3 to, float seconds);
    // World position to `to` over `seconds`.
    static Tween Move(GameObject& obj, Vector3 to, float seconds);
    // Local position to `to` over `seconds`.
    static Tween MoveLocal(GameObject& obj, Vector3 to, float seconds);
    // World position to `to` at `speed` metres per second (duration = distance at start / speed).
    static Tween MoveBySpeed(GameObject& obj, Vector3 to, float speed);
    // One axis (0 x, 1 y, 2 z) of the world or local position; the other axes stay free for others.
    static Tween MoveAxis(GameObject& obj, int axis, float to, float seconds, bool local = false);
    // One axis of the world position at `speed` metres per second.
    static Tween MoveAxisBySpeed(GameObject& obj, int axis, float to, float speed);
    // Moves by `delta` over `seconds`, in world axes or (local) along the object's own axes at start.
    static Tween MoveBy(GameObject& obj, Vector3 delta, float seconds, bool local = false);
    // Turns by `degrees` about the object's own `axis` (several whole turns allowed).
    static Tween Rotate(GameObject& obj, Vector3 axis, float degrees, float seconds);
    // Local rotation to the Euler angles `eulerDegrees` by the shortest way.
    static Tween RotateTo(GameObject& obj, Vector3 eulerDegrees, float seconds);
    // Turns the object so its forward axis points at the world `point`.
    static Tween LookTo(GameObject& obj, Vector3 point, float seconds);
    // Calls `onUpdate` with the value from `from` to `to` on every update (also the last one).
    static Tween Value(GameObject& owner, float from, float to, float seconds, std::function<void(float)> onUpdate);
    // The same for vectors and colours: a colour or alpha fade of a graphic is a Value tween whose
    // callback writes the graphic's colour.
    static Tween Value(GameObject& owner, Vector3 from, Vector3 to, float seconds,
                       std::function<void(Vector3)> onUpdate);
    static Tween Value(GameObject& owner, Color from, Color to, float seconds, std::function<void(Color)> onUpdate);
    // Shakes the local position (or local scale) by up to `amount` per axis, fading out over `seconds`;
    // the position (scale) at start is restored at the end.
    static Tween ShakePosition(GameObject& obj, Vector3 amount, float seconds);
    static Tween ShakeScale(GameObject& obj, Vector3 amount, float seconds);

    // Stops every tween owned by `owner` (no completion callbacks run).
    static void CancelAll(GameObject& owner);
    // Stops one tween (no completion callback); an unknown or finished id does nothing.
    static void Cancel(TweenId id);
    static bool IsTweening(GameObject& owner);
    static bool IsAlive(TweenId id);
    // Tweens alive now (tests).
    static int ActiveCount();

    // Fluent settings; each returns this descriptor. Defaults: OutExpo (moves by speed and shakes:
    // Linear), no delay, one pass, scaled time.
    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // `count` passes (1 = once), or -1 for ever; an infinite tween never completes.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    Tween& SetIgnoreTimeScale(bool ignore = true);
    // Called after each update with the eased fraction (value tweens: also after their own callback).
    Tween& OnUpdate(std::function<void(float)> fn);
    // Called once when the last pass ends (never on cancel or when the owner dies).
    Tween& OnComplete(std::function<void()> fn);

    TweenId id() const { return id_; }
    bool alive() const { return IsAlive(id_); }
    void Cancel() const { Cancel(id_); }

    // Drops every tween of the running engine without callbacks.
    static void ClearAll();

private:
    explicit Tween(TweenId id) : id_(id) {}
    friend class TweenPool;
    TweenId id_ = 0;
};

}  // namespace platform
