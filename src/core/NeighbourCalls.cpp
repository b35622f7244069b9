/*
 * Keeps one process-wide log of calls, in order and with duplicates.
 */
#include "core/NeighbourCalls.h"

#include <algorithm>

namespace {

// The list is created on first use, so a Note during static initialisation works too.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

}  // namespace

void NeighbourCalls::Note(std::string call) {
    Calls().push_back(std::move(call));
}

const std::vector<std::string>& NeighbourCalls::All() {
    return Calls();
}

bool NeighbourCalls::Contains(std::string_view call) {
    return std::find(Calls().begin(), Calls().end(), call) != Calls().end();
}

void NeighbourCalls::Clear() {
    Calls().clear();
}
