// Animator controllers: the data of an animation state machine, loaded from JSON and shared by every
// Animator that plays it. Immutable once loaded; main thread only. A bad file gives a clear error
// (file, place, what is wrong) and no controller, never a crash.
//
// File format (assets/animators/<name>.json), every key optional unless marked (required):
// {
//   "parameters": [                                   // names are case-sensitive
//     { "name": "Reset",  "type": "trigger" },       // (required) name, type: trigger | int | float | bool
//     { "name": "Motion", "type": "float", "default": 1.0 },
//     { "name": "IA",     "type": "int",   "default": 0 },
//     { "name": "Hold",   "type": "bool",  "default": false }
//   ],
//   "layers": [                                       // (required, at least one) layer 0 is the base layer
//     {
//       "name": "Base",                               // (required)
//       "weight": 1.0,                                // start weight; the base layer always counts as 1
//       "defaultState": "Idle",                       // entered at start; default: the first state
//       "states": [                                   // (required, at least one)
//         {
//           "name": "Idle",                           // (required, unique in its layer)
//           "length": 2.0,                            // clip length in seconds at speed 1 (> 0; default 1)
//           "loop": true,                             // default false: the state holds its last pose
//           "speed": 1.0,                             // state speed, multiplies the animator's (>= 0)
//           "events": [                               // at normalised times 0..1 of each pass
//             { "time": 0.5, "function": "OnHitShot", "float": 0.5 },
//             { "time": 0.9, "function": "OnOutAction", "int": 2 },
//             { "time": 1.0, "function": "OnResetFilder", "string": "Throw" },
//             { "time": 1.0, "function": "OnFinishAction" }       // no argument
//           ],
//           "behaviours": [                           // classes registered with RegisterStateBehaviour
//             { "type": "AnimatorStateHandler", "fields": { "eventTrigger": 0.5 } }
//           ],
//           "transitions": [                          // checked in order; the first that passes is taken
//             {
//               "to": "Run",                          // (required) a state of the same layer
//               "conditions": [                       // all must hold
//                 { "parameter": "Run", "mode": "if" },            // trigger set, or bool true
//                 { "parameter": "Hold", "mode": "ifNot" },        // bool false
//                 { "parameter": "IA", "mode": "equals", "value": 1 },   // also notEquals (int only),
//                 { "parameter": "Motion", "mode": "greater", "value": 0.5 } // greater, less (int, float)
//               ],
//               "exitTime": 0.9,                      // normalised time the state must reach first; omit
//                                                     // for none (a transition needs conditions or this)
//               "duration": 0.1                       // cross-fade seconds (default 0)
//             }
//           ]
//         }
//       ],
//       "anyState": [                                 // checked before the current state's transitions
//         { "to": "Reset", "conditions": [ { "parameter": "Reset", "mode": "if" } ], "duration": 0.1,
//           "canTransitionToSelf": false }            // default false: never restarts the target itself
//       ]
//     }
//   ]
// }
// Taking a transition consumes (resets) every trigger among its conditions. While a cross-fade runs the
// source stays the current state and no further transition is taken. On a looping state an exit time
// below 1 is reached again on every pass (its fraction); otherwise when the normalised time passes it.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/object/Methods.h"

namespace platform {

enum class AnimatorParameterType { Trigger, Int, Float, Bool };

struct AnimatorParameterDef {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimationEventDef {
    float time = 0.f;  // normalised, 0..1
    std::string function;
    MethodArg arg;  // kind None, Int, Float or String
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimatorConditionDef {
    int parameter = 0;  // index into AnimatorController::parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float value = 0.f;
};

struct AnimatorTransitionDef {
    int target = 0;  // index into the layer's states
    std::vector<AnimatorConditionDef> conditions;
    bool hasExitTime = false;
    float exitTime = 0.f;
    float duration = 0.f;              // seconds
    bool canTransitionToSelf = false;  // any-state transitions only
};

// Named fields of a state behaviour as written in the file (numbers, booleans as 0/1, or texts).
class StateBehaviourFields {
public:
    float Float(std::string_view name, float fallback) const;
    int Int(std::string_view name, int fallback) const;
    std::string String(std::string_view name, std::string_view fallback) const;
    bool Has(std::string_view name) const;

    void Set(std::string name, std::variant<double, std::string> value);

private:
    std::map<std::string, std::variant<double, std::string>, std::less<>> values_;
};

struct StateBehaviourDef {
    std::string type;
    StateBehaviourFields fields;
};

struct AnimatorStateDef {
    std::string name;
    int hash = 0;
    float length = 1.f;
    bool loop = false;
    float speed = 1.f;
    std::vector<AnimationEventDef> events;  // sorted by time
    std::vector<StateBehaviourDef> behaviours;
    std::vector<AnimatorTransitionDef> transitions;
};

struct AnimatorLayerDef {
    std::string name;
    float weight = 1.f;
    int defaultState = 0;
    std::vector<AnimatorStateDef> states;
    std::vector<AnimatorTransitionDef> anyState;

    // Index of the state called `name`, or -1.
    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimatorParameterDef> parameters;
    std::vector<AnimatorLayerDef> layers;

    // Index of the parameter with this name hash, or -1.
    int FindParameter(int hash) const;

    struct LoadResult {
        std::shared_ptr<const AnimatorController> controller;  // empty on failure
        std::string error;                                     // set on failure
    };
    // Parses a controller from JSON text; `sourceName` names it in errors.
    static LoadResult Parse(std::string_view jsonText, std::string_view sourceName);
    static LoadResult LoadFile(const std::string& path);
    // assets/animators/<name>.json, loaded once and shared afterwards.
    static LoadResult Load(std::string_view name);
};

}  // namespace platform
