#include "match/ui/HighLightEffect.h"

platform::Routine HighLightEffect::ShowResultHighlight(std::string res) {
    resultShown = res;
    co_return;
}
