#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <set>
#include <string>
#include <utility>

#include "platform/anim/AnimatorRegistry.h"
#include "platform/log/Log.h"

namespace platform {

namespace {

constexpr std::string_view kLog = "animator";

const char* TypeName(AnimatorParameterType t) {
    switch (t) {
        case AnimatorParameterType::Trigger:
            return "trigger";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Bool:
            return "bool";
    }
    return "?";
}

std::string ParamLabel(int hash, std::string_view name) {
    return name.empty() ? "parameter #" + std::to_string(hash) : "parameter \"" + std::string(name) + "\"";
}

}  // namespace

struct Animator::Impl {
    struct ParamValue {
        float f = 0.f;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct BehaviourSlot {
        int layer = 0;
        int state = 0;
        std::unique_ptr<StateMachineBehaviour> instance;
    };
    struct StatePlay {
        int state = -1;
        float time = 0.f;   // normalised
        bool fresh = true;  // the entry time itself is still to be passed (its events are due)
    };
    struct Window {  // the stretch of a state passed in one update, for its events
        int state = -1;
        float from = 0.f;
        float to = 0.f;
        bool inclusive = false;
    };
    struct LayerRun {
        float weight = 1.f;
        StatePlay current;
        StatePlay next;  // state -1: no cross-fade runs
        float transitionDuration = 0.f;
        float transitionElapsed = 0.f;
        // The state in which no transition that waits for no exit time could be taken (any-state ones
        // included), and the parameters changed since: while the state stays and none of the parameters
        // its transitions read changed, the answer is the same.
        int quietState = -1;
        std::uint64_t changed = 0;  // parameter bits (see ParamBit)
    };
    enum class Call { Enter, Update, Exit };

    explicit Impl(Animator& owner) : self(owner) {}

    Animator& self;
    detail::AnimatorRegistry* registry = nullptr;  // the engine's, while enabled
    std::shared_ptr<const AnimatorController> controller;
    std::vector<ParamValue> params;
    std::vector<int> paramHashes;                   // of the controller's parameters, in their order
    std::vector<AnimatorParameterType> paramTypes;  // the same, side by side
    // The parameter found last: the players write the same one or two parameters every frame.
    mutable std::size_t lastFound = 0;
    std::vector<LayerRun> layers;
    std::vector<BehaviourSlot> behaviours;  // by layer, then state
    // What an update reads of each state, side by side (the controller's state records are large and lie
    // apart): state s of layer l at stateBase[l] + s.
    struct StateRun {
        std::uint32_t firstBehaviour = 0;  // its behaviours: [first, end) of `behaviours`
        std::uint32_t endBehaviour = 0;
        float speed = 1.f;
        float length = 1.f;
        bool events = false;      // it has animation events
        bool exitTimes = false;   // a transition of its own waits for an exit time
        bool plain = false;       // no behaviours, events or exit-time transitions: only time passes
        std::uint64_t reads = 0;  // parameter bits its transitions and the layer's any-state ones read
    };
    std::vector<std::size_t> stateBase;
    std::vector<StateRun> stateRuns;
    std::set<std::string> warned;
    // Events of the controller that reached no component (already told, so their next firing is quiet
    // and allocates nothing).
    std::set<const AnimationEventDef*> unheard;
    // What a callback replaced while it was running (its own behaviour, the controller whose names are
    // still in use): kept until the next update starts, when no callback of this animator runs.
    std::vector<BehaviourSlot> retiredBehaviours;
    std::vector<std::shared_ptr<const AnimatorController>> retiredControllers;
    // Bumped whenever the state machine is reset (new controller, Play): an update interrupted by a
    // callback that did so stops instead of working on changed layers.
    unsigned epoch = 0;

    void WarnOnce(std::string key, const std::string& text) {
        if (!warned.insert(std::move(key)).second) return;
        LogWarning(kLog, (self.gameObject() ? self.gameObject()->name() : std::string("?")) + ": " + text);
    }

    const AnimatorStateDef& State(int layer, int state) const {
        return controller->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    }
    const StateRun& Run(int layer, int state) const {
        return stateRuns[stateBase[static_cast<std::size_t>(layer)] + static_cast<std::size_t>(state)];
    }

    LayerRun* Layer(int layer) {
        if (layer >= 0 && layer < static_cast<int>(layers.size())) return &layers[static_cast<std::size_t>(layer)];
        WarnOnce("layer:" + std::to_string(layer), "layer " + std::to_string(layer) + " does not exist");
        return nullptr;
    }

