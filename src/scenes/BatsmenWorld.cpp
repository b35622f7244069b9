/*
 * Builds the striker's kit, the non-striker, the umpires and the walk-on and walk-off scenes from
 * primitive shapes, and gives each figure an animator. A controller is loaded by asset name; if
 * that fails, a small one is written as JSON here, parsed and used instead, with the trigger and
 * event names the game code relies on. Register() stores the walk scenes as templates, and
 * BuildUmpires() fetches two of them by name, so registration comes first.
 */
#include "scenes/BatsmenWorld.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/GS.h"
#include "match/players/BatsMan.h"
#include "match/players/BatsManEntry.h"
#include "match/players/BatsmanEntryOut.h"
#include "match/players/FiederEntry.h"
#include "match/players/LegUmpier.h"
#include "match/players/NonStriker.h"
#include "match/players/PlayerDress.h"
#include "match/players/Umpire.h"
#include "match/ui/CameraSetter.h"
#include "platform/anim/Animator.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Templates.h"
#include "scenes/kit/World.h"

namespace BatsmenWorld {
namespace {

using platform::GameObject;
using platform::Json;
using platform::Vector3;

constexpr const char* kLog = "BatsmenWorld";
// Template names, shared between Register() and BuildUmpires().
constexpr const char* kWalkOff = "BatsmanOut";
constexpr const char* kWalkOn = "BatsmanEntry";
// Differs from kWalkOn only in the capital M, so the two are easy to mix up.
constexpr const char* kOpeningPair = "BatsManEntry";
constexpr const char* kFieldersWalkOut = "FiederEntry";

// ---- least controllers ----

Json Parameter(const std::string& name, const char* type) {
    return Json{{"name", name}, {"type", type}};
}

Json Trigger(const std::string& name) {
    return Parameter(name, "trigger");
}

// Without a value, for triggers, where being set is the whole test.
Json Condition(const std::string& parameter, const char* mode) {
    return Json{{"parameter", parameter}, {"mode", mode}};
}

// With a value to compare against, as in "Motion" less 0.5 or "Action" equals 2.
Json Condition(const std::string& parameter, const char* mode, Json value) {
    return Json{{"parameter", parameter}, {"mode", mode}, {"value", value}};
}

Json Looping(const std::string& name, float length = 1.f) {
    return Json{{"name", name}, {"length", length}, {"loop", true}};
}

// A clip played once that ends with `event` and goes back to `back`.
Json Clip(const std::string& name, float length, const std::string& back, Json event = nullptr) {
    // `event` is this function's own copy, so stamping a time on it leaves the caller's untouched.
    // Event time and exit time are both 1 whatever the length. With an empty `back` the state gets
    // no transition of its own and lasts until an any-state one takes over.
    Json state{{"name", name}, {"length", length}};
    if (!event.is_null()) {
        event["time"] = 1.f;
        state["events"] = Json::array({std::move(event)});
    }
    if (!back.empty()) state["transitions"] = Json::array({Json{{"to", back}, {"exitTime", 1.f}}});
    return state;
}

Json OnTrigger(const std::string& to, const std::string& trigger) {
    return Json{{"to", to}, {"conditions", Json::array({Condition(trigger, "if")})}};
}

// The base layers pass weight 1; the others start at 0.
Json Layer(const std::string& name, Json states, Json anyState = Json::array(), float weight = 0.f) {
    return Json{{"name", name}, {"weight", weight}, {"states", std::move(states)}, {"anyState", std::move(anyState)}};
}

// A layer of one looping state with no way out.
Json IdleLayer(const std::string& name) {
    return Layer(name, Json::array({Looping("Hold")}));
}

// Triggers that each start a clip of `length` seconds ending with `event`, back to "Stand" afterwards.
void AddTriggeredClips(Json& parameters, Json& states, Json& any, const std::vector<std::string>& names, float length,
                       const Json& event) {
    // Each name needs all three entries: "F1" becomes a trigger, a state and an any-state
    // transition from the one to the other. `states` must also hold a "Stand" for the clips to
    // return to.
    for (const std::string& name : names) {
        parameters.push_back(Trigger(name));
        states.push_back(Clip(name, length, "Stand", event));
        any.push_back(OnTrigger(name, name));
    }
}

// Both ends are included, so "E", 1, 5 gives E1 to E5; a `last` below `first` gives an empty list.
std::vector<std::string> Numbered(const char* prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) names.push_back(prefix + std::to_string(i));
    return names;
}

// Seventy strokes, three gestures for being out, a run and a win, each started from any state by
// its trigger.
Json StrikerController() {
    // "Motion" starts at 1, as a run is left once it falls below 0.5; starting at 0 would end a
    // triggered run at once.
    Json parameters =
        Json::array({Json{{"name", "Motion"}, {"type", "float"}, {"default", 1.f}}, Parameter("Move", "float"),
                     Parameter("IA", "int"), Parameter("Injury", "int"), Parameter("FootWork", "int"), Trigger("Reset"),
                     Trigger("Run"), Trigger("BTC"), Trigger("WG1"), Trigger("WG2"), Trigger("SG1")});
    // "Run" has to stay second: its way out is attached below by index 1.
    Json states = Json::array({Looping("Stand"), Looping("Run", 0.6f), Looping("Win", 2.f)});
    // The three winning triggers share one clip.
    Json any = Json::array({OnTrigger("Stand", "Reset"), OnTrigger("Run", "Run"), OnTrigger("Win", "WG1"),
                            OnTrigger("Win", "WG2"), OnTrigger("Win", "SG1")});
    // A run ends when "Motion" drops back to 0.
    states[1]["transitions"] =
        Json::array({Json{{"to", "Stand"}, {"conditions", Json::array({Condition("Motion", "less", 0.5f)})}}});
    // The trigger is the bare number and the state has a prefix, so id 7 sets "7" and plays
    // "Stroke7" for 1.6 seconds before returning to "Stand".
    for (int id = 0; id <= 69; ++id) {
        const std::string trigger = std::to_string(id);
        parameters.push_back(Trigger(trigger));
        Json stroke = Clip("Stroke" + trigger, 1.6f, "Stand");
        // The behaviour is named by a string, so the compiler does not catch a mismatch with the
        // class. All strokes carry the same eventTrigger value.
        stroke["behaviours"] =
            Json::array({Json{{"type", "AnimatorStateHandler"}, {"fields", {{"eventTrigger", 0.35f}}}}});
        states.push_back(std::move(stroke));
        any.push_back(OnTrigger("Stroke" + trigger, trigger));
    }
    // Passed to OnOutAction as its argument: O1 gives 1, O2 gives 2 and O3 gives 3.
    int gesture = 1;
    for (const std::string& name : Numbered("O", 1, 3)) {
        parameters.push_back(Trigger(name));
        // The empty return state keeps him in the gesture until another trigger, such as "Reset",
        // moves him on.
        states.push_back(Clip(name, 2.f, "", Json{{"function", "OnOutAction"}, {"int", gesture++}}));
        any.push_back(OnTrigger(name, name));
    }
    // Has a layer to itself, so "BTC" can play the step while the base layer carries on with its
    // own state.
    Json stepBack = Json::array({Looping("Hold"), Clip("StepBack", 0.5f, "Hold")});
    return Json{
        {"parameters", std::move(parameters)},
        {"layers", Json::array({Layer("Base", std::move(states), std::move(any), 1.f), IdleLayer("Injury"),
                                IdleLayer("Idle"), IdleLayer("Running"), IdleLayer("EndOfMatch"),
                                Layer("StepBack", std::move(stepBack), Json::array({OnTrigger("StepBack", "BTC")}))})}};
}

// "Action" steers the waiting poses: 0 stands, 1 backs up, 2 stops. Running is started by a
// trigger instead and ends when "Motion" falls below 0.5.
Json NonStrikerController() {
    Json parameters = Json::array({Parameter("Action", "int"), Parameter("Side", "int"), Parameter("Motion", "float"),
                                   Trigger("Reset"), Trigger("Run"), Trigger("WG1"), Trigger("WG2"), Trigger("SG1")});
    const auto byAction = [](const char* to, int action) {
        return Json{{"to", to}, {"conditions", Json::array({Condition("Action", "equals", action)})}};
    };
    Json stand = Looping("Stand");
    stand["transitions"] = Json::array({byAction("BackUp", 1), byAction("Stop", 2)});
    Json backUp = Looping("BackUp", 0.8f);
    backUp["transitions"] = Json::array({byAction("Stop", 2), byAction("Stand", 0)});
    // Only action 0 leads out of "Stop" by number: going from 2 straight to 1 leaves him stopped
    // until 0 has been seen.
    Json stop = Looping("Stop");
    stop["transitions"] = Json::array({byAction("Stand", 0)});
    Json run = Looping("Run", 0.6f);
    run["transitions"] =
        Json::array({Json{{"to", "Stand"}, {"conditions", Json::array({Condition("Motion", "less", 0.5f)})}}});
    // The win plays on its own layer, so the triggers leave the base state alone; nothing in this
    // layer leads back out of "Win".
    Json end = Json::array({Looping("Hold"), Looping("Win", 2.f)});
    Json endAny = Json::array({OnTrigger("Win", "WG1"), OnTrigger("Win", "WG2"), OnTrigger("Win", "SG1")});
    return Json{{"parameters", std::move(parameters)},
                {"layers", Json::array({Layer("Base", Json::array({stand, backUp, stop, run}),
                                              Json::array({OnTrigger("Stand", "Reset"), OnTrigger("Run", "Run")}), 1.f),
                                        Layer("EndOfMatch", std::move(end), std::move(endAny))})}};
}

// Each signal is a clip of 1.8 seconds that reports OnFinishAction at its end and returns to
// "Stand"; "Reset" cuts it short.
Json UmpireController() {
    Json parameters = Json::array({Parameter("Run", "int"), Parameter("Bye", "int"), Parameter("RONB", "int"),
                                   Parameter("ONEBNC", "int"), Parameter("IA", "int"), Trigger("Reset")});
    Json states = Json::array({Looping("Stand")});
    Json any = Json::array({OnTrigger("Stand", "Reset")});
    AddTriggeredClips(parameters, states, any, {"F1", "S1", "S2", "S3", "O1", "NO", "WD", "NB", "B1", "B2", "NBW"},
                      1.8f, Json{{"function", "OnFinishAction"}});
    return Json{{"parameters", std::move(parameters)},
                {"layers", Json::array({Layer("Base", std::move(states), std::move(any), 1.f), IdleLayer("Signals"),
                                        IdleLayer("Idle")})}};
}

Json LegUmpireController() {
    return Json{{"parameters", Json::array()},
                {"layers", Json::array({Layer("Base", Json::array({Looping("Stand")}), Json::array(), 1.f)})}};
}

// Walk clips started by their triggers, each ending with OnCompleteAction.
Json WalkController(const std::vector<std::string>& walks, float length) {
    // With names E1 to E5 and length 3, trigger "E2" plays state "E2" for three seconds, reports
    // OnCompleteAction and returns to "Stand".
    Json parameters = Json::array();
    Json states = Json::array({Looping("Stand")});
    Json any = Json::array();
    AddTriggeredClips(parameters, states, any, walks, length, Json{{"function", "OnCompleteAction"}});
    return Json{{"parameters", std::move(parameters)},
                {"layers", Json::array({Layer("Base", std::move(states), std::move(any), 1.f)})}};
}

// Ties a kind of figure to its asset, the name used in log messages, and the function that writes
// its fallback. Being a function, the fallback's JSON is built only when it is asked for.
struct ControllerSource {
    const char* asset;
    const char* name;
    std::function<Json()> least;
};

const ControllerSource& Source(Controller kind) {
    static const std::map<Controller, ControllerSource> sources{
        {Controller::Striker, {"striker_right", "least striker", StrikerController}},
        {Controller::NonStriker, {"non_striker", "least non-striker", NonStrikerController}},
        {Controller::Umpire, {"umpire", "least umpire", UmpireController}},
        {Controller::LegUmpire, {"square_leg_umpire", "least square-leg umpire", LegUmpireController}},
        {Controller::WalkOff,
         {"batsman_walk_off", "least walk-off", [] { return WalkController(Numbered("O", 1, 3), 3.f); }}},
        {Controller::WalkOn,
         {"batsman_walk_on", "least walk-on", [] { return WalkController(Numbered("E", 1, 5), 3.f); }}},
        {Controller::OpeningPair,
         {"batsmen_entry", "least opening walk", [] { return WalkController(Numbered("E", 1, 5), 3.f); }}},
        {Controller::FieldersWalkOut,
         {"fielders_entry", "least fielders' walk", [] { return WalkController(Numbered("G", 1, 7), 3.5f); }}},
    };
    // Throws for a kind that is not in the table, so a new Controller value needs a row above.
    return sources.at(kind);
}

// The asset's controller, else the least one (the choice is made once per asset name).
std::shared_ptr<const platform::AnimatorController> SceneController(Controller kind, const char* asset) {
    // Keyed by asset rather than by kind, as the striker has two assets, one for each hand. The
    // kind only matters when an asset fails to load on its first request.
    static std::map<std::string, std::shared_ptr<const platform::AnimatorController>> chosen;
    if (auto it = chosen.find(asset); it != chosen.end()) return it->second;
    auto loaded = platform::AnimatorController::Load(asset);
    if (!loaded.controller) {
        // Logged once for each asset, since later requests find the stored choice.
        platform::LogWarning(kLog, loaded.error + "; the built-in " + Source(kind).name + " plays instead");
        loaded.controller = LeastController(kind);
    }
    chosen.emplace(asset, loaded.controller);
    return loaded.controller;
}

// Animators with the same asset share one controller object, which is why it is held as const.
platform::Animator* AddAnimator(GameObject& object, Controller kind, const char* asset) {
    auto* animator = object.AddComponent<platform::Animator>();
    animator->SetController(SceneController(kind, asset));
    return animator;
}

// Uses the table's asset for the kind; the striker names his asset himself because it depends on
// his hand.
platform::Animator* AddAnimator(GameObject& object, Controller kind) {
    return AddAnimator(object, kind, Source(kind).asset);
}

// ---- model parts ----

constexpr platform::Color kKitWhite{0.92f, 0.92f, 0.9f};
constexpr platform::Color kUmpireBlack{0.1f, 0.1f, 0.1f};

GameObject* Make(const std::string& name, platform::Transform* parent, Vector3 localPosition) {
    return kit::Object({.name = name, .parent = parent, .position = localPosition});
}

// Adds a scaled primitive as a child of the model and gives its renderer. The template argument
// picks the renderer type: skinned unless the caller asks for a plain MeshRenderer.
template <class R = platform::SkinnedMeshRenderer>
R* Part(GameObject& model, const std::string& name, platform::PrimitiveKind kind, Vector3 at, Vector3 scale) {
    GameObject* part = Make(name, model.transform(), at);
    part->transform()->SetLocalScale(scale);
    R* renderer = part->AddComponent<R>();
    renderer->primitive = kind;
    return renderer;
}

// A null material gets a new white one on each call, so tinting it later changes that one part
// alone; BuildUmpires() relies on this.
std::vector<GS::MaterialRef> Materials(GS::MaterialRef material) {
    if (material) return {std::move(material)};
    auto plain = platform::Material::Create("plain");
    plain->set_color(kKitWhite);
    return {std::move(plain)};
}

// The kit parts of a batsman or fielder model and the component that dresses them.
PlayerDress* AddKit(GameObject& model, bool withPads) {
    using platform::PrimitiveKind;
    auto* dress = model.AddComponent<PlayerDress>();
    dress->rend_dress = Part(model, "Dress", PrimitiveKind::Capsule, {0.f, 1.9f, 0.f}, {0.8f, 1.1f, 0.6f});
    dress->rend_skin_hand = Part(model, "Hands", PrimitiveKind::Sphere, {0.f, 1.5f, 0.45f}, {0.2f, 0.2f, 0.2f});
    dress->rend_skin_face = Part(model, "Face", PrimitiveKind::Sphere, {0.f, 3.1f, 0.f}, {0.45f, 0.5f, 0.45f});
    dress->rend_accessory =
        Part<platform::MeshRenderer>(model, "Accessory", PrimitiveKind::Cylinder, {0.f, 3.4f, 0.f}, {0.5f, 0.1f, 0.5f});
    // Without pads, rend_pads is left as the component set it.
    if (withPads) dress->rend_pads = Part(model, "Pads", PrimitiveKind::Cube, {0.f, 0.5f, 0.f}, {0.6f, 1.f, 0.3f});
    return dress;
}

platform::SkinnedMeshRenderer* AddBat(GameObject& model, const std::string& name, Vector3 at) {
    auto* bat = Part(model, name, platform::PrimitiveKind::Cube, at, {0.1f, 0.9f, 0.12f});
    // Without a GS instance the bat falls back to the plain material instead of reading through
    // null.
    bat->SetSharedMaterials(Materials(GS::Inst ? GS::Inst->P_Bat : nullptr));
    return bat;
}

// Both transforms belong to child objects of the model; this only carries them to the component
// that uses them.
struct Shadow {
    platform::Transform* shadow;
    platform::Transform* pointer;
};

Shadow AddShadow(GameObject& model) {
    GameObject* pointer = Make("ShadowPointer", model.transform(), {0.f, 1.f, 0.f});
    // Raised by 0.01 so the quad does not share a plane with the ground and flicker.
    GameObject* shadow = Make("Shadow", model.transform(), {0.f, 0.01f, 0.f});
    shadow->transform()->SetLocalScale({0.9f, 1.f, 0.9f});
    // The quad lies on the ground, facing up; the game only moves it about.
    shadow->transform()->SetLocalEulerAngles({90.f, 0.f, 0.f});
    auto* renderer = shadow->AddComponent<platform::MeshRenderer>();
    renderer->primitive = platform::PrimitiveKind::Quad;
    auto material = platform::Material::Create("Shadow");
    material->set_color({0.f, 0.f, 0.f, 0.4f});
    renderer->SetSharedMaterial(std::move(material));
    return {shadow->transform(), pointer->transform()};
}

// `at` is relative to the parent, but `lookAt` is a point in the world, so the parent must already
// be in place. The camera starts disabled, and a scene that needs it at once turns it on.
platform::Camera* AddCamera(const std::string& name, platform::Transform* parent, Vector3 at, Vector3 lookAt) {
    GameObject* object = Make(name, parent, at);
    object->transform()->LookAt(lookAt);
    auto* camera = object->AddComponent<platform::Camera>();
    camera->fieldOfView = 45.f;
    camera->SetEnabled(false);
    return camera;
}

// ---- templates ----

// The walk-off or walk-in: one batsman walking by the striker's end, watched by the scene's own camera.
void BuildWalk(GameObject& root, Controller kind) {
    // Set before the camera is made. From here the camera's offset of (0, 2.5, 8) lands at (6,
    // 2.5, -10), and it looks at (6, 1, -18), one unit above the root.
    root.transform()->SetLocalPosition({6.f, 0.f, -18.f});
    AddKit(root, true);
    AddBat(root, "Bat", {0.4f, 1.2f, 0.3f});
    AddAnimator(root, kind);
    auto* walk = root.AddComponent<BatsmanEntryOut>();
    const Shadow shadow = AddShadow(root);
    walk->_shadow = shadow.shadow;
    walk->_shadowPointer = shadow.pointer;
    walk->center = Make("Center", root.transform(), platform::vec3::zero)->transform();
    walk->cam = AddCamera("EntryCam", root.transform(), {0.f, 2.5f, 8.f}, {6.f, 1.f, -18.f});
}

void BuildOpeningPair(GameObject& root) {
    root.transform()->SetLocalPosition({20.f, 0.f, 0.f});
    auto* scene = root.AddComponent<BatsManEntry>();
    scene->center = Make("Center", root.transform(), platform::vec3::zero)->transform();
    // The pair stands at x -1 and 1 around the root. Animators, shadows and pointers are pushed in
    // step, so one index means the same batsman in all three lists.
    for (int i = 0; i < 2; ++i) {
        GameObject* batsman =
            Make("Batsman" + std::to_string(i + 1), root.transform(), {static_cast<float>(2 * i - 1), 0.f, 0.f});
        AddKit(*batsman, true);
        AddBat(*batsman, "Bat", {0.4f, 1.2f, 0.3f});
        scene->batsmans.push_back(AddAnimator(*batsman, Controller::OpeningPair));
        const Shadow shadow = AddShadow(*batsman);
        scene->_shadow.push_back(shadow.shadow);
        scene->_shadowPointer.push_back(shadow.pointer);
    }
    scene->_transCam = AddCamera("EntryCam", root.transform(), {0.f, 2.5f, 9.f}, {20.f, 1.f, 0.f})->transform();
    // AddCamera() leaves the camera off; unlike the single walk, this scene turns it on while
    // being built.
    scene->_transCam->gameObject()->GetComponent<platform::Camera>()->SetEnabled(true);
}

void BuildFieldersWalkOut(GameObject& root) {
    root.transform()->SetLocalPosition({-20.f, 0.f, 30.f});
    auto* scene = root.AddComponent<FiederEntry>();
    scene->center = Make("Center", root.transform(), platform::vec3::zero)->transform();
    for (int i = 0; i < 8; ++i) {
        // Two rows of four, 1.5 apart and centred on x. Walker6 has i = 5, so its column is 1 and
        // its row 1, which gives x -0.75 and z 1.5.
        GameObject* fielder = Make("Walker" + std::to_string(i + 1), root.transform(),
                                   {static_cast<float>(i % 4) * 1.5f - 2.25f, 0.f, static_cast<float>(i / 4) * 1.5f});
        // Fielders get neither pads nor a bat.
        AddKit(*fielder, false);
        scene->fielders.push_back(AddAnimator(*fielder, Controller::FieldersWalkOut));
        const Shadow shadow = AddShadow(*fielder);
        scene->_shadow.push_back(shadow.shadow);
        scene->_shadowPointer.push_back(shadow.pointer);
    }
    scene->_transCam = AddCamera("EntryCam", root.transform(), {0.f, 3.f, 12.f}, {-20.f, 1.f, 30.f})->transform();
    scene->_transCam->gameObject()->GetComponent<platform::Camera>()->SetEnabled(true);
}

}  // namespace

