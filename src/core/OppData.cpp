/*
 * Gives each new opponent its own blank overview, never null.
 */
#include "core/OppData.h"

#include "core/Constant.h"

namespace Halvex::Cricket::Engine {

OppData::OppData() : Pic(Constant::DefaultImage), overView(std::make_shared<OverViewInfo>()) {}

}  // namespace Halvex::Cricket::Engine
