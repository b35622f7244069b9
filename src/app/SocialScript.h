// A test tool: a script of social steps played by the headless client in the lobby, through the same screens and
// their own actions a player would use (the header's and the dashboard's buttons, the windows' tabs, the rows'
// buttons, the profile's buttons, the chat's field and send button, the avatar screen's name field, photo pick and
// Continue). Each step waits for the server's replies it causes (counted by their codes as they arrive) and for the
// screens to show them, then prints what arrived as one line "social: {JSON}", so a test can read it. The script
// starts once the player is signed in and the lobby's start-up checks are done. A step that does not end within its
// time-out (120 s of real time unless "timeout" changes it) ends the script with "social: failed ..."; after the last
// step the script prints "social: done".
//
// A script is one step per line: the step's word, then its words; '#' starts a comment. The steps:
//   open buddies [friends|buddies|blocked] | inbox | notifications | leaderboard [friends|global] [run|wic|coin]
//        | quests [daily|lifetime] | profile | kit | challenges tb|rt      [until NAME]
//        opens the window (or the own profile, or the kit editor from the dashboard), waits for its list (its
//        statistics, its catalogue) and prints its rows (the profile, the kit worn); with "until NAME" the
//        window is closed and opened again (every 1.5 s) until a row shows NAME
//   rows                    prints the rows of the list in front again
//   row NAME BUTTON         presses BUTTON of the row showing NAME in the list in front ("0", "1", "2", "Profile";
//                           a confirmation is answered "OK"); waits for the row's acknowledgement, or for the
//                           profile or chat it opens, and prints it
//   press ARG               presses the profile's button ARG ("add", "block", "msg", "report", "edit", "PC"), which
//                           must be shown and pressable (the step fails otherwise); "block" waits for
//                           the server's acknowledgement, "msg" for the conversation, "edit" for the stock avatars
//   back                    closes the screen in front (chat, avatar screen, kit editor, profile, window)
//   name TEXT / photo FILE  in the avatar screen: the new name / the picked photo, then Continue; waits until the
//                           screen closes and prints the player ("me")
//   pick CATEGORY INDEX     in the kit editor: the category's tab (0 to 4) and its cell INDEX (a pattern counts from 1)
//   buy / save              the kit editor's Buy (waits for "PCBUYR" or "NEC") / Save (waits for "PCSAVER")
//   say TEXT / send TEXT    in the chat: types TEXT and sends it; "say" waits for the server's echo bubble
//   hear TEXT               waits until the chat shows the partner's bubble TEXT
//   claim TITLE             in the quests: presses the claim button of the row titled TITLE (the press reaches the
//                           button under its tint too, as a second tap of a quicker hand), waits for the list the
//                           server sends again and prints it with the balance
//   bubbles                 prints the chat's bubbles
//   tap BUTTON              presses the button object named BUTTON once it is shown and pressable (any screen)
//   scene NAME              waits until the scene NAME is the active one
//   me                      prints the player's id, name, coins and picture
//   mark FILE / await FILE  creates FILE / waits until FILE exists (the order between two players' scripts)
//   challenge NAME [OVERS [BET]]
//                           in the challenges window: a new challenge of OVERS (1 or 3) for BET coins (100), the
//                           bet picked on the bet screen and NAME picked in the matchmaking screen's grid of online
//                           friends (a turn-based one starts at once; a real-time one waits for NAME to accept)
//   accept NAME             accepts NAME's play request on the lobby's card
//   play [SEED]             plays the match that is starting with the scripted player, to its result card; prints
//                           the card, goes home and waits for the lobby
//   wait SECONDS, timeout SECONDS
// NAME is a player's shown name (the player's own name also finds his own row, which reads "You").
// Adding a step: a row in the table of steps (SocialScript.cpp: its word, its least and most words, whether its
// last word takes the rest of the line) and a member that plans its stages; a stage is polled once a frame until it
// says it is done.
// Contract: main thread; Act() once per frame after the frame ran. Real time (the server keeps its own pace).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/object/Handle.h"
#include "platform/ui/Button.h"

