// A test tool: the local player of a headless practice match, pressing the match controls as a person would,
// through the same pointer events a finger makes. Bowling: a drag of the pitch mark, the set-pitch button, a tap
// when the force slider reads the wanted fill, a tap when the wanted swing arrow lights, now and then a change
// of side or field. Batting: the shot type, now and then the automatic direction switched off and a direction
// aimed on the mini-map, the Hit press when the ball reaches the wanted timing band (or no press at all), and
// Run presses after a human pause.
// Contract: main thread; Act() once per frame after the frame ran. Every choice comes from its own generator,
// seeded by the seed it is made with, so a seed repeats the same match.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>

#include <glm/vec2.hpp>

#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/players/Bowler.h"
#include "match/players/Fielder.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/BattingController.h"
#include "match/ui/BowlingController.h"
#include "match/ui/GroundView.h"
#include "match/ui/HUDManager.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/PrimaryTouch.h"
#include "platform/graphics/Camera.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"

namespace scripted {

// Where the finger's presses, moves and releases go: by default straight to the UI event system; a test that
// plays through a window's own input sends them there instead (screen pixels, origin bottom-left).
struct Hand {
    std::function<void(glm::vec2)> down;
    std::function<void(glm::vec2)> move;
    std::function<void(glm::vec2)> up;
};
inline Hand& CurrentHand() {
    static Hand hand;
    return hand;
}

// Finger actions on the match canvas.
class Finger {
public:
    static void Down(glm::vec2 at) {
        if (CurrentHand().down) return CurrentHand().down(at);
        platform::EventSystem::PointerDown(at);
    }
    static void Move(glm::vec2 at) {
        if (CurrentHand().move) return CurrentHand().move(at);
        platform::EventSystem::PointerMove(at);
    }
    static void Up(glm::vec2 at) {
        if (CurrentHand().up) return CurrentHand().up(at);
        platform::EventSystem::PointerUp(at);
    }

    // Taps the centre of a shown, pressable UI object; false when a finger could not touch it there.
    static bool Tap(const platform::GameObject* object) {
        const std::optional<glm::vec2> at = TouchPoint(object);
        if (!at) return false;
        Down(*at);
        Up(*at);
        return true;
    }
    static bool Tap(const platform::Handle<platform::GameObject>& object) { return Tap(object.get()); }
    template <class T>
    static bool Tap(const platform::Handle<T>& component) {
        return component && Tap(component->gameObject());
    }
    // Taps a screen point when `object` is what a finger meets there.
    static bool TapAt(const platform::GameObject* object, glm::vec2 at) {
        if (!object) return false;
        const platform::GameObject* top = platform::EventSystem::Raycast(at);
        if (!top || !top->transform()->IsChildOf(*object->transform())) return false;
        Down(at);
        Up(at);
        return true;
    }
    // Drags from the centre of the object by `delta` pixels in `steps` moves.
    static bool Drag(const platform::GameObject* object, glm::vec2 delta, int steps) {
        const std::optional<glm::vec2> from = TouchPoint(object);
        if (!from) return false;
        Down(*from);
        for (int i = 1; i <= steps; ++i) Move(*from + delta * (static_cast<float>(i) / static_cast<float>(steps)));
        Up(*from + delta);
        return true;
    }

private:
    static std::optional<glm::vec2> TouchPoint(const platform::GameObject* object) {
        if (!object || !object->activeInHierarchy() || !platform::RectTransform::IsShown(*object)) return std::nullopt;
        for (const platform::Selectable* control : object->GetComponents<platform::Selectable>()) {
            if (!control->IsInteractable()) return std::nullopt;
        }
        const auto* rect = object->GetComponent<platform::RectTransform>();
        const auto* canvas = object->GetComponentInParent<platform::Canvas>();
        if (!rect || !canvas) return std::nullopt;
        const glm::vec2 at = canvas->CanvasToScreen(rect->canvasRect().center(), platform::Canvas::screenSize());
        const platform::GameObject* top = platform::EventSystem::Raycast(at);
        if (!top || !top->transform()->IsChildOf(*object->transform())) return std::nullopt;
        return at;
    }
};

// Where the batsman's finger goes down, by the timing band the ball is in (the bands lie along the last metres
// before the striker, "2" early to "-1" late; the bat meets the ball as it comes into his reach at z -18.8):
// Perfect (a well-timed player) the middle band on four balls in five and a band beside it on the fifth, Good the
// bands either side of it, Early the first band, Late as the ball reaches
// the bat or just after (mostly too late), Random anywhere from the early band to the bat.
enum class PressTiming { Random, Perfect, Good, Early, Late };

inline std::optional<PressTiming> ParsePressTiming(std::string_view name) {
    if (name == "random") return PressTiming::Random;
    if (name == "perfect") return PressTiming::Perfect;
    if (name == "good") return PressTiming::Good;
    if (name == "early") return PressTiming::Early;
    if (name == "late") return PressTiming::Late;
    return std::nullopt;
}

class ScriptedPlayer {
public:
    explicit ScriptedPlayer(std::uint64_t seed, PressTiming timing = PressTiming::Random)
        : random_(seed ^ 0x5eedf1a9e2ULL), timing_(timing) {}

