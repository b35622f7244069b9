// Surface properties of a collider: how it bounces and how it rubs.
// Contract: a plain value (any thread) copied into each collider. Where two colliders touch, each property is
// combined with the mode of higher priority of the two (Average < Minimum < Multiply < Maximum).
// The simulation has one friction coefficient per contact: the combined dynamic friction; the static
// friction is kept for scene data and combined the same way, but not simulated on its own.
#pragma once

namespace platform {

enum class PhysicMaterialCombine { Average = 0, Minimum = 1, Multiply = 2, Maximum = 3 };

struct PhysicMaterial {
    float bounciness = 0.f;  // 0: no bounce, 1: keeps all of its speed
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    PhysicMaterialCombine frictionCombine = PhysicMaterialCombine::Average;
    PhysicMaterialCombine bounceCombine = PhysicMaterialCombine::Average;

    // One property of two touching materials, combined by the higher-priority mode.
    static float Combine(float a, PhysicMaterialCombine modeA, float b, PhysicMaterialCombine modeB);
};

}  // namespace platform
