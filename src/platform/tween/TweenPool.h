// Internal to tween/: the pooled tween records of one engine and their per-frame advance. Main thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/app/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/tween/Tween.h"

namespace platform {

enum class TweenKind {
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

struct TweenRecord {
    std::uint32_t generation = 1;
    bool inUse = false;
    bool dead = false;     // cancelled or finished; freed after the running pass
    bool newborn = false;  // made during the running pass: first advances next frame
    bool started = false;  // delay over and start values captured

    TweenKind kind = TweenKind::Value1;
    Handle<GameObject> owner;
    float duration = 0.f;
    float delay = 0.f;
    float elapsed = 0.f;  // within the current pass
    int loops = 1;        // passes in all, -1 for ever
    int passesDone = 0;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutExpo;
    bool ignoreTimeScale = false;

    int axis = 0;
    float speed = 0.f;
    float degrees = 0.f;
    glm::vec4 from{0.f};
    glm::vec4 to{0.f};
    glm::vec3 rotationAxis{0.f, 1.f, 0.f};
    glm::quat fromRotation{1.f, 0.f, 0.f, 0.f};
    glm::quat toRotation{1.f, 0.f, 0.f, 0.f};
    std::uint32_t shakeState = 0;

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
    // Advances one record; marks it dead when it ends (finished or its owner is gone).
    void Step(std::uint32_t index, float deltaTime);
    void Begin(TweenRecord& r, GameObject& obj);
    void Apply(TweenRecord& r, GameObject& obj, float eased, float linear);
    void Finish(TweenRecord& r, GameObject& obj);

    std::deque<TweenRecord> records_;    // deque: records keep their address while callbacks add more
    std::vector<std::uint32_t> active_;  // in creation order
    std::vector<std::uint32_t> free_;
    std::uint32_t firstGeneration_;  // differs from pool to pool: a descriptor of an older engine finds nothing
    bool advancing_ = false;
};

}  // namespace platform
