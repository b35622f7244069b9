// A primitive shape drawn with the renderer's materials at its object's transform.
// Contract: main thread; the mesh is one of the primitive kinds (the game has no imported meshes).
#pragma once

#include "platform/graphics/Renderer.h"

namespace platform {

enum class PrimitiveKind { Cube, Sphere, Cylinder, Capsule, Plane, Quad };

class MeshRenderer : public Renderer {
public:
    PrimitiveKind primitive = PrimitiveKind::Cube;
};

}  // namespace platform
