// A test tool: the local player of a headless live match against the server, from the lobby to the result. It
// starts matchmaking as a person does (the dashboard's live-match card, a bet on the bet screen, the matchmaking
// screen's search), answers the toss and the bat-or-bowl choice when they are offered, lets the scripted player press
// the match controls, and records every ball as the server's verdict reaches the match. After the result it goes home,
// so the balance the server sends back is known. Two ways to play it badly, for the tests of the server's rules: a
// bowler who never bowls (the server's time-outs bowl for him) and a player who leaves the match through the quit alert
// after a number of balls (his result is "left"). A player who comes back to a match the server still holds for him
// (his earlier run was cut off) never looks for another: the server's "RLRR" takes him into it, and his balance before
// is the one he signed in with, his bet already held. At the result card a player may answer the rematch: one who takes
// it presses Rematch and, when the other agrees, plays the second match too (the first match's result goes to
// onResult, the second's is result()); one who turns it down waits for the other's offer and goes home, which
// refuses it. Contract: main thread; Act() once per frame after the frame ran. Choices come from generators seeded
// by the seed it is made with; the server decides the rest.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FriendPlay.h"
#include "app/ScriptedPlayer.h"
#include "core/EnumNames.h"
#include "core/GS.h"
#include "lobby/BetCoinsController.h"
#include "lobby/TossSelectionPool.h"
#include "match/engine/GamePlay.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/HighLightEffect.h"
#include "match/ui/ReMatch.h"
#include "platform/json/Json.h"
#include "platform/object/GameObject.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

namespace online_match {

// How the local player plays the match.
struct Conduct {
    bool idleBowler = false;             // never bowls: each of his balls runs out of time
    std::optional<int> leaveAfterBalls;  // leaves once this many balls were scored
    bool rejoining = false;              // comes back to a running match instead of looking for one
    // At the first match's result: none goes home; take presses Rematch; refuse waits for the other's offer and
    // goes home.
    enum class Rematch { none, take, refuse } rematch = Rematch::none;
};

class OnlineMatch {
public:
    OnlineMatch(int overs, std::string bet, std::uint64_t seed, Conduct conduct = {})
        : overs_(overs), bet_(std::move(bet)), conduct_(conduct), player_(seed), choices_(seed ^ 0x70551ULL) {}

    std::function<void(const platform::Json&)> onBall;
    // The result of a match that a rematch follows.
    std::function<void(const platform::Json&)> onResult;

    bool finished() const { return finished_; }
    const platform::Json& result() const { return result_; }

    void Act() {
        GS* gs = GS::Inst;
        if (gs == nullptr || !gs->userInfo) return;
        const std::string& scene = platform::SceneManager::ActiveSceneName();
        const float now = platform::Time::realtimeSinceStartup();
        if (scene == "Menu") ActInLobby(*gs, now);
        if (scene == "Cricket") ActInMatch(*gs, now);
    }

private:
    void ActInLobby(GS& gs, float now) {
        TossSelectionPool* pool = TossSelectionPool::Inst;
        if (pool == nullptr || gs.userInfo->ID.empty()) return;
        if (offered_ && agreed_) {
            // The rematch was agreed: the lobby waits for the new table's toss, the same opponent and bet.
            StartNextMatch();
        } else if (offered_ && !lobbyAt_) {
            // A refused offer leaves for the lobby before the server's answer to "HOME" (the profile, with the
            // balance) arrives: it is given a moment.
            lobbyAt_ = now + kProfileWait;
            return;
        } else if (offered_ && now < *lobbyAt_) {
            return;
        } else if (resultShown_ || left_) {
            // Home: the balance the server sent with the profile is the one after the match.
            if (left_) {
                result_ = platform::Json::object();
                result_["result"] = "left";
                result_["reason"] = "other";
                result_["bet"] = bet_;
                result_["coinsBefore"] = coinsBefore_;
            }
            result_["coinsAfter"] = gs.CoinsCount;
            finished_ = true;
            return;
        }
        if (conduct_.rejoining && !inMatch_) return;
        if (!started_) {
            // The dashboard's live-match card of the match's length opens the bet screen; pressed again a while
            // later when the dashboard was not taking presses yet.
            if (BetCoinsController::Inst == nullptr) {
                if (now >= nextPress_ && friend_play::PressLiveMatchCard(overs_)) nextPress_ = now + 2.f;
                return;
            }
            started_ = true;
            coinsBefore_ = gs.CoinsCount;
        }
        if (BetCoinsController::Inst && !askAt_) {
            if (friend_play::PickBet(bet_)) askAt_ = now + 1.f;
            return;
        }
        if (askAt_ && now >= *askAt_) {
            askAt_.reset();
            pool->OnSelectHTHWorld();
        }
        if (pool->isTossOffered) pool->OnSelectTossLive(choices_.Range(0, 2) == 0 ? "head" : "tail");
        if (pool->isBatBowlOffered) pool->OnSelectBatORBowlLive(choices_.Range(0, 2) == 0 ? "batting" : "bowling");
    }

