// A test tool: one whole local match against the robot, played headless from its first ball to its card, the
// local player's side pressed by the scripted player: a practice match from the toss to the result, an endless
// innings to its tenth wicket and its card, or the two-ball net practice to its pop-up and back to the lobby.
// Every ball the scoreboard counts becomes a BallRecord.
// Contract: main thread. Needs a running engine booted into the first scene (the global state exists); Play()
// steps it on the simulated clock. The same seed (the game's random numbers and the player's choices) plays the
// same match.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/ScriptedPlayer.h"
#include "core/GS.h"
#include "match/engine/Ball.h"
#include "match/engine/GamePlay.h"
#include "match/engine/StumpControler.h"
#include "match/players/Bowler.h"
#include "match/players/WicketKeeper.h"
#include "match/ui/EndlessResult.h"
#include "match/ui/GameResult.h"
#include "match/ui/HUDManager.h"
#include "match/ui/ScoreBoard.h"
#include "match/ui/StartUpTutorial.h"
#include "platform/app/Engine.h"
#include "platform/json/Json.h"
#include "platform/random/Random.h"
#include "platform/scene/SceneManager.h"

namespace local_match {

struct BallRecord {
    int inning = 1;
    int over = 1;  // the over the ball was bowled in, from 1
    int ball = 1;  // the legal ball of that over, 1..6; a wide or no-ball shares the number of the ball to come
    bool userBatting = true;
    int runs = 0;                // runs off the ball (byes and leg byes included, the extra's own run not)
    std::string extra = "none";  // "none", "wd", "nb", "bye", "legbye"
    std::string wicket = "none";
    // The kind of dismissal as a scorer writes it: "bowled", "lbw", "caught", "caught behind", "run out",
    // "stumped" (the keeper breaking the stumps with the ball in his gloves), or "none".
    std::string dismissal = "none";
    int score = 0;
    int wickets = 0;

    platform::Json ToJson() const {
        platform::Json line = platform::Json::object();
        line["inning"] = inning;
        line["over"] = over;
        line["ball"] = ball;
        line["batting"] = userBatting ? "user" : "robot";
        line["runs"] = runs;
        line["extra"] = extra;
        line["wicket"] = wicket;
        line["dismissal"] = dismissal;
        line["score"] = score;
        line["wickets"] = wickets;
        return line;
    }
};

struct Innings {
    int score = 0;
    int wickets = 0;
};

struct Outcome {
    bool finished = false;
    std::string result;  // "win", "lose" or "tie" seen from the local player; "done" for an endless card or a lesson
    std::string scene;   // the scene the run ended in
    Innings user;
    Innings robot;
    double simulatedSeconds = 0.0;

    platform::Json ToJson() const {
        platform::Json line = platform::Json::object();
        line["result"] = result;
        line["scene"] = scene;
        line["user"] = {{"score", user.score}, {"wickets", user.wickets}};
        line["robot"] = {{"score", robot.score}, {"wickets", robot.wickets}};
        return line;
    }
};

class LocalMatch {
public:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    using GameMode = Halvex::Cricket::Engine::GameMode;

    LocalMatch(int overs, std::uint64_t seed, scripted::PressTiming timing = scripted::PressTiming::Random,
               GameMode mode = GameMode::Practice)
        : overs_(overs), seed_(seed), mode_(mode), player_(seed, timing) {}

    // Called with each ball as the scoreboard counts it.
    std::function<void(const BallRecord&)> onBall;
    // Called after every frame (a checker's look at the scene); it may set `stop` to end the run there.
    std::function<void()> onFrame;
    bool stop = false;
    // Frames the run goes on after the result (the card opening), each followed by onFrame.
    int framesAfterResult = 0;

    const std::vector<BallRecord>& balls() const { return balls_; }