    void Act() {
        const GS* gs = GS::Inst;
        if (gs && gs->gameMode == Halvex::Cricket::Engine::GameMode::Training) {
            Lesson();
            return;
        }
        if (!gs || !gs->curInningInfo || gs->curInningInfo->isFinished) return;
        if (gs->curInningInfo->isMyBatting) {
            Bat();
        } else {
            Bowl();
        }
    }

private:
    using Status = BowlingController::Status;
    using Button = BattingController::ControlButtonState;

    struct BowlPlan {
        int waitFrames = 0;
        glm::vec2 drag{0.f};
        bool dragged = false;
        int glideFrames = 0;
        bool changeSide = false;
        bool changeField = false;
        float fill = 0.6f;
        int swing = 2;
    };
    struct BatPlan {
        int waitFrames = 0;
        bool loft = false;
        bool shotChosen = false;
        bool switchDirection = false;
        int sideStep = 0;  // a tap beside the striker: -1 one way, 1 the other, 0 none
        bool aimed = false;
        glm::vec2 aimAt{0.f};
        bool leave = false;
        float pressZ = -15.f;   // where the ball is, on its way to the striker, when the finger goes down
        bool runsDone = false;  // he has decided to stay in his ground for the rest of the ball
        bool chancy = false;    // on this ball his next call is a tight one
        int runsPressed = 0;
        int runWait = -1;
    };

    // ---- the net practice: the player does what each step asks, after a short look ----

    void Lesson() {
        using State = InteractiveHelp::HelpState;
        InteractiveHelp* help = InteractiveHelp::Inst;
        BattingController* batting = BattingController::Inst;
        if (HUDManager* hud = HUDManager::Inst; hud && hud->isYouAreDoneShown) {
            if (Look()) TapChild(hud->YouAreDoneObj.get(), "YouAreDoneBox/OK");
            return;
        }
        if (!help || !batting) return;
        if (help->state != lessonState_) {
            lessonState_ = help->state;
            lookFrames_ = random_.Range(20, 50);
            aimTry_ = 0;
        }
        switch (help->state) {
            case State::Loft:
                if (Look()) Finger::Tap(batting->LoftBtn);
                break;
            case State::Stroke:
                if (Look()) Finger::Tap(batting->StrokeBtn);
                break;
            case State::ShotDirL:
            case State::ShotDirR:
                // Aims round the map until the asked-for side takes it, a new try every few frames.
                if (Look()) {
                    const float angle = static_cast<float>(aimTry_++) * 0.7853982f;
                    AimOnTheMap({std::sin(angle) * 60.f, std::cos(angle) * 60.f});
                    lookFrames_ = 6;
                }
                break;
            case State::Hit:
                if (Look()) Finger::Tap(batting->HitBtn);
                break;
            case State::Run:
                if (Look()) Finger::Tap(batting->RunBtn);
                break;
            default:
                break;
        }
    }

