// Log lines captured for a test instead of printed: from every thread, while the capture lives; the
// output goes back to stderr when it goes, however the test ends (an ASSERT that returns early too).
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace testing_support {

class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The texts of the lines so far, in order: all of them, or those of one level.
    std::vector<std::string> Lines() const;
    std::vector<std::string> Lines(platform::LogLevel level) const;
    // The lines so far as "category: text".
    std::vector<std::string> LinesWithCategory() const;
    // Whether any line so far contains `text` (in its category or its text).
    bool Mentions(std::string_view text) const;

private:
    struct Line {
        platform::LogLevel level;
        std::string category;
        std::string text;
    };
    mutable std::mutex mutex_;  // lines come from the network and HTTP threads too
    std::vector<Line> lines_;
};

}  // namespace testing_support
