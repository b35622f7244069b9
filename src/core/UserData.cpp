/*
 * Gives each new profile its own blank overview, never null.
 */
#include "core/UserData.h"

#include "core/Constant.h"

namespace Halvex::Cricket::Engine {

UserData::UserData() : PP(Constant::DefaultImage), overView(std::make_shared<OverViewInfo>()) {}

}  // namespace Halvex::Cricket::Engine
