#include "platform/tween/TweenPool.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/math/Math.h"
#include "platform/object/Assert.h"
#include "platform/time/Time.h"

namespace platform {

namespace {

glm::vec3 LocalScale(GameObject& o) {
    return o.transform()->localScale();
}
void SetLocalScale(GameObject& o, glm::vec3 v) {
    o.transform()->SetLocalScale(v);
}
glm::vec3 Position(GameObject& o) {
    return o.transform()->position();
}
void SetPosition(GameObject& o, glm::vec3 v) {
    o.transform()->SetPosition(v);
}
glm::vec3 LocalPosition(GameObject& o) {
    return o.transform()->localPosition();
}
void SetLocalPosition(GameObject& o, glm::vec3 v) {
    o.transform()->SetLocalPosition(v);
}
glm::quat LocalRotation(GameObject& o) {
    return o.transform()->localRotation();
}
void SetLocalRotation(GameObject& o, glm::quat q) {
    o.transform()->SetLocalRotation(q);
}
glm::quat Rotation(GameObject& o) {
    return o.transform()->rotation();
}
void SetRotation(GameObject& o, glm::quat q) {
    o.transform()->SetRotation(q);
}

// Shakes must repeat exactly from run to run: a small generator seeded per tween.
float NextShake(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state & 0xFFFFFFu) / static_cast<float>(0xFFFFFF) * 2.f - 1.f;
}

}  // namespace

TweenPool* TweenPool::Current() {
    const Engine* engine = Engine::Current();
    return engine != nullptr ? engine->service<TweenPool>() : nullptr;
}

TweenPool::TweenPool(Engine& engine) {
    static std::uint32_t pools = 0;
    firstGeneration_ = (++pools << 16) | 1u;
    engine.AddPhase(Phase::Tweens, [this] { Advance(Time::deltaTime(), Time::unscaledDeltaTime()); });
}

TweenId TweenPool::MakeId(std::uint32_t index, std::uint32_t generation) {
    return (static_cast<TweenId>(generation) << 32) | (static_cast<TweenId>(index) + 1u);
}

Tween TweenPool::Create(GameObject& owner, TweenKind kind, float duration) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if ((recordCount_ & (kChunkSize - 1)) == 0) chunks_.push_back(std::make_unique<TweenRecord[]>(kChunkSize));
        index = recordCount_++;
        At(index).generation = firstGeneration_;
        calls_.emplace_back();
    }
    TweenRecord& r = At(index);
    const std::uint32_t generation = r.generation;
    r = TweenRecord{};
    r.generation = generation;
    r.inUse = true;
    r.newborn = advancing_;
    listChanged_ = listChanged_ || advancing_;
    r.kind = kind;
    r.owner = Handle<GameObject>(&owner);
    r.duration = std::max(0.f, duration);
    // Seeded from where the record stands in this engine's pool, so a shake repeats from run to run.
    r.shakeState = 0x9E3779B9u ^ (index * 2654435761u) ^ (generation - firstGeneration_ + 1u);
    if (r.shakeState == 0) r.shakeState = 1;
    active_.push_back(index);
    return Tween(MakeId(index, generation));
}

TweenRecord* TweenPool::Find(TweenId id) {
    const auto low = static_cast<std::uint32_t>(id & 0xFFFFFFFFu);
    if (low == 0 || low > recordCount_) return nullptr;
    TweenRecord& r = At(low - 1);
    if (!r.inUse || r.dead || r.generation != static_cast<std::uint32_t>(id >> 32)) return nullptr;
    return &r;
}

TweenCalls* TweenPool::Calls(TweenId id) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return nullptr;
    r->hasCalls = true;
    return &calls_[static_cast<std::uint32_t>(id & 0xFFFFFFFFu) - 1];
}

void TweenPool::Kill(TweenId id) {
    if (Find(id)) Kill(static_cast<std::uint32_t>((id & 0xFFFFFFFFu) - 1));
}

void TweenPool::Kill(std::uint32_t index) {
    TweenRecord& r = At(index);
    r.dead = true;
    listChanged_ = true;
    if (!advancing_) {
        active_.erase(std::find(active_.begin(), active_.end(), index));
        Free(index);
    }
}

