// A test tool: a headless player who plays with a friend, through the server's own flow. Two parts, each asked
// for on the command line:
//   invite NAME          opens a live match with the dashboard's live-match card (the bet screen, the bet), presses
//                        the matchmaking screen's FRIENDS button until NAME shows in the online-friends grid, and
//                        presses NAME's tile (the game then sends "FR" and, on "FRR", the play request "FPR");
//   accept play request  presses ACCEPT on the lobby's play-request card once it has grown in.
// The two players become buddies first through the lobby's own screens, with a social script (app/SocialScript.h);
// this player takes over once the script is done.
// Once on the matchmaking screen it calls the toss and chooses to bat when offered, by the screen's buttons, and it
// is finished when the match scene is reached. Each thing it sees or does is one line "friend play: ..." on the
// standard output; once signed in it prints "friend play: I am NAME", so a test can name this player to another.
// Contract: main thread; Act() once per frame after the frame ran. Real time (the server keeps its own pace).
#pragma once

#include <cstdio>
#include <optional>
#include <string>

#include "core/GS.h"
#include "lobby/BetCoinsController.h"
#include "lobby/FrndReqAlertBox.h"
#include "lobby/OnLineFBFrndz.h"
#include "lobby/OnlineFrndCell.h"
#include "lobby/TossSelectionPool.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace friend_play {

struct Parts {
    std::string invite;
    bool acceptPlayRequest = false;
    int overs = 1;
    std::string bet = "100";

    bool any() const { return !invite.empty() || acceptPlayRequest; }
};

// Pieces of the lobby's flow that the social script's challenge steps use too.

// Presses the button object `name` when it is there and pressable.
inline bool PressNamed(const std::string& name) {
    platform::GameObject* object = platform::GameObject::Find(name);
    auto* button = object ? object->GetComponent<platform::Button>() : nullptr;
    if (button == nullptr || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

// Presses the dashboard's live-match card of `overs` (the super over or the three overs), which opens the bet screen.
inline bool PressLiveMatchCard(int overs) {
    return PressNamed(overs == 1 ? "ModeSL" : "ModeTL");
}

// Picks the tile of `bet` on the bet screen in front; false while there is none.
inline bool PickBet(const std::string& bet) {
    BetCoinsController* bets = BetCoinsController::Inst;
    if (bets == nullptr) return false;
    for (std::size_t i = 0; i < bets->cells.size(); ++i) {
        if (bets->cells[i].coins != bet) continue;
        bets->SelectTile(i);
        return true;
    }
    return false;
}

// On the matchmaking screen: presses `name`'s tile once the grid of online friends shows it (true then); until
// then the FRIENDS button again, a while after its last answer.
inline bool PressFriendTile(const std::string& name, float now, float& nextFriends) {
    TossSelectionPool* pool = TossSelectionPool::Inst;
    OnLineFBFrndz* grid = OnLineFBFrndz::Inst;
    if (pool == nullptr || !pool->isModeOffered || grid == nullptr) return false;
    for (OnlineFrndCell* tile : grid->Cells()) {
        if (tile->NameTxt && tile->NameTxt->text() == name && grid->isCanLoadData) {
            tile->GetComponent<platform::Button>()->Press();
            return true;
        }
    }
    if (grid->isCanLoadData && now >= nextFriends && PressNamed("FBFrndz")) nextFriends = now + 2.f;
    return false;
}

// Presses ACCEPT on the lobby's play-request card once it has grown in; the sender's name and the overs the card
// showed go to `shown`.
inline bool AcceptPlayRequestCard(std::string& shown) {
    FrndReqAlertBox* card = FrndReqAlertBox::Inst;
    if (card == nullptr || !card->_trans || card->_trans->localScale().y < 0.99f || !card->isCanClick) return false;
    shown = (card->Name ? card->Name->text() : std::string()) + " for " +
            (card->Overs ? card->Overs->text() : std::string()) + " over(s)";
    return PressNamed("FrndReqAccept");
}

class FriendPlay {
public:
    explicit FriendPlay(Parts parts) : parts_(std::move(parts)) {}
    FriendPlay(const FriendPlay&) = delete;
    FriendPlay& operator=(const FriendPlay&) = delete;

    bool finished() const { return finished_; }

    void Act() {
        const GS* gs = GS::Inst;
        if (finished_ || gs == nullptr || !gs->userInfo || gs->userInfo->ID.empty()) return;
        const std::string& scene = platform::SceneManager::ActiveSceneName();
        const float now = platform::Time::realtimeSinceStartup();
        if (scene == "Cricket" && matchmaking_) {
            Say("in the match against " + (gs->OppInfo ? gs->OppInfo->Name : std::string()));
            finished_ = true;
            return;
        }
        if (scene != "Menu") return;
        if (!inLobbyAt_) inLobbyAt_ = now;
        // The lobby's start-up checks first.
        if (now < *inLobbyAt_ + 2.f) return;
        if (!introduced_) {
            introduced_ = true;
            Say("I am " + gs->userInfo->name);
        }
        Invite(now);
        AcceptPlayRequest();
        PlayTheToss();
    }

private:
    static void Say(const std::string& line) {
        std::printf("friend play: %s\n", line.c_str());
        std::fflush(stdout);
    }

    static bool Press(const std::string& name) { return PressNamed(name); }

    void Invite(float now) {
        if (parts_.invite.empty() || invited_) return;
        TossSelectionPool* pool = TossSelectionPool::Inst;
        if (pool == nullptr) return;
        if (!betScreen_) {
            // The dashboard's live-match card of the match's length opens the bet screen (pressed again a while
            // later when the dashboard was not taking presses yet).
            if (BetCoinsController::Inst == nullptr) {
                if (now >= nextPress_ && PressLiveMatchCard(parts_.overs)) nextPress_ = now + 2.f;
                return;
            }
            betScreen_ = true;
        }
        if (BetCoinsController::Inst) {
            PickBet(parts_.bet);
            return;
        }
        matchmaking_ = true;
        if (!PressFriendTile(parts_.invite, now, nextFriends_)) return;
        Say(parts_.invite + " is online: invited");
        invited_ = true;
    }

    void AcceptPlayRequest() {
        std::string shown;
        if (!parts_.acceptPlayRequest || accepted_ || !AcceptPlayRequestCard(shown)) return;
        Say("a play request from " + shown);
        accepted_ = true;
        matchmaking_ = true;
        Say("accepted");
    }

    void PlayTheToss() {
        TossSelectionPool* pool = TossSelectionPool::Inst;
        if (!matchmaking_ || pool == nullptr) return;
        if (pool->isTossOffered && Press("Heads")) Say("called heads");
        if (pool->isBatBowlOffered && Press("Batting")) Say("chose to bat");
    }

    Parts parts_;
    std::optional<float> inLobbyAt_;
    bool introduced_ = false;
    bool betScreen_ = false;
    bool matchmaking_ = false;
    bool invited_ = false;
    float nextFriends_ = 0.f;
    float nextPress_ = 0.f;
    bool accepted_ = false;
    bool finished_ = false;
};

}  // namespace friend_play
