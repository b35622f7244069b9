/*
 * Runs a scripted session through the lobby's social screens: opens windows, presses buttons,
 * chats, challenges, plays a match, and prints what the screens then show. ParseSteps turns the
 * script text into steps checked against the verb table, and Act, called once a frame, takes them
 * in order. A step's plan does not wait; it queues stages, small polls that Act runs front to back
 * until one says wait. Stages that follow a request compare reply counts with a snapshot taken
 * when the stage before them ended. A failed or timed-out stage ends the whole script.
 */
#include "app/SocialScript.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <utility>

#include "app/FriendPlay.h"
#include "app/ScriptedPlayer.h"
#include "core/GS.h"
#include "lobby/BetCoinsController.h"
#include "lobby/MainDashBoard.h"
#include "lobby/UIAlert.h"
#include "lobby/UIHeader.h"
#include "match/ui/GameResult.h"
#include "net/SocketHandler.h"
#include "platform/json/ParseText.h"
#include "platform/object/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "social/AvatarScreen.h"
#include "social/BlockedBuddiedController.h"
#include "social/Buddies.h"
#include "social/BuddyCell.h"
#include "social/ChallengeController.h"
#include "social/ChallengeMTCell.h"
#include "social/ChallengeMTController.h"
#include "social/ChallengeRESCell.h"
#include "social/ChallengeTBResController.h"
#include "social/ChallengeTTController.h"
#include "social/Chat.h"
#include "social/ChatMsgCell.h"
#include "social/ColorCell.h"
#include "social/DailyQuestController.h"
#include "social/FBBuddiesController.h"
#include "social/GlobBuddiesController.h"
#include "social/Inbox.h"
#include "social/InboxCell.h"
#include "social/InboxListController.h"
#include "social/Leaderboard.h"
#include "social/LeaderboardCell.h"
#include "social/LifeTimeQuestController.h"
#include "social/ListCell.h"
#include "social/ListController.h"
#include "social/NotificationListController.h"
#include "social/NotificationScreen.h"
#include "social/PlayerCustomization.h"
#include "social/ProfileScreen.h"
#include "social/QuestCell.h"
#include "social/QuestController.h"
#include "social/SocialUi.h"

