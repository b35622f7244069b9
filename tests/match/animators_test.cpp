// The players' animator controllers: what the match code reads and sets on them by name is there, and the
// moments it waits for (release, pick-up, throw, end of a signal or a walk) come when cricket has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/NameHash.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/log/Log.h"
#include "platform/object/GameObject.h"
#include "platform/object/Methods.h"
#include "platform/time/Time.h"
#include "support/Paths.h"
#include "support/TestWorld.h"

namespace {

using Halvex::Cricket::Engine::NameHash;
using platform::Animator;
using platform::AnimatorController;
using platform::AnimatorParameterType;
using platform::AnimatorStateDef;

// Length of one world step. Run(kFrame) therefore advances exactly one frame, which several tests
// use to look at the state straight after a trigger.
constexpr double kFrame = 1.0 / 60.0;

// The tests that loop over all controllers go by this list. ExpectedParams must have the same
// number of entries, so a new controller has to be added to both.
const char* const kControllers[] = {
    "striker_right", "striker_left",      "non_striker",      "bowler",          "keeper",        "fielder",
    "umpire",        "square_leg_umpire", "batsman_walk_off", "batsman_walk_on", "batsmen_entry", "fielders_entry",
};

// A failed load is reported but does not stop the test: the result is then null, which is why the
// tests that read the definition assert on it first.
std::shared_ptr<const AnimatorController> Controller(const std::string& name) {
    const auto result = AnimatorController::Load(name);
    EXPECT_TRUE(result.controller) << result.error;
    return result.controller;
}

// Returns null when the layer has no state of that name. The pointer leads into the controller's
// own list, so the caller must keep the controller alive while using it. The layer index is not
// checked.
const AnimatorStateDef* FindState(const AnimatorController& c, std::string_view name, int layer = 0) {
    const auto& states = c.layers[static_cast<std::size_t>(layer)].states;
    const int index = c.layers[static_cast<std::size_t>(layer)].FindState(name);
    return index < 0 ? nullptr : &states[static_cast<std::size_t>(index)];
}

// The argument is part of the text, so OnOutAction(1) and OnOutAction(2) count as different calls.
struct Heard {
    std::string call;  // "OnOutAction(2)"
    double at;         // seconds since the player was set going
};

// One list for the whole program, because the handlers write to it through a static function. The
// Player constructor empties it, so tests use one Player at a time.
std::vector<Heard>& Calls() {
    static std::vector<Heard> calls;
    return calls;
}
// Zero point for the recorded times, moved to the current game time at the end of each Player's
// construction.
double& Origin() {
    static double start = 0;
    return start;
}

// Takes every animation event the players' components take, as they would, and notes when it came.
class EventLog : public platform::Behaviour {
public:
    void OnBowlingAction() { Note("OnBowlingAction"); }
    void OnThrow() { Note("OnThrow"); }
    void OnThrowedBall() { Note("OnThrowedBall"); }
    void ShowBallInHand() { Note("ShowBallInHand"); }
    // The clip name goes into the record, which lets a test see that the event's string argument
    // arrived.
    void OnResetFilder(std::string clip) { Note("OnResetFilder(" + clip + ")"); }
    void ThrowBack() { Note("ThrowBack"); }
    void CheersAction() { Note("CheersAction"); }
    void ThrowUpBall() { Note("ThrowUpBall"); }
    void OnOutAction(int id) { Note("OnOutAction(" + std::to_string(id) + ")"); }
    // The argument is dropped; for the strokes it only matters whether this event comes at all.
    void OnHitShot(float) { Note("OnHitShot"); }
    void OnFinishAction() { Note("OnFinishAction"); }
    void OnCompleteAction() { Note("OnCompleteAction"); }

private:
    // Stores game time relative to Origin, the same scale as Player::Now, so the two can be
    // subtracted from each other.
    static void Note(std::string call) {
        Calls().push_back({std::move(call), platform::Time::timeAsDouble() - Origin()});
    }
};

// Animation events reach a component by method name, so the handlers have to be registered before
// the first frame is played. The static initialiser does this once per process, whichever test
// happens to build the first Player.
void RegisterOnce() {
    static const bool done = [] {
        using platform::Methods;
        Methods::Register<EventLog>("OnBowlingAction", &EventLog::OnBowlingAction);
        Methods::Register<EventLog>("OnThrow", &EventLog::OnThrow);
        Methods::Register<EventLog>("OnThrowedBall", &EventLog::OnThrowedBall);
        Methods::Register<EventLog>("ShowBallInHand", &EventLog::ShowBallInHand);
        Methods::Register<EventLog>("OnResetFilder", &EventLog::OnResetFilder);
        Methods::Register<EventLog>("ThrowBack", &EventLog::ThrowBack);
        Methods::Register<EventLog>("CheersAction", &EventLog::CheersAction);
        Methods::Register<EventLog>("ThrowUpBall", &EventLog::ThrowUpBall);
        Methods::Register<EventLog>("OnOutAction", &EventLog::OnOutAction);
        Methods::Register<EventLog>("OnHitShot", &EventLog::OnHitShot);
        Methods::Register<EventLog>("OnFinishAction", &EventLog::OnFinishAction);
        Methods::Register<EventLog>("OnCompleteAction", &EventLog::OnCompleteAction);
        return true;
    }();
    (void)done;
}

// One player on his own: a model with an animator playing `controller` and the event log beside it.
class Player {
public:
    // Order matters here: the old calls are cleared and the log sink is set before the controller
    // loads, so complaints from loading are kept. The first frame runs before Origin is taken, so
    // times count from a player already set going.
    explicit Player(const std::string& controller) : world_(kFrame) {
        RegisterOnce();
        Calls().clear();
        platform::SetLogSink([this](platform::LogLevel, std::string_view, std::string_view text) {
            // The stroke handler belongs to the striker's code, which this test does not load.
            if (text.find("AnimatorStateHandler") == std::string_view::npos) logLines.emplace_back(text);
        });
        model_ = platform::GameObject::Create("Model");
        animator = model_->AddComponent<Animator>();
        animator->SetController(Controller(controller));
        model_->AddComponent<EventLog>();
        world_.Step();
        Origin() = platform::Time::timeAsDouble();
    }
    // The sink's lambda holds a pointer to this Player, so it is removed before the members it
    // writes to are destroyed.
    ~Player() { platform::SetLogSink({}); }