// Builds the fallback for a kind on first request and shares it afterwards. The JSON is turned
// into text and read by the controller parser, so it has to keep to the format that parser
// accepts.
std::shared_ptr<const platform::AnimatorController> LeastController(Controller kind) {
    static std::map<Controller, std::shared_ptr<const platform::AnimatorController>> built;
    if (auto it = built.find(kind); it != built.end()) return it->second;
    const ControllerSource& source = Source(kind);
    auto parsed = platform::AnimatorController::Parse(source.least().dump(), source.name);
    if (!parsed.controller) platform::LogError(kLog, parsed.error);
    // Stored even when parsing failed: the error is then logged once and later calls get the same
    // null.
    built.emplace(kind, parsed.controller);
    return parsed.controller;
}

void Register() {
    BatsMan::RegisterMethods();
    Umpire::RegisterMethods();
    LegUmpier::RegisterMethods();
    BatsmanEntryOut::RegisterMethods();
    BatsManEntry::RegisterMethods();
    // The walk-off and walk-on share a builder and differ only in the controller, and so in their
    // triggers: O1 to O3 against E1 to E5.
    kit::StoredTemplate(kWalkOff, [](GameObject& root) { BuildWalk(root, Controller::WalkOff); });
    kit::StoredTemplate(kWalkOn, [](GameObject& root) { BuildWalk(root, Controller::WalkOn); });
    kit::StoredTemplate(kOpeningPair, BuildOpeningPair);
    kit::StoredTemplate(kFieldersWalkOut, BuildFieldersWalkOut);
}