    bool Look() { return lookFrames_-- <= 0; }

    static void TapChild(const platform::GameObject* parent, std::string_view path) {
        if (!parent) return;
        if (const platform::Transform* child = parent->transform()->Find(path)) Finger::Tap(child->gameObject());
    }

    // ---- bowling ----

    void Bowl() {
        BowlingController* bowling = BowlingController::Inst;
        if (!bowling) return;
        switch (bowling->curState) {
            case Status::Init:
                BowlInit(*bowling);
                break;
            case Status::Pitch: {
                // The finger goes down as the bar passes the wanted mark.
                const float fill = bowling->ForceFill();
                if (bowlPlan_ && bowling->isValid && lastFill_ >= 0.f &&
                    (lastFill_ - bowlPlan_->fill) * (fill - bowlPlan_->fill) <= 0.f) {
                    Finger::Tap(bowling->gameObject());
                }
                lastFill_ = fill;
                break;
            }
            case Status::Force:
                if (bowlPlan_ && bowling->isValid && bowling->SwingTypObj && bowling->SwingTypObj->activeSelf() &&
                    GamePlay::Inst && static_cast<int>(GamePlay::Inst->swingTyp) == bowlPlan_->swing) {
                    Finger::Tap(bowling->gameObject());
                }
                break;
            case Status::None:
            case Status::Spin:
            case Status::AllSet:
                bowlPlan_.reset();
                break;
        }
        if (bowling->curState != Status::Pitch) lastFill_ = -1.f;
    }

    void BowlInit(BowlingController& bowling) {
        if (!bowlPlan_) {
            BowlPlan plan;
            plan.waitFrames = random_.Range(20, 90);
            plan.drag = {static_cast<float>(random_.Range(-4, 5)), static_cast<float>(random_.Range(-12, 14))};
            plan.changeSide = random_.Range(0, 10) == 0;
            plan.changeField = random_.Range(0, 8) == 0;
            // Mostly fair, now and then over the no-ball line: about one ball in thirty, a few a match.
            plan.fill = random_.Range(0, 30) == 0 ? random_.Range(0.76f, 0.95f) : random_.Range(0.3f, 0.72f);
            plan.swing = random_.Range(0, 5);
            bowlPlan_ = plan;
        }
        BowlPlan& plan = *bowlPlan_;
        if (plan.waitFrames > 0) {
            --plan.waitFrames;
            return;
        }
        if (plan.changeSide) {
            plan.changeSide = false;
            for (const auto& side : bowling.BowlSideObjs) Finger::Tap(side);
            return;
        }
        if (plan.changeField) {
            plan.changeField = false;
            Finger::Tap(bowling.ChangeFieldObj);
            return;
        }
        if (!plan.dragged) {
            plan.dragged = true;
            Finger::Drag(bowling.gameObject(), plan.drag, 6);
            plan.glideFrames = 90;  // the mark glides to where the finger left it
            return;
        }
        if (plan.glideFrames > 0) {
            --plan.glideFrames;
            return;
        }
        Finger::Tap(bowling.btnSetPitch);
    }

    // ---- batting ----

