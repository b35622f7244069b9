// The screens and managers of the lobby, the match and the social screens that are not built yet are stand-ins
// in their own folders: each publishes its Inst and its called methods do the least real thing or nothing
// visible, noting the call in this log so that tests can see what reached them. A stand-in replaced by the
// real screen stops noting.
// Contract: main thread; the log only grows until Clear.
#pragma once

#include <string>
#include <string_view>
#include <vector>

class NeighbourCalls {
public:
    static void Note(std::string call);
    static const std::vector<std::string>& All();
    static bool Contains(std::string_view call);
    static void Clear();
};
