// Draws the 3D scene: for every enabled camera, lowest depth first, its view of the world's primitive
// meshes (material colour and main texture, one sun and sky light), the trails and the players as jointed
// figures (which stand for the model's skinned parts, its stand-in body and the parts in kit materials).
// Opaque untextured shapes are merged: those that stay the same for a few frames into one batch built again
// only when one of them changes, the others into one batch filled every frame. The first camera clears its
// viewport to its background colour; a later full-screen camera draws over it (depth cleared), a later
// smaller one (a map, a picture in picture) clears its own rectangle.
// Contract: needs a current OpenGL 3.3 core context; main thread; reads the scene, never writes it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "platform/graphics/Camera.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/TrailRenderer.h"
#include "render/GpuMesh.h"
#include "render/MeshBatch.h"
#include "render/PlayerFigure.h"
#include "render/ShaderProgram.h"
#include "render/TextureCache.h"

namespace render {

class SceneRenderer {
public:
    explicit SceneRenderer(TextureCache& textures);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    bool valid() const { return shader_.valid() && batchShader_.valid(); }
    const std::string& error() const { return shader_.valid() ? batchShader_.error() : shader_.error(); }

    // Draws into the bound target of `screen` pixels. `deltaTime` moves the figures' walking cycle.
    void Draw(glm::ivec2 screen, float deltaTime);

    struct Stats {
        int cameras = 0;
        int meshes = 0;   // mesh renderers drawn (once per camera)
        int figures = 0;  // player figures in the scene
        int trails = 0;
        int standInsReplaced = 0;  // players' stand-in bodies drawn as figures instead
        int drawCalls = 0;         // for every camera together
        int stillShapes = 0;       // shapes merged into the batch of still shapes
        int stillRebuilds = 0;     // 1 when that batch was built again this frame
        int triangles = 0;         // in the two batches
    };
    const Stats& lastFrame() const { return stats_; }

private:
    struct Item {
        platform::PrimitiveKind kind;
        glm::mat4 model;
        platform::Color color;
        std::shared_ptr<platform::Texture> texture;
        const platform::MeshRenderer* source = nullptr;  // null for a figure's parts
    };
    // An opaque untextured mesh renderer as it was drawn last: one that stays the same for a while joins the
    // batch of still shapes.
    struct Still {
        platform::PrimitiveKind kind;
        glm::mat4 model;
        platform::Color color;
        int unchangedFrames = 0;
        bool batched = false;
        bool seen = false;
    };
    void Collect(float deltaTime);
    void CollectObject(const platform::GameObject& object, bool insideFigure, float deltaTime);
    void AddItem(platform::PrimitiveKind kind, const glm::mat4& model, const platform::Color& color,
                 std::shared_ptr<platform::Texture> texture, const platform::MeshRenderer* source);
    void BuildBatches();
    // The shape to merge for `kind` placed by `model`, seen from `eye`: coarse when it is small from there.
    const MeshData& ShapeFor(platform::PrimitiveKind kind, const glm::mat4& model, glm::vec3 eye) const;
    void DrawCamera(const platform::Camera& camera, glm::ivec2 screen);
    void DrawItem(const Item& item);
    void DrawTrail(const platform::TrailRenderer& trail, glm::vec3 cameraPosition);

    TextureCache& textures_;
    ShaderProgram shader_;
    ShaderProgram batchShader_;
    std::map<platform::PrimitiveKind, std::unique_ptr<GpuMesh>> meshes_;
    GpuMesh trailMesh_;
    FigureMotion motion_;
    std::map<platform::PrimitiveKind, MeshData> shapes_;
    std::map<platform::PrimitiveKind, MeshData> coarseShapes_;  // for what is small on the screen
    MeshBatch stillBatch_;
    MeshBatch movingBatch_;
    std::map<const platform::MeshRenderer*, Still> still_;
    std::vector<Item> opaque_;
    std::vector<Item> blended_;
    std::vector<const platform::TrailRenderer*> trails_;
    std::vector<FigurePart> figureParts_;
    std::vector<const platform::MeshRenderer*> standIns_;
    Stats stats_;
};

}  // namespace render