    // Runs `seconds` of frames; `eachFrame` looks at the animator after every one.
    void Run(double seconds, const std::function<void()>& eachFrame = {}) {
        // Adding 0.5 rounds to the nearest frame: 0.5 s gives 30 frames and kFrame gives 1. Zero
        // seconds gives no frame at all, which the scripts use to set two parameters together.
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            // The step comes first, then the callback, then the record of the state, so a callback
            // sees the animator as this frame left it.
            world_.Step();
            if (eachFrame) eachFrame();
            std::string now(animator->GetCurrentStateName());
            // A state is added only when it differs from the last one, so a long stay is one entry
            // and a return is a new one. It is the current state that is noted; the target of a
            // cross-fade appears once the fade is over.
            if (visited.empty() || visited.back() != now) visited.push_back(now);
        }
    }
    double Now() const { return platform::Time::timeAsDouble() - Origin(); }
    // Looks only at frames advanced through Run; the constructor's first step is not recorded.
    bool Visited(const std::string& state) const {
        return std::find(visited.begin(), visited.end(), state) != visited.end();
    }

    Animator* animator = nullptr;
    std::vector<std::string> visited;   // base-layer states in the order they were current
    std::vector<std::string> logLines;  // anything the animator complained about

private:
    testing_support::TestWorld world_;
    platform::GameObject* model_ = nullptr;
};

// Matches the whole text including any argument and keeps the order of arrival. Tests that must
// rule out other events compare the size of Calls() as well.
std::vector<Heard> CallsOf(const std::string& call) {
    std::vector<Heard> out;
    for (const Heard& h : Calls())
        if (h.call == call) out.push_back(h);
    return out;
}

// ---------------------------------------------------------------------------------------------------------
// What the players set by name

struct Param {
    // Expected parameter of a controller. The default counts for numbers only, since Describe
    // leaves it out for a trigger.
    std::string name;
    AnimatorParameterType type;
    float byDefault = 0.f;
};

