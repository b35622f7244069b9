/*
 * Picks robot picture addresses, shortens display names and completes picture addresses; the
 * completion reads the shared storage prefix at the moment of the call, so the same input can give
 * a different result once the configuration has arrived.
 */
#include "core/Constant.h"

#include <vector>

#include "core/ConfigValues.h"
#include "core/Utf8Text.h"
#include "platform/random/Random.h"

using Halvex::Cricket::Engine::Utf8Length;
using Halvex::Cricket::Engine::Utf8Prefix;

std::string Constant::GetRobotPicUrl() {
    // Integer ranges exclude the upper bound: pictures 1 to 19.
    const int n = platform::Random::Range(1, 20);
    return "images/user_avatar/" + std::to_string(n) + ".png";
}

std::string Constant::FilterTxt(std::string_view str) {
    std::vector<std::string_view> words;
    std::size_t start = 0;
    while (true) {
        const std::size_t blank = str.find(' ', start);
        if (blank == std::string_view::npos) {
            words.push_back(str.substr(start));
            break;
        }
        words.push_back(str.substr(start, blank - start));
        start = blank + 1;
    }
    // The split yields at least one word, even for an empty name, so index 0 is valid.
    const std::string_view first = Utf8Prefix(words[0], 10);
    // Two blanks in a row make the second word empty: "Ann  Lee" gives "Ann".
    if (words.size() == 1 || words[1].empty()) return std::string(first);
    // "Falcon Ridge" has a first word of 6 characters and gives "Falcon R."; "Blackbird Ridge" has
    // 9 and gives "Blackbird".
    if (Utf8Length(first) <= 8) return std::string(first) + " " + std::string(Utf8Prefix(words[1], 1)) + ".";
    return std::string(first);
}

std::string Constant::CheckURLContain(std::string_view userurl) {
    if (userurl.find("https") != std::string_view::npos) return std::string(userurl);
    return ConfigValues::S3URL + std::string(userurl);
}

std::string Constant::DeviceDescription(std::string_view model, std::string_view deviceKind) {
    return std::string(model) + " " + std::string(deviceKind);
}
