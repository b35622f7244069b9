#include "render/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/matrix.hpp>

#include "platform/graphics/FigureKit.h"
#include "platform/graphics/MeshRenderer.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/World.h"

namespace render {

namespace {

const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec4 uColor;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    vNormal = uNormalMatrix * aNormal;
    vUv = aUv;
    vColor = uColor;
    gl_Position = uViewProjection * uModel * vec4(aPosition, 1.0);
}
)";

// Textures are stored top row first, meshes put v = 0 at the bottom: flip v when sampling.
// Trails fade along their length, carried in v.
const char* kFragmentShader = R"(#version 330 core
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec3 uLightDirection;
uniform int uLit;
uniform int uTrail;
out vec4 fragColor;
void main() {
    vec4 base = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    if (uTrail == 1) base = vec4(vColor.rgb, vColor.a * vUv.y);
    if (uLit == 1) {
        float sun = max(dot(normalize(vNormal), uLightDirection), 0.0);
        base.rgb *= 0.55 + 0.5 * sun;
    }
    fragColor = base;
}
)";

// The batches: world space, colour per vertex, lit once a vertex (their shapes are flat-faced or small on
// the screen). They cover most of the screen, so their pixels do nothing but take the colour: no texture
// fetch, no lighting and no branch, the dear steps of a software rasteriser.
const char* kBatchVertexShader = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uLightDirection;
out vec4 vColor;
void main() {
    float sun = max(dot(normalize(aNormal), uLightDirection), 0.0);
    vColor = vec4(aColor.rgb * (0.55 + 0.5 * sun), aColor.a);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* kBatchFragmentShader = R"(#version 330 core
in vec4 vColor;
out vec4 fragColor;
void main() { fragColor = vColor; }
)";

// Toward the sun: high, a little from the side and from behind the bowler.
const glm::vec3 kLightDirection = glm::normalize(glm::vec3{0.35f, 1.f, 0.45f});

bool IsFlat(const glm::mat4& m) {
    return std::abs(glm::determinant(glm::mat3(m))) < 1e-12f;
}

// A part of a player model dressed in one of its kit's materials (a cap, pads, a shirt): the figure wears the
// kit itself, so the part is not drawn again.
bool WearsKit(const platform::MeshRenderer& mesh) {
    const platform::FigureKit* kit = mesh.GetComponentInParent<platform::FigureKit>();
    if (kit == nullptr) return false;
    for (const auto& material : mesh.sharedMaterials()) {
        if (!material) continue;
        for (const platform::FigureKit::MaterialList* list : {&kit->dress, &kit->skin, &kit->pads, &kit->accessory}) {
            if (std::find(list->begin(), list->end(), material) != list->end()) return true;
        }
    }
    return false;
}

// Frames a mesh renderer must stay the same before it joins the batch of still shapes.
constexpr int kSettleFrames = 10;

bool SameColor(const platform::Color& a, const platform::Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

glm::vec4 ToVec4(const platform::Color& c) {
    return {c.r, c.g, c.b, c.a};
}

}  // namespace

SceneRenderer::SceneRenderer(TextureCache& textures)
    : textures_(textures),
      shader_(kVertexShader, kFragmentShader),
      batchShader_(kBatchVertexShader, kBatchFragmentShader) {
    for (const platform::PrimitiveKind kind : kAllPrimitives) {
        shapes_[kind] = MakePrimitive(kind);
        coarseShapes_[kind] = MakePrimitive(kind, true);
        meshes_[kind] = std::make_unique<GpuMesh>(shapes_[kind]);
    }
}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::AddItem(platform::PrimitiveKind kind, const glm::mat4& model, const platform::Color& color,
                            std::shared_ptr<platform::Texture> texture, const platform::MeshRenderer* source) {
    if (color.a <= 0.f || IsFlat(model)) return;
    const bool blended = color.a < 0.999f || texture != nullptr;
    (blended ? blended_ : opaque_).push_back({kind, model, color, std::move(texture), source});
}