    // Sets the match up and plays it to its result, or for at most `maxSeconds` of game time.
    Outcome Play(platform::Engine& engine, double maxSeconds) {
        SetUp();
        Outcome outcome;
        while (outcome.simulatedSeconds < maxSeconds) {
            engine.Step(kFrameSeconds);
            outcome.simulatedSeconds += kFrameSeconds;
            Watch();
            WatchBall();
            player_.Act();
            if (onFrame) onFrame();
            if (stop) break;
            if (Finished(outcome)) break;
        }
        for (int i = 0; outcome.finished && !stop && i < framesAfterResult; ++i) {
            engine.Step(kFrameSeconds);
            if (onFrame) onFrame();
        }
        outcome.scene = platform::SceneManager::ActiveSceneName();
        const GS& gs = *GS::Inst;
        for (const auto& inning : {gs.prevInningInfo, gs.curInningInfo}) {
            if (!inning) continue;
            Innings& side = inning->isMyBatting ? outcome.user : outcome.robot;
            side = {inning->score, inning->wicket};
        }
        return outcome;
    }

    // The robot's skill rows as the server's configuration carries them by default.
    static platform::Json RobotTables() {
        return platform::Json::parse(R"({
            "SD_ARRAY": [[30, 34, 8, 16, 60, 20, 10], [25, 38, 9, 18, 63, 22, 15], [20, 42, 10, 20, 66, 24, 20],
                         [15, 46, 11, 22, 69, 26, 25], [10, 50, 12, 24, 72, 28, 30]],
            "BD_ARRAY": [[20, 20, 5], [15, 15, 10], [10, 10, 15], [5, 5, 20], [2, 2, 25]]
        })");
    }

    // Sets a practice match against the robot up and loads the match scene: the player's name, the robot's skill
    // rows, the match and the toss (from `seed`), as the lobby does before a practice match.
    static void StartPractice(int overs, std::uint64_t seed) { StartMatch(overs, seed, GameMode::Practice); }

private:
    bool Finished(Outcome& outcome) const {
        if (mode_ == GameMode::Training) {
            // The lesson is over once its pop-up's OK has led back to the lobby.
            const HUDManager* hud = HUDManager::Inst;
            if (hud && hud->isYouAreDoneShown) lessonDone_ = true;
            if (!lessonDone_ || platform::SceneManager::ActiveSceneName() != "Menu") return false;
            outcome.finished = true;
            outcome.result = "done";
            return true;
        }
        if (mode_ == GameMode::Endless) {
            const EndlessResult* card = EndlessResult::Inst;
            if (!card || !card->isShown) return false;
            outcome.finished = true;
            outcome.result = "done";
            return true;
        }
        const GameResult* card = GameResult::Inst;
        if (!card || card->Result.empty()) return false;
        outcome.finished = true;
        outcome.result = card->Result;
        return true;
    }

    // The match of `mode` set up as the lobby sets it up; a lesson starts from the net-practice panel's OK.
    static void StartMatch(int overs, std::uint64_t seed, GameMode mode) {
        GS& gs = *GS::Inst;
        gs.userInfo->ID = "local";
        gs.userInfo->name = "You";
        gs.SetRobotProbInfoLocal(RobotTables());
        if (mode == GameMode::Training) {
            // The lobby's net-practice panel: its OK starts the lesson.
            gs.OppInfo->Name = "Robot";
            StartUpTutorial().OnOK();
            return;
        }
        gs.StartNewMatch(mode, overs);
        gs.OppInfo->Name = "Robot";
        gs.curInningInfo->isPlayingRobot = true;
        // The toss: the player's call decides who bats first.
        platform::RandomSource toss(seed ^ 0x7055ULL);
        gs.curInningInfo->isMyBatting = toss.Range(0, 2) == 0;
        gs.LoadNextScene("Cricket");
    }

private:
    void SetUp() { StartMatch(overs_, seed_, mode_); }
    // Notes, frame by frame, what tells one dismissal from another after the ball is dead.
    void WatchBall() {
        using namespace Halvex::Cricket::Engine;
        const GamePlay* play = GamePlay::Inst;
        if (!play) return;
        if (play->isThrowBack) ball_.thrownIn = true;
        if (const WicketKeeper* keeper = WicketKeeper::Inst; keeper && keeper->isDirectHit) ball_.directHit = true;
        if (const Bowler* bowler = Bowler::Inst; bowler && bowler->isDirectHit) ball_.directHit = true;
        if (play->WktTyp == WicketType::caught && !ball_.caughtSeen) {
            ball_.caughtSeen = true;
            ball_.edged = Ball::Inst && Ball::Inst->isCut;
        }
        if (play->BattingEnd && play->BattingEnd->anim && play->BattingEnd->anim->IsInState("Off")) {
            ball_.battingEndBroken = true;
        }
    }