    void Bat() {
        BattingController* batting = BattingController::Inst;
        BowlingController* bowling = BowlingController::Inst;
        GamePlay* play = GamePlay::Inst;
        if (!batting || !bowling || !play) return;
        // A new ball: the bowler's steps start again after the last run-up.
        const Status step = bowling->curState;
        if (lastStep_ == Status::AllSet && step != Status::AllSet) batPlan_.reset();
        lastStep_ = step;
        const bool beforeDelivery = batting->isInitialized && batting->cbState == Button::None &&
                                    (step == Status::Init || step == Status::Pitch || step == Status::Force);
        if (beforeDelivery && !batPlan_) batPlan_ = NewBatPlan();
        if (!batPlan_) return;
        BatPlan& plan = *batPlan_;
        if (beforeDelivery) {
            PrepareShot(*batting, *play, plan);
            return;
        }
        if (batting->cbState == Button::Hit) {
            const Ball* ball = Ball::Inst;
            // The press is judged from where the striker meets the ball: one who steps down the pitch meets it
            // that much sooner, where the timing bands went with him, even while he is still on his way there.
            const BatsMan* striker = BatsMan::Inst;
            const float stepped = striker ? std::max(striker->transform()->position().z - striker->defPos.z, 0.f) : 0.f;
            const float advance = std::max(stepped, play->TimingTriggersAdvance());
            // A ball he meant to leave is played after all once he has gone down the pitch to it.
            const bool plays = !plan.leave || advance > 0.f;
            if (plays && ball && ball->transform()->position().z <= plan.pressZ + advance) {
                Finger::Tap(batting->HitBtn);
            }
            return;
        }
        if (batting->cbState == Button::Run) {
            if (plan.runsDone) return;
            if (plan.runWait < 0) plan.runWait = random_.Range(10, 40);
            if (plan.runWait-- > 0) return;
            // He looks where the ball is and who is after it, once, and runs or stays for the rest of the ball.
            if (!RunLooksOn(plan.runsPressed, std::exchange(plan.chancy, false))) {
                plan.runsDone = true;
                return;
            }
            if (Finger::Tap(batting->RunBtn)) {
                ++plan.runsPressed;
                plan.runWait = -1;
            }
        }
    }

    // A batsman's call: a run is on when the ball cannot be back at the stumps before he is home. The fielder
    // nearest the ball has to reach it, gather it and throw it in; the run takes longer each time (the runners
    // tire). A ball the bowler or keeper can gather near the pitch, a ball in a fielder's hand or a throw in
    // the air is never run, but for a leg bye that has gone well clear of everyone. A chancy call runs on a much
    // finer margin.
    static bool RunLooksOn(int runsDone, bool chancy) {
        constexpr float kNearThePitch = 24.f;
        constexpr float kFielderSpeed = 9.f;
        constexpr float kGather = 0.8f;
        constexpr float kThrowSpeed = 40.f;
        constexpr float kRunLength = 44.f;
        constexpr float kFirstRunSpeed = 21.f;
        constexpr float kTiring = 3.f;
        // The first run is called on a fair margin, the second more warily and a third only on a wide one; a
        // chancy call on a fine one.
        const float margin = chancy ? 0.75f : (runsDone == 0 ? 1.25f : (runsDone == 1 ? 1.6f : 2.2f));
        const GamePlay* play = GamePlay::Inst;
        const Ball* ball = Ball::Inst;
        if (!play || !ball || play->ballState != Halvex::Cricket::Engine::BallState::Active || play->isThrowBack) {
            return false;
        }
        const platform::Vector3 at = ball->transform()->position();
        const float fromMiddle = std::hypot(at.x, at.z);
        if (play->runExtraTyp == Halvex::Cricket::Engine::RunExtraType::legbye && fromMiddle < kNearThePitch) {
            return runsDone == 0 && LegByeClear(at);
        }
        if (fromMiddle < kNearThePitch) return false;
        const Fielder* nearest = Fielder::NearestOnTheField(at);
        if (!nearest) return true;
        const float chase = platform::Distance(nearest->transform()->position(), at);
        const float ballBack = chase / kFielderSpeed + kGather + fromMiddle / kThrowSpeed;
        const float runTime = kRunLength / (kFirstRunSpeed - kTiring * static_cast<float>(runsDone));
        return ballBack > margin * runTime;
    }

    // Off the pads the ball lies near the pitch. The keeper or the bowler has to walk out to it, gather it
    // and throw: one leg bye is there when it has gone well clear of both of them and of every fielder.
    static bool LegByeClear(platform::Vector3 at) {
        constexpr float kClear = 6.f;
        const auto clear = [at](const platform::Component* who) {
            return !who || platform::Distance(who->transform()->position(), at) > kClear;
        };
        return clear(WicketKeeper::Inst) && clear(Bowler::Inst) && clear(Fielder::NearestOnTheField(at));
    }