const MeshData& SceneRenderer::ShapeFor(platform::PrimitiveKind kind, const glm::mat4& model, glm::vec3 eye) const {
    // Across, in radians from the eye: below about 2 degrees the facets of the fine shapes cannot be told apart.
    constexpr float kSmall = 0.035f;
    const float size = std::max(
        {glm::length(glm::vec3(model[0])), glm::length(glm::vec3(model[1])), glm::length(glm::vec3(model[2]))});
    const float distance = glm::length(glm::vec3(model[3]) - eye);
    const bool small = distance > 0.f && size < kSmall * distance;
    return (small ? coarseShapes_ : shapes_).at(kind);
}

void SceneRenderer::BuildBatches() {
    // Detail is judged from the camera that draws first (the main view); the others share the batches.
    glm::vec3 eye{0.f};
    const std::vector<platform::Camera*> cameras = platform::Camera::allCameras();
    const platform::Camera* viewer = platform::Camera::main() != nullptr ? platform::Camera::main()
                                     : cameras.empty()                   ? nullptr
                                                                         : cameras.front();
    if (viewer != nullptr) eye = viewer->transform()->position();
    for (auto& [renderer, still] : still_) still.seen = false;
    bool rebuild = false;
    movingBatch_.Clear();
    for (const Item& item : opaque_) {
        if (item.source != nullptr) {
            auto [at, fresh] = still_.try_emplace(item.source, Still{item.kind, item.model, item.color});
            Still& still = at->second;
            const bool same = !fresh && still.kind == item.kind && still.model == item.model &&
                              SameColor(still.color, item.color) && !still.seen;
            if (!same) {
                if (still.batched) rebuild = true;
                still = Still{item.kind, item.model, item.color};
            } else if (still.unchangedFrames < kSettleFrames) {
                ++still.unchangedFrames;
            }
            still.seen = true;
            if (still.unchangedFrames >= kSettleFrames) {
                if (!still.batched) rebuild = true;
                continue;
            }
        }
        movingBatch_.Add(ShapeFor(item.kind, item.model, eye), item.model, ToVec4(item.color));
    }
    for (auto at = still_.begin(); at != still_.end();) {
        if (at->second.seen) {
            ++at;
            continue;
        }
        if (at->second.batched) rebuild = true;
        at = still_.erase(at);
    }
    if (rebuild) {
        stillBatch_.Clear();
        for (auto& [renderer, still] : still_) {
            still.batched = still.unchangedFrames >= kSettleFrames;
            // Still shapes are seen from everywhere: they keep their detail.
            if (still.batched) stillBatch_.Add(shapes_.at(still.kind), still.model, ToVec4(still.color));
        }
        stillBatch_.Upload();
        stats_.stillRebuilds = 1;
    }
    movingBatch_.Upload();
    for (const auto& [renderer, still] : still_) stats_.stillShapes += still.batched ? 1 : 0;
    stats_.triangles = static_cast<int>(stillBatch_.triangleCount() + movingBatch_.triangleCount());
}