    // The controller's parameter of this name hash (the first, as the controller finds it), or -1; the hashes
    // are kept side by side, apart from the rest of the parameters' records.
    int FindParameter(int hash) const {
        if (lastFound < paramHashes.size() && paramHashes[lastFound] == hash) return static_cast<int>(lastFound);
        const auto found = std::find(paramHashes.begin(), paramHashes.end(), hash);
        if (found == paramHashes.end()) return -1;
        lastFound = static_cast<std::size_t>(found - paramHashes.begin());
        return static_cast<int>(lastFound);
    }

    ParamValue* Param(int hash, std::string_view name, AnimatorParameterType wanted) {
        const int index = controller ? FindParameter(hash) : -1;
        if (index >= 0 && paramTypes[static_cast<std::size_t>(index)] == wanted)
            return &params[static_cast<std::size_t>(index)];
        WarnBadParameter(hash, name, wanted, index);
        return nullptr;
    }

    // Why Param found nothing (no controller, no such parameter, another type), told once.
    [[gnu::noinline]] void WarnBadParameter(int hash, std::string_view name, AnimatorParameterType wanted, int index) {
        if (!controller) {
            WarnOnce("nocontroller", "no controller; " + ParamLabel(hash, name) + " ignored");
        } else if (index < 0) {
            WarnOnce("param:" + std::to_string(hash), ParamLabel(hash, name) + " is not in " + controller->name);
        } else {
            const AnimatorParameterType type = paramTypes[static_cast<std::size_t>(index)];
            WarnOnce("type:" + std::to_string(hash) + ":" + TypeName(wanted),
                     ParamLabel(hash, name) + " is of type " + TypeName(type) + ", not " + TypeName(wanted));
        }
    }

    void CallBehaviours(int layer, int state, float time, Call which) {
        const StateRun& run = Run(layer, state);
        const std::size_t first = run.firstBehaviour;
        const std::size_t end = run.endBehaviour;
        if (first == end) return;
        const unsigned start = epoch;
        const AnimatorStateDef& def = State(layer, state);
        const AnimatorStateInfo info{def.name, def.hash, def.length, def.loop, time};
        for (std::size_t i = first; i < end; ++i) {
            BehaviourSlot& slot = behaviours[i];
            try {
                switch (which) {
                    case Call::Enter:
                        slot.instance->OnStateEnter(self, info, layer);
                        break;
                    case Call::Update:
                        slot.instance->OnStateUpdate(self, info, layer);
                        break;
                    case Call::Exit:
                        slot.instance->OnStateExit(self, info, layer);
                        break;
                }
            } catch (const std::exception& error) {
                // Like any component callback: the one call ends with a log line, the animator goes on.
                LogError(kLog,
                         std::string("state behaviour of \"") + std::string(info.name) + "\" failed: " + error.what());
            }
            if (start != epoch) return;
        }
    }

    void Enter(int layer, StatePlay& play, int state, float time) {
        play.state = state;
        play.time = time;
        play.fresh = true;
        CallBehaviours(layer, state, time, Call::Enter);
    }

    void Exit(int layer, StatePlay play) {
        if (play.state >= 0) CallBehaviours(layer, play.state, play.time, Call::Exit);
    }

    // Leaves every state of every layer (their behaviours' exits run) before the machine is reset.
    void ExitAll() {
        const unsigned start = epoch;
        for (std::size_t l = 0; l < layers.size() && start == epoch; ++l) {
            const StatePlay next = layers[l].next;
            const StatePlay current = layers[l].current;
            layers[l].next.state = -1;
            Exit(static_cast<int>(l), next);
            if (start == epoch) Exit(static_cast<int>(l), current);
        }
    }

    bool ConditionsHold(const AnimatorTransitionDef& t) const {
        for (const AnimatorConditionDef& c : t.conditions) {
            const ParamValue& p = params[static_cast<std::size_t>(c.parameter)];
            const AnimatorParameterType type = paramTypes[static_cast<std::size_t>(c.parameter)];
            const float value = type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    ok = p.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !p.b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = value > c.value;
                    break;
                case AnimatorConditionMode::Less:
                    ok = value < c.value;
                    break;
                case AnimatorConditionMode::Equals:
                    ok = p.i == static_cast<int>(std::lround(c.value));
                    break;
                case AnimatorConditionMode::NotEquals:
                    ok = p.i != static_cast<int>(std::lround(c.value));
                    break;
            }
            if (!ok) return false;
        }
        return true;
    }