void TweenPool::Free(std::uint32_t index) {
    TweenRecord& r = At(index);
    const std::uint32_t generation = r.generation + 1;
    const bool hadCalls = r.hasCalls;
    r = TweenRecord{};
    r.generation = generation == 0 ? 1 : generation;
    if (hadCalls) {
        // The callbacks and what they hold go now, before the record can be taken again.
        TweenCalls dropped;
        std::swap(dropped, calls_[index]);
    }
    free_.push_back(index);
}

void TweenPool::KillAll(const GameObject& owner) {
    const GameObject* h = &owner;
    // Index loop: Kill may compact active_ when no pass is running.
    for (std::size_t i = active_.size(); i-- > 0;) {
        const std::uint32_t index = active_[i];
        if (!At(index).dead && At(index).owner.get() == h) Kill(index);
    }
}

bool TweenPool::AnyAlive(const GameObject& owner) const {
    const GameObject* h = &owner;
    for (std::uint32_t index : active_)
        if (!At(index).dead && At(index).owner.get() == h && h) return true;
    return false;
}

int TweenPool::AliveCount() const {
    int n = 0;
    for (std::uint32_t index : active_)
        if (!At(index).dead && At(index).owner.get()) ++n;
    return n;
}

void TweenPool::Clear() {
    for (std::uint32_t index : active_) At(index).dead = true;
    listChanged_ = true;
    if (advancing_) return;
    for (std::uint32_t index : active_) Free(index);
    active_.clear();
}

void TweenPool::Advance(float scaledDeltaTime, float unscaledDeltaTime) {
    PLATFORM_ASSERT(!advancing_, "tweens advanced from inside a tween callback");
    advancing_ = true;
    // Tweens made by callbacks are appended; they are marked newborn and wait for the next frame.
    for (std::size_t i = 0; i < active_.size(); ++i) {
        // Records and owners are scattered: ask for the record of a tween far ahead, and for the transform of
        // one nearer, whose record came in meanwhile.
        if (i + 2 * kPrefetchAhead < active_.size()) __builtin_prefetch(&At(active_[i + 2 * kPrefetchAhead]));
        if (i + kPrefetchAhead < active_.size()) {
            if (GameObject* ahead = At(active_[i + kPrefetchAhead]).owner.get()) {
                __builtin_prefetch(&ahead->transform()->localPosition());
            }
        }
        const std::uint32_t index = active_[i];
        TweenRecord& r = At(index);
        if (r.dead || r.newborn) continue;
        const float dt = r.ignoreTimeScale ? unscaledDeltaTime : scaledDeltaTime;
        if (StepMidPass(r, dt)) continue;
        try {
            Step(index, dt);
        } catch (const std::exception& error) {
            // A failing callback ends its own tween only; the others of the frame go on.
            LogError("tween", std::string("a tween callback failed, tween stopped: ") + error.what());
            At(index).dead = true;
            listChanged_ = true;
        }
    }
    advancing_ = false;
    // Only a pass in which tweens ended or were made has a list to tidy.
    if (!listChanged_) return;
    listChanged_ = false;
    std::size_t kept = 0;
    for (std::size_t i = 0; i < active_.size(); ++i) {
        const std::uint32_t index = active_[i];
        TweenRecord& r = At(index);
        if (r.dead) {
            Free(index);
        } else {
            r.newborn = false;
            active_[kept++] = index;
        }
    }
    active_.resize(kept);
}

bool TweenPool::StepMidPass(TweenRecord& r, float dt) {
    // Most frames of a running scale or local move: no pass ends and there is nothing to call back, so
    // the value goes straight to the transform, with the same arithmetic as Step. Anything else is Step's.
    if (!r.started || r.hasCalls || (r.kind != TweenKind::Scale && r.kind != TweenKind::MoveLocal)) return false;
    const float elapsed = r.elapsed + dt;
    if (!(dt > 0.f) || !(elapsed < r.duration)) return false;
    GameObject* obj = r.owner.get();
    if (obj == nullptr || obj->isDestroying()) return false;
    r.elapsed = elapsed;
    float linear = elapsed / r.duration;
    if (r.loopType == LoopType::PingPong && r.passesDone % 2 == 1) linear = 1.f - linear;
    const glm::vec3 value = r.from + (r.to - r.from) * EaseValue(r.ease, linear);
    if (r.kind == TweenKind::Scale) {
        obj->transform()->SetLocalScale(value);
    } else {
        obj->transform()->SetLocalPosition(value);
    }
    return true;
}