    BatPlan NewBatPlan() {
        BatPlan plan;
        plan.waitFrames = random_.Range(10, 60);
        // He lofts one ball in seven: a well-timed loft lands at the rope, so it is nearly always a boundary.
        plan.loft = random_.Range(0, 7) == 0;
        plan.switchDirection = random_.Range(0, 6) == 0;
        plan.sideStep = random_.Range(0, 8) == 0 ? (random_.Range(0, 2) == 0 ? -1 : 1) : 0;
        plan.aimAt = {static_cast<float>(random_.Range(-80, 81)), static_cast<float>(random_.Range(-60, 100))};
        plan.leave = random_.Range(0, 12) == 0;
        plan.pressZ = PressZ();
        plan.chancy = random_.Range(0, 10) == 0;
        return plan;
    }

    void PrepareShot(BattingController& batting, const GamePlay& play, BatPlan& plan) {
        if (plan.waitFrames > 0) {
            --plan.waitFrames;
            return;
        }
        if (!plan.shotChosen) {
            plan.shotChosen = true;
            const bool isLoft = play.shotTyp == Halvex::Cricket::Engine::ShotType::Loft;
            if (plan.loft != isLoft) Finger::Tap(plan.loft ? batting.LoftBtn : batting.StrokeBtn);
            return;
        }
        if (plan.sideStep != 0) {
            // The upper half of the view, left or right of the middle, moves the striker one step.
            const glm::vec2 screen = platform::Canvas::screenSize();
            Finger::TapAt(batting.gameObject(), {screen.x * (plan.sideStep > 0 ? 0.75f : 0.25f), screen.y * 0.7f});
            plan.sideStep = 0;
            return;
        }
        if (plan.switchDirection) {
            plan.switchDirection = false;
            Finger::Tap(batting.StrokeDirHelpObj);
            return;
        }
        if (!plan.aimed && platform::Prefs::GetString("DIR", "ON") == "OFF") {
            plan.aimed = true;
            AimOnTheMap(plan.aimAt);
        }
    }

    // Touches the mini-map at the ground point (x, z) and lifts the finger there.
    static void AimOnTheMap(glm::vec2 groundPoint) {
        const GroundView* map = GroundView::Inst;
        if (!map || !map->cam || !map->RendGroundMap) return;
        const platform::Vector3 at =
            map->RendGroundMap->transform()->position() + platform::Vector3(groundPoint.x, 0.f, groundPoint.y);
        const glm::vec3 screen = map->cam->WorldToScreenPoint(at);
        PrimaryTouch::Press({screen.x, screen.y});
        PrimaryTouch::Release({screen.x, screen.y});
    }

    float PressZ() {
        switch (timing_) {
            case PressTiming::Perfect:
                // A well-timed player: in the middle band most times, a band to either side of it now and then.
                return random_.Range(0, 5) > 0 ? random_.Range(-18.3f, -17.2f) : GoodPressZ();
            case PressTiming::Good:
                return GoodPressZ();
            case PressTiming::Early:
                return random_.Range(-14.8f, -12.5f);
            case PressTiming::Late:
                return random_.Range(-19.3f, -18.8f);
            case PressTiming::Random:
                break;
        }
        // A person learns where to press: mostly as the ball comes into the striker's last few metres.
        return random_.Range(-19.2f, -12.5f);
    }

    float GoodPressZ() {
        return random_.Range(0, 2) == 0 ? random_.Range(-16.8f, -15.2f) : random_.Range(-18.9f, -18.6f);
    }

    platform::RandomSource random_;
    PressTiming timing_;
    InteractiveHelp::HelpState lessonState_ = InteractiveHelp::HelpState::None;
    int lookFrames_ = 0;
    int aimTry_ = 0;
    std::optional<BowlPlan> bowlPlan_;
    float lastFill_ = -1.f;
    std::optional<BatPlan> batPlan_;
    Status lastStep_ = Status::None;
};

}  // namespace scripted
