// Internal to tween/: the pooled tween records of one engine and their per-frame advance. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class TweenKind : std::uint8_t {
    Scale,
    Move,
    MoveLocal,
    MoveBySpeed,
    MoveAxis,
    MoveAxisLocal,
    MoveAxisBySpeed,
    MoveBy,
    MoveByLocal,
    Rotate,
    RotateTo,
    LookTo,
    Value1,
    Value3,
    Value4,
    ShakePosition,
    ShakeScale,
};

// A tween's record, in two cache lines: the first holds all that an update of a scale or move tween reads
// and writes. Its callbacks, which most tweens do not have, are kept apart (TweenCalls).
struct alignas(64) TweenRecord {
    Handle<GameObject> owner;
    float duration = 0.f;
    float elapsed = 0.f;  // within the current pass
    int loops = 1;        // passes in all, -1 for ever
    int passesDone = 0;
    glm::vec3 from{0.f};
    glm::vec3 to{0.f};  // a Rotate keeps its (unit) axis here
    TweenKind kind = TweenKind::Value1;
    Ease ease = Ease::OutExpo;
    LoopType loopType = LoopType::Restart;
    std::int8_t axis = 0;
    bool dead : 1 = false;     // cancelled or finished; freed after the running pass
    bool newborn : 1 = false;  // made during the running pass: first advances next frame
    bool started : 1 = false;  // delay over and start values captured
    bool ignoreTimeScale : 1 = false;
    bool hasCalls : 1 = false;  // some callback of TweenCalls is set

    std::uint32_t generation = 1;
    bool inUse = false;
    float delay = 0.f;
    float speed = 0.f;
    float degrees = 0.f;
    std::uint32_t shakeState = 0;
    float fromAlpha = 0.f;  // colours: `from` and `to` hold red, green and blue
    float toAlpha = 0.f;
    glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
};
static_assert(sizeof(TweenRecord) == 128, "a tween record is two cache lines");
static_assert(offsetof(TweenRecord, generation) == 64, "what an update touches fits the first line");

struct TweenCalls {
    std::function<void(float)> onValue1;
    std::function<void(glm::vec3)> onValue3;
    std::function<void(Color)> onValue4;
    std::function<void(float)> onUpdate;
    std::function<void()> onComplete;
};

// Every engine has one: it advances in the engine's tween phase and drops its tweens with the engine.
class TweenPool final : public EngineService {
public:
    // The pool of the running engine, or null without one.
    static TweenPool* Current();
    explicit TweenPool(Engine& engine);

    // A fresh record owned by `owner`.
    Tween Create(GameObject& owner, TweenKind kind, float duration);
    // The live record of `id`, or null.
    TweenRecord* Find(TweenId id);
    // The callbacks of the live record of `id` (which then counts as having some), or null.
    TweenCalls* Calls(TweenId id);
    void Kill(TweenId id);
    void KillAll(const GameObject& owner);
    bool AnyAlive(const GameObject& owner) const;
    int AliveCount() const;
    void Advance(float scaledDeltaTime, float unscaledDeltaTime);
    void Clear();

private:
    static TweenId MakeId(std::uint32_t index, std::uint32_t generation);
    void Kill(std::uint32_t index);
    void Free(std::uint32_t index);
    // Advances a started scale or local move without callbacks when no pass ends in this frame; false
    // (and nothing changed) otherwise.
    static bool StepMidPass(TweenRecord& r, float deltaTime);
    // Advances one record; marks it dead when it ends (finished or its owner is gone).
    void Step(std::uint32_t index, float deltaTime);
    void Begin(TweenRecord& r, GameObject& obj);
    void Apply(std::uint32_t index, TweenRecord& r, GameObject& obj, float eased, float linear);
    void Finish(TweenRecord& r, GameObject& obj);

    static constexpr std::size_t kPrefetchAhead = 8;
    static constexpr std::uint32_t kChunkBits = 6;
    static constexpr std::uint32_t kChunkSize = 1u << kChunkBits;
    TweenRecord& At(std::uint32_t index) { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    const TweenRecord& At(std::uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }

    // Records in chunks that never move, so a record keeps its address while callbacks add more; the
    // callbacks of record i are calls_[i] (a deque, for the same reason).
    std::vector<std::unique_ptr<TweenRecord[]>> chunks_;
    std::deque<TweenCalls> calls_;
    std::uint32_t recordCount_ = 0;
    std::vector<std::uint32_t> active_;  // in creation order
    std::vector<std::uint32_t> free_;
    std::uint32_t firstGeneration_;  // differs from pool to pool: a descriptor of an older engine finds nothing
    bool advancing_ = false;
    bool listChanged_ = false;  // a tween ended or was made during this pass
};

}  // namespace platform