    std::string Dismissal(Halvex::Cricket::Engine::WicketType wicket) const {
        using Halvex::Cricket::Engine::WicketType;
        switch (wicket) {
            case WicketType::w:
                return "bowled";
            case WicketType::lbw:
                return "lbw";
            case WicketType::caught:
                return ball_.edged ? "caught behind" : "caught";
            case WicketType::runout:
                return ball_.battingEndBroken && !ball_.directHit && !ball_.thrownIn ? "stumped" : "run out";
            default:
                return "none";
        }
    }

    // Follows each new scoreboard so that every counted ball is recorded.
    void Watch() {
        ScoreBoard* board = ScoreBoard::Inst;
        if (!board || board == watched_.get()) return;
        watched_ = board;
        board->onNewBall.AddListener([this](const std::string&, bool isover) { Record(isover); });
    }

    void Record(bool overComplete) {
        const GS& gs = *GS::Inst;
        const GamePlay* play = GamePlay::Inst;
        if (!gs.curInningInfo || !play) return;
        using namespace Halvex::Cricket::Engine;
        const MatchData& inning = *gs.curInningInfo;
        BallRecord record;
        record.inning = inning.isSecondInning ? 2 : 1;
        record.userBatting = inning.isMyBatting;
        const bool illegal = play->ballExtraTyp == BallExtraType::wd || play->ballExtraTyp == BallExtraType::nb;
        if (illegal) {
            record.over = inning.overs + 1;
            record.ball = inning.overBalls + 1;
            record.extra = std::string(EnumName(play->ballExtraTyp));
        } else {
            record.over = overComplete ? inning.overs : inning.overs + 1;
            record.ball = overComplete ? 6 : inning.overBalls;
            if (play->runExtraTyp != RunExtraType::none) record.extra = std::string(EnumName(play->runExtraTyp));
        }
        const WicketType wicket = play->WktTyp;
        const bool dismissed = wicket == WicketType::w || wicket == WicketType::caught || wicket == WicketType::lbw ||
                               wicket == WicketType::runout;
        if (dismissed) {
            record.wicket = std::string(EnumName(wicket));
            record.dismissal = Dismissal(wicket);
        }
        ball_ = {};
        // A batsman out bowled, caught or leg before scores nothing off the ball; a run-out keeps its runs.
        const bool runsVoid = dismissed && wicket != WicketType::runout;
        record.runs = runsVoid ? 0 : static_cast<int>(play->ballTyp);
        record.score = inning.score;
        record.wickets = inning.wicket;
        balls_.push_back(record);
        if (onBall) onBall(record);
    }

    struct BallFacts {
        bool thrownIn = false;
        bool directHit = false;
        bool caughtSeen = false;
        bool edged = false;
        bool battingEndBroken = false;
    };

    int overs_;
    std::uint64_t seed_;
    BallFacts ball_;
    GameMode mode_;
    mutable bool lessonDone_ = false;
    scripted::ScriptedPlayer player_;
    platform::Handle<ScoreBoard> watched_;
    std::vector<BallRecord> balls_;
};

}  // namespace local_match