    static bool ExitTimeReached(const AnimatorTransitionDef& t, const AnimatorStateDef& state, float from, float to) {
        if (!t.hasExitTime) return true;
        if (to < t.exitTime) return false;
        if (!state.loop || t.exitTime >= 1.f) return true;
        // A looping state reaches an exit time below 1 again on every pass.
        const float fraction = to - std::floor(to);
        return fraction >= t.exitTime || std::floor(to - t.exitTime) > std::floor(from - t.exitTime);
    }

    void Take(int layer, const AnimatorTransitionDef& t) {
        // Taking a transition uses up its triggers; triggers it does not name stay latched.
        for (const AnimatorConditionDef& c : t.conditions)
            if (paramTypes[static_cast<std::size_t>(c.parameter)] == AnimatorParameterType::Trigger)
                Assign(params[static_cast<std::size_t>(c.parameter)], params[static_cast<std::size_t>(c.parameter)].b,
                       false);
        LayerRun& run = layers[static_cast<std::size_t>(layer)];
        if (t.duration <= 0.f) {
            const unsigned start = epoch;
            const StatePlay left = run.current;
            Exit(layer, left);
            if (start == epoch) Enter(layer, run.current, t.target, 0.f);
            return;
        }
        run.transitionDuration = t.duration;
        run.transitionElapsed = 0.f;
        Enter(layer, run.next, t.target, 0.f);
    }

    // One bit per parameter; those past the 63rd share the last.
    static std::uint64_t ParamBit(std::size_t index) { return std::uint64_t{1} << std::min<std::size_t>(index, 63); }

    // A parameter write; it counts as a change only when the value differs.
    template <class T>
    void Assign(const ParamValue& param, T& slot, T value) {
        if (slot != value) {
            const std::uint64_t bit = ParamBit(static_cast<std::size_t>(&param - params.data()));
            for (LayerRun& run : layers) run.changed |= bit;
        }
        slot = value;
    }

    void TryTransitions(int layer, float from) {
        LayerRun& run = layers[static_cast<std::size_t>(layer)];
        const AnimatorLayerDef& def = controller->layers[static_cast<std::size_t>(layer)];
        // Conditions read only the parameters: where neither they nor the state changed since no
        // transition held, only the exit times can have come.
        const StateRun& playing = Run(layer, run.current.state);
        const bool quiet = run.quietState == run.current.state && (run.changed & playing.reads) == 0;
        if (!quiet) {
            for (const AnimatorTransitionDef& t : def.anyState) {
                if (t.target == run.current.state && !t.canTransitionToSelf) continue;
                if (ConditionsHold(t)) return Take(layer, t);
            }
        }
        if (quiet && !playing.exitTimes) {
            run.changed = 0;
            return;
        }
        const AnimatorStateDef& state = def.states[static_cast<std::size_t>(run.current.state)];
        for (const AnimatorTransitionDef& t : state.transitions) {
            if (quiet && !t.hasExitTime) continue;
            if (ExitTimeReached(t, state, from, run.current.time) && ConditionsHold(t)) return Take(layer, t);
        }
        run.quietState = run.current.state;
        run.changed = 0;
    }

    void Deliver(const AnimationEventDef& e) {
        if (SendMessage(*self.gameObject(), e.function, e.arg) == 0 && unheard.insert(&e).second)
            WarnOnce("event:" + e.function, "no component takes the animation event \"" + e.function + "\"");
    }

    void FireEvents(int layer, const Window& w) {
        if (!Run(layer, w.state).events) return;
        const AnimatorStateDef& def = State(layer, w.state);
        const unsigned start = epoch;
        // Each pass over the clip fires its events once, in time order, however long the frame was; of a
        // clip run through more than kMostPasses times in one update (far too short or too fast), only
        // the last passes fire.
        constexpr double kMostPasses = 64.0;
        const double lastPass = def.loop ? std::floor(double{w.to}) : 0.0;
        const double firstPass = def.loop ? std::max(std::floor(double{w.from}), lastPass - (kMostPasses - 1.0)) : 0.0;
        const double passes = std::min(lastPass - firstPass + 1.0, kMostPasses);
        for (int k = 0; k < passes; ++k) {
            const double pass = firstPass + k;
            for (const AnimationEventDef& e : def.events) {
                const double at = pass + e.time;
                const bool after = w.inclusive ? at >= w.from : at > w.from;
                if (!after || at > w.to) continue;
                Deliver(e);
                if (start != epoch) return;
            }
        }
    }

