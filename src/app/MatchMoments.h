// A test tool: tells the moments of a local match that make a picture of it, as the match runs: the
// head-to-head card before the first ball, a delivery in flight towards the striker (the HUD mid-ball), a stroke
// just played, a catch held in the field, the umpire's signal under way, a banner up, the pause screen open, the
// hint panel in with its hand pointing, the target card, the result card, and the endless card.
// Contract: main thread; Seen() once per frame, after the frame ran. It only reads the match.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/players/BatsMan.h"
#include "match/players/Umpire.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/InteractiveHelp.h"
#include "match/ui/OverView.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/object/GameObject.h"

namespace local_match {

enum class Moment { Overview, Delivery, Stroke, Catch, Signal, Banner, Pause, Hint, Target, Result, Endless };

inline std::optional<Moment> MomentNamed(std::string_view name) {
    if (name == "overview") return Moment::Overview;
    if (name == "delivery") return Moment::Delivery;
    if (name == "stroke") return Moment::Stroke;
    if (name == "catch") return Moment::Catch;
    if (name == "signal") return Moment::Signal;
    if (name == "banner") return Moment::Banner;
    if (name == "pause") return Moment::Pause;
    if (name == "hint") return Moment::Hint;
    if (name == "target") return Moment::Target;
    if (name == "result") return Moment::Result;
    if (name == "endless") return Moment::Endless;
    return std::nullopt;
}

class MatchMoments {
public:
    explicit MatchMoments(Moment wanted) : wanted_(wanted) {}

    // True in the frame that shows the wanted moment best.
    bool Seen() {
        const bool now = Showing();
        held_ = now ? held_ + 1 : 0;
        return held_ == HoldFrames();
    }

private:
    // How long the moment must have lasted: the card and the signal have opened, the ball has left the bat.
    int HoldFrames() const {
        switch (wanted_) {
            case Moment::Overview:
                return 1;
            case Moment::Delivery:
                return 1;
            case Moment::Stroke:
                return 12;
            case Moment::Catch:
                return 20;
            case Moment::Signal:
                return 30;
            case Moment::Banner:
                return 45;
            case Moment::Pause:
                return 75;
            case Moment::Hint:
                return 50;  // the panel has slid in and the hand is on its way
            case Moment::Target:
                return 80;  // the count-down has begun
            case Moment::Result:
                return 330;
            case Moment::Endless:
                return 75;
        }
        return 1;
    }

    static const platform::GameObject* VisibleBall() {
        const platform::GameObject* ball = platform::GameObject::Find("Ball");
        const platform::GameObject* mesh = platform::GameObject::Find("Ball/BallMesh");
        if (!ball || !mesh) return nullptr;
        const auto* renderer = mesh->GetComponent<platform::MeshRenderer>();
        return renderer && renderer->enabled() ? ball : nullptr;
    }

    bool Showing() const {
        const GamePlay* play = GamePlay::Inst;
        const BatsMan* striker = BatsMan::Inst;
        switch (wanted_) {
            case Moment::Overview: {
                // Fully faded in.
                const OverView* card = OverView::Inst;
                return card && card->group && card->group->alpha > 0.99f;
            }
            case Moment::Delivery: {
                // Half-way down the pitch, before the striker meets it.
                const platform::GameObject* ball = VisibleBall();
                if (!play || !ball || (striker && striker->isHitted)) return false;
                const float z = ball->transform()->position().z;
                return play->ballState == Halvex::Cricket::Engine::BallState::Active && z < 2.f && z > -8.f;
            }
            case Moment::Stroke:
                return striker && striker->isHitted && VisibleBall() != nullptr;
            case Moment::Catch: {
                // A fielder's catch, not the keeper's take of an edge.
                const Ball* ball = Ball::Inst;
                return play && play->WktTyp == Halvex::Cricket::Engine::WicketType::caught && ball && !ball->isCut;
            }
            case Moment::Signal: {
                const Umpire* umpire = Umpire::Inst;
                const platform::Animator* animator = umpire ? umpire->animator.get() : nullptr;
                return animator && animator->GetCurrentStateName(0) != "Idle";
            }
            case Moment::Banner: {
                const HighLightEffect* banner = HighLightEffect::Inst;
                return banner && banner->ParentObj && banner->ParentObj->transform()->localScale().x > 0.5f;
            }
            case Moment::Pause: {
                const HUDManager* hud = HUDManager::Inst;
                return hud && hud->PauseScreenRect && hud->PauseScreenRect->gameObject()->activeSelf();
            }
            case Moment::Hint: {
                const InteractiveHelp* help = InteractiveHelp::Inst;
                return help && help->isPanelIn && (help->isHandShown || help->isPMHandShown);
            }
            case Moment::Target: {
                const GameResult* card = GameResult::Inst;
                return card && card->Result.empty() && card->_trans && card->_trans->localScale().x > 0.5f;
            }
            case Moment::Result:
                return GameResult::Inst && !GameResult::Inst->Result.empty();
            case Moment::Endless:
                return EndlessResult::Inst && EndlessResult::Inst->isShown;
        }
        return false;
    }

    Moment wanted_;
    int held_ = 0;
};

}  // namespace local_match
