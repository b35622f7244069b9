// The kit a player model wears, as material records a renderer can draw a figure in without knowing the
// game: the dress (trousers, then shirt), the skin, the pads and the accessory (cap), and, while the model is
// drawn see-through, how opaque it is. The game fills it whenever it dresses the model.
// Contract: plain data on the model's object; main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/object/Component.h"

namespace platform {

class FigureKit : public Component {
public:
    using MaterialList = std::vector<std::shared_ptr<Material>>;

    MaterialList dress;
    MaterialList skin;
    MaterialList pads;
    MaterialList accessory;
    std::optional<float> seeThroughAlpha;
};

}  // namespace platform
