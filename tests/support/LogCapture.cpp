/*
 * Installs a log sink that copies each line into a vector, then answers queries from that vector.
 * Sink and queries take the same mutex, so a query sees whole lines while other threads log. The
 * views passed to the sink are copied into owned strings, which the queries copy again.
 */
#include "support/LogCapture.h"

namespace testing_support {

LogCapture::LogCapture() {
    platform::SetLogSink([this](platform::LogLevel level, std::string_view category, std::string_view text) {
        std::lock_guard lock(mutex_);
        lines_.push_back({level, std::string(category), std::string(text)});
    });
}

LogCapture::~LogCapture() {
    // The sink lambda holds `this`, so it is replaced before the members it writes to are
    // destroyed.
    platform::SetLogSink({});
}

std::vector<std::string> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.text);
    return texts;
}

std::vector<std::string> LogCapture::Lines(platform::LogLevel level) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Line& line : lines_) {
        if (line.level == level) texts.push_back(line.text);
    }
    return texts;
}

std::vector<std::string> LogCapture::LinesWithCategory() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> texts;
    for (const Line& line : lines_) texts.push_back(line.category + ": " + line.text);
    return texts;
}

bool LogCapture::Mentions(std::string_view text) const {
    std::lock_guard lock(mutex_);
    for (const Line& line : lines_) {
        // Searching the joined form lets `text` span both parts: "net: lost" matches category
        // "net" with text "lost".
        if ((line.category + ": " + line.text).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace testing_support