// Dresses an object the caller has already made and fills in the striker's part fields, so
// `striker` is expected to sit on `root`.
void DressStriker(GameObject& root, BatsMan& striker, bool leftHanded) {
    AddKit(root, true);
    // Should either asset fail to load, both hands fall back to the same built-in controller.
    AddAnimator(root, Controller::Striker, leftHanded ? "striker_left" : "striker_right");
    striker.rendBat = AddBat(root, "Bat", {-0.4f, 1.2f, 0.4f});
    // The shoes use the glove material too. When it is null, each of the two gets a plain material
    // of its own.
    const GS::MaterialRef gloves = GS::Inst ? GS::Inst->P_Gloves : nullptr;
    striker.Gloves = Part(root, "Gloves", platform::PrimitiveKind::Sphere, {-0.3f, 1.5f, 0.45f}, {0.25f, 0.25f, 0.25f});
    striker.Gloves->SetSharedMaterials(Materials(gloves));
    striker.Shoes = Part(root, "ShoesMesh", platform::PrimitiveKind::Cube, {0.f, 0.08f, 0.1f}, {0.5f, 0.16f, 0.5f});
    striker.Shoes->SetSharedMaterials(Materials(gloves));
    const Shadow shadow = AddShadow(root);
    striker._shadow = shadow.shadow;
    striker._shadowPointer = shadow.pointer;
    // The winning camera rides with the striker's template and is set free when he is created.
    platform::Camera* winning = AddCamera("WININGCAM", root.transform(), {-8.f, 4.f, 0.f}, {0.f, 1.5f, -20.f});
    winning->gameObject()->AddComponent<CameraSetter>();
    striker.WiningCamera = winning->transform();
}

