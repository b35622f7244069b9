/*
 * Turns JSON text into a filled AnimatorController or an error message, and answers lookups on the
 * result. Load checks its cache and hands a new name to LoadFile, which reads the text and passes
 * it to Parse. Parse builds the JSON tree, then lets ControllerReader walk it: parameters first,
 * then each layer, whose state names are collected before the details that refer to them. Names
 * used as references become indexes on the way. The helpers at the top report a problem by
 * throwing FormatError with its place, and Parse turns that into the error of its LoadResult.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "platform/anim/Animator.h"

namespace platform {

namespace {

using json = nlohmann::json;

// One reading error: the path inside the file and what is wrong there.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Being noreturn lets callers use the checked value straight after, and lets ParseParameterType
// end without a return. A typical text is: layers[0].states[2]: missing "name".
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw FormatError(where + ": " + what);
}

// Null means the key is absent. A key written with a JSON null is present, so the callers' type
// checks refuse it instead of taking the fallback. The pointer leads into obj and lasts no longer
// than it.
const json* Member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string RequiredString(const json& obj, const char* key, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) Fail(where, std::string("missing \"") + key + "\"");
    if (!v->is_string() || v->get_ref<const std::string&>().empty())
        Fail(where, std::string("\"") + key + "\" must be a non-empty text");
    return v->get<std::string>();
}

// A missing key gives the fallback without an error, so callers that require the key test Member
// first, as ParseEvent does for "time".
float Number(const json& obj, const char* key, float fallback, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_number()) Fail(where, std::string("\"") + key + "\" must be a number");
    const double d = v->get<double>();
    // Beyond the float range the value would turn infinite.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max())
        Fail(where, std::string("\"") + key + "\" must be a finite number");
    return static_cast<float>(d);
}

bool Boolean(const json& obj, const char* key, bool fallback, const std::string& where) {
    const json* v = Member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean()) Fail(where, std::string("\"") + key + "\" must be true or false");
    return v->get<bool>();
}

// Returns a reference, so an absent optional array needs an object that outlives the call: the
// shared static empty one. Callers then loop zero times and need no case of their own.
const json& Array(const json& obj, const char* key, const std::string& where, bool required) {
    static const json empty = json::array();
    const json* v = Member(obj, key);
    if (!v) {
        if (required) Fail(where, std::string("missing \"") + key + "\"");
        return empty;
    }
    if (!v->is_array()) Fail(where, std::string("\"") + key + "\" must be an array");
    return *v;
}

void RequireObject(const json& v, const std::string& where) {
    if (!v.is_object()) Fail(where, "must be an object");
}

// Extends a place by one step: "layers[0]", "states" and 2 give "layers[0].states[2]". Indexes
// count from 0.
std::string At(const std::string& where, const char* key, std::size_t index) {
    return where + "." + key + "[" + std::to_string(index) + "]";
}

AnimatorParameterType ParseParameterType(const std::string& text, const std::string& where) {
    if (text == "trigger") return AnimatorParameterType::Trigger;
    if (text == "int") return AnimatorParameterType::Int;
    if (text == "float") return AnimatorParameterType::Float;
    if (text == "bool") return AnimatorParameterType::Bool;
    Fail(where, "unknown parameter type \"" + text + "\" (trigger, int, float or bool)");
}

AnimatorConditionMode ParseMode(const std::string& text, const std::string& where) {
    static const std::map<std::string, AnimatorConditionMode> modes = {
        {"if", AnimatorConditionMode::If},           {"ifNot", AnimatorConditionMode::IfNot},
        {"greater", AnimatorConditionMode::Greater}, {"less", AnimatorConditionMode::Less},
        {"equals", AnimatorConditionMode::Equals},   {"notEquals", AnimatorConditionMode::NotEquals},
    };
    auto it = modes.find(text);
    if (it == modes.end()) Fail(where, "unknown condition mode \"" + text + "\"");
    return it->second;
}

// Which modes make sense for which parameter type, so a typo in a file fails at load, not in play.
void CheckModeFits(AnimatorConditionMode mode, AnimatorParameterType type, const std::string& where) {
    using M = AnimatorConditionMode;
    using T = AnimatorParameterType;
    bool fits = false;
    // A type without a case here would leave fits false, so conditions on it would be refused. As
    // it stands, "equals" passes for an int but fails for a float, and "ifNot" passes for a bool
    // but fails for a trigger.
    switch (type) {
        case T::Trigger:
            fits = mode == M::If;
            break;
        case T::Bool:
            fits = mode == M::If || mode == M::IfNot;
            break;
        case T::Int:
            fits = mode == M::Greater || mode == M::Less || mode == M::Equals || mode == M::NotEquals;
            break;
        case T::Float:
            fits = mode == M::Greater || mode == M::Less;
            break;
    }
    if (!fits) Fail(where, "this condition mode does not apply to the parameter's type");
}

AnimationEventDef ParseEvent(const json& e, const std::string& where) {
    RequireObject(e, where);
    AnimationEventDef event;
    event.function = RequiredString(e, "function", where);
    // Number alone would quietly place an event without a time at 0, hence the separate test.
    if (!Member(e, "time")) Fail(where, "missing \"time\"");
    event.time = Number(e, "time", 0.f, where);
    if (event.time < 0.f || event.time > 1.f) Fail(where, "\"time\" must be a normalised time from 0 to 1");
    // Each kind found overwrites arg, so this count is what reveals an event with two arguments.
    // At 0, arg keeps its default.
    int kinds = 0;
    if (const json* v = Member(e, "int")) {
        if (!v->is_number_integer()) Fail(where, "\"int\" must be a whole number");
        // Read wider than int so the range test sees the real value: 3000000000 is refused, where
        // reading it as an int would already have changed it.
        const auto n = v->get<long long>();
        if (n < INT32_MIN || n > INT32_MAX) Fail(where, "\"int\" is out of range");
        event.arg = MethodArg(static_cast<int>(n));
        ++kinds;
    }
    if (Member(e, "float")) {
        event.arg = MethodArg(Number(e, "float", 0.f, where));
        ++kinds;
    }
    if (const json* v = Member(e, "string")) {
        if (!v->is_string()) Fail(where, "\"string\" must be a text");
        event.arg = MethodArg(v->get<std::string>());
        ++kinds;
    }
    if (kinds > 1) Fail(where, "an event takes at most one argument (int, float or string)");
    return event;
}

// The type is kept as plain text; whether a behaviour of that name is registered is not checked
// here. Field values must fit the two kinds StateBehaviourFields holds, so null, arrays and nested
// objects are refused.
StateBehaviourDef ParseBehaviour(const json& b, const std::string& where) {
    RequireObject(b, where);
    StateBehaviourDef def;
    def.type = RequiredString(b, "type", where);
    if (const json* fields = Member(b, "fields")) {
        if (!fields->is_object()) Fail(where, "\"fields\" must be an object");
        for (const auto& [key, value] : fields->items()) {
            if (value.is_number()) {
                def.fields.Set(key, value.get<double>());
            } else if (value.is_boolean()) {
                // Stored as a number so Float and Int can read a boolean; String gives its
                // fallback for one.
                def.fields.Set(key, value.get<bool>() ? 1.0 : 0.0);
            } else if (value.is_string()) {
                def.fields.Set(key, value.get<std::string>());
            } else {
                Fail(where + ".fields." + key, "must be a number, a boolean or a text");
            }
        }
    }
    return def;
}

// Fills the given controller in place and keeps a reference to it, so the controller must outlive
// the reader. A failure leaves it part-filled, which is why Parse hands it out only after Read has
// returned normally.
class ControllerReader {
public:
    explicit ControllerReader(AnimatorController& c) : c_(c) {}

    void Read(const json& root) {
        RequireObject(root, "top level");
        // Parameters come before layers because ReadCondition looks them up in c_ for their index
        // and type. The other way round, each condition would name an unknown parameter.
        const json& params = Array(root, "parameters", "top level", false);
        for (std::size_t i = 0; i < params.size(); ++i)
            ReadParameter(params[i], "parameters[" + std::to_string(i) + "]");
        const json& layers = Array(root, "layers", "top level", true);
        if (layers.empty()) Fail("layers", "at least one layer is needed");
        for (std::size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], "layers[" + std::to_string(i) + "]");
    }

private:
    void ReadParameter(const json& p, const std::string& where) {
        RequireObject(p, where);
        AnimatorParameterDef def;
        def.name = RequiredString(p, "name", where);
        def.hash = Animator::StringToHash(def.name);
        // Compares hashes rather than names, since ReadCondition finds parameters by hash too.
        // This keeps hashes unique within the list, so a hash leads to one index.
        if (c_.FindParameter(def.hash) >= 0) Fail(where, "parameter \"" + def.name + "\" is defined twice");
        def.type = ParseParameterType(RequiredString(p, "type", where), where);
        // Only the default matching the type is read; the others keep their initial values. An int
        // default must be written without a fraction part: 3 passes, 3.0 is refused.
        switch (def.type) {
            case AnimatorParameterType::Float:
                def.defaultFloat = Number(p, "default", 0.f, where);
                break;
            case AnimatorParameterType::Int: {
                const json* v = Member(p, "default");
                if (v && !v->is_number_integer()) Fail(where, "\"default\" of an int must be a whole number");
                def.defaultInt = v ? v->get<int>() : 0;
                break;
            }
            case AnimatorParameterType::Bool:
                def.defaultBool = Boolean(p, "default", false, where);
                break;
            case AnimatorParameterType::Trigger:
                if (Member(p, "default")) Fail(where, "a trigger has no default");
                break;
        }
        c_.parameters.push_back(std::move(def));
    }

    void ReadLayer(const json& l, const std::string& where) {
        RequireObject(l, where);
        AnimatorLayerDef layer;
        layer.name = RequiredString(l, "name", where);
        // A weight out of range is pulled to the nearest bound without an error, so 1.5 becomes 1,
        // unlike a negative speed or duration, which is refused.
        layer.weight = std::clamp(Number(l, "weight", 1.f, where), 0.f, 1.f);
        const json& states = Array(l, "states", where, true);
        if (states.empty()) Fail(where, "a layer needs at least one state");
        // Names first, so transitions may point at states defined later in the file.
        for (std::size_t i = 0; i < states.size(); ++i) {
            const std::string at = At(where, "states", i);
            RequireObject(states[i], at);
            AnimatorStateDef state;
            state.name = RequiredString(states[i], "name", at);
            state.hash = Animator::StringToHash(state.name);
            // Tested before the push, or the new state would find itself.
            if (layer.FindState(state.name) >= 0) Fail(at, "state \"" + state.name + "\" is defined twice");
            layer.states.push_back(std::move(state));
        }
        // Entry i of the file is layer.states[i], because the first pass added exactly one state
        // per entry. The vector no longer grows here, which keeps the reference taken in ReadState
        // valid.
        for (std::size_t i = 0; i < states.size(); ++i) ReadState(states[i], At(where, "states", i), layer, i);
        // Without the key the index stays 0, a valid choice because an empty state list was
        // refused above.
        if (const json* d = Member(l, "defaultState")) {
            if (!d->is_string()) Fail(where, "\"defaultState\" must be a text");
            layer.defaultState = layer.FindState(d->get<std::string>());
            if (layer.defaultState < 0) Fail(where, "\"defaultState\" names no state of this layer");
        }
        const json& any = Array(l, "anyState", where, false);
        for (std::size_t i = 0; i < any.size(); ++i)
            layer.anyState.push_back(ReadTransition(any[i], At(where, "anyState", i), layer, true));
        c_.layers.push_back(std::move(layer));
    }

    // Completes a state that so far has only its name and hash. The layer's other states may still
    // be incomplete at this point, so nothing here may rely on more than their names.
    void ReadState(const json& s, const std::string& where, AnimatorLayerDef& layer, std::size_t index) {
        AnimatorStateDef& state = layer.states[index];
        state.length = Number(s, "length", 1.f, where);
        if (!(state.length > 0.f)) Fail(where, "\"length\" must be more than 0 seconds");
        state.loop = Boolean(s, "loop", false, where);
        state.speed = Number(s, "speed", 1.f, where);
        if (state.speed < 0.f) Fail(where, "\"speed\" must not be negative");
        const json& events = Array(s, "events", where, false);
        for (std::size_t i = 0; i < events.size(); ++i)
            state.events.push_back(ParseEvent(events[i], At(where, "events", i)));
        // Stable, so events with equal times keep their file order: A at 1.0, B at 0.5, C at 1.0
        // become B, A, C. Sorting waits until all are parsed, so the indexes in error texts match
        // the file.
        std::stable_sort(state.events.begin(), state.events.end(),
                         [](const AnimationEventDef& a, const AnimationEventDef& b) { return a.time < b.time; });
        const json& behaviours = Array(s, "behaviours", where, false);
        for (std::size_t i = 0; i < behaviours.size(); ++i)
            state.behaviours.push_back(ParseBehaviour(behaviours[i], At(where, "behaviours", i)));
        const json& transitions = Array(s, "transitions", where, false);
        for (std::size_t i = 0; i < transitions.size(); ++i)
            state.transitions.push_back(ReadTransition(transitions[i], At(where, "transitions", i), layer, false));
    }

    // Serves both a state's own transitions and the layer's any-state list; anyState decides which
    // keys are allowed. The target is resolved to an index at once, so the names of all the
    // layer's states must already be in place.
    AnimatorTransitionDef ReadTransition(const json& t, const std::string& where, const AnimatorLayerDef& layer,
                                         bool anyState) {
        RequireObject(t, where);
        AnimatorTransitionDef def;
        const std::string to = RequiredString(t, "to", where);
        def.target = layer.FindState(to);
        if (def.target < 0) Fail(where, "\"to\" names no state of this layer: \"" + to + "\"");
        const json& conditions = Array(t, "conditions", where, false);
        for (std::size_t i = 0; i < conditions.size(); ++i)
            def.conditions.push_back(ReadCondition(conditions[i], At(where, "conditions", i)));
        // Presence decides, not the value: an exitTime of 0 still counts as an exit time. Values
        // above 1 are accepted.
        if (Member(t, "exitTime")) {
            if (anyState) Fail(where, "an any-state transition has no exit time");
            def.hasExitTime = true;
            def.exitTime = Number(t, "exitTime", 0.f, where);
            if (def.exitTime < 0.f) Fail(where, "\"exitTime\" must not be negative");
        }
        // An empty condition list would hold at any moment. Any-state transitions cannot have an
        // exit time, so for them this makes at least one condition mandatory.
        if (def.conditions.empty() && !def.hasExitTime)
            Fail(where, "a transition needs at least one condition or an exit time");
        def.duration = Number(t, "duration", 0.f, where);
        if (def.duration < 0.f) Fail(where, "\"duration\" must not be negative");
        // The key's presence is tested, so even an explicit false is refused on a state's own
        // transition.
        if (Member(t, "canTransitionToSelf") && !anyState)
            Fail(where, "\"canTransitionToSelf\" belongs to any-state transitions");
        def.canTransitionToSelf = Boolean(t, "canTransitionToSelf", false, where);
        return def;
    }

    AnimatorConditionDef ReadCondition(const json& c, const std::string& where) {
        RequireObject(c, where);
        AnimatorConditionDef def;
        const std::string name = RequiredString(c, "parameter", where);
        // Stored as a position in the controller's list, so parameters must not be reordered or
        // removed once conditions have been read.
        def.parameter = c_.FindParameter(Animator::StringToHash(name));
        if (def.parameter < 0) Fail(where, "unknown parameter \"" + name + "\"");
        def.mode = ParseMode(RequiredString(c, "mode", where), where);
        const AnimatorParameterType type = c_.parameters[static_cast<std::size_t>(def.parameter)].type;
        CheckModeFits(def.mode, type, where);
        // For these two modes a "value" in the file is ignored and def.value stays 0.
        const bool needsValue = def.mode != AnimatorConditionMode::If && def.mode != AnimatorConditionMode::IfNot;
        if (needsValue) {
            if (!Member(c, "value")) Fail(where, "missing \"value\"");
            // Indexing a const JSON object requires the key to exist, which the test above
            // ensures. An int condition accepts 2 but refuses 2.0.
            if (type == AnimatorParameterType::Int && !c["value"].is_number_integer())
                Fail(where, "\"value\" of an int condition must be a whole number");
            def.value = Number(c, "value", 0.f, where);
        }
        return def;
    }

    AnimatorController& c_;
};

}  // namespace

// A text stored under this name gives the fallback, just as a missing name does; it is not parsed
// as a number.
float StateBehaviourFields::Float(std::string_view name, float fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    return static_cast<float>(std::get<double>(it->second));
}

// Fractions are cut toward zero: 2.9 gives 2 and -2.9 gives -2. A stored 3000000000 gives
// 2147483647.
int StateBehaviourFields::Int(std::string_view name, int fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<double>(it->second)) return fallback;
    // A file's number past the int range reads as the nearest int, not as whatever the conversion makes.
    constexpr double kLowest = std::numeric_limits<int>::min();
    // A double holds both limits exactly, so the clamped value always fits the cast, which would
    // be undefined outside the int range.
    constexpr double kHighest = std::numeric_limits<int>::max();
    return static_cast<int>(std::clamp(std::get<double>(it->second), kLowest, kHighest));
}

// Returns a copy, so the result does not depend on the fields or on the fallback's storage.
// Numbers and booleans are not turned into text but give the fallback.
std::string StateBehaviourFields::String(std::string_view name, std::string_view fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || !std::holds_alternative<std::string>(it->second)) return std::string(fallback);
    return std::get<std::string>(it->second);
}

// Tells presence whatever the kind, so it can be true while Float still returns its fallback for a
// text.
bool StateBehaviourFields::Has(std::string_view name) const {
    return values_.find(name) != values_.end();
}

// A name set again takes the new value, even one of the other kind.
void StateBehaviourFields::Set(std::string name, std::variant<double, std::string> value) {
    values_.insert_or_assign(std::move(name), std::move(value));
}

int AnimatorLayerDef::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

// The first match in file order wins. ReadLayer keeps names unique, not hashes.
int AnimatorLayerDef::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// The reader uses this both to refuse a second definition and to resolve conditions, so both
// follow the same idea of equality.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// On success controller is set and error is empty; on failure it is the reverse. FormatError does
// not leave this function.
AnimatorController::LoadResult AnimatorController::Parse(std::string_view jsonText, std::string_view sourceName) {
    LoadResult result;
    const std::string source(sourceName);
    json root;
    try {
        // A controller is a small hand-written file; a deep nesting means a broken one.
        int deepest = 0;
        // The callback gets the depth of each element, the top level being 0. The keys of a
        // condition, the deepest part of the format, sit at 9, well inside the limit. Returning
        // false drops an element instead of keeping it in the tree.
        root = json::parse(jsonText, [&deepest](int depth, json::parse_event_t, json&) {
            deepest = std::max(deepest, depth);
            return depth <= 16;
        });
        // Dropped elements raise no error by themselves, so without this test the reader would get
        // a tree with parts silently gone.
        if (deepest > 16) {
            result.error = "animator controller " + source + ": nested too deeply";
            return result;
        }
    } catch (const json::exception& e) {
        // A syntax error, or a number past the range of a double (out_of_range, not parse_error).
        result.error = "animator controller " + source + ": not valid JSON (" + e.what() + ")";
        return result;
    }
    // Writable only while the reader fills it; moving it into the result makes it const for those
    // who share it.
    auto controller = std::make_shared<AnimatorController>();
    controller->name = source;
    try {
        ControllerReader(*controller).Read(root);
    } catch (const FormatError& e) {
        result.error = "animator controller " + source + ": " + e.what();
        return result;
    } catch (const json::exception& e) {
        result.error = "animator controller " + source + ": " + e.what();
        return result;
    }
    result.controller = std::move(controller);
    return result;
}

// The path doubles as the source name, so it also becomes the controller's name.
AnimatorController::LoadResult AnimatorController::LoadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return LoadResult{nullptr, "animator controller " + path + ": cannot open the file"};
    std::ostringstream text;
    // An empty file adds nothing to the stream, and Parse then reports the empty text as invalid
    // JSON.
    text << in.rdbuf();
    return Parse(text.str(), path);
}

AnimatorController::LoadResult AnimatorController::Load(std::string_view controllerName) {
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    // Looking here before the name test is fine, since only names that passed it are stored. The
    // cache holds its own share, so a controller stays loaded after its last user is gone.
    if (auto it = cache.find(controllerName); it != cache.end()) return LoadResult{it->second, {}};
    // Names come from game code, but a path separator in one would leave the animator folder.
    if (controllerName.empty() || controllerName.find_first_of("/\\") != std::string_view::npos ||
        controllerName.find("..") != std::string_view::npos)
        return LoadResult{nullptr, "animator controller \"" + std::string(controllerName) + "\": not a plain name"};
    LoadResult result =
        LoadFile(std::string(CRICKET_ASSETS_DIR) + "/animators/" + std::string(controllerName) + ".json");
    // Failures are not stored, so a later call reads the file again.
    if (result.controller) cache.emplace(std::string(controllerName), result.controller);
    return result;
}

}  // namespace platform