    void ActInMatch(GS& gs, float now) {
        if (left_) return;
        if (!inMatch_ && conduct_.rejoining) coinsBefore_ = gs.CoinsCount;
        inMatch_ = true;
        const bool bowling = gs.curInningInfo && !gs.curInningInfo->isMyBatting;
        if (!(conduct_.idleBowler && bowling)) player_.Act();
        // Each innings' scene has its own banner, whose count of verdicts starts again at 0.
        const HighLightEffect* banner = HighLightEffect::Inst;
        if (banner != banner_ || (banner && banner->verdicts < verdicts_)) {
            banner_ = banner;
            verdicts_ = 0;
        }
        if (banner && banner->verdicts > verdicts_) {
            verdicts_ = banner->verdicts;
            Record(gs);
            ++balls_;
        }
        if (conduct_.leaveAfterBalls && balls_ >= *conduct_.leaveAfterBalls) {
            // The pause button's quit alert, confirmed: the server takes the player home and gives the match away.
            if (HUDManager* hud = HUDManager::Inst) {
                left_ = true;
                hud->OnClickAlertBtn("OK");
            }
            return;
        }
        GameResult* card = GameResult::Inst;
        if (resultShown_) {
            WatchRematch(gs);
            return;
        }
        if (card == nullptr || card->Result.empty()) return;
        if (!homeAt_) {
            homeAt_ = now + 2.f;
            return;
        }
        if (now < *homeAt_) return;
        const bool answering = conduct_.rematch != Conduct::Rematch::none && matches_ == 0;
        if (answering && conduct_.rematch == Conduct::Rematch::refuse && !OfferArrived() &&
            now < *homeAt_ + kOfferWait) {
            return;
        }
        resultShown_ = true;
        result_ = platform::Json::object();
        result_["result"] = card->Result;
        result_["reason"] = card->isNaturalWin ? "3" : "other";
        result_["bet"] = bet_;
        result_["coinsBefore"] = coinsBefore_;
        if (answering && conduct_.rematch == Conduct::Rematch::take && card->BtnUserRematch &&
            card->BtnUserRematch->IsInteractable()) {
            offered_ = true;
            card->BtnUserRematch->Press();
            return;
        }
        if (answering && conduct_.rematch == Conduct::Rematch::refuse) {
            result_["rematch"] = OfferArrived() ? "refused" : "not offered";
        }
        card->OnHomeBtnClick();
    }

    static bool OfferArrived() {
        const ReMatch* rematch = ReMatch::Inst;
        return rematch != nullptr && rematch->isGotReplayfromOpp;
    }

    // After this player's offer: the other's answer, as the result card took it.
    void WatchRematch(const GS& gs) {
        if (!offered_ || !OfferArrived() || !gs.curInningInfo) return;
        agreed_ = gs.curInningInfo->isgotRematch;
        result_["rematch"] = agreed_ ? "agreed" : "refused";
    }

    void StartNextMatch() {
        if (onResult) onResult(result_);
        ++matches_;
        offered_ = agreed_ = resultShown_ = inMatch_ = false;
        homeAt_.reset();
        banner_ = nullptr;
        verdicts_ = balls_ = 0;
        result_ = platform::Json::object();
    }

    void Record(const GS& gs) {
        const GamePlay* play = GamePlay::Inst;
        const auto* inning = gs.curInningInfo.get();
        if (play == nullptr || inning == nullptr || !onBall) return;
        platform::Json line = platform::Json::object();
        line["inning"] = inning->isSecondInning ? 2 : 1;
        line["over"] = inning->overs;
        line["ball"] = inning->overBalls;
        line["batting"] = inning->isMyBatting ? gs.userInfo->ID : inning->OppID;
        line["runs"] = static_cast<int>(play->ballTyp);
        line["extra"] = std::string(Halvex::Cricket::Engine::EnumName(play->ballExtraTyp));
        line["wicket"] = std::string(Halvex::Cricket::Engine::EnumName(play->WktTyp));
        line["score"] = inning->score;
        line["wickets"] = inning->wicket;
        onBall(line);
    }

    // How long a player who turns the rematch down waits at the card for the other's offer.
    static constexpr float kOfferWait = 15.f;
    static constexpr float kProfileWait = 3.f;

    int overs_;
    std::string bet_;
    Conduct conduct_;
    scripted::ScriptedPlayer player_;
    platform::RandomSource choices_;
    bool started_ = false;
    bool resultShown_ = false;
    bool finished_ = false;
    bool left_ = false;
    bool inMatch_ = false;
    bool offered_ = false;  // pressed Rematch at this match's result
    bool agreed_ = false;   // and the other took it
    int matches_ = 0;       // matches played to their result before this one
    int balls_ = 0;
    float nextPress_ = 0.f;
    std::optional<float> askAt_;
    std::optional<float> homeAt_;
    std::optional<float> lobbyAt_;
    const HighLightEffect* banner_ = nullptr;
    int verdicts_ = 0;
    std::int64_t coinsBefore_ = 0;
    platform::Json result_ = platform::Json::object();
};

}  // namespace online_match