void TweenPool::Step(std::uint32_t index, float dt) {
    TweenRecord& r = At(index);
    GameObject* obj = r.owner.get();
    if (!obj || obj->isDestroying()) {
        r.dead = true;  // the owner is gone (or goes at the end of this frame): no callbacks
        listChanged_ = true;
        return;
    }
    if (!(dt > 0.f)) return;  // held at time scale 0 (scaled tweens) or an empty frame
    if (!r.started) {
        if (r.delay > dt) {
            r.delay -= dt;
            return;
        }
        dt -= r.delay;
        r.delay = 0.f;
        Begin(r, *obj);
        r.started = true;
    }
    r.elapsed += dt;
    bool finished = false;
    if (r.duration <= 0.f) {
        finished = r.loops >= 0;  // an endless zero-length tween just sits at its end
        r.elapsed = 0.f;
    } else if (r.elapsed >= r.duration) {
        // The passes that ended in this update, counted at once: a tween far shorter than a frame ends
        // thousands, and taking its length off one at a time would not even change the sum.
        const float ended = std::floor(r.elapsed / r.duration);
        const float restarts =
            r.loops < 0 ? std::numeric_limits<float>::infinity() : static_cast<float>(r.loops - 1 - r.passesDone);
        if (ended > restarts) {
            finished = true;
            r.passesDone = r.loops - 1;
            r.elapsed = r.duration;
        } else {
            r.elapsed = std::max(0.f, r.elapsed - ended * r.duration);
            if (r.elapsed >= r.duration) r.elapsed = 0.f;
            // An endless tween keeps only whether it runs forwards or backwards.
            r.passesDone = r.loops < 0 ? (r.passesDone + static_cast<int>(std::fmod(ended, 2.f))) % 2
                                       : r.passesDone + static_cast<int>(ended);
        }
    }
    float linear = r.duration <= 0.f ? 1.f : r.elapsed / r.duration;
    if (r.loopType == LoopType::PingPong && r.passesDone % 2 == 1) linear = 1.f - linear;
    const float eased = EaseValue(r.ease, linear);
    Apply(index, r, *obj, eased, linear);
    if (r.dead) return;
    if (r.hasCalls && calls_[index].onUpdate) {
        calls_[index].onUpdate(eased);
        if (r.dead) return;
    }
    if (finished) {
        Finish(r, *obj);
        r.dead = true;
        listChanged_ = true;
        if (r.hasCalls && calls_[index].onComplete) calls_[index].onComplete();
    }
}

void TweenPool::Begin(TweenRecord& r, GameObject& obj) {
    switch (r.kind) {
        case TweenKind::Scale:
            r.from = LocalScale(obj);
            break;
        case TweenKind::Move:
            r.from = Position(obj);
            break;
        case TweenKind::MoveLocal:
            r.from = LocalPosition(obj);
            break;
        case TweenKind::MoveBySpeed: {
            r.from = Position(obj);
            const float distance = Distance(r.to, r.from);
            r.duration = distance / r.speed;
            break;
        }
        case TweenKind::MoveAxis:
            r.from.x = Position(obj)[r.axis];
            break;
        case TweenKind::MoveAxisLocal:
            r.from.x = LocalPosition(obj)[r.axis];
            break;
        case TweenKind::MoveAxisBySpeed:
            r.from.x = Position(obj)[r.axis];
            r.duration = std::abs(r.to.x - r.from.x) / r.speed;
            break;
        case TweenKind::MoveBy:
            r.from = Position(obj);
            break;
        case TweenKind::MoveByLocal:
            r.from = LocalPosition(obj);
            r.to = LocalRotation(obj) * r.to;  // along the object's own axes at start
            break;
        case TweenKind::Rotate:
            r.fromRotation = LocalRotation(obj);
            break;
        case TweenKind::RotateTo:
            r.fromRotation = LocalRotation(obj);
            break;
        case TweenKind::LookTo:
            r.fromRotation = Rotation(obj);
            {
                const glm::vec3 dir = r.to - Position(obj);
                // Already at the point: nothing to look along, keep facing as is.
                r.toRotation = SqrMagnitude(dir) < 1e-12f ? r.fromRotation : LookRotation(dir);
            }
            break;
        case TweenKind::ShakePosition:
            r.from = LocalPosition(obj);
            break;
        case TweenKind::ShakeScale:
            r.from = LocalScale(obj);
            break;
        case TweenKind::Value1:
        case TweenKind::Value3:
        case TweenKind::Value4:
            break;
    }
}