void SceneRenderer::CollectObject(const platform::GameObject& object, bool insideFigure, float deltaTime) {
    if (!object.activeInHierarchy()) return;
    if (!insideFigure) {
        if (const auto kind = FigureKindOf(object)) {
            // The figure stands for the model: its skinned parts below are not drawn on their own.
            insideFigure = true;
            if (const platform::MeshRenderer* body = StandInBody(object)) standIns_.push_back(body);
            const FigureMotion::Pose pose = motion_.Update(object, deltaTime);
            figureParts_.clear();
            BuildFigure(object.transform()->localToWorldMatrix(), *kind, KitOf(object, *kind), FigureHeight(object),
                        pose.stride, pose.swing, figureParts_, PoseOf(object, *kind));
            for (const FigurePart& part : figureParts_)
                AddItem(part.kind, part.model, part.color, part.texture, nullptr);
            ++stats_.figures;
        }
    }
    for (platform::MeshRenderer* mesh : object.GetComponents<platform::MeshRenderer>()) {
        if (!mesh->enabled()) continue;
        // The figure stands for the model's skinned parts and its stand-in body.
        if (insideFigure &&
            (dynamic_cast<platform::SkinnedMeshRenderer*>(mesh) != nullptr ||
             std::find(standIns_.begin(), standIns_.end(), mesh) != standIns_.end() || WearsKit(*mesh))) {
            continue;
        }
        std::shared_ptr<platform::Material> material;
        for (const auto& m : mesh->sharedMaterials()) {
            if (m) {
                material = m;
                break;
            }
        }
        const platform::Color color = material ? material->color() : platform::Color{0.8f, 0.8f, 0.8f, 1.f};
        AddItem(mesh->primitive, object.transform()->localToWorldMatrix(), color,
                material ? material->mainTexture() : nullptr, mesh);
    }
    for (platform::TrailRenderer* trail : object.GetComponents<platform::TrailRenderer>()) {
        if (trail->enabled() && trail->points().size() >= 2) trails_.push_back(trail);
    }
    const platform::Transform* t = object.transform();
    for (int i = 0; i < t->childCount(); ++i) CollectObject(*t->GetChild(i)->gameObject(), insideFigure, deltaTime);
}

void SceneRenderer::Collect(float deltaTime) {
    opaque_.clear();
    blended_.clear();
    trails_.clear();
    standIns_.clear();
    platform::detail::World* world = platform::detail::World::Current();
    if (world == nullptr) return;
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        const platform::GameObject* object = world->objectAt(i);
        if (object != nullptr && object->transform()->parent() == nullptr) CollectObject(*object, false, deltaTime);
    }
    motion_.EndFrame();
    stats_.standInsReplaced = static_cast<int>(standIns_.size());
}

void SceneRenderer::DrawItem(const Item& item) {
    shader_.Set("uModel", item.model);
    shader_.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
    shader_.Set("uColor", glm::vec4(item.color.r, item.color.g, item.color.b, item.color.a));
    glBindTexture(GL_TEXTURE_2D, textures_.Get(item.texture));
    meshes_.at(item.kind)->Draw();
    ++stats_.drawCalls;
}

void SceneRenderer::DrawTrail(const platform::TrailRenderer& trail, glm::vec3 cameraPosition) {
    const auto& points = trail.points();
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;
    const float life = trail.time > 0.f ? trail.time : 1.f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec3 before = points[i == 0 ? 0 : i - 1].position;
        const glm::vec3 after = points[std::min(i + 1, points.size() - 1)].position;
        const glm::vec3 along = after - before;
        const glm::vec3 view = points[i].position - cameraPosition;
        glm::vec3 side = glm::cross(along, view);
        const float length = glm::length(side);
        if (!(length > 1e-6f)) continue;
        const float age = std::clamp(points[i].age / life, 0.f, 1.f);
        // The newest point (at the object) is the trail's start.
        const float width = trail.startWidth + (trail.endWidth - trail.startWidth) * age;
        side *= 0.5f * width / length;
        const auto base = static_cast<std::uint32_t>(vertices.size());
        vertices.push_back({points[i].position - side, {0, 1, 0}, {0.f, 1.f - age}});
        vertices.push_back({points[i].position + side, {0, 1, 0}, {1.f, 1.f - age}});
        if (base >= 2) {
            for (const std::uint32_t k : {base - 2, base - 1, base, base, base - 1, base + 1}) indices.push_back(k);
        }
    }
    if (indices.empty()) return;
    trailMesh_.Upload(vertices, indices);
    const auto material = trail.sharedMaterial();
    const platform::Color color = material ? material->color() : platform::Color::white;
    shader_.Set("uModel", glm::mat4(1.f));
    shader_.Set("uNormalMatrix", glm::mat3(1.f));
    shader_.Set("uColor", glm::vec4(color.r, color.g, color.b, color.a));
    shader_.Set("uTrail", 1);
    shader_.Set("uLit", 0);
    glBindTexture(GL_TEXTURE_2D, textures_.white());
    // A streak has two sides.
    glDisable(GL_CULL_FACE);
    trailMesh_.Draw();
    ++stats_.drawCalls;
    glEnable(GL_CULL_FACE);
    shader_.Set("uTrail", 0);
    shader_.Set("uLit", 1);
}