std::vector<Param> Triggers(std::initializer_list<const char*> names) {
    std::vector<Param> out;
    for (const char* n : names) out.push_back({n, AnimatorParameterType::Trigger});
    return out;
}
// Both ends are included, so Numbered("", 0, 69) gives the 70 stroke triggers "0" to "69" and
// Numbered("G", 1, 5) gives five.
std::vector<Param> Numbered(const std::string& prefix, int from, int to) {
    std::vector<Param> out;
    for (int n = from; n <= to; ++n) out.push_back({prefix + std::to_string(n), AnimatorParameterType::Trigger});
    return out;
}
// Flattens the groups into one list. Their order has no effect, because the comparison is made on
// sets.
std::vector<Param> Join(std::initializer_list<std::vector<Param>> parts) {
    std::vector<Param> out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

constexpr auto kInt = AnimatorParameterType::Int;
constexpr auto kFloat = AnimatorParameterType::Float;

// Shared by both hands, so the left-handed and right-handed controllers cannot be given different
// expectations by accident.
std::vector<Param> StrikerParams() {
    return Join({{{"Motion", kFloat}, {"Move", kFloat}, {"IA", kInt}, {"Injury", kInt}, {"FootWork", kInt}},
                 Triggers({"Reset", "Run", "BTC", "WG1", "WG2", "SG1"}),
                 Numbered("", 0, 69),
                 Numbered("O", 1, 3)});
}

// Keyed by controller name and built on first use. Number defaults are 0 except for the fielder's
// "Throw", which starts at 1: a pick-up throws even if the code has not chosen a throw.
const std::map<std::string, std::vector<Param>>& ExpectedParams() {
    static const std::map<std::string, std::vector<Param>> table = {
        {"striker_right", StrikerParams()},
        {"striker_left", StrikerParams()},
        {"non_striker", Join({{{"Action", kInt}, {"Side", kInt}, {"Motion", kFloat}},
                              Triggers({"Reset", "Run", "WG1", "WG2", "SG1"})})},
        {"bowler", Join({{{"HT", kInt}, {"Move", kFloat}, {"IA", kInt}, {"HandAction", kInt}, {"TH", kInt}},
                         Triggers({"Reset", "Run", "Spin", "Field", "F1", "C0", "C1", "C2", "C3", "C5", "S1", "S2",
                                   "A3", "A4", "SG1", "SG2"}),
                         Numbered("G", 1, 5)})},
        {"keeper",
         Join(
             {{{"Move", kFloat}, {"stance", kFloat}, {"HandAction", kInt}, {"Head", kInt}, {"CId", kInt}, {"TH", kInt}},
              Triggers({"Reset", "TakePos", "D1", "D2", "F1", "S1", "S2", "A1", "A3", "SG1", "SG2"}),
              Numbered("C", 1, 6),
              Numbered("G", 1, 5)})},
        {"fielder", Join({{{"speed", kFloat}, {"Throw", kInt, 1.f}, {"Foot", kInt}, {"DC", kInt}, {"Slide", kInt}},
                          Triggers({"Reset", "stance", "C0", "C1", "C2", "C3", "C5", "S1", "S2", "SG1", "SG2"}),
                          Numbered("G", 1, 5),
                          Numbered("F", 1, 4),
                          Numbered("D", 1, 4)})},
        {"umpire", Join({{{"Run", kInt}, {"Bye", kInt}, {"RONB", kInt}, {"ONEBNC", kInt}, {"IA", kInt}},
                         Triggers({"WD", "NB", "NO", "NBW", "B1", "B2", "Reset", "F1", "S1", "S2", "S3", "O1"})})},
        {"square_leg_umpire", Triggers({"Reset", "O1", "NO"})},
        {"batsman_walk_off", Numbered("O", 1, 3)},
        {"batsman_walk_on", Numbered("E", 1, 5)},
        {"batsmen_entry", Numbered("E", 1, 5)},
        {"fielders_entry", Numbered("G", 1, 7)},
    };
    return table;
}

// Turns a parameter into comparable text such as "Reset:trigger" or "Throw:int=1", so a mismatch
// prints readable names. The kinds array is indexed by the enum's numeric value and must stay in
// the enum's order.
std::string Describe(const Param& p) {
    static const char* const kinds[] = {"trigger", "int", "float", "bool"};
    std::ostringstream out;
    out << p.name << ":" << kinds[static_cast<int>(p.type)];
    if (p.type != AnimatorParameterType::Trigger) out << "=" << p.byDefault;
    return out.str();
}

TEST(PlayerAnimators, EveryControllerLoadsWithoutError) {
    for (const char* name : kControllers) {
        SCOPED_TRACE(name);
        const auto result = AnimatorController::Load(name);
        ASSERT_TRUE(result.controller) << result.error;
        EXPECT_FALSE(result.controller->layers.empty());
    }
}

TEST(PlayerAnimators, ParametersAreExactlyTheOnesThePlayersSetWithTheirDefaults) {
    ASSERT_EQ(ExpectedParams().size(), std::size(kControllers));
    for (const auto& [name, expected] : ExpectedParams()) {
        SCOPED_TRACE(name);
        const auto c = Controller(name);
        ASSERT_TRUE(c);
        // Comparing two full sets catches both directions: a parameter the table expects but the
        // asset lacks, and one in the asset that the table does not name.
        std::set<std::string> want, have;
        for (const Param& p : expected) want.insert(Describe(p));
        for (const auto& p : c->parameters) {
            // Brings ints and floats to one float value so that both sides go through the same
            // Describe. Other types take 0.
            const float value = p.type == AnimatorParameterType::Float ? p.defaultFloat
                                : p.type == AnimatorParameterType::Int ? static_cast<float>(p.defaultInt)
                                                                       : 0.f;
            have.insert(Describe({p.name, p.type, value}));
        }
        EXPECT_EQ(have, want);
    }
}

// The players address parameters through the game's hash table, so its lists must land on real parameters.
TEST(PlayerAnimators, TheHashTableListsTheGameSetsReachEveryPlayer) {
    const NameHash h;
    struct Use {
        const char* controller;
        const std::vector<int>* list;
        // Positions in the hash list that this controller must know. Others are left out on
        // purpose: the bowler and fielder skip CS entry 4, as their own triggers go from C3 to C5.
        std::vector<std::size_t> entries;
    };
    const std::vector<std::size_t> all70 = [] {
        std::vector<std::size_t> v(70);
        for (std::size_t i = 0; i < v.size(); ++i) v[i] = i;
        return v;
    }();
    const Use uses[] = {
        {"striker_right", &h.ShotHas, all70},
        {"striker_left", &h.ShotHas, all70},
        {"striker_right", &h.OS, {0, 1, 2}},
        {"umpire", &h.OS, {0}},
        {"umpire", &h.FS, {0}},
        {"umpire", &h.SS, {0, 1, 2}},
        {"keeper", &h.AS, {0, 2}},
        {"keeper", &h.GS, {0, 1, 2, 3, 4}},
        {"bowler", &h.CS, {0, 1, 2, 3, 5}},
        {"bowler", &h.GS, {0, 1, 2, 3, 4}},
        {"bowler", &h.SS, {0, 1}},
        {"fielder", &h.CS, {0, 1, 2, 3, 5}},
        {"fielder", &h.DS, {1, 2, 3, 4}},
        {"fielder", &h.FS, {0, 1, 2, 3}},
        {"fielder", &h.SS, {0, 1}},
        {"batsman_walk_off", &h.OS, {0, 1, 2}},
        {"batsman_walk_on", &h.ES, {0, 1, 2, 3, 4}},
    };
    for (const Use& use : uses) {
        const auto c = Controller(use.controller);
        ASSERT_TRUE(c);
        // FindParameter gives a negative index for an unknown hash, so 0 is already a valid hit.
        for (std::size_t entry : use.entries)
            EXPECT_GE(c->FindParameter((*use.list)[entry]), 0) << use.controller << " entry " << entry;
    }
    for (int hash : {h.MOTION, h.MOVE, h.IA, h.Injury, h.FootWork, h.Reset, h.WG1, h.WG2, h.SG1})
        EXPECT_GE(Controller("striker_right")->FindParameter(hash), 0);
    for (int hash : {h.Speed, h.Throw, h.Slide, h.DC, h.Foot, h.STANCE, h.SG2})
        EXPECT_GE(Controller("fielder")->FindParameter(hash), 0);
    for (int hash : {h.MOVE, h.STANCE, h.CID, h.TH, h.TP, h.HandAction, h.Head})
        EXPECT_GE(Controller("keeper")->FindParameter(hash), 0);
    for (int hash : {h.WD, h.NB, h.NO, h.NBW, h.B1, h.B2, h.Run, h.Bye, h.RONB, h.ONEBNC, h.IA})
        EXPECT_GE(Controller("umpire")->FindParameter(hash), 0);
}

// A parameter no transition reads would be set by the code and change nothing on the field.
TEST(PlayerAnimators, EveryParameterIsReadBySomeTransition) {
    for (const char* name : kControllers) {
        SCOPED_TRACE(name);
        const auto c = Controller(name);
        ASSERT_TRUE(c);
        // Holds indexes into the controller's parameter list, which is how a condition refers to
        // its parameter, not names.
        std::set<int> read;
        auto note = [&](const platform::AnimatorTransitionDef& t) {
            for (const auto& cond : t.conditions) read.insert(cond.parameter);
        };
        // Transitions live in two places, the any-state list of a layer and the states themselves,
        // and all layers count: an overlay's parameter may be read there alone.
        for (const auto& layer : c->layers) {
            for (const auto& t : layer.anyState) note(t);
            for (const auto& s : layer.states)
                for (const auto& t : s.transitions) note(t);
        }
        for (std::size_t i = 0; i < c->parameters.size(); ++i)
            EXPECT_TRUE(read.count(static_cast<int>(i))) << c->parameters[i].name << " is read by nothing";
    }
}

TEST(PlayerAnimators, StatesTheCodeReadsByNameAreOnTheBaseLayer) {
    // Later tests wait on these names with limits inside one pass: "Stumping" past 0.99, "Field"
    // past 0.6, "Dive" past 0.7 and "GetUp" past 0.5. Renaming one of these states breaks the code
    // that looks for it.
    const std::pair<const char*, const char*> read[] = {
        {"bowler", "Stumping"}, {"keeper", "Stumping"}, {"fielder", "Field"}, {"fielder", "Dive"}, {"fielder", "GetUp"},
    };
    for (const auto& [controller, state] : read) {
        const auto c = Controller(controller);
        ASSERT_TRUE(c);
        const AnimatorStateDef* s = FindState(*c, state);
        ASSERT_NE(s, nullptr) << controller << " has no base-layer state " << state;
        EXPECT_FALSE(s->loop) << state << ": its normalised time is compared with a moment of one pass";
    }
}

TEST(PlayerAnimators, LayersStartWithTheWeightsTheCodeAssumes) {
    const std::pair<const char*, std::vector<float>> weights[] = {
        {"striker_right", {1, 0, 0, 0, 0, 0}},  // injury, idle, running, end of match, back to crease: off
        {"striker_left", {1, 0, 0, 0, 0, 0}},
        {"non_striker", {1, 0}},   // end of match
        {"bowler", {1, 0, 1, 1}},  // idle off; 2 and 3 on between balls
        {"umpire", {1, 1, 0}},     // calls on; idle off
        {"keeper", {1, 1, 1}},     // hands and head play over the crouch
    };
    for (const auto& [controller, expected] : weights) {
        SCOPED_TRACE(controller);
        const auto c = Controller(controller);
        ASSERT_TRUE(c);
        // Stops the test if the layer count differs, which keeps the index in the loop below
        // within both lists.
        ASSERT_EQ(c->layers.size(), expected.size());
        // Starts at 1, so the comparison covers the overlay layers; the leading 1 in each list
        // stands for the base layer.
        for (std::size_t i = 1; i < expected.size(); ++i) EXPECT_EQ(c->layers[i].weight, expected[i]) << "layer " << i;
    }
}

TEST(PlayerAnimators, TheLeftHandedStrikerIsTheRightHandedOnePlayedMirrored) {
    auto read = [](const char* name) {
        std::ifstream in(platform_test::SourceDir() / "assets/animators" / (std::string(name) + ".json"));
        return nlohmann::json::parse(in);
    };
    nlohmann::json left = read("striker_left");
    const nlohmann::json right = read("striker_right");
    EXPECT_EQ(left.value("mirror", false), true);
    // With the mirror flag taken out, the two files must hold equal JSON. An edit to one striker's
    // states, timings or transitions therefore has to be made to the other as well.
    left.erase("mirror");
    EXPECT_EQ(left, right);
}

// ---------------------------------------------------------------------------------------------------------
// Poses the code asks for with its parameters

enum class Set { Trigger, Int, Float };

// One step of a drive: set a parameter, run, then (when named) check the current state of a layer.
struct Step {
    Set set;
    const char* name;
    float value;
    // Zero runs no frame, so the next step's parameter is in place before the animator looks at
    // either. That is how "Run" and "Motion" 1 arrive together.
    double seconds;
    // Null means that nothing is checked after this step, as for a trigger that only prepares the
    // next one.
    const char* expected;
    int layer = 0;
};

// All steps play on the same Player, so each starts from the pose and parameter values the earlier
// ones left. Moving a step can change what the later ones should expect.
struct Script {
    const char* controller;
    std::vector<Step> steps;
};

// The keeper's part shows how one float selects poses: "Move" at -1 shuffles left, 3 runs in and
// -2 returns to Ready. Overlay poses are checked on their own layer while the base pose goes on,
// and setting "Injury" or the umpire's "ONEBNC" back to 0 returns that layer to "None".
const Script kScripts[] = {
    {"striker_right",
     {{Set::Float, "Motion", 1.5f, 1.5, "Guard"},  // the stance tween writes 1 to 2
      {Set::Trigger, "Run", 0, 0, nullptr},
      {Set::Float, "Motion", 1, 1.0, "Running"},
      {Set::Float, "Motion", 3, 0.5, "CreaseDiveLong"},
      {Set::Float, "Motion", 0, 4.0, "Idle"},
      {Set::Float, "Move", 1, 0.5, "SideStepPlusX"},
      {Set::Float, "Move", 0, 0.5, "Idle"},
      {Set::Float, "Motion", 2, 1.5, "Guard"},
      {Set::Float, "Move", -1, 0.5, "SideStepMinusX"},
      {Set::Float, "Move", 0, 0.5, "Guard"},
      {Set::Int, "FootWork", 1, 0.5, "GuardFootwork"},
      {Set::Int, "Injury", 3, 0.5, "HitBody", 1},
      {Set::Int, "IA", 2, 0.5, "IdleAction2", 2},
      {Set::Trigger, "WG2", 0, 0.5, "WinGesture2", 4},
      {Set::Trigger, "BTC", 0, 0.5, "StepBack", 5},
      {Set::Int, "Injury", 0, 0.5, "None", 1}}},
    {"non_striker",
     {{Set::Int, "Side", 1, 0.5, "StandRightSide"},
      {Set::Int, "Action", 1, 2.5, "BackedUp"},
      {Set::Int, "Action", 2, 0.5, "StopBackingUp"},
      {Set::Trigger, "Run", 0, 0, nullptr},
      {Set::Float, "Motion", 1, 0.5, "Running"},
      {Set::Float, "Motion", 0, 1.5, "StandRightSide"},
      {Set::Trigger, "SG1", 0, 0.5, "LoseGesture", 1}}},
    {"bowler",
     {{Set::Int, "IA", 1, 0.5, "PolishBall", 1},
      {Set::Int, "HandAction", 31, 0.5, "RightHandCall", 2},
      {Set::Float, "Move", 1, 0, nullptr},  // "Field" comes with the bowler at full speed
      {Set::Trigger, "Field", 0, 0.5, "FieldRun"},
      {Set::Float, "Move", 0, 0.5, "Stand"},
      {Set::Trigger, "A4", 0, 0.5, "LBWAppeal2"}}},
    {"keeper",
     {{Set::Trigger, "TakePos", 0, 0.3, "Stance"},
      {Set::Float, "stance", 1, 2.0, "Crouch"},
      {Set::Trigger, "Reset", 0, 0, nullptr},  // the ball passes half-way
      {Set::Float, "Move", -1, 0.5, "ShuffleLeft"},
      {Set::Float, "Move", -2, 0.5, "Ready"},
      {Set::Float, "Move", 3, 0.5, "RunIn"},
      {Set::Float, "Move", -2, 0.5, "Ready"},
      {Set::Int, "HandAction", 21, 0.5, "LeftHandCall", 1},
      {Set::Int, "Head", 2, 0.5, "HeadTurnAcross", 2}}},
    {"fielder",
     {{Set::Trigger, "stance", 0, 2.0, "Ready"},
      {Set::Float, "speed", 2, 1.0, "Sprint"},
      {Set::Float, "speed", 0, 1.0, "Idle"},
      {Set::Int, "Foot", 1, 1.5, "StepBack"},
      {Set::Int, "Foot", 0, 0.5, "Idle"}}},
    {"umpire",
     {{Set::Int, "ONEBNC", 1, 0.5, "OneBounceCall", 1},
      {Set::Int, "IA", 11, 0.5, "IdleLeftSide", 2},
      {Set::Int, "ONEBNC", 0, 0.5, "None", 1},
      {Set::Int, "IA", 0, 0.5, "None", 2},
      {Set::Int, "RONB", 1, 0.5, "NoBallCall", 1}}},
};

TEST(PlayerAnimators, EachPlayersParametersDriveThePosesTheyName) {
    for (const Script& script : kScripts) {
        Player p(script.controller);
        for (std::size_t i = 0; i < script.steps.size(); ++i) {
            const Step& step = script.steps[i];
            switch (step.set) {
                case Set::Trigger:
                    // A trigger carries no value, so the 0 in its table row is only a filler.
                    p.animator->SetTrigger(step.name);
                    break;
                case Set::Int:
                    p.animator->SetInteger(step.name, static_cast<int>(step.value));
                    break;
                case Set::Float:
                    p.animator->SetFloat(step.name, step.value);
                    break;
            }
            p.Run(step.seconds);
            if (step.expected) {
                // The current state is compared, not the target of a fade, so a step's seconds
                // must leave enough time for the cross-fade to finish.
                EXPECT_EQ(p.animator->GetCurrentStateName(step.layer), step.expected)
                    << script.controller << " step " << i << " (" << step.name << ")";
            }
        }
        // Logged complaints fail the script too, even if the poses came out as expected.
        EXPECT_TRUE(p.logLines.empty()) << script.controller;
    }
}

// ---------------------------------------------------------------------------------------------------------
// Striker

std::string StrokeState(int shot) {
    // Maps a stroke trigger to its state name: 12 is "Stroke12", while 55 and 56 lead to "Leave"
    // and "Miss". The shot table never holds those two ids.
    return shot == 55 ? "Leave" : shot == 56 ? "Miss" : "Stroke" + std::to_string(shot);
}

TEST(PlayerAnimators, EveryStrokeTriggerLeadsToAStrokeStateWithTheContactHandler) {
    for (const char* name : {"striker_right", "striker_left"}) {
        const auto c = Controller(name);
        ASSERT_TRUE(c);
        for (int shot = 0; shot < 70; ++shot) {
            SCOPED_TRACE(std::string(name) + " stroke " + std::to_string(shot));
            const auto& base = c->layers[0];
            bool entered = false;
            // Looks for the any-state transition whose single condition is the trigger named by
            // this number. Transitions with more conditions are passed over, so a stroke that
            // needed a second parameter would not count as entered.
            for (const auto& t : base.anyState)
                if (t.conditions.size() == 1 &&
                    c->parameters[static_cast<std::size_t>(t.conditions[0].parameter)].name == std::to_string(shot))
                    entered = base.states[static_cast<std::size_t>(t.target)].name == StrokeState(shot);
            EXPECT_TRUE(entered);
            const AnimatorStateDef* s = FindState(*c, StrokeState(shot));
            ASSERT_NE(s, nullptr);
            ASSERT_EQ(s->behaviours.size(), 1u);
            EXPECT_EQ(s->behaviours[0].type, "AnimatorStateHandler");
            // The fallback of -1 lies below the range, so a handler without this field fails the
            // next check and does not pass on a default.
            const float contact = s->behaviours[0].fields.Float("eventTrigger", -1.f);
            EXPECT_GE(contact, 0.3f);  // about a second with the bat coming through a third of the way in
            EXPECT_LE(contact, 0.4f);
            EXPECT_GE(s->length, 0.9f);
            EXPECT_LE(s->length, 1.5f);
            // The handler alone raises the hit: a clip event as well would judge the same ball twice.
            for (const auto& e : s->events) EXPECT_NE(e.function, "OnHitShot");
        }
    }
}

TEST(PlayerAnimators, StrokeTriggerTwelveEntersItsStrokeAndHoldsItWhileTheBallCanStillArrive) {
    for (const char* trigger : {"12", "55", "56"}) {
        SCOPED_TRACE(trigger);
        Player striker("striker_right");
        striker.animator->SetTrigger("Reset");  // fired every ball, with him already idle
        striker.Run(0.5);
        striker.animator->SetTrigger(trigger);
        // After a single frame the stroke is still being faded in, so it is the next state and not
        // yet the current one.
        striker.Run(kFrame);
        EXPECT_EQ(striker.animator->GetNextStateName(), StrokeState(std::stoi(trigger)));
        // A ball 27 m away at 20 m/s reaches him after 1.35 s: the stroke state must still be playing.
        striker.Run(1.4);
        // Strokes may be as short as 0.9 s, yet the state has to be current after 1.4 s. Where a
        // clip is shorter than that, the state must hold beyond its end.
        EXPECT_EQ(striker.animator->GetCurrentStateName(), StrokeState(std::stoi(trigger)));
        // The "Reset" fired before the stroke has to be used up by now; still set, it could end
        // the stroke early.
        EXPECT_FALSE(striker.animator->IsTriggerSet("Reset"));
        striker.Run(3.0);
        EXPECT_EQ(striker.animator->GetCurrentStateName(), "Idle");
        // The streamed text is evaluated only when the check fails, so front() is not called on an
        // empty list.
        EXPECT_TRUE(striker.logLines.empty()) << striker.logLines.front();
    }
}

TEST(PlayerAnimators, EachDismissalGestureEndsWithItsOutAction) {
    for (int id = 1; id <= 3; ++id) {
        Player striker("striker_right");
        striker.animator->SetTrigger("O" + std::to_string(id));
        striker.Run(3.0);
        const auto calls = CallsOf("OnOutAction(" + std::to_string(id) + ")");
        ASSERT_EQ(calls.size(), 1u) << id;
        // The call belongs near the end of the gesture: a dismissal reported earlier than 1.9 s
        // would cut it off.
        EXPECT_GE(calls[0].at, 1.9);
        // Nothing else may fire, so a gesture that also raised a hit or a finish call fails here.
        EXPECT_EQ(Calls().size(), 1u);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Bowler

TEST(PlayerAnimators, TheBowlerReachesHisDeliveryStrideThenReleasesAtTheCrease) {
    struct Case {
        const char* trigger;
        int hand;
        const char* state;
        double earliest, latest;  // release, seconds after the run-up starts
    };
    // 8 m/s from z 40 or 4 m/s from z 30 to the bowling crease near z 19.
    const Case cases[] = {
        {"Run", 0, "PaceDelivery", 2.6, 3.2},
        {"Run", 1, "PaceDeliveryLeftArm", 2.6, 3.2},
        {"Spin", 0, "SpinDelivery", 2.0, 2.6},
        {"Spin", 1, "SpinDeliveryLeftArm", 2.0, 2.6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        Player bowler("bowler");
        // The hand is set before any frame runs, so it is already in place when the run-up trigger
        // is taken and the delivery state is chosen.
        bowler.animator->SetInteger("HT", c.hand);
        bowler.animator->SetTrigger(c.trigger);
        bowler.Run(5.0);
        EXPECT_TRUE(bowler.Visited(c.state));
        // Exactly three calls in this order: stride, release, then ball gone. Asserting the count
        // first also makes the three index accesses below valid.
        ASSERT_EQ(Calls().size(), 3u);
        EXPECT_EQ(Calls()[0].call, "OnBowlingAction");
        EXPECT_EQ(Calls()[1].call, "OnThrow");
        EXPECT_EQ(Calls()[2].call, "OnThrowedBall");
        // Both moments are measured from the start of the run-up. Their gap has its own window, so
        // shifting just one event fails even when the release itself stays in range.
        const double stride = Calls()[0].at, release = Calls()[1].at;
        EXPECT_GE(release, c.earliest);
        EXPECT_LE(release, c.latest);
        EXPECT_GE(release - stride, 0.3);  // the non-striker backs up during the last stride
        EXPECT_LE(release - stride, 0.6);
        EXPECT_EQ(bowler.animator->GetCurrentStateName(), "Stand");
    }
}

// The bowler's and the keeper's throw at the stumps comes from "TH" after the gather, once.
TEST(PlayerAnimators, AGatherWithARunOnThrowsOnceAndWithoutOneDoesNot) {
    for (const char* controller : {"bowler", "keeper"}) {
        for (int run : {1, 0}) {
            SCOPED_TRACE(std::string(controller) + (run ? " with a run on" : " without a run"));
            Player p(controller);
            p.animator->SetTrigger("F1");
            // "TH" is set together with the gather, but the throw may only follow once the gather
            // is through, which the lower limit of 1.0 s checks.
            p.animator->SetInteger("TH", run);
            p.Run(6.0);
            const auto throws = CallsOf("ThrowBack");
            // The flag doubles as the expected count: one throw with a run on, none without.
            ASSERT_EQ(throws.size(), static_cast<std::size_t>(run));
            // Without a run the list is empty, so its first entry may be read only in this branch.
            if (run) {
                EXPECT_GE(throws[0].at, 1.0);  // he has turned to the stumps first
                EXPECT_LE(throws[0].at, 1.6);
            }
            EXPECT_EQ(p.Visited("Throw"), run == 1);
        }
    }
}

TEST(PlayerAnimators, TheBowlersCatchIsHeldUntilJudgedAndADroppedOneIsThrownIn) {
    Player bowler("bowler");
    bowler.animator->SetTrigger("C2");
    bowler.Run(3.0);
    // Three seconds is long enough to show that the catch holds by itself: it neither falls back
    // to standing nor throws while "TH" is 0.
    EXPECT_EQ(bowler.animator->GetCurrentStateName(), "Catch2");
    EXPECT_TRUE(CallsOf("ThrowBack").empty());
    bowler.animator->SetInteger("TH", 1);  // no catch, and the batsmen are running
    bowler.Run(3.0);
    EXPECT_EQ(CallsOf("ThrowBack").size(), 1u);
    EXPECT_EQ(bowler.animator->GetCurrentStateName(), "AfterThrow");
}

TEST(PlayerAnimators, CelebrationsAndTheGatherAtTheStumpsPutTheBallBackInTheBowlersHand) {
    Player bowler("bowler");
    bowler.animator->SetTrigger("G3");
    // Lets the celebration play before "S1" is set, so the gather is tested as something that
    // follows it.
    bowler.Run(3.5);
    EXPECT_EQ(CallsOf("CheersAction").size(), 1u);
    bowler.animator->SetTrigger("S1");
    bowler.Run(2.0);
    EXPECT_EQ(CallsOf("ShowBallInHand").size(), 1u);
    // The handler receives the clip's name as text, and the match code can tell by it which action
    // has ended.
    EXPECT_EQ(CallsOf("OnResetFilder(Gather)").size(), 1u);
    EXPECT_TRUE(bowler.logLines.empty());
}

// The appeal waits for "Stumping" past 99 %: it must be the current state from the next frame on, with
// no cross-fade in which the keeper would see his previous pose and skip the appeal.
TEST(PlayerAnimators, TheStumpingAppealIsCurrentAtOnceAndPlaysThrough) {
    for (const char* controller : {"bowler", "keeper"}) {
        SCOPED_TRACE(controller);
        Player p(controller);
        p.animator->SetTrigger("S2");
        // One frame is all the trigger gets. A transition with any fade would still show the
        // previous pose as current here.
        p.Run(kFrame);
        EXPECT_EQ(p.animator->GetCurrentStateName(), "Stumping");
        EXPECT_FALSE(p.animator->IsInTransition());
        bool pastTheEnd = false;
        p.Run(2.0, [&] {
            // The state is tested first because the normalised time belongs to whichever state is
            // current. The flag keeps a hit that may last only a few frames.
            if (p.animator->IsInState("Stumping") && p.animator->GetCurrentNormalizedTime() > 0.99f) pastTheEnd = true;
        });
        EXPECT_TRUE(pastTheEnd);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Keeper

TEST(PlayerAnimators, AnEdgeTheKeeperHoldsIsCelebratedWithTheBallThrownUp) {
    Player keeper("keeper");
    keeper.animator->SetTrigger("C5");
    // Set in the same frame as the take, so the keeper goes from the catch into the cheer without
    // waiting for another input.
    keeper.animator->SetInteger("CId", 1);
    keeper.Run(4.5);
    // The ball is thrown up once and the two states need only have been passed through; where he
    // ends after 4.5 s is left open.
    EXPECT_TRUE(keeper.Visited("TakeHighRight"));
    EXPECT_TRUE(keeper.Visited("CaughtBehindCheer"));
    EXPECT_EQ(CallsOf("ThrowUpBall").size(), 1u);
}

TEST(PlayerAnimators, TheKeepersGloveKnockPlaysBothHalvesOnceThoughTheSecondStaysSet) {
    Player keeper("keeper");
    keeper.animator->SetInteger("HandAction", 41);
    // The first half must hold as long as 41 stays set, here for a second and a half.
    keeper.Run(1.5);
    EXPECT_EQ(keeper.animator->GetCurrentStateName(1), "GloveKnock");
    keeper.animator->SetInteger("HandAction", 42);
    int knocks = 0;
    bool knocking = false;
    keeper.Run(5.0, [&] {
        const bool now = keeper.animator->IsInState("GloveKnockEnd", 1);
        // Counts entries into the state, not frames spent in it: a frame adds one only if the
        // frame before was outside. A second entry while 42 is still set would make the count 2.
        if (now && !knocking) ++knocks;
        knocking = now;
    });
    EXPECT_EQ(knocks, 1);
    // The layer comes back to "None" although "HandAction" is still 42, so the value alone must
    // not start the knock again.
    EXPECT_EQ(keeper.animator->GetCurrentStateName(1), "None");
}

// ---------------------------------------------------------------------------------------------------------
// Fielders

TEST(PlayerAnimators, APickUpPassesSixtyPercentOfFieldThenPlaysTheChosenThrow) {
    // The last pair shows the fallback: a throw id of 0 still plays "Throw1" after a ground
    // pick-up, unlike a catch, where 0 means that the ball is held.
    const std::pair<int, const char*> cases[] = {{1, "Throw1"}, {2, "Throw2"}, {3, "Throw3"}, {0, "Throw1"}};
    for (const auto& [throwId, throwState] : cases) {
        SCOPED_TRACE(throwId);
        Player fielder("fielder");
        fielder.animator->SetInteger("Throw", throwId);
        fielder.animator->SetTrigger("F2");
        bool taken = false;
        fielder.Run(3.0, [&] {
            // The ball counts as gathered once "Field" is past 60 %. The state is sampled every
            // frame, because it is over long before the 3 s are.
            if (fielder.animator->IsInState("Field") && fielder.animator->GetCurrentNormalizedTime() > 0.6f)
                taken = true;
        });
        EXPECT_TRUE(taken);
        EXPECT_TRUE(fielder.Visited(throwState));
        const auto throws = CallsOf("ThrowBack");
        ASSERT_EQ(throws.size(), 1u);
        EXPECT_GE(throws[0].at, 1.4);  // gathered at 0.18 s, set by 1.1 s, then a throw of about 0.8 s
        EXPECT_LE(throws[0].at, 1.9);
        EXPECT_EQ(fielder.animator->GetCurrentStateName(), "Idle");
    }
}

TEST(PlayerAnimators, APickUpCalledAsAFielderSlowsFromASprintStartsAtOnce) {
    // He slows from a sprint as the ball reaches him; until the pick-up passes 60 % the ball is live and a run
    // may be called on it, so it must not wait for a change of gait.
    for (const float slowedTo : {0.9f, 0.05f}) {
        SCOPED_TRACE(slowedTo);
        Player fielder("fielder");
        fielder.animator->SetFloat("speed", 2.f);
        fielder.Run(1.0);
        ASSERT_EQ(fielder.animator->GetCurrentStateName(), "Sprint");
        fielder.animator->SetFloat("speed", slowedTo);
        // One frame at the lower speed lets a change of gait begin before the pick-up is called,
        // which is the situation that could delay it.
        fielder.Run(kFrame);
        fielder.animator->SetTrigger("F4");
        // Stays at -1 until the first frame past 60 %, and the test for a negative value keeps
        // later frames from overwriting it.
        double takenAt = -1;
        const double calledAt = fielder.Now();
        fielder.Run(1.0, [&] {
            if (takenAt < 0 && fielder.animator->IsInState("Field") &&
                fielder.animator->GetCurrentNormalizedTime() > 0.6f)
                takenAt = fielder.Now();
        });
        ASSERT_GE(takenAt, 0.0);
        // A quarter of a second is 15 frames from the call to the ball being in hand.
        EXPECT_LE(takenAt - calledAt, 0.25);
    }
}

TEST(PlayerAnimators, AFielderDiveReachesDiveThenGetUpAndThrows) {
    Player fielder("fielder");
    fielder.animator->SetTrigger("D1");
    // One frame must be enough for "Dive" to be current, so this entry can have no fade.
    fielder.Run(kFrame);
    EXPECT_EQ(fielder.animator->GetCurrentStateName(), "Dive");  // the code moves him by its clock from the start
    bool tookIt = false;
    double risingFrom = -1, risingUntil = -1;
    fielder.Run(5.0, [&] {
        const float t = fielder.animator->GetCurrentNormalizedTime();
        if (fielder.animator->IsInState("Dive") && t > 0.7f) tookIt = true;
        if (fielder.animator->IsInState("GetUp") && t > 0.5f) {
            // Keeps the first frame past half-way and, below, the last one, so the difference is
            // how long "GetUp" stays current beyond its middle.
            if (risingFrom < 0) risingFrom = fielder.Now();
            risingUntil = fielder.Now();
        }
    });
    EXPECT_TRUE(tookIt);
    EXPECT_GE(risingUntil - risingFrom, 0.9);  // the slide's turn runs 0.9 s from half-way through "GetUp"
    ASSERT_EQ(CallsOf("ThrowBack").size(), 1u);
    // The complete path is compared, so an extra state such as a short stop in "Idle" between
    // rising and throwing fails. The list starts with "Dive" because recording begins with the
    // first Run.
    EXPECT_EQ(fielder.visited, (std::vector<std::string>{"Dive", "GetUp", "Throw1", "Idle"}));
}

TEST(PlayerAnimators, ADiveThatHoldsACatchStaysDownAndThrowsNothing) {
    Player fielder("fielder");
    fielder.animator->SetTrigger("D4");
    // "DC" is set while the dive is under way, so the choice between holding the catch and getting
    // up must be open until after 0.75 s.
    fielder.Run(0.75);
    fielder.animator->SetInteger("DC", 1);
    fielder.Run(1.5);
    EXPECT_EQ(fielder.animator->GetCurrentStateName(), "DiveCatch");
    // A celebration is the way out of "DiveCatch". The fielder ends in "Idle" with one cheer and
    // without the throw that follows an ordinary dive.
    fielder.animator->SetTrigger("G2");
    fielder.Run(3.5);
    EXPECT_TRUE(CallsOf("ThrowBack").empty());
    EXPECT_EQ(CallsOf("CheersAction").size(), 1u);
    EXPECT_EQ(fielder.animator->GetCurrentStateName(), "Idle");
}

TEST(PlayerAnimators, ASlideRisesOnlyOnceTheBallIsInHand) {
    Player fielder("fielder");
    fielder.animator->SetTrigger("S2");
    fielder.Run(2.0);
    // Two seconds on he is still down: the slide does not rise by its own clock but waits for
    // "Slide" to become 1.
    EXPECT_EQ(fielder.animator->GetCurrentStateName(), "SlideRight");
    fielder.animator->SetInteger("Slide", 1);
    fielder.Run(4.0);
    EXPECT_TRUE(fielder.Visited("GetUp"));
    // Once up he throws without a further trigger, using the default throw.
    EXPECT_EQ(CallsOf("ThrowBack").size(), 1u);
}

TEST(PlayerAnimators, ACatchIsHeldWhileJudgedAndANotOutOneIsThrownBack) {
    Player fielder("fielder");
    // Overrides the default of 1. With a throw already chosen, the catch would be free to go on to
    // it before it has been judged.
    fielder.animator->SetInteger("Throw", 0);
    fielder.animator->SetTrigger("C0");
    fielder.Run(3.0);
    EXPECT_EQ(fielder.animator->GetCurrentStateName(), "Catch0");
    EXPECT_TRUE(CallsOf("ThrowBack").empty());
    // The same parameter releases the catch and picks the throw: 3 leads to "Throw3".
    fielder.animator->SetInteger("Throw", 3);
    fielder.Run(2.0);
    EXPECT_TRUE(fielder.Visited("Throw3"));
    EXPECT_EQ(CallsOf("ThrowBack").size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------
// Umpires

TEST(PlayerAnimators, EveryUmpireSignalEndsWithOneFinishCallAfterAboutTwoSeconds) {
    struct Signal {
        const char* trigger;
        // Context values set along with the trigger. They choose between variants of one signal:
        // "WD" alone is "Wide", but with "Bye" 1 and "Run" 4 it becomes "WideFour".
        std::vector<std::pair<const char*, int>> ints;
        const char* state;
    };
    // "O1" appears twice to show that "RONB" at 1 does not turn the out signal into something
    // else.
    const Signal signals[] = {
        {"F1", {}, "Four"},
        {"S1", {}, "Six1"},
        {"S2", {}, "Six2"},
        {"S3", {}, "Six3"},
        {"O1", {}, "Out"},
        {"O1", {{"RONB", 1}}, "Out"},
        {"NO", {}, "NotOut"},
        {"WD", {}, "Wide"},
        {"WD", {{"Bye", 1}, {"Run", 4}}, "WideFour"},
        {"NB", {}, "NoBall"},
        {"NB", {{"Run", 4}}, "NoBallFour"},
        {"NB", {{"Run", 6}}, "NoBallSix"},
        {"B1", {{"Bye", 1}}, "Bye"},
        {"B2", {{"Bye", 2}}, "LegBye"},
        {"NBW", {{"ONEBNC", 1}}, "NoBallWarning"},
    };
    for (const Signal& s : signals) {
        SCOPED_TRACE(s.state);
        Player umpire("umpire");
        // The values go in before the trigger and before any frame, so the transition already sees
        // them when it is chosen.
        for (const auto& [name, value] : s.ints) umpire.animator->SetInteger(name, value);
        umpire.animator->SetTrigger(s.trigger);
        umpire.Run(4.0);
        EXPECT_TRUE(umpire.Visited(s.state));
        const auto finished = CallsOf("OnFinishAction");
        // A missing finish call would leave the code waiting for the signal's end, and a second
        // one would end a signal twice, so exactly one is required.
        ASSERT_EQ(finished.size(), 1u);
        EXPECT_GE(finished[0].at, 1.5);
        EXPECT_LE(finished[0].at, 2.7);
        EXPECT_EQ(Calls().size(), 1u);
        EXPECT_EQ(umpire.animator->GetCurrentStateName(), "Idle");
    }
}

TEST(PlayerAnimators, EverySignalStateEndsInTheFinishEventAndNoLoopCarriesOne) {
    for (const char* controller : {"umpire", "square_leg_umpire"}) {
        const auto c = Controller(controller);
        ASSERT_TRUE(c);
        for (const auto& layer : c->layers)
            for (const auto& s : layer.states) {
                SCOPED_TRACE(std::string(controller) + " " + s.name);
                // Signals are the base-layer states other than "Idle". "Idle" itself and the
                // overlay layers must carry no event, as one there could end a signal that is not
                // being shown.
                const bool signal = layer.name == "Base" && s.name != "Idle";
                ASSERT_EQ(s.events.size(), signal ? 1u : 0u);
                if (signal) {
                    EXPECT_EQ(s.events[0].function, "OnFinishAction");
                    // Event time is a fraction of the clip, so 1 puts the call at its very end.
                    EXPECT_EQ(s.events[0].time, 1.f);
                    EXPECT_FALSE(s.loop);
                }
            }
    }
}

TEST(PlayerAnimators, TheSquareLegUmpireStandsWithoutEverEndingTheMainUmpiresSignal) {
    Player legUmpire("square_leg_umpire");
    // Half a minute of standing covers many passes of an idle loop; an event placed in it would
    // show up here.
    legUmpire.Run(30.0);
    EXPECT_TRUE(Calls().empty());
    legUmpire.animator->SetTrigger("O1");
    legUmpire.Run(2.0);
    // His own signal still ends with its single finish call, so the silence before was not due to
    // events failing to arrive.
    EXPECT_EQ(CallsOf("OnFinishAction").size(), 1u);
}

// ---------------------------------------------------------------------------------------------------------
// Batsmen between the wickets and the walk-on scenes

TEST(PlayerAnimators, EveryWalkEndsWithOneCompleteCallAfterAFewSeconds) {
    struct Walk {
        const char* controller;
        const char* prefix;
        int gestures;
    };
    for (const Walk& w :
         {Walk{"batsman_walk_off", "O", 3}, Walk{"batsman_walk_on", "E", 5}, Walk{"batsmen_entry", "E", 5}}) {
        for (int n = 1; n <= w.gestures; ++n) {
            SCOPED_TRACE(std::string(w.controller) + " " + w.prefix + std::to_string(n));
            Player batsman(w.controller);
            batsman.Run(2.0);
            EXPECT_TRUE(Calls().empty());  // standing still calls nothing
            batsman.animator->SetTrigger(w.prefix + std::to_string(n));
            // The times in the log count from the Player's creation, and two seconds of standing
            // have passed. Subtracting this gives the length of the walk alone.
            const double from = batsman.Now();
            batsman.Run(8.0);
            const auto done = CallsOf("OnCompleteAction");
            // Eight seconds is well beyond the 5.5 s limit, so a late second call would also be
            // caught.
            ASSERT_EQ(done.size(), 1u);
            EXPECT_GE(done[0].at - from, 2.9);
            EXPECT_LE(done[0].at - from, 5.5);
        }
    }
}

TEST(PlayerAnimators, TheFieldingSideWalksOutOnEveryGestureTheSceneGives) {
    for (int n = 1; n <= 7; ++n) {
        Player model("fielders_entry");
        model.animator->SetTrigger("G" + std::to_string(n));
        model.Run(3.5);
        // After 3.5 s each gesture must have given way to the walk of the same number, so the
        // seven are not interchangeable.
        EXPECT_EQ(model.animator->GetCurrentStateName(), "WalkOut" + std::to_string(n));
        // This controller raises no event at all, so no code can wait for one from it.
        EXPECT_TRUE(Calls().empty());
    }
}

// "Reset" is fired every ball whatever the player is doing; left latched in a pose that ignores it, it
// would cut the next action short.
TEST(PlayerAnimators, AResetInTheRestingPoseIsUsedUpAtOnce) {
    for (const char* name : kControllers) {
        const auto c = Controller(name);
        ASSERT_TRUE(c);
        // Controllers without this trigger, such as the walk-on and walk-off ones, are passed
        // over.
        if (c->FindParameter(Animator::StringToHash("Reset")) < 0) continue;
        SCOPED_TRACE(name);
        Player p(name);
        p.animator->SetTrigger("Reset");
        p.Run(0.5);
        // Half a second in the resting pose has to consume the trigger, so the pose needs a
        // transition that takes it even though nothing visible changes.
        EXPECT_FALSE(p.animator->IsTriggerSet("Reset"));
        EXPECT_TRUE(p.logLines.empty());
    }
}

}  // namespace