void TweenPool::Apply(std::uint32_t index, TweenRecord& r, GameObject& obj, float e, float linear) {
    const glm::vec3 from = r.from;
    const glm::vec3 to = r.to;
    switch (r.kind) {
        case TweenKind::Scale:
            SetLocalScale(obj, from + (to - from) * e);
            break;
        case TweenKind::Move:
        case TweenKind::MoveBySpeed:
            SetPosition(obj, from + (to - from) * e);
            break;
        case TweenKind::MoveLocal:
            SetLocalPosition(obj, from + (to - from) * e);
            break;
        case TweenKind::MoveAxis:
        case TweenKind::MoveAxisBySpeed: {
            glm::vec3 p = Position(obj);
            p[r.axis] = r.from.x + (r.to.x - r.from.x) * e;
            SetPosition(obj, p);
            break;
        }
        case TweenKind::MoveAxisLocal: {
            glm::vec3 p = LocalPosition(obj);
            p[r.axis] = r.from.x + (r.to.x - r.from.x) * e;
            SetLocalPosition(obj, p);
            break;
        }
        case TweenKind::MoveBy:
            SetPosition(obj, from + to * e);
            break;
        case TweenKind::MoveByLocal:
            SetLocalPosition(obj, from + to * e);
            break;
        case TweenKind::Rotate:
            SetLocalRotation(obj, r.fromRotation * AngleAxis(r.degrees * e, to));
            break;
        case TweenKind::RotateTo:
            SetLocalRotation(obj, SlerpUnclamped(r.fromRotation, r.toRotation, e));
            break;
        case TweenKind::LookTo:
            SetRotation(obj, SlerpUnclamped(r.fromRotation, r.toRotation, e));
            break;
        case TweenKind::Value1:
            if (r.hasCalls && calls_[index].onValue1) calls_[index].onValue1(r.from.x + (r.to.x - r.from.x) * e);
            break;
        case TweenKind::Value3:
            if (r.hasCalls && calls_[index].onValue3) calls_[index].onValue3(from + (to - from) * e);
            break;
        case TweenKind::Value4:
            if (r.hasCalls && calls_[index].onValue4) {
                const glm::vec4 from4(r.from, r.fromAlpha);
                const glm::vec4 to4(r.to, r.toAlpha);
                const glm::vec4 c = from4 + (to4 - from4) * e;
                calls_[index].onValue4(Color(c.x, c.y, c.z, c.w));
            }
            break;
        case TweenKind::ShakePosition:
        case TweenKind::ShakeScale: {
            // The shake fades out over the tween; `to` holds the amount per axis.
            const float strength = 1.f - EaseValue(r.ease, linear);
            glm::vec3 offset{0.f};
            for (int axis = 0; axis < 3; ++axis) offset[axis] = to[axis] * strength * NextShake(r.shakeState);
            if (r.kind == TweenKind::ShakePosition)
                SetLocalPosition(obj, from + offset);
            else
                SetLocalScale(obj, from + offset);
            break;
        }
    }
}

void TweenPool::Finish(TweenRecord& r, GameObject& obj) {
    // A shake ends where it started.
    if (r.kind == TweenKind::ShakePosition) SetLocalPosition(obj, r.from);
    if (r.kind == TweenKind::ShakeScale) SetLocalScale(obj, r.from);
}

}  // namespace platform