    // Most layers, most frames: one state plays with nothing to call, send or take; only its time passes.
    // True when that was all (or the layer plays nothing); else AdvanceLayer does the whole update.
    bool PassQuietly(std::size_t layer, float dt) {
        LayerRun& run = layers[layer];
        if (run.current.state < 0) return true;
        if (run.next.state >= 0) return false;
        const StateRun& state = stateRuns[stateBase[layer] + static_cast<std::size_t>(run.current.state)];
        if (!state.plain || run.quietState != run.current.state || (run.changed & state.reads) != 0) return false;
        run.current.time = run.current.time + dt * state.speed / state.length;
        run.current.fresh = false;
        run.changed = 0;
        return true;
    }

    [[gnu::noinline]] void ClearRetired() {
        retiredBehaviours.clear();
        retiredControllers.clear();
    }

    // The update of the layers from `first` on, the first of them not a quiet one.
    [[gnu::noinline]] void AdvanceFrom(std::size_t first, float dt) {
        const unsigned start = epoch;
        for (std::size_t l = first; l < layers.size(); ++l) {
            if (l != first && PassQuietly(l, dt)) continue;
            AdvanceLayer(static_cast<int>(l), dt);
            if (start != epoch) return;  // reset by a callback: the new states start next frame
        }
    }

