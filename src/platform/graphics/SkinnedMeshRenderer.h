// Stand-in for a skinned model part (bat, gloves, shoes): a primitive shape that follows its object.
// Contract: as MeshRenderer; the game only switches it on and off and assigns its materials.
#pragma once

#include "platform/graphics/MeshRenderer.h"

namespace platform {

class SkinnedMeshRenderer : public MeshRenderer {};

}  // namespace platform