void SceneRenderer::DrawCamera(const platform::Camera& camera, glm::ivec2 screen) {
    const platform::Rect& r = camera.rect;
    const int x = static_cast<int>(std::lround(std::clamp(r.x, 0.f, 1.f) * static_cast<float>(screen.x)));
    const int y = static_cast<int>(std::lround(std::clamp(r.y, 0.f, 1.f) * static_cast<float>(screen.y)));
    const int w = static_cast<int>(std::lround(std::clamp(r.x + r.width, 0.f, 1.f) * static_cast<float>(screen.x))) - x;
    const int h =
        static_cast<int>(std::lround(std::clamp(r.y + r.height, 0.f, 1.f) * static_cast<float>(screen.y))) - y;
    if (w <= 0 || h <= 0) return;
    ++stats_.cameras;
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    // Every camera starts from its own background: a later one over the whole screen hides the earlier ones (two
    // match cameras on at once, as the run camera and the ball's camera are for a moment, must not blend into one
    // picture of two grounds).
    const platform::Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const glm::vec2 size{static_cast<float>(screen.x), static_cast<float>(screen.y)};
    const glm::mat4 viewProjection = camera.projectionMatrix(size) * camera.worldToCameraMatrix();
    glEnable(GL_DEPTH_TEST);
    // Every opaque untextured shape is in one of the two batches.
    batchShader_.Use();
    batchShader_.Set("uViewProjection", viewProjection);
    batchShader_.Set("uLightDirection", kLightDirection);
    for (const MeshBatch* batch : {&stillBatch_, &movingBatch_}) {
        if (batch->triangleCount() == 0) continue;
        batch->Draw();
        ++stats_.drawCalls;
    }
    shader_.Use();
    shader_.Set("uViewProjection", viewProjection);

    // See-through things last, farthest first, without hiding what lies behind them.
    const glm::vec3 eye = camera.transform()->position();
    std::vector<const Item*> order;
    for (const Item& item : blended_) order.push_back(&item);
    auto distance = [&eye](const Item* item) { return glm::length(glm::vec3(item->model[3]) - eye); };
    std::stable_sort(order.begin(), order.end(),
                     [&distance](const Item* a, const Item* b) { return distance(a) > distance(b); });
    glDepthMask(GL_FALSE);
    for (const Item* item : order) DrawItem(*item);
    for (const platform::TrailRenderer* trail : trails_) DrawTrail(*trail, eye);
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    stats_.meshes += static_cast<int>(opaque_.size() + blended_.size());
}

void SceneRenderer::Draw(glm::ivec2 screen, float deltaTime) {
    stats_ = {};
    if (!valid()) return;
    Collect(deltaTime);
    stats_.trails = static_cast<int>(trails_.size());
    BuildBatches();

    // Shapes are seen from outside only, as the scenes are built for; outward faces wind clockwise on
    // screen in these left-handed axes.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    shader_.Use();
    shader_.Set("uTexture", 0);
    shader_.Set("uLightDirection", kLightDirection);
    shader_.Set("uLit", 1);
    shader_.Set("uTrail", 0);
    glActiveTexture(GL_TEXTURE0);

    const std::vector<platform::Camera*> cameras = platform::Camera::allCameras();
    glViewport(0, 0, screen.x, screen.y);
    // What no camera covers stays black.
    glClearColor(0.f, 0.f, 0.f, 1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (const platform::Camera* camera : cameras) DrawCamera(*camera, screen);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glViewport(0, 0, screen.x, screen.y);
}

}  // namespace render
