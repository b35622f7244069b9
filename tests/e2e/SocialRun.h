// Headless guests against the real game server, each playing a social script (--social-script, app/SocialScript.h)
// through the lobby's own screens, and what their scripts printed. The scripts keep their order between players with
// marks: in a script, "@NAME" stands for the file of the mark NAME in the test's folder.
// Test fixture: main thread; skipped as GameServerRun is.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "GameServerRun.h"
#include "platform/json/Json.h"

namespace e2e {

class SocialRun : public GameServerRun {
protected:
    static constexpr auto kScript = std::chrono::minutes(4);

    // A guest who plays `script` (one step a line), for at most `seconds` of real time.
    std::unique_ptr<ChildProcess> StartPlayer(const std::string& name, const std::string& script, int seconds = 600) {
        return StartClient(name, {"--login", "guest", "--seconds", std::to_string(seconds), "--wall-clock",
                                  "--social-script", WriteScript(name, script).string()});
    }

    // Writes `script` for player `name` into the test's folder, each "@NAME" replaced by its mark's file.
    std::filesystem::path WriteScript(const std::string& name, const std::string& script) {
        std::string text = script;
        for (std::size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at)) {
            const std::size_t end = text.find_first_of(" \n", at);
            const std::string mark = text.substr(at + 1, end - at - 1);
            const std::string file = (dir_ / ("mark-" + mark)).string();
            text.replace(at, end - at, file);
            at += file.size();
        }
        const std::filesystem::path file = dir_ / (name + "-" + std::to_string(++scripts_) + ".script");
        std::ofstream(file) << text;
        return file;
    }

    // Waits (at most `limit`) for the script's end and returns what it printed, one JSON object a line; `from` skips
    // what an earlier run of the same player left in the log.
    static std::vector<platform::Json> Finish(ChildProcess& player, std::size_t from = 0,
                                              std::chrono::milliseconds limit = kScript) {
        EXPECT_EQ(player.Wait(limit), 0) << player.Output();
        std::vector<platform::Json> lines;
        std::istringstream output(player.Output().substr(from));
        for (std::string line; std::getline(output, line);) {
            if (line.rfind("social: {", 0) != 0) continue;
            lines.push_back(platform::Json::parse(line.substr(8), nullptr, false));
        }
        EXPECT_FALSE(lines.empty() || !lines.back().value("done", false)) << player.Output();
        return lines;
    }

    // The `n`-th line (from 0) a step printed, or an empty object.
    static platform::Json Printed(const std::vector<platform::Json>& lines, const std::string& step, int n = 0) {
        for (const platform::Json& line : lines) {
            if (line.value("step", "") == step && n-- == 0) return line;
        }
        return platform::Json::object();
    }

    // The row of `name` in a printed list, or an empty object.
    static platform::Json RowOf(const platform::Json& line, const std::string& name) {
        for (const platform::Json& row : line.value("rows", platform::Json::array())) {
            if (row.value("name", "") == name) return row;
        }
        return platform::Json::object();
    }

    // Gives the guest a name through the own profile's avatar screen.
    static std::string Named(const std::string& name) { return "open profile\npress edit\nname " + name + "\nback\n"; }

    int scripts_ = 0;
};

}  // namespace e2e