class ListController;
class ListCell;
class PlayerCustomization;
class AvatarScreen;

namespace social_script {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
};

// The steps of a script text; false with `error` naming the line of an unknown step or of wrong words.
bool ParseSteps(const std::string& text, std::vector<Step>& steps, std::string& error);

class SocialScript {
public:
    explicit SocialScript(std::vector<Step> steps);
    ~SocialScript();
    SocialScript(const SocialScript&) = delete;
    SocialScript& operator=(const SocialScript&) = delete;

    void Act();
    bool finished() const { return finished_; }
    bool failed() const { return failed_; }

    // What one poll of a stage found.
    enum class Poll { Wait, Done, Again, Fail };
    struct Stage {
        std::string what;
        std::function<Poll()> poll;
    };
    using Plan = void (SocialScript::*)(const Step&);

    // The plans of the steps, which the table of steps names: each queues the stages of its step.
    void Open(const Step& step);
    void Rows(const Step& step);
    void Row(const Step& step);
    void Press(const Step& step);
    void Back(const Step& step);
    void Name(const Step& step);
    void Photo(const Step& step);
    void Say(const Step& step);
    void Send(const Step& step);
    void Hear(const Step& step);
    void Bubbles(const Step& step);
    void Me(const Step& step);
    void Mark(const Step& step);
    void Await(const Step& step);
    void Wait(const Step& step);
    void Timeout(const Step& step);
    void Pick(const Step& step);
    void Buy(const Step& step);
    void Save(const Step& step);
    void Tap(const Step& step);
    void Scene(const Step& step);
    void Claim(const Step& step);
    void Challenge(const Step& step);
    void Accept(const Step& step);
    void Play(const Step& step);

private:
    bool InLobby();
    void BeginStep();
    void Fail(const std::string& why);
    void Print(platform::Json line);
    void PrintStep(const std::string& step, platform::Json line);
    // A message `code` arrived since the stage began.
    bool Arrived(const std::string& code);
    void Then(std::string what, std::function<Poll()> poll);
    void ThenDo(std::string what, std::function<void()> act);
    // Waits until a message `code` arrives after this stage began, then for the list to stop filling.
    void ThenReply(const std::string& code, std::function<ListController*()> list = {});

    // What the screens show, as JSON.
    platform::Json RowsOf(ListController& list) const;
    platform::Json ProfileShown() const;
    platform::Json KitShown() const;
    platform::Json BubblesShown() const;
    platform::Json Player() const;
    ListCell* RowNamed(const std::string& name);
    // Prints the list in front with its screen's name.
    void PrintRows(const std::string& step, const std::string& screen);
    // Edits the avatar screen, presses Continue, waits until it closes and prints the player.
    void ThenAvatar(const std::string& step, std::function<void(AvatarScreen&)> edit);
    void ThenKitButton(const std::string& what, platform::Handle<platform::Button> PlayerCustomization::*button,
                       void (PlayerCustomization::*press)());

    std::vector<Step> steps_;
    std::size_t next_ = 0;
    std::deque<Stage> stages_;
    double stageStart_ = 0.0;
    double stepStart_ = 0.0;
    double againAt_ = -1.0;
    double stepTimeout_ = 120.0;
    double settledAt_ = -1.0;
    bool subscribed_ = false;
    bool finished_ = false;
    bool failed_ = false;
    std::int64_t frame_ = 0;
    // Messages received so far, by code, and the frame the last of each came in.
    std::map<std::string, int> received_;
    std::map<std::string, std::int64_t> receivedAt_;
    std::map<std::string, platform::Json> last_;
    std::map<std::string, int> mark_;
    std::string screen_;    // the window the last "open" opened
    std::string lastRows_;  // the rows an "until" saw last, for the failure's line
};

}  // namespace social_script