// Stands alone in the scene with no parent, turned a quarter turn about the vertical axis.
void BuildNonStriker() {
    GameObject* partner = Make("NonStriker", nullptr, {-3.5f, 0.f, 17.5f});
    partner->transform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    AddKit(*partner, true);
    AddAnimator(*partner, Controller::NonStriker);
    auto* nonStriker = partner->AddComponent<NonStriker>();
    // One bat on each side of the body, both handed to the component.
    nonStriker->LeftBat = AddBat(*partner, "LeftBat", {-0.45f, 1.f, 0.f});
    nonStriker->RightBat = AddBat(*partner, "RightBat", {0.45f, 1.f, 0.f});
    const Shadow shadow = AddShadow(*partner);
    nonStriker->_shadow = shadow.shadow;
    nonStriker->_shadowPointer = shadow.pointer;
}

void BuildUmpires() {
    // Placed on the negative side of kStandX, so moving that constant moves him as well.
    GameObject* umpireObject = Make("Umpire", nullptr, {-Umpire::kStandX, 0.f, 26.f});
    umpireObject->transform()->SetLocalEulerAngles({0.f, 180.f, 0.f});
    Part<platform::MeshRenderer>(*umpireObject, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.8f, 0.f},
                                 {0.8f, 1.8f, 0.8f})
        ->SetSharedMaterials(Materials(nullptr));
    // The body is the one MeshRenderer under him at this point, so the search finds it. Its
    // material was newly made above, so the black stays off the square-leg umpire, who keeps the
    // plain white.
    umpireObject->GetComponentInChildren<platform::MeshRenderer>()->sharedMaterial()->set_color(kUmpireBlack);
    AddAnimator(*umpireObject, Controller::Umpire);
    auto* umpire = umpireObject->AddComponent<Umpire>();
    // Fetched by the names Register() stored them under; the umpire holds the templates for the
    // outgoing and the incoming batsman.
    umpire->BatsmanOut = platform::Templates::Get(kWalkOff);
    umpire->BatsmanEntry = platform::Templates::Get(kWalkOn);

    GameObject* legUmpire = Make("LegUmpire", nullptr, {-30.f, 0.f, -20.f});
    legUmpire->transform()->SetLocalEulerAngles({0.f, 90.f, 0.f});
    Part<platform::MeshRenderer>(*legUmpire, "Body", platform::PrimitiveKind::Capsule, {0.f, 1.8f, 0.f},
                                 {0.8f, 1.8f, 0.8f})
        ->SetSharedMaterials(Materials(nullptr));
    // His built-in controller has a single looping state and no parameters, so he simply stands.
    AddAnimator(*legUmpire, Controller::LegUmpire);
    legUmpire->AddComponent<LegUmpier>();
}

}  // namespace BatsmenWorld