namespace social_script {

namespace {

// The steps: word, least and most words after it, and whether the last word takes the rest of the line.
struct Verb {
    const char* word;
    int least;
    int most;
    bool restOfLine;
    // The plan is called once when the step begins, and again for a retry. It queues stages with
    // Then, ThenDo or ThenReply, and those do their work in later polls.
    SocialScript::Plan plan;
};

// The table is built once and lives as long as the program, so the pointers VerbNamed hands out
// stay valid. Adding a step means a row here and a member function that queues its stages.
const std::vector<Verb>& Verbs() {
    static const std::vector<Verb> verbs{
        {"open", 1, 5, false, &SocialScript::Open},
        {"rows", 0, 0, false, &SocialScript::Rows},
        {"row", 2, 2, false, &SocialScript::Row},
        {"press", 1, 1, false, &SocialScript::Press},
        {"back", 0, 0, false, &SocialScript::Back},
        {"name", 1, 1, true, &SocialScript::Name},
        {"photo", 1, 1, true, &SocialScript::Photo},
        {"say", 1, 1, true, &SocialScript::Say},
        {"send", 1, 1, true, &SocialScript::Send},
        {"hear", 1, 1, true, &SocialScript::Hear},
        {"bubbles", 0, 0, false, &SocialScript::Bubbles},
        {"me", 0, 0, false, &SocialScript::Me},
        {"mark", 1, 1, true, &SocialScript::Mark},
        {"await", 1, 1, true, &SocialScript::Await},
        {"wait", 1, 1, false, &SocialScript::Wait},
        {"timeout", 1, 1, false, &SocialScript::Timeout},
        {"pick", 2, 2, false, &SocialScript::Pick},
        {"buy", 0, 0, false, &SocialScript::Buy},
        {"save", 0, 0, false, &SocialScript::Save},
        {"tap", 1, 1, false, &SocialScript::Tap},
        {"scene", 1, 1, false, &SocialScript::Scene},
        {"claim", 1, 1, true, &SocialScript::Claim},
        {"challenge", 1, 3, false, &SocialScript::Challenge},
        {"accept", 1, 1, false, &SocialScript::Accept},
        {"play", 0, 1, false, &SocialScript::Play},
    };
    return verbs;
}

// Returns null for a word that is not in the table; ParseSteps turns that into an error with the
// line number.
const Verb* VerbNamed(const std::string& word) {
    for (const Verb& verb : Verbs()) {
        if (word == verb.word) return &verb;
    }
    return nullptr;
}

// Cuts blanks at both ends and keeps those inside. The carriage return counts as a blank because
// getline leaves it on lines from a file with Windows line ends. For "  a b " the first kept index
// is 2 and the last 4, so 4 - 2 + 1 = 3 characters remain: "a b".
std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

double Now() {
    return platform::Time::realtimeSinceStartupAsDouble();
}

// An unset or destroyed label reads as empty text, so the reports below need no null check for
// each label.
std::string TextOf(const platform::Handle<platform::Text>& label) {
    const platform::Text* text = label.get();
    return text ? text->text() : std::string();
}

// Needs all three: the button exists, its object and parents are active, and it accepts input. A
// null handle counts as not pressable, so callers can pass a field without checking it first.
bool Pressable(const platform::Handle<platform::Button>& button) {
    const platform::Button* b = button.get();
    return b != nullptr && b->gameObject()->activeInHierarchy() && b->IsInteractable();
}

// A tint over a row or its button is on screen.
bool Showing(const platform::Handle<platform::Image>& tint) {
    const platform::Image* image = tint.get();
    return image != nullptr && image->gameObject()->activeInHierarchy() && image->enabled();
}

// Being active is not enough: a screen may stay active and be hidden by a zero scale, so the x
// scale has to be above zero as well.
bool Shown(const platform::Component& component) {
    return component.gameObject()->activeInHierarchy() && component.transform()->localScale().x > 0.f;
}

// The name a row shows: its player's name, or the opponent's on a challenge row.
std::string ShownName(const ListCell& row) {
    if (const auto* mine = dynamic_cast<const ChallengeMTCell*>(&row)) return TextOf(mine->OppName);
    if (const auto* result = dynamic_cast<const ChallengeRESCell*>(&row)) return TextOf(result->OppName);
    // A quest row has no player, so its title serves as the name. That is how Claim finds a quest
    // through RowNamed.
    if (const auto* quest = dynamic_cast<const QuestCell*>(&row)) return TextOf(quest->TitleTxt);
    return TextOf(row.Name);
}

// The list the window in front shows (its tab's), or null.
ListController* FrontList() {
    // The windows are tested in a fixed order and the first one that exists decides the answer,
    // even when its own list is null.
    if (Buddies* window = Buddies::Inst) {
        if (window->ListIndex == 0) return FBBuddiesController::Inst;
        return window->ListIndex == 2 ? static_cast<ListController*>(BlockedBuddiedController::Inst)
                                      : static_cast<ListController*>(GlobBuddiesController::Inst);
    }
    if (Inbox::Inst) return InboxListController::Inst;
    if (NotificationScreen::Inst) return NotificationListController::Inst;
    if (Leaderboard* window = Leaderboard::Inst) {
        // The friends boards take places 0 to 2 and the others 3 to 5. With LBTypeID 1 and
        // ListIndex 2 the place is 3 + 2 - 1 = 4. The clamp keeps an index outside 1 to 3 within
        // its group, so ListIndex 0 gives the first board of the group.
        const int board = (window->LBTypeID == 0 ? 0 : 3) + std::clamp(window->ListIndex, 1, 3) - 1;
        return window->boards[static_cast<std::size_t>(board)].get();
    }
    if (QuestController* window = QuestController::Inst) {
        return window->questType == "lifetime" ? static_cast<ListController*>(LifeTimeQuestController::Inst)
                                               : static_cast<ListController*>(DailyQuestController::Inst);
    }
    if (ChallengeController::Inst) {
        // The three challenge lists can exist side by side, so existence does not tell which tab
        // is in front; the first one that is active with a scale above zero is taken.
        for (ListController* list : std::initializer_list<ListController*>{
                 ChallengeMTController::Inst, ChallengeTTController::Inst, ChallengeTBResController::Inst}) {
            if (list != nullptr && Shown(*list)) return list;
        }
    }
    return nullptr;
}

// The reply code of each window's lists.
struct Window {
    const char* word;
    // Null for the challenges window, whose button depends on the mode word; Open puts its own
    // opener in place before the tap.
    std::function<bool()> open;
    // Has to be true before close is called, since close uses the window's Inst without a check.
    std::function<bool()> exists;
    std::function<void()> close;
    // The code ThenReply waits for after the window is opened. Open replaces it for the real-time
    // challenges.
    const char* reply;
};

// Returns false when there is no header to press, which makes the opening stage fail at once
// instead of waiting for the timeout.
bool HeaderButton(int id) {
    UIHeader* header = UIHeader::Inst;
    if (header == nullptr) return false;
    header->OnButtonClick(id);
    return true;
}

bool DashboardButton(const char* arg) {
    MainDashBoard* dashboard = MainDashBoard::Inst;
    if (dashboard == nullptr) return false;
    dashboard->OnButtonClick(arg);
    return true;
}

// The order matters to Back, which closes the first window here that exists. The entries are
// static, so Open may keep a pointer to one in a stage that runs many frames later.
const std::vector<Window>& Windows() {
    static const std::vector<Window> windows{
        {"buddies", [] { return HeaderButton(3); }, [] { return Buddies::Inst != nullptr; },
         [] { Buddies::Inst->OnCloseScreen(); }, "BLR"},
        {"inbox", [] { return HeaderButton(0); }, [] { return Inbox::Inst != nullptr; },
         [] { Inbox::Inst->OnCloseScreen(); }, "INBOXR"},
        {"notifications", [] { return HeaderButton(1); }, [] { return NotificationScreen::Inst != nullptr; },
         [] { NotificationScreen::Inst->OnCloseScreen(); }, "NLR"},
        {"leaderboard", [] { return HeaderButton(4); }, [] { return Leaderboard::Inst != nullptr; },
         [] { Leaderboard::Inst->OnCloseScreen(); }, "LBF"},
        {"quests", [] { return DashboardButton("QUEST"); }, [] { return QuestController::Inst != nullptr; },
         [] { QuestController::Inst->OnCloseScreen(); }, "QUESTSR"},
        {"challenges", nullptr, [] { return ChallengeController::Inst != nullptr; },
         [] { ChallengeController::Inst->OnCloseScreen(); }, "MTR"},
        {"profile", [] { return HeaderButton(7); }, [] { return ProfileScreen::Inst != nullptr; },
         [] { ProfileScreen::Inst->OnButotnClick("back"); }, "INFOR"},
        {"kit", [] { return DashboardButton("JRSY"); }, [] { return PlayerCustomization::Inst != nullptr; },
         [] { PlayerCustomization::Inst->CloseScreen(); }, "AVDR"},
    };
    return windows;
}

const Window* WindowNamed(const std::string& word) {
    for (const Window& window : Windows()) {
        if (word == window.word) return &window;
    }
    return nullptr;
}

}  // namespace

// Reads one step a line and stops at the first bad one, with the reason in error. Steps read
// before the bad line stay in the vector, so its content counts only when the result is true.
bool ParseSteps(const std::string& text, std::vector<Step>& steps, std::string& error) {
    std::istringstream lines(text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the script file.
        ++number;
        // A # starts a comment anywhere in the line, also inside free text: "say see you # later"
        // sends "see you".
        if (const std::size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        line = Trim(line);
        if (line.empty()) continue;
        std::istringstream words(line);
        Step step;
        step.line = number;
        words >> step.verb;
        const Verb* verb = VerbNamed(step.verb);
        if (verb == nullptr) {
            error = "line " + std::to_string(number) + ": no step \"" + step.verb + "\"";
            return false;
        }
        std::string rest;
        std::getline(words, rest);
        rest = Trim(rest);
        // Free text becomes one argument with its inner spaces kept, or none when nothing follows
        // the verb. "say good luck" gives the single argument "good luck", while "row p2 chat" is
        // split into two.
        if (verb->restOfLine) {
            if (!rest.empty()) step.args.push_back(rest);
        } else {
            std::istringstream more(rest);
            for (std::string word; more >> word;) step.args.push_back(word);
        }
        const int count = static_cast<int>(step.args.size());
        // The count is checked here so that the plans can read args[0], and args[1] where two
        // words are required, without checking again.
        if (count < verb->least || count > verb->most) {
            error = "line " + std::to_string(number) + ": \"" + step.verb + "\" takes " + std::to_string(verb->least) +
                    " to " + std::to_string(verb->most) + " words";
            return false;
        }
        steps.push_back(std::move(step));
    }
    return true;
}

SocialScript::SocialScript(std::vector<Step> steps) : steps_(std::move(steps)) {}

// The handler holds this object's pointer, so it must be gone before the object is. The key made
// from the same pair finds the subscription made in Act.
SocialScript::~SocialScript() {
    if (subscribed_) SocketHandler::OnSocketResponse.Unsubscribe(CricketEventHandlerKey::Tagged(this, this));
}

// True once the player is signed in, the Menu scene is active, touches are allowed and the header
// and dashboard exist, and two seconds have passed since that began.
bool SocialScript::InLobby() {
    const GS* gs = GS::Inst;
    const bool ready = gs && gs->userInfo && !gs->userInfo->ID.empty() && gs->isCanTouchUI &&
                       platform::SceneManager::ActiveSceneName() == "Menu" && UIHeader::Inst && MainDashBoard::Inst;
    if (!ready) {
        // Losing any of the conditions clears the start, so the two seconds are counted again from
        // the next moment when all of them hold.
        settledAt_ = -1.0;
        return false;
    }
    // The dashboard's start-up checks run in its first frames: the script waits for them to settle.
    if (settledAt_ < 0.0) settledAt_ = Now() + 2.0;
    return Now() >= settledAt_;
}

// Called once a frame. A call begins at most one step, then polls its stages until one has to
// wait. When the last stage ends, the next step begins in a later call.
void SocialScript::Act() {
    if (finished_) return;
    ++frame_;
    if (!subscribed_) {
        // Nothing is subscribed or run until the game state exists; the next frame tries again.
        if (GS::Inst == nullptr) return;
        // After the game's own dispatcher, so a reply counted here has been handled.
        SocketHandler::OnSocketResponse.Subscribe(CricketEventHandlerKey::Tagged(this, this),
                                                  [this](const platform::Json& message) {
                                                      if (!message.is_object() || !message.contains("en")) return;
                                                      const std::string code = GS::GetTrimmed(message["en"]);
                                                      // The count shows whether a reply came since a
                                                      // snapshot, the frame lets readers wait until it has
                                                      // taken effect, and the message itself is kept for
                                                      // values that no screen shows.
                                                      ++received_[code];
                                                      receivedAt_[code] = frame_;
                                                      last_[code] = message;
                                                  });
        subscribed_ = true;
    }
    // Holds back the first step alone. Later steps may run in a match or another scene, where
    // InLobby would be false.
    if (next_ == 0 && stages_.empty() && !InLobby()) return;
    // Empty stages also occur while a retry is pending, so againAt_ has to be negative before the
    // script moves on to the next step.
    if (stages_.empty() && againAt_ < 0.0) {
        if (next_ >= steps_.size()) {
            Print(platform::Json{{"done", true}});
            std::printf("social: done\n");
            std::fflush(stdout);
            finished_ = true;
            return;
        }
        stepStart_ = Now();
        // Cleared for a new step but not for a retry, so a timeout message can quote the rows seen
        // at the last attempt.
        lastRows_.clear();
        BeginStep();
    }
    if (againAt_ >= 0.0) {
        if (Now() < againAt_) return;
        againAt_ = -1.0;
        // BeginStep has already moved next_ past the running step, so one step back plans the same
        // step again. stepStart_ is left alone, which makes the retries share one time limit.
        --next_;
        BeginStep();
    }
    // Stages that finish at once follow each other in the same frame, up to 16 of them. The bound
    // keeps one call finite; the remaining stages carry on in the next frame.
    for (int guard = 0; guard < 16 && !stages_.empty() && !finished_; ++guard) {
        // The limit runs from the start of the step and covers all its stages and retries, not
        // each stage by itself. It is tested before the poll, so a stage that becomes ready after
        // the limit still fails.
        if (Now() - stepStart_ > stepTimeout_) {
            Fail("timed out waiting for " + stages_.front().what +
                 (lastRows_.empty() ? std::string() : " (the rows last shown: " + lastRows_ + ")"));
            return;
        }
        const Poll poll = stages_.front().poll();
        if (poll == Poll::Wait) return;
        if (poll == Poll::Fail) {
            Fail(stages_.front().what);
            return;
        }
        if (poll == Poll::Again) {
            // The stages are dropped after the poll has returned. A poll that cleared them itself
            // would destroy the function it is running in, which is why it returns Again instead.
            stages_.clear();
            againAt_ = Now() + 1.5;
            return;
        }
        stages_.pop_front();
        stageStart_ = Now();
        // The new snapshot makes the next stage count just the replies that arrive from now on. A
        // reply that came while an earlier stage was waiting does not satisfy it.
        mark_ = received_;
    }
}

// Plans the step at next_ and moves next_ past it. The verb must be one that ParseSteps accepted,
// because the table lookup is used without a null check.
void SocialScript::BeginStep() {
    const Step& step = steps_[next_++];
    stages_.clear();
    mark_ = received_;
    stageStart_ = Now();
    (this->*VerbNamed(step.verb)->plan)(step);
}

// Ends the script for good: Act returns at once when finished_ is set, and failed_ tells this end
// from a normal one. next_ already points past the running step, hence the - 1. A step must have
// begun before this is called.
void SocialScript::Fail(const std::string& why) {
    const Step& step = steps_[next_ - 1];
    std::printf("social: failed line %d (%s): %s\n", step.line, step.verb.c_str(), why.c_str());
    std::fflush(stdout);
    stages_.clear();
    failed_ = true;
    finished_ = true;
}

// Writes one JSON object on one line behind the "social: " prefix. The flush lets a program
// reading the output see the line at once, even when it goes to a pipe.
void SocialScript::Print(platform::Json line) {
    std::printf("social: %s\n", line.dump().c_str());
    std::fflush(stdout);
}

// True when more replies with this code have come than the snapshot held. With 2 in mark_ and 3 in
// received_ it is true. A code missing from the snapshot counts as 0 there, so its first reply is
// enough.
bool SocialScript::Arrived(const std::string& code) {
    const auto before = mark_.find(code);
    return received_[code] > (before == mark_.end() ? 0 : before->second);
}

void SocialScript::PrintStep(const std::string& step, platform::Json line) {
    line["step"] = step;
    Print(std::move(line));
}

// Adds a stage at the end of the current step. The text is written to complete "timed out waiting
// for ...", and it is also the whole message when the poll returns Fail.
void SocialScript::Then(std::string what, std::function<Poll()> poll) {
    stages_.push_back({std::move(what), std::move(poll)});
}

// Wraps an action that needs no waiting. It runs once and is done in the same poll, so the
// snapshot for a following ThenReply is taken right after the action.
void SocialScript::ThenDo(std::string what, std::function<void()> act) {
    Then(std::move(what), [act = std::move(act)] {
        act();
        return Poll::Done;
    });
}

// Waits for a reply, then for its effect on the screen. The optional list function is asked at
// each poll, because the list in front may not exist yet when the stage is queued.
void SocialScript::ThenReply(const std::string& code, std::function<ListController*()> list) {
    Then("\"" + code + "\"", [this, code, list = std::move(list)] {
        // A reply noted in frame 100 lets this stage pass from frame 102 on, once the list has had
        // time to report that it is filling.
        if (!Arrived(code)) return Poll::Wait;
        // The handler started the fill in that frame; its rows come one every 0.05 s.
        if (frame_ < receivedAt_[code] + 2) return Poll::Wait;
        if (list) {
            // Waiting for the fill to end keeps a half-filled list out of the report. A null list
            // is accepted, so screens without one pass here.
            ListController* shown = list();
            if (shown != nullptr && shown->filling()) return Poll::Wait;
        }
        return Poll::Done;
    });
}

// ---- the steps ----

void SocialScript::Open(const Step& step) {
    // The words after the window are tabs, with "until NAME" allowed at the end. The plan taps the
    // window open and waits for its reply, does the same for each tab that needs a request, and
    // prints the rows last.
    const std::string& what = step.args[0];
    const Window* window = WindowNamed(what);
    std::string until;
    std::vector<std::string> words(step.args.begin() + 1, step.args.end());
    // For "open buddies blocked until p2" the words are blocked, until, p2: p2 becomes the awaited
    // name and just "blocked" is left as a tab. The name is one word, as the line was split at
    // blanks.
    if (words.size() >= 2 && words[words.size() - 2] == "until") {
        until = words.back();
        words.resize(words.size() - 2);
    }
    // An unknown window still queues a stage, one that fails, so the error is reported by Act like
    // the others.
    if (window == nullptr) {
        Then("a window named \"" + what + "\"", [] { return Poll::Fail; });
        return;
    }
    std::string reply = window->reply;
    std::function<bool()> opener = window->open;
    // The first word is the mode and is used up whatever it says: "rt" picks real time and
    // anything else turn-based play. A tab therefore comes second, as in "open challenges tb
    // theirs".
    if (what == "challenges") {
        const bool realTime = !words.empty() && words[0] == "rt";
        reply = realTime ? "PLRR" : "MTR";
        opener = [realTime] { return DashboardButton(realTime ? "RTC" : "TBC"); };
        if (!words.empty()) words.erase(words.begin());
    }
    screen_ = what;
    Then("the lobby to take a tap", [opener] {
        const GS* gs = GS::Inst;
        if (gs == nullptr || !gs->isCanTouchUI) return Poll::Wait;
        return opener() ? Poll::Done : Poll::Fail;
    });
    ThenReply(reply, FrontList);
    // The tabs asked for, each a request of its own.
    for (const std::string& tab : words) {
        if (what == "buddies") {
            const int index = tab == "friends" ? 0 : tab == "blocked" ? 2 : 1;
            // Index 1 is taken as the tab already in front, so neither a tap nor a reply is
            // queued. Words other than "friends" and "blocked" end here too.
            if (index == 1) continue;
            ThenDo("the tab " + tab, [index] {
                if (Buddies* buddies = Buddies::Inst) buddies->SetInFront(index);
            });
            ThenReply(index == 0 ? "FFLR" : "BOLR", FrontList);
        } else if (what == "leaderboard") {
            // These two describe the board as it first opens, so they cause no tap; waiting for a
            // further reply to them would run into the timeout.
            if (tab == "friends" || tab == "run") continue;
            const std::string arg = tab == "global" ? "glob" : tab == "wic" ? "wkt" : tab;
            ThenDo("the tab " + tab, [arg] {
                if (Leaderboard* board = Leaderboard::Inst) board->OnSwitchList(arg);
            });
            // The board's reply is "LBF" or "LBG" by the type on show.
            Then("the board's reply", [this] {
                // The code is worked out at each poll, not when the step is planned, because the
                // type on show depends on the tabs tapped before. That is why ThenReply, which
                // takes a fixed code, is not used here.
                const Leaderboard* board = Leaderboard::Inst;
                if (board == nullptr) return Poll::Fail;
                const std::string code = board->LBTypeID == 0 ? "LBF" : "LBG";
                if (!Arrived(code) || frame_ < receivedAt_[code] + 2) return Poll::Wait;
                ListController* list = FrontList();
                return list && list->filling() ? Poll::Wait : Poll::Done;
            });
        } else if (what == "challenges" && (tab == "theirs" || tab == "results")) {
            const bool results = tab == "results";
            ThenDo("the tab " + tab, [results] {
                if (ChallengeController* window = ChallengeController::Inst)
                    window->OnSwitchList(results ? "GR" : "TT");
            });
            ThenReply(results ? "PLRR" : "TTR", FrontList);
        } else if (what == "quests" && tab == "lifetime") {
            ThenDo("the tab lifetime", [] {
                if (QuestController* quests = QuestController::Inst) quests->OnSwitchList("1");
            });
            ThenReply("QUESTSR", FrontList);
        }
    }
    Then("the rows", [this, what, until, window] {
        // The screens without a list: the kit worn, the profile's statistics.
        if (what == "kit" || what == "profile") {
            // Neither screen has a list in this report, so an "until" name has no effect for them.
            platform::Json line = what == "kit" ? KitShown() : ProfileShown();
            line["screen"] = what;
            PrintStep("open", std::move(line));
            return Poll::Done;
        }
        ListController* list = FrontList();
        if (list == nullptr) return Poll::Fail;
        platform::Json rows = RowsOf(*list);
        // The awaited row is not there yet: the window is closed and Again makes Act plan the
        // whole step anew after 1.5 seconds, which fetches a fresh list. This goes on until the
        // row appears or the step's time is up.
        if (!until.empty() && RowNamed(until) == nullptr) {
            lastRows_ = rows.dump();
            window->close();
            return Poll::Again;
        }
        platform::Json line{{"step", "open"}, {"screen", what}, {"rows", rows}};
        // The leaderboard adds the player's position and the board really on show, read from the
        // window and not from the script's words, so a tab that did not switch can be seen in the
        // output.
        if (const Leaderboard* board = Leaderboard::Inst) {
            line["position"] = TextOf(board->PositionTxt);
            line["board"] = std::string(board->LBTypeID == 0 ? "friends" : "global") + " " +
                            (board->ListIndex == 1   ? "run"
                             : board->ListIndex == 2 ? "wic"
                                                     : "coin");
        }
        Print(line);
        return Poll::Done;
    });
}

void SocialScript::Rows(const Step& /*step*/) {
    Then("the rows", [this] {
        ListController* list = FrontList();
        if (list == nullptr) return Poll::Fail;
        Print(platform::Json{{"step", "rows"}, {"screen", screen_}, {"rows", RowsOf(*list)}});
        return Poll::Done;
    });
}

void SocialScript::Row(const Step& step) {
    // Both arguments are single words, so this step reaches rows whose shown name has no blank in
    // it.
    const std::string name = step.args[0];
    const std::string button = step.args[1];
    // The first stage finds out what the press opened and the second waits accordingly. The values
    // are shared because the stages are separate functions that run in different polls.
    auto row = std::make_shared<platform::Handle<ListCell>>();
    auto chat = std::make_shared<bool>(false);
    auto profile = std::make_shared<bool>(false);
    Then("a row showing " + name, [this, name, button, row, chat, profile] {
        ListCell* cell = RowNamed(name);
        if (cell == nullptr) return Poll::Fail;
        *row = platform::Handle<ListCell>(cell);
        // A chat or profile that was open before the press does not count as opened by it. Both
        // are compared before and after in this one poll, so the press has to create the screen
        // before it returns to be noticed.
        const bool hadChat = Chat::Inst != nullptr;
        const bool hadProfile = ProfileScreen::Inst != nullptr;
        cell->BtnAction(button);
        // A question first: answered "OK", as the player would.
        if (UIAlert* alert = UIAlert::Inst; alert && alert->transform()->localScale().x > 0.f) {
            alert->OnButtonClick("OK");
        }
        *chat = !hadChat && Chat::Inst != nullptr;
        *profile = !hadProfile && ProfileScreen::Inst != nullptr;
        return Poll::Done;
    });
    Then("the row's answer", [this, name, button, row, chat, profile] {
        if (*chat) {
            // The chat's content comes with this reply; before it arrives the bubbles would be
            // reported without the stored messages.
            if (!Arrived("MESSAGER")) return Poll::Wait;
            Print(platform::Json{{"step", "row"}, {"name", name}, {"button", button}, {"chat", BubblesShown()}});
            return Poll::Done;
        }
        if (*profile) {
            if (!Arrived("INFOR")) return Poll::Wait;
            platform::Json line = ProfileShown();
            line["step"] = "row";
            line["button"] = button;
            Print(line);
            return Poll::Done;
        }
        const ListCell* cell = row->get();
        // The row may be removed by its own action. A destroyed cell makes the handle null and one
        // about to go reports isDestroying; both mean done. A row that stays is waited for until
        // it expects no more replies.
        const bool gone = cell == nullptr || cell->gameObject()->isDestroying();
        if (!gone && !cell->waitingFor().empty()) return Poll::Wait;
        Print(platform::Json{{"step", "row"}, {"name", name}, {"button", button}, {"rowGone", gone}});
        return Poll::Done;
    });
}

void SocialScript::Press(const Step& step) {
    const std::string arg = step.args[0];
    Then("the profile's button " + arg + " to be pressable", [arg] {
        ProfileScreen* profile = ProfileScreen::Inst;
        if (profile == nullptr) return Poll::Fail;
        // While the profile does not take clicks the stage waits, but a button that is hidden,
        // dead or unknown fails at once below.
        if (!profile->isCanClick) return Poll::Wait;
        // A player presses only what the profile shows him, and only while it is alive.
        const auto shown = [](const platform::Handle<platform::GameObject>& piece) {
            return piece && piece->activeInHierarchy();
        };
        const bool pressable = arg == "add"      ? Pressable(profile->AddFrnd)
                               : arg == "block"  ? Pressable(profile->Block)
                               : arg == "msg"    ? Pressable(profile->Message)
                               : arg == "report" ? Pressable(profile->Report)
                               : arg == "edit"   ? shown(profile->EditProfile)
                               : arg == "PC"     ? shown(profile->PCBtn)
                                                 : false;
        if (!pressable) return Poll::Fail;
        profile->OnButotnClick(arg);
        return Poll::Done;
    });
    // These three presses lead to a request whose reply is awaited. The other buttons have no code
    // here, so the profile is reported in the same frame, before an answer could change it.
    const std::string code = arg == "block" ? "BRBR" : arg == "msg" ? "MESSAGER" : arg == "edit" ? "AVATARR" : "";
    if (!code.empty()) ThenReply(code);
    Then("the profile after " + arg, [this, arg] {
        platform::Json line{{"step", "press"}, {"button", arg}};
        if (arg == "msg") line["chat"] = BubblesShown();
        // The press may have closed the profile, so it is reported just when it still exists.
        if (ProfileScreen::Inst) line["profile"] = ProfileShown();
        Print(line);
        return Poll::Done;
    });
}

void SocialScript::Back(const Step& /*step*/) {
    // Filled by the first stage with the test for the screen it closed, and used by the second,
    // since closing may take several frames.
    auto closing = std::make_shared<std::function<bool()>>();
    Then("a screen to close", [closing] {
        // The order runs from screens that lie over others down to the windows themselves, so one
        // "back" closes what the player sees on top and leaves the rest open.
        if (Chat* chat = Chat::Inst) {
            chat->OnBack();
            *closing = [] { return Chat::Inst == nullptr; };
        } else if (AvatarScreen* avatar = AvatarScreen::Inst) {
            avatar->OnCancel();
            *closing = [] { return AvatarScreen::Inst == nullptr; };
        } else if (PlayerCustomization* kit = PlayerCustomization::Inst; kit && Shown(*kit)) {
            kit->CloseScreen();
            *closing = [] { return PlayerCustomization::Inst == nullptr; };
        } else if (ProfileScreen* profile = ProfileScreen::Inst) {
            if (!profile->isCanClick) return Poll::Wait;
            profile->OnButotnClick("back");
            *closing = [] { return ProfileScreen::Inst == nullptr; };
        } else {
            for (const Window& window : Windows()) {
                if (!window.exists()) continue;
                window.close();
                *closing = window.exists;
                *closing = [exists = window.exists] { return !exists(); };
                break;
            }
        }
        // An empty function means that nothing was open to close, which fails the step.
        return *closing ? Poll::Done : Poll::Fail;
    });
    Then("the screen to close", [this, closing] {
        if (!(*closing)()) return Poll::Wait;
        Print(platform::Json{{"step", "back"}});
        return Poll::Done;
    });
}

// Shared by Name and Photo: applies the edit, presses Continue and waits until the screen is gone.
// The avatar screen has to be open already, or the first stage fails.
void SocialScript::ThenAvatar(const std::string& step, std::function<void(AvatarScreen&)> edit) {
    Then("the avatar screen", [edit = std::move(edit)] {
        AvatarScreen* avatar = AvatarScreen::Inst;
        if (avatar == nullptr) return Poll::Fail;
        edit(*avatar);
        return Poll::Done;
    });
    ThenDo("Continue", [] {
        if (AvatarScreen* avatar = AvatarScreen::Inst) avatar->OnChangeAndContinueButtonClick();
    });
    Then("the avatar screen to close", [this, step] {
        if (AvatarScreen* avatar = AvatarScreen::Inst) {
            // While the screen is still there, a text in its problem label means the change was
            // refused: it is printed and the step fails. Without a text the answer is still on its
            // way.
            const std::string problem = TextOf(avatar->Problem);
            if (!problem.empty()) {
                Print(platform::Json{{"step", step}, {"problem", problem}});
                return Poll::Fail;
            }
            return Poll::Wait;
        }
        // The player is read after the screen has closed, so the line shows the name and picture
        // the game now holds, not the ones asked for.
        platform::Json line = Player();
        line["step"] = step;
        Print(line);
        return Poll::Done;
    });
}

void SocialScript::Name(const Step& step) {
    ThenAvatar("name", [name = step.args[0]](AvatarScreen& avatar) {
        if (platform::InputField* field = avatar.TxtFieldUserName.get()) field->SetText(name);
        avatar.OnUpdateUserName(name);
    });
}

void SocialScript::Photo(const Step& step) {
    // The native picker's answer: the picked file's path.
    ThenAvatar("photo", [file = step.args[0]](AvatarScreen& avatar) { avatar.OnPhotoPick(file); });
}

void SocialScript::Send(const Step& step) {
    const std::string text = step.args[0];
    Then("the chat", [text] {
        Chat* chat = Chat::Inst;
        if (chat == nullptr) return Poll::Fail;
        // The chat may be open before its partner is known; the text is held back until the
        // partner's ID is there.
        if (chat->OppInfo.ID.empty()) return Poll::Wait;
        platform::InputField* field = chat->MsgField.get();
        if (field == nullptr) return Poll::Fail;
        field->SetText(text);
        chat->OnSendMsg();
        return Poll::Done;
    });
}

void SocialScript::Say(const Step& step) {
    // Queues the stage that sends, then adds one that waits for the text to come back as an own
    // bubble. Send alone does not wait for that.
    Send(step);
    const std::string text = step.args[0];
    Then("the echo of \"" + text + "\"", [this, text] {
        for (const platform::Json& bubble : BubblesShown()) {
            // The match is by exact text among all bubbles now in the chat, older ones included,
            // so different texts keep repeated steps apart. A bubble without the "mine" value
            // counts as not his own.
            if (bubble.value("mine", false) && bubble.value("text", "") == text) {
                Print(platform::Json{{"step", "say"}, {"text", text}, {"echoed", true}});
                return Poll::Done;
            }
        }
        return Poll::Wait;
    });
}

void SocialScript::Hear(const Step& step) {
    const std::string text = step.args[0];
    Then("the partner's \"" + text + "\"", [this, text] {
        if (Chat::Inst == nullptr) return Poll::Fail;
        for (const platform::Json& bubble : BubblesShown()) {
            // Here a missing "mine" counts as the player's own, so just a bubble known to be the
            // partner's can satisfy the step.
            if (!bubble.value("mine", true) && bubble.value("text", "") == text) {
                Print(platform::Json{{"step", "hear"}, {"text", text}});
                return Poll::Done;
            }
        }
        return Poll::Wait;
    });
}

void SocialScript::Bubbles(const Step& /*step*/) {
    Then("the chat", [this] {
        if (Chat::Inst == nullptr) return Poll::Fail;
        Print(platform::Json{{"step", "bubbles"}, {"chat", BubblesShown()}});
        return Poll::Done;
    });
}

void SocialScript::Me(const Step& /*step*/) {
    Then("the player", [this] {
        PrintStep("me", Player());
        return Poll::Done;
    });
}

void SocialScript::Mark(const Step& step) {
    const std::string file = step.args[0];
    Then("the mark " + file, [this, file] {
        // Creates the file, or empties an existing one, as a signal. Together with Await it lets
        // two running games take turns: one marks a file when it is ready and the other waits for
        // it.
        std::ofstream(file) << "marked\n";
        Print(platform::Json{{"step", "mark"}, {"file", file}});
        return Poll::Done;
    });
}

void SocialScript::Await(const Step& step) {
    const std::string file = step.args[0];
    Then("the mark " + file, [this, file] {
        // The form with an error code does not throw, so a path that cannot be read simply counts
        // as not there yet. A file left from an earlier run lets the step pass at once.
        std::error_code error;
        if (!std::filesystem::exists(file, error)) return Poll::Wait;
        Print(platform::Json{{"step", "await"}, {"file", file}});
        return Poll::Done;
    });
}

void SocialScript::Tap(const Step& step) {
    const std::string name = step.args[0];
    Then("the button " + name, [this, name] {
        platform::GameObject* object = platform::GameObject::Find(name);
        platform::Button* button = object ? object->GetComponent<platform::Button>() : nullptr;
        // A button that is missing, hidden or not yet pressable is waited for, unlike in Press,
        // because this step is used for objects that may still be on their way in.
        if (button == nullptr || !object->activeInHierarchy() || !button->IsInteractable()) return Poll::Wait;
        button->Press();
        Print(platform::Json{{"step", "tap"}, {"button", name}});
        return Poll::Done;
    });
}

void SocialScript::Scene(const Step& step) {
    const std::string name = step.args[0];
    Then("the scene " + name, [this, name] {
        if (platform::SceneManager::ActiveSceneName() != name) return Poll::Wait;
        Print(platform::Json{{"step", "scene"}, {"scene", name}});
        return Poll::Done;
    });
}

void SocialScript::Wait(const Step& step) {
    const std::optional<double> seconds = platform::ParseDouble(step.args[0]);
    if (!seconds || *seconds < 0.0) {
        Then("a number of seconds", [] { return Poll::Fail; });
        return;
    }
    // The end is fixed when the step is planned. The step's time limit still applies, so a wait
    // longer than stepTimeout_ fails; a Timeout step before it can raise the limit.
    const double until = Now() + *seconds;
    Then("the time to pass", [until] { return Now() >= until ? Poll::Done : Poll::Wait; });
}

void SocialScript::Timeout(const Step& step) {
    const std::optional<double> seconds = platform::ParseDouble(step.args[0]);
    if (!seconds || *seconds <= 0.0) {
        Then("a number of seconds", [] { return Poll::Fail; });
        return;
    }
    // Takes effect at once and holds for all later steps until it is changed again. No stage is
    // queued, so Act goes on to the next step in the following frame.
    stepTimeout_ = *seconds;
}

void SocialScript::Pick(const Step& step) {
    const std::optional<int> category = platform::ParseInt(step.args[0]);
    const std::optional<int> index = platform::ParseInt(step.args[1]);
    Then("the kit editor's cell " + step.args[0] + " " + step.args[1], [this, category, index] {
        PlayerCustomization* kit = PlayerCustomization::Inst;
        // The arguments are checked inside the stage, so a word that is not a number or a category
        // outside 0 to kCategories - 1 fails in the usual way.
        if (kit == nullptr || !category || !index || *category < 0 || *category >= PlayerCustomization::kCategories) {
            return Poll::Fail;
        }
        // The category is switched just when another one is open. The cells are read in the same
        // poll, so the list must already hold the new category's cells when OnBtnClick returns.
        if (kit->curselection != *category) kit->OnBtnClick(*category);
        for (const platform::Handle<ColorCell>& handle : kit->list) {
            ColorCell* cell = handle.get();
            if (cell == nullptr || cell->Index != *index) continue;
            cell->OnClick();
            PrintStep("pick", KitShown());
            return Poll::Done;
        }
        return Poll::Fail;
    });
}

void SocialScript::ThenKitButton(const std::string& what,
                                 platform::Handle<platform::Button> PlayerCustomization::*button,
                                 void (PlayerCustomization::*press)()) {
    // Buy and Save differ just in the button and the method, so both are passed as pointers to
    // members. A button that is not pressable at this moment fails the step without a wait.
    Then("the kit editor's " + what, [button, press] {
        PlayerCustomization* kit = PlayerCustomization::Inst;
        if (kit == nullptr || !Pressable(kit->*button)) return Poll::Fail;
        (kit->*press)();
        return Poll::Done;
    });
}

void SocialScript::Buy(const Step& /*step*/) {
    ThenKitButton("Buy", &PlayerCustomization::BuyBtn, &PlayerCustomization::OnBuy);
    // Paid ("PCBUYR"), or refused for want of coins ("NEC").
    Then("the purchase's answer", [this] {
        // Either reply ends the step, and a refusal is a normal result, told by "answer" in the
        // line. Each code is compared with the snapshot taken right after the press.
        for (const char* code : {"PCBUYR", "NEC"}) {
            if (!Arrived(code)) continue;
            platform::Json line = KitShown();
            line["step"] = "buy";
            line["answer"] = code;
            Print(line);
            return Poll::Done;
        }
        return Poll::Wait;
    });
}

void SocialScript::Save(const Step& /*step*/) {
    ThenKitButton("Save", &PlayerCustomization::SaveBtn, &PlayerCustomization::OnSave);
    ThenReply("PCSAVER");
    Then("the saved kit", [this] {
        PrintStep("save", KitShown());
        return Poll::Done;
    });
}

void SocialScript::Claim(const Step& step) {
    const std::string title = step.args[0];
    // Noted before the press, because the list that comes back shows the state after the claim.
    auto claimable = std::make_shared<bool>(false);
    Then("the claim button of the quest " + title, [this, title, claimable] {
        auto* quest = dynamic_cast<QuestCell*>(RowNamed(title));
        platform::Transform* claim = quest ? quest->transform()->Find("ClaimBtn") : nullptr;
        platform::Button* button = claim ? claim->gameObject()->GetComponent<platform::Button>() : nullptr;
        // The button has to accept input, but the tint over it does not stop the press. A quest
        // that is not ready can thus be claimed on purpose, and the line then shows claimable as
        // false.
        if (button == nullptr || !button->IsInteractable()) return Poll::Fail;
        *claimable = !Showing(quest->btnClaimTilt);
        button->Press();
        return Poll::Done;
    });
    // The server answers every claim with the quest's list again (after the balance when it paid).
    ThenReply("QUESTSR", FrontList);
    // Prints the coins and the rows after the new list has filled, so a reader can compare them
    // with an earlier report to see whether the claim paid.
    Then("the quests after the claim", [this, title, claimable] {
        ListController* list = FrontList();
        if (list == nullptr) return Poll::Fail;
        const GS* gs = GS::Inst;
        Print(platform::Json{{"step", "claim"},
                             {"title", title},
                             {"claimable", *claimable},
                             {"coins", gs ? gs->CoinsCount : 0},
                             {"rows", RowsOf(*list)}});
        return Poll::Done;
    });
}

void SocialScript::Challenge(const Step& step) {
    const std::string name = step.args[0];
    // Without more words the match is one over for a bet of 100. The challenges window must be
    // open already; this step does not open it.
    const std::string overs = step.args.size() > 1 ? step.args[1] : "1";
    const std::string bet = step.args.size() > 2 ? step.args[2] : "100";
    Then("the challenges window", [overs] {
        ChallengeController* window = ChallengeController::Inst;
        // One over presses "SO" and three press "TO"; another number fails at once, as does a
        // missing window. A window that is still hidden or has no type yet is waited for.
        if (window == nullptr || (overs != "1" && overs != "3")) return Poll::Fail;
        if (!Shown(*window) || window->cType.empty()) return Poll::Wait;
        window->OnButtonClick(overs == "1" ? "SO" : "TO");
        return BetCoinsController::Inst != nullptr ? Poll::Done : Poll::Fail;
    });
    Then("the bet " + bet + " on the bet screen",
         [bet] { return friend_play::PickBet(bet) ? Poll::Done : Poll::Wait; });
    // The polls share this one value, which is passed to PressFriendTile together with the time. A
    // local variable in the stage would start from zero at each poll.
    auto nextFriends = std::make_shared<float>(0.f);
    Then(name + " in the grid of online friends", [this, name, nextFriends] {
        if (!friend_play::PressFriendTile(name, platform::Time::realtimeSinceStartup(), *nextFriends)) {
            return Poll::Wait;
        }
        const GS* gs = GS::Inst;
        PrintStep("challenge", platform::Json{{"name", name}, {"mode", gs ? static_cast<int>(gs->gameMode) : 0}});
        return Poll::Done;
    });
}

void SocialScript::Accept(const Step& step) {
    const std::string name = step.args[0];
    Then("a play request from " + name, [this, name] {
        const FrndReqAlertBox* card = FrndReqAlertBox::Inst;
        // The name is compared before the card is accepted, so a request from someone else is left
        // unanswered and the stage goes on waiting.
        if (card == nullptr || TextOf(card->Name) != name) return Poll::Wait;
        std::string shown;
        if (!friend_play::AcceptPlayRequestCard(shown)) return Poll::Wait;
        PrintStep("accept", platform::Json{{"request", shown}});
        return Poll::Done;
    });
}

void SocialScript::Play(const Step& step) {
    // Without a word the seed is 1; a word that is not a number fails the step. The same seed
    // gives the same choices by the scripted player.
    const std::optional<int> seed = step.args.empty() ? std::optional<int>(1) : platform::ParseInt(step.args[0]);
    if (!seed) {
        Then("a seed", [] { return Poll::Fail; });
        return;
    }
    // One player serves the whole match and is kept alive by the stage, as its plans and its
    // generator must carry over from frame to frame.
    auto player = std::make_shared<scripted::ScriptedPlayer>(static_cast<std::uint64_t>(*seed));
    Then("the match scene",
         [] { return platform::SceneManager::ActiveSceneName() == "Cricket" ? Poll::Done : Poll::Wait; });
    Then("the match's result", [this, player] {
        // A stage that waits is polled once per call of the script's Act, so the player acts once
        // a frame as it requires. The whole match, and the wait for its scene, has to fit in
        // stepTimeout_.
        player->Act();
        GameResult* card = GameResult::Inst;
        // The card counts as ready when it has a result and its Home button can be pressed.
        if (card == nullptr || card->Result.empty() || !Pressable(card->BtnHome)) return Poll::Wait;
        const GS* gs = GS::Inst;
        PrintStep("play", platform::Json{{"result", card->Result},
                                         {"title", TextOf(card->WinTitle)},
                                         {"user", TextOf(card->UserUI.Score)},
                                         {"userOver", TextOf(card->UserUI.Over)},
                                         {"opp", TextOf(card->OPPUI.Score)},
                                         {"oppOver", TextOf(card->OPPUI.Over)},
                                         {"table", gs ? gs->TableId : std::string()}});
        // Pressed after the line is printed, because leaving the match may take the card and its
        // texts away.
        card->OnHomeBtnClick();
        return Poll::Done;
    });
    // The step ends back in the settled lobby, so the next one can open windows. A poll made
    // outside the Menu scene clears the old start, and the two seconds are then counted afresh.
    Then("the lobby", [this] { return InLobby() ? Poll::Done : Poll::Wait; });
}

// ---- what the screens show ----

platform::Json SocialScript::KitShown() const {
    // Without the editor the result is an empty object, so callers can still add their "step" to
    // it. The "kit" array keeps a fixed order: dress colour, pattern, pattern colour, accessory
    // colour, skin colour.
    const PlayerCustomization* kit = PlayerCustomization::Inst;
    if (kit == nullptr) return platform::Json::object();
    return platform::Json{{"kit",
                           {kit->SeldressColor, kit->SeldressPatternID, kit->SeldressPatternColor, kit->SelAcessColor,
                            kit->SelSkinColor}},
                          {"coins", TextOf(kit->coinsTxt)},
                          {"buy", Pressable(kit->BuyBtn)},
                          {"save", Pressable(kit->SaveBtn)}};
}

// Builds one object per living row. The name and id are common to all, and the cell's real type
// decides which further values are added.
platform::Json SocialScript::RowsOf(ListController& list) const {
    platform::Json rows = platform::Json::array();
    for (const platform::Handle<ListCell>& handle : list.cells) {
        ListCell* cell = handle.get();
        // A row being destroyed may still be in the list until it is gone; leaving it out keeps
        // removed players from being reported.
        if (cell == nullptr || cell->gameObject()->isDestroying()) continue;
        platform::Json row{{"name", ShownName(*cell)}, {"id", cell->rUserID}};
        if (const auto* buddy = dynamic_cast<const BuddyCell*>(cell)) {
            row["run"] = TextOf(buddy->RunTxt);
            row["wic"] = TextOf(buddy->WicketTxt);
            // Some rows have no play button; "play" is left out for them, so a reader can tell
            // that from a button that is not pressable.
            if (buddy->PlayBtn) row["play"] = Pressable(buddy->PlayBtn);
        } else if (const auto* board = dynamic_cast<const LeaderboardCell*>(cell)) {
            row["rank"] = TextOf(board->RowID);
            row["value"] = TextOf(board->ValueTxt);
            row["message"] = Pressable(board->MsgBtn);
        } else if (const auto* inbox = dynamic_cast<const InboxCell*>(cell)) {
            const platform::Image* bg = inbox->BG.get();
            row["unread"] = bg != nullptr && bg->enabled();
        } else if (const auto* quest = dynamic_cast<const QuestCell*>(cell)) {
            // A quest has its own number, which replaces the player ID set above.
            row["id"] = quest->Id;
            row["status"] = TextOf(quest->DetailTxt);
            row["bonus"] = TextOf(quest->CoinsTxt);
            row["target"] = quest->target;
            row["achieved"] = quest->achieved;
            row["claimable"] = !Showing(quest->btnClaimTilt);
            row["disabled"] = Showing(quest->disableTilt);
        } else if (const auto* mine = dynamic_cast<const ChallengeMTCell*>(cell)) {
            row["table"] = mine->tableID;
            row["score"] = TextOf(mine->Score);
            row["over"] = TextOf(mine->Over);
            row["coins"] = mine->coinval;
        } else if (const auto* result = dynamic_cast<const ChallengeRESCell*>(cell)) {
            row["user"] = TextOf(result->UserScore);
            row["opp"] = TextOf(result->OppScore);
            row["userOver"] = TextOf(result->UserOver);
            row["oppOver"] = TextOf(result->OppOver);
            row["userResult"] = TextOf(result->UserRes);
            row["oppResult"] = TextOf(result->OppRes);
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// Looks in the list in front and returns the first living row with this exact name, or null when
// there is no list or no such row. Row, Claim and the "until" of Open rely on it.
ListCell* SocialScript::RowNamed(const std::string& name) {
    ListController* list = FrontList();
    if (list == nullptr) return nullptr;
    for (const platform::Handle<ListCell>& handle : list->cells) {
        ListCell* cell = handle.get();
        if (cell == nullptr || cell->gameObject()->isDestroying()) continue;
        if (ShownName(*cell) == name) return cell;
        // The player's own row reads "You".
        const GS* gs = GS::Inst;
        // Lets a script name the player himself. The ID is compared as well, so this way in leads
        // to his own row and to no other.
        if (gs && gs->userInfo && name == gs->userInfo->name && cell->rUserID == gs->userInfo->ID) return cell;
    }
    return nullptr;
}

platform::Json SocialScript::ProfileShown() const {
    const ProfileScreen* profile = ProfileScreen::Inst;
    if (profile == nullptr) return platform::Json::object();
    // The picture address the server sent with the statistics.
    std::string picture;
    // No label shows the address, so it is read from the latest such reply. It stays empty when
    // none has come or when its data is not an object.
    if (const auto info = last_.find("INFOR"); info != last_.end()) {
        const platform::Json& message = info->second;
        if (message.contains("data") && message["data"].is_object()) picture = SocialUi::Value(message["data"], "pp");
    }
    return platform::Json{{"id", profile->rUserID},
                          {"name", TextOf(profile->Name)},
                          {"runs", TextOf(profile->Runs)},
                          {"wickets", TextOf(profile->Wickets)},
                          {"won", TextOf(profile->GameWon)},
                          {"matches", TextOf(profile->Match)},
                          {"picture", picture},
                          {"add", Pressable(profile->AddFrnd)},
                          {"message", Pressable(profile->Message)},
                          {"block", Pressable(profile->Block)},
                          {"report", Pressable(profile->Report)}};
}

// Returns an array even when no chat is open, so Say and Hear can loop over it in any state and
// simply find nothing.
platform::Json SocialScript::BubblesShown() const {
    platform::Json bubbles = platform::Json::array();
    const Chat* chat = Chat::Inst;
    const platform::RectTransform* content = chat ? chat->ContentRect.get() : nullptr;
    if (content == nullptr) return bubbles;
    for (const ChatMsgCell* cell : content->gameObject()->GetComponentsInChildren<ChatMsgCell>()) {
        bubbles.push_back({{"text", TextOf(cell->MsgTxt)}, {"mine", cell->mine}});
    }
    return bubbles;
}

// Reads the game's own record of the player, not a screen, so it works in any scene. Before
// sign-in it is an empty object.
platform::Json SocialScript::Player() const {
    const GS* gs = GS::Inst;
    if (gs == nullptr || !gs->userInfo) return platform::Json::object();
    return platform::Json{{"id", gs->userInfo->ID},
                          {"name", gs->userInfo->name},
                          {"coins", gs->CoinsCount},
                          {"picture", gs->userInfo->PicUrl}};
}

}  // namespace social_script