    void AdvanceLayer(int layer, float dt) {
        const unsigned start = epoch;
        LayerRun& run = layers[static_cast<std::size_t>(layer)];

        // 1. Time passes for the playing state(s); the stretches passed are kept for their events.
        auto pass = [&](StatePlay& play) {
            const StateRun& state = Run(layer, play.state);
            const Window w{play.state, play.time, play.time + dt * state.speed / state.length, play.fresh};
            play.time = w.to;
            play.fresh = false;
            return w;
        };
        Window windows[2];
        int windowCount = 0;
        windows[windowCount++] = pass(run.current);
        bool fading = run.next.state >= 0;
        if (fading) {
            windows[windowCount++] = pass(run.next);
            run.transitionElapsed += dt;
        }

        // 2. Transitions: a running cross-fade ends, or a new transition is taken.
        if (fading && run.transitionElapsed >= run.transitionDuration) {
            const StatePlay left = run.current;
            run.current = run.next;
            run.next.state = -1;
            fading = false;
            Exit(layer, left);
            if (start != epoch) return;
        }
        if (!fading) {
            TryTransitions(layer, windows[0].from);
            if (start != epoch) return;
        }

        // 3. Behaviours of the states playing now.
        const StatePlay current = run.current;
        CallBehaviours(layer, current.state, current.time, Call::Update);
        if (start != epoch) return;
        const StatePlay next = run.next;
        if (next.state >= 0) {
            CallBehaviours(layer, next.state, next.time, Call::Update);
            if (start != epoch) return;
        }

        // 4. Events of the stretches passed; a layer weighted down to nothing sends none.
        if (layer != 0 && run.weight <= 0.f) return;
        for (int w = 0; w < windowCount; ++w) {
            FireEvents(layer, windows[w]);
            if (start != epoch) return;
        }
    }
};

Animator::Animator() : impl_(std::make_unique<Impl>(*this)) {}

Animator::~Animator() {
    if (impl_->registry != nullptr) impl_->registry->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    Impl& m = *impl_;
    if (m.controller) m.ExitAll();  // lets the old states' behaviours tidy up
    ++m.epoch;
    if (m.controller) m.retiredControllers.push_back(std::move(m.controller));
    for (auto& slot : m.behaviours) m.retiredBehaviours.push_back(std::move(slot));
    m.controller = std::move(controller);
    m.unheard.clear();
    m.params.clear();
    m.paramHashes.clear();
    m.paramTypes.clear();
    m.lastFound = 0;
    m.layers.clear();
    m.behaviours.clear();
    m.stateBase.clear();
    m.stateRuns.clear();
    if (!m.controller) return;
    const AnimatorController& c = *m.controller;
    for (const AnimatorParameterDef& p : c.parameters) {
        Impl::ParamValue v;
        v.f = p.defaultFloat;
        v.i = p.defaultInt;
        v.b = p.type == AnimatorParameterType::Bool && p.defaultBool;
        m.params.push_back(v);
        m.paramHashes.push_back(p.hash);
        m.paramTypes.push_back(p.type);
    }
    for (std::size_t l = 0; l < c.layers.size(); ++l) {
        const AnimatorLayerDef& layer = c.layers[l];
        m.stateBase.push_back(m.stateRuns.size());
        for (std::size_t s = 0; s < layer.states.size(); ++s) {
            const auto first = static_cast<std::uint32_t>(m.behaviours.size());
            for (const StateBehaviourDef& b : layer.states[s].behaviours) {
                StateBehaviourFactory factory = FindStateBehaviour(b.type);
                std::unique_ptr<StateMachineBehaviour> instance = factory ? factory() : nullptr;
                if (!instance) {
                    m.WarnOnce("behaviour:" + b.type, "unknown state behaviour \"" + b.type + "\" in " + c.name +
                                                          "; state \"" + layer.states[s].name + "\" plays without it");
                    continue;
                }
                instance->Configure(b.fields);
                m.behaviours.push_back({static_cast<int>(l), static_cast<int>(s), std::move(instance)});
            }
            const AnimatorStateDef& state = layer.states[s];
            Impl::StateRun run;
            run.firstBehaviour = first;
            run.endBehaviour = static_cast<std::uint32_t>(m.behaviours.size());
            run.speed = state.speed;
            run.length = state.length;
            run.events = !state.events.empty();
            run.exitTimes = std::any_of(state.transitions.begin(), state.transitions.end(),
                                        [](const AnimatorTransitionDef& t) { return t.hasExitTime; });
            const auto read = [&run](const std::vector<AnimatorTransitionDef>& transitions) {
                for (const AnimatorTransitionDef& t : transitions)
                    for (const AnimatorConditionDef& c : t.conditions)
                        run.reads |= Impl::ParamBit(static_cast<std::size_t>(c.parameter));
            };
            read(state.transitions);
            read(layer.anyState);
            run.plain = run.firstBehaviour == run.endBehaviour && !run.events && !run.exitTimes;
            m.stateRuns.push_back(run);
        }
        Impl::LayerRun run;
        run.weight = l == 0 ? 1.f : layer.weight;
        m.layers.push_back(run);
    }
    const unsigned epoch = m.epoch;
    for (std::size_t l = 0; l < m.layers.size() && epoch == m.epoch; ++l)
        m.Enter(static_cast<int>(l), m.layers[l].current, c.layers[l].defaultState, 0.f);
}

bool Animator::LoadController(std::string_view name) {
    AnimatorController::LoadResult result = AnimatorController::Load(name);
    if (!result.controller) {
        LogError(kLog, result.error);
        return false;
    }
    SetController(std::move(result.controller));
    return true;
}

const std::shared_ptr<const AnimatorController>& Animator::controller() const {
    return impl_->controller;
}

std::vector<StateMachineBehaviour*> Animator::behaviours() const {
    std::vector<StateMachineBehaviour*> out;
    for (const auto& slot : impl_->behaviours) out.push_back(slot.instance.get());
    return out;
}

void Animator::SetTrigger(int hash) {
    SetTrigger(hash, {}, true);
}
void Animator::ResetTrigger(int hash) {
    SetTrigger(hash, {}, false);
}
void Animator::SetTrigger(int hash, std::string_view name, bool set) {
    if (auto* p = impl_->Param(hash, name, AnimatorParameterType::Trigger)) impl_->Assign(*p, p->b, set);
}

void Animator::SetInteger(int hash, int value) {
    SetInteger(hash, {}, value);
}
void Animator::SetInteger(int hash, std::string_view name, int value) {
    if (auto* p = impl_->Param(hash, name, AnimatorParameterType::Int)) impl_->Assign(*p, p->i, value);
}

void Animator::SetFloat(int hash, float value) {
    SetFloat(hash, {}, value);
}
void Animator::SetFloat(int hash, std::string_view name, float value) {
    if (auto* p = impl_->Param(hash, name, AnimatorParameterType::Float)) impl_->Assign(*p, p->f, value);
}

void Animator::SetBool(int hash, bool value) {
    SetBool(hash, {}, value);
}
void Animator::SetBool(int hash, std::string_view name, bool value) {
    if (auto* p = impl_->Param(hash, name, AnimatorParameterType::Bool)) impl_->Assign(*p, p->b, value);
}

int Animator::GetInteger(int hash) const {
    return GetInteger(hash, {});
}
int Animator::GetInteger(int hash, std::string_view name) const {
    const auto* p = impl_->Param(hash, name, AnimatorParameterType::Int);
    return p ? p->i : 0;
}

float Animator::GetFloat(int hash) const {
    return GetFloat(hash, {});
}
float Animator::GetFloat(int hash, std::string_view name) const {
    const auto* p = impl_->Param(hash, name, AnimatorParameterType::Float);
    return p ? p->f : 0.f;
}

bool Animator::GetBool(int hash) const {
    return GetBool(hash, {});
}
bool Animator::GetBool(int hash, std::string_view name) const {
    const auto* p = impl_->Param(hash, name, AnimatorParameterType::Bool);
    return p && p->b;
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const auto* p = impl_->Param(StringToHash(name), name, AnimatorParameterType::Trigger);
    return p && p->b;
}

int Animator::layerCount() const {
    return static_cast<int>(impl_->layers.size());
}

void Animator::SetLayerWeight(int layer, float weight) {
    Impl::LayerRun* run = impl_->Layer(layer);
    if (!run || layer == 0) return;  // the base layer always plays in full
    run->weight = std::isfinite(weight) ? std::clamp(weight, 0.f, 1.f) : 0.f;
}

float Animator::GetLayerWeight(int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    return run ? run->weight : 0.f;
}

bool Animator::IsInState(std::string_view stateName, int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    return run && run->current.state >= 0 && impl_->State(layer, run->current.state).name == stateName;
}

std::string_view Animator::GetCurrentStateName(int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    if (!run || run->current.state < 0) return {};
    return impl_->State(layer, run->current.state).name;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    return run ? run->current.time : 0.f;
}

bool Animator::IsInTransition(int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    return run && run->next.state >= 0;
}

std::string_view Animator::GetNextStateName(int layer) const {
    const Impl::LayerRun* run = impl_->Layer(layer);
    if (!run || run->next.state < 0) return {};
    return impl_->State(layer, run->next.state).name;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Impl& m = *impl_;
    if (!m.controller) {
        m.WarnOnce("nocontroller", "no controller; Play(\"" + std::string(stateName) + "\") ignored");
        return;
    }
    Impl::LayerRun* run = m.Layer(layer);
    if (!run) return;
    const int s = m.controller->layers[static_cast<std::size_t>(layer)].FindState(stateName);
    if (s < 0) {
        m.WarnOnce("state:" + std::to_string(layer) + ":" + std::string(stateName),
                   "no state \"" + std::string(stateName) + "\" in layer " + std::to_string(layer) + " of " +
                       m.controller->name);
        return;
    }
    const unsigned epoch = ++m.epoch;
    const Impl::StatePlay next = run->next;
    const Impl::StatePlay current = run->current;
    run->next.state = -1;
    m.Exit(layer, next);
    if (epoch != m.epoch) return;
    m.Exit(layer, current);
    if (epoch != m.epoch) return;
    m.Enter(layer, run->current, s, std::isfinite(normalizedTime) ? std::max(0.f, normalizedTime) : 0.f);
}

void Animator::Advance(float deltaTime) {
    Impl& m = *impl_;
    if (!m.retiredBehaviours.empty() || !m.retiredControllers.empty()) m.ClearRetired();
    if (!m.controller || !(deltaTime > 0.f)) return;
    const float dt = deltaTime * (std::isfinite(speed) ? std::max(0.f, speed) : 0.f);
    const std::size_t layerCount = m.layers.size();
    for (std::size_t l = 0; l < layerCount; ++l) {
        if (!m.PassQuietly(l, dt)) {
            m.AdvanceFrom(l, dt);
            return;
        }
    }
}

void Animator::AdvanceAll(float scaledDeltaTime, float unscaledDeltaTime) {
    if (detail::AnimatorRegistry* registry = detail::AnimatorRegistry::Current()) {
        registry->AdvanceAll(scaledDeltaTime, unscaledDeltaTime);
    }
}

void Animator::OnEnable() {
    if (impl_->registry != nullptr) return;
    impl_->registry = detail::AnimatorRegistry::Current();
    if (impl_->registry != nullptr) impl_->registry->Add(*this);
}

void Animator::OnDisable() {
    if (impl_->registry == nullptr) return;
    impl_->registry->Remove(*this);
    impl_->registry = nullptr;
}

}  // namespace platform
