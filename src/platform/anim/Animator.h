// Animator: plays an animator controller (see AnimatorController.h for the file format) on its object.
// Contract: main thread only. Animators advance once per frame after tweens: transitions, state
// behaviours, then animation events, which are delivered by name to every component of the object that
// registered that method (argument none, int, float or string). Triggers latch until a transition
// consumes them or ResetTrigger clears them. Scaled animators hold at time scale 0; unscaled ones run on.
// Misuse from data (unknown parameter or state name, wrong parameter type, no controller) logs one line
// per name and animator and changes nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/anim/StateMachineBehaviour.h"
#include "platform/object/GameObject.h"

namespace platform {

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Behaviour {
public:
    Animator();
    ~Animator() override;

    // The fixed 32-bit name hash (FNV-1a of the UTF-8 bytes) that every by-hash call expects. A name
    // written in the code is hashed where it is compiled.
    static constexpr int StringToHash(std::string_view name) {
        std::uint32_t h = 2166136261u;
        for (const char c : name) {
            h ^= static_cast<unsigned char>(c);
            h *= 16777619u;
        }
        return static_cast<int>(h);
    }

    // Starts the controller from its default states and parameter defaults; empty stops animating.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    // Loads assets/animators/<name>.json; false (and a log line) when it is missing or bad.
    bool LoadController(std::string_view name);
    const std::shared_ptr<const AnimatorController>& controller() const;

    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name, true); }
    void SetTrigger(int hash);
    void ResetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name, false); }
    void ResetTrigger(int hash);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), name, value); }
    void SetInteger(int hash, int value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), name, value); }
    void SetFloat(int hash, float value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), name, value); }
    void SetBool(int hash, bool value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name), name); }
    int GetInteger(int hash) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name), name); }
    float GetFloat(int hash) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name), name); }
    bool GetBool(int hash) const;
    // Whether a trigger is latched (set and not yet consumed).
    bool IsTriggerSet(std::string_view name) const;

    int layerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // The current state of a layer: during a cross-fade, the state being left.
    bool IsInState(std::string_view stateName, int layer = 0) const;
    std::string_view GetCurrentStateName(int layer = 0) const;
    // Passes done plus the fraction of the current pass; a held non-looping state keeps growing past 1.
    float GetCurrentNormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;
    // The state being faded into, or empty.
    std::string_view GetNextStateName(int layer = 0) const;

    // Jumps to a state at once (no cross-fade) at normalised time `normalizedTime`.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.f);

    // Behaviour instances of this animator (every layer and state), and the first of type T.
    std::vector<StateMachineBehaviour*> behaviours() const;
    template <class T>
    T* GetBehaviour() const {
        for (StateMachineBehaviour* b : behaviours())
            if (auto* t = dynamic_cast<T*>(b)) return t;
        return nullptr;
    }

    // Playback speed multiplier (0 holds).
    float speed = 1.f;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    // Advances this animator by `deltaTime` seconds (already chosen scaled or unscaled).
    void Advance(float deltaTime);
    // Advances every enabled animator of the running engine (its animator phase does so each frame).
    static void AdvanceAll(float scaledDeltaTime, float unscaledDeltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    // By hash, with the name when the caller gave one (for the log line of a bad name).
    void SetTrigger(int hash, std::string_view name, bool set);
    void SetInteger(int hash, std::string_view name, int value);
    void SetFloat(int hash, std::string_view name, float value);
    void SetBool(int hash, std::string_view name, bool value);
    int GetInteger(int hash, std::string_view name) const;
    float GetFloat(int hash, std::string_view name) const;
    bool GetBool(int hash, std::string_view name) const;

    struct Impl;
    friend struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
