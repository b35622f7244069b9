// A test tool: what many practice matches add up to, ball by ball, for one side's batting. Outcomes per
// ball (dots, 1 to 6 runs, extras by kind), dismissals by kind, runs per over and the share of runs in sixes.
// Contract: plain data; Add() each ball record of the side, then Print() or read the counts.
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <string>

#include "app/LocalMatch.h"

namespace local_match {

// Add() folds ball records into running totals, and the ratios and the printed report are worked
// out from those totals when asked for, so they can be read at any point. A ball can land in
// several tallies at once, so the groups overlap and don't sum to the deliveries. Nothing here
// checks whose batting a record belongs to; the caller must pass one side's balls only.
class MatchStats {
public:
    static constexpr std::array<const char*, 6> kDismissals{"bowled",        "lbw",     "caught",
                                                            "caught behind", "run out", "stumped"};

    void Add(const BallRecord& ball) {
        ++deliveries;
        const bool illegal = ball.extra == "wd" || ball.extra == "nb";
        if (!illegal) ++legalBalls;
        // A wide or no-ball adds its own run here because the record leaves it out: a wide with 2
        // runs adds 3.
        runs += ball.runs + (illegal ? 1 : 0);
        if (ball.extra != "none") {
            ++extras[ball.extra];
            if (ball.runs > 0) ++extrasRun[ball.extra];
        }
        if (ball.dismissal != "none") {
            ++dismissals[ball.dismissal];
        }
        // The runs index the array directly, so they must lie in 0..6. A run-out's runs reach the
        // total but not this table.
        if (ball.extra == "none" && ball.dismissal == "none") ++byRuns[static_cast<std::size_t>(ball.runs)];
        // Byes, leg byes and wides are left out, as those runs didn't come off the bat; a no-ball
        // hit for six counts 6 here, not 7.
        if (ball.extra == "none" || ball.extra == "nb") {
            if (ball.runs == 6) sixRuns += 6;
            if (ball.runs == 4) fourRuns += 4;
        }
    }

    // Multiplying by 6.0 first keeps the division in floating point: 30 runs off 24 legal balls
    // give 7.5.
    double RunsPerOver() const { return legalBalls ? 6.0 * runs / legalBalls : 0.0; }
    double SixShare() const { return runs ? static_cast<double>(sixRuns) / runs : 0.0; }
    int Dismissals(const std::string& kind) const {
        // A lookup with find() works on a const map and adds no empty entry for a kind that never
        // occurred.
        const auto found = dismissals.find(kind);
        return found == dismissals.end() ? 0 : found->second;
    }
    int Extras(const std::string& kind) const {
        const auto found = extras.find(kind);
        return found == extras.end() ? 0 : found->second;
    }
    int ExtrasRun(const std::string& kind) const {
        const auto found = extrasRun.find(kind);
        return found == extrasRun.end() ? 0 : found->second;
    }

    void Print(std::FILE* out, const char* title) const {
        std::fprintf(out, "%s: %d deliveries, %d legal balls, %d runs, %.2f runs per over\n", title, deliveries,
                     legalBalls, runs, RunsPerOver());
        std::fprintf(out, "  balls off the bat, not out:");
        for (std::size_t r = 0; r < byRuns.size(); ++r) {
            // Fives are listed only when one occurred; the other rows print even at zero.
            if (r == 5 && byRuns[r] == 0) continue;
            std::fprintf(out, " %s %d (%.1f%%)", r == 0 ? "dots" : std::to_string(r).c_str(), byRuns[r],
                         Percent(byRuns[r], deliveries));
        }
        std::fprintf(out, "\n  extras:");
        for (const char* kind : {"wd", "nb", "bye", "legbye"}) {
            std::fprintf(out, " %s %d (%d with runs)", kind, Extras(kind), ExtrasRun(kind));
        }
        int out_ = 0;
        // Sums every recorded kind, while the row below lists only those in kDismissals, so the
        // spellings must match.
        for (const auto& [kind, count] : dismissals) out_ += count;
        std::fprintf(out, "\n  dismissals %d (one every %.1f balls):", out_, out_ ? 1.0 * legalBalls / out_ : 0.0);
        for (const char* kind : kDismissals) {
            std::fprintf(out, " %s %d (%.0f%%)", kind, Dismissals(kind), Percent(Dismissals(kind), out_));
        }
        std::fprintf(out, "\n  runs in sixes %d (%.0f%%), in fours %d (%.0f%%)\n", sixRuns, 100.0 * SixShare(),
                     fourRuns, Percent(fourRuns, runs));
    }

    int deliveries = 0;
    int legalBalls = 0;
    int runs = 0;
    int sixRuns = 0;
    int fourRuns = 0;
    std::array<int, 7> byRuns{};
    std::map<std::string, int> extras;
    std::map<std::string, int> extrasRun;
    std::map<std::string, int> dismissals;

private:
    static double Percent(int part, int whole) { return whole ? 100.0 * part / whole : 0.0; }
};

}  // namespace local_match
