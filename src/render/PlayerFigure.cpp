#include "render/PlayerFigure.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "core/GS.h"
#include "platform/graphics/SkinnedMeshRenderer.h"
#include "platform/object/World.h"

namespace render {

namespace {

using platform::Color;
using platform::PrimitiveKind;

struct ClassKind {
    std::string_view name;
    FigureKind kind;
};

// The players' components; the kit component alone marks any other player model (walk-ons, previews).
constexpr ClassKind kPlayerClasses[] = {
    {"BatsMan", FigureKind::Batsman},  {"NonStriker", FigureKind::Batsman},  {"Bowler", FigureKind::Bowler},
    {"Fielder", FigureKind::Fielder},  {"WicketKeeper", FigureKind::Keeper}, {"Umpire", FigureKind::Umpire},
    {"LegUmpier", FigureKind::Umpire}, {"PlayerDress", FigureKind::Player},
};

bool Holds(const GS::MaterialList& list, const platform::Material* material) {
    return std::any_of(list.begin(), list.end(), [material](const auto& m) { return m.get() == material; });
}

Color ColorOf(const GS::MaterialList& list, std::size_t index, Color fallback) {
    return index < list.size() && list[index] ? list[index]->color() : fallback;
}

enum class Side { Unknown, Own, Opponent, SeeThrough };

Side SideOf(const platform::GameObject& model, const GS& gs) {
    for (const platform::SkinnedMeshRenderer* part :
         model.GetComponentsInChildren<platform::SkinnedMeshRenderer>(true)) {
        for (const auto& material : part->sharedMaterials()) {
            const platform::Material* m = material.get();
            if (m == nullptr) continue;
            if (Holds(gs.P_rend_dress, m) || Holds(gs.P_rend_skin, m) || Holds(gs.P_rend_pads, m)) return Side::Own;
            if (Holds(gs.O_rend_dress, m) || Holds(gs.O_rend_skin, m) || Holds(gs.O_rend_pads, m))
                return Side::Opponent;
            if (gs.T_dress && m->name() == gs.T_dress->name() + " (Instance)") return Side::SeeThrough;
        }
    }
    return Side::Unknown;
}

glm::mat4 Box(const glm::mat4& at, glm::vec3 size) {
    return glm::scale(at, size);
}

// A capsule of `length` and `width` hanging down from the joint at `at`.
glm::mat4 Limb(const glm::mat4& at, float length, float width) {
    return glm::scale(glm::translate(at, {0.f, -0.5f * length, 0.f}), {width, 0.5f * length, width});
}

}  // namespace

std::optional<FigureKind> FigureKindOfClass(std::string_view className) {
    if (const auto colons = className.rfind("::"); colons != std::string_view::npos)
        className = className.substr(colons + 2);
    for (const ClassKind& entry : kPlayerClasses) {
        if (entry.name == className) return entry.kind;
    }
    return std::nullopt;
}

std::optional<FigureKind> FigureKindOf(const platform::GameObject& object) {
    // Only fielders carry this tag.
    std::optional<FigureKind> found;
    if (object.CompareTag("Player")) found = FigureKind::Fielder;
    for (int i = 0; i < object.componentCount(); ++i) {
        const auto kind = FigureKindOfClass(platform::detail::ClassName(*object.componentAt(i)));
        // A role (batsman, keeper...) says more than the kit component beside it.
        if (kind && (!found || *found == FigureKind::Player)) found = kind;
    }
    return found;
}

const platform::MeshRenderer* StandInBody(const platform::GameObject& model) {
    const platform::Transform* t = model.transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const platform::GameObject* child = t->GetChild(i)->gameObject();
        for (const platform::MeshRenderer* mesh : child->GetComponents<platform::MeshRenderer>()) {
            if (mesh->primitive == PrimitiveKind::Capsule &&
                dynamic_cast<const platform::SkinnedMeshRenderer*>(mesh) == nullptr)
                return mesh;
        }
    }
    return nullptr;
}

float FigureHeight(const platform::GameObject& model) {
    const platform::MeshRenderer* body = StandInBody(model);
    if (body == nullptr) return kFigureHeight;
    const platform::Transform* t = body->transform();
    // The capsule reaches one scaled unit above its centre.
    const float top = t->localPosition().y + t->localScale().y;
    return top > 0.1f ? top : kFigureHeight;
}

Kit KitOf(const platform::GameObject& model, FigureKind kind) {
    Kit kit;
    if (const platform::MeshRenderer* body = StandInBody(model); body != nullptr && body->sharedMaterial()) {
        const Color c = body->sharedMaterial()->color();
        kit.shirt = c;
        kit.trousers = {c.r * 0.85f, c.g * 0.85f, c.b * 0.85f, c.a};
    }
    if (kind == FigureKind::Umpire) {
        kit.shirt = {0.95f, 0.95f, 0.95f, 1.f};
        kit.trousers = {0.12f, 0.12f, 0.14f, 1.f};
        kit.cap = {0.95f, 0.95f, 0.95f, 1.f};
        return kit;
    }
    const GS* gs = GS::Inst;
    if (gs == nullptr) return kit;
    const Side side = SideOf(model, *gs);
    switch (side) {
        case Side::Own:
        case Side::Opponent: {
            const bool own = side == Side::Own;
            const auto& dress = own ? gs->P_rend_dress : gs->O_rend_dress;
            kit.shirt = ColorOf(dress, 1, kit.shirt);
            kit.trousers = ColorOf(dress, 0, kit.trousers);
            kit.skin = ColorOf(own ? gs->P_rend_skin : gs->O_rend_skin, 0, kit.skin);
            kit.pads = ColorOf(own ? gs->P_rend_pads : gs->O_rend_pads, 0, kit.pads);
            kit.cap = ColorOf(own ? gs->P_rend_accessory : gs->O_rend_accessory, 0, kit.cap);
            break;
        }
        case Side::SeeThrough: {
            const float alpha = gs->T_dress ? gs->T_dress->color().a : 0.3f;
            for (Color* c : {&kit.shirt, &kit.trousers, &kit.skin, &kit.pads, &kit.cap}) c->a = std::min(c->a, alpha);
            break;
        }
        case Side::Unknown:
            break;
    }
    return kit;
}

void BuildFigure(const glm::mat4& base, FigureKind kind, const Kit& kit, float height, float stride, float swing,
                 std::vector<FigurePart>& out) {
    // The figure is made for a man's height and scaled to the model's.
    const glm::mat4 root = glm::scale(base, glm::vec3(height / kFigureHeight));
    constexpr float kHipHeight = 0.95f;
    constexpr float kLegLength = 0.9f;
    constexpr float kShoulderHeight = 1.52f;
    constexpr float kArmLength = 0.68f;
    const float legAngle = glm::radians(35.f) * swing * std::sin(stride);
    const bool padded = kind == FigureKind::Batsman || kind == FigureKind::Keeper;

    for (const float side : {-1.f, 1.f}) {
        const glm::mat4 hip =
            glm::rotate(glm::translate(root, {0.11f * side, kHipHeight, 0.f}), side * legAngle, {1.f, 0.f, 0.f});
        out.push_back({PrimitiveKind::Capsule, Limb(hip, kLegLength, 0.17f), kit.trousers});
        if (padded) {
            out.push_back(
                {PrimitiveKind::Cube, Box(glm::translate(hip, {0.f, -0.62f, 0.05f}), {0.2f, 0.5f, 0.14f}), kit.pads});
        }
        const glm::mat4 shoulder =
            glm::rotate(glm::translate(root, {0.28f * side, kShoulderHeight, 0.f}), -side * legAngle, {1.f, 0.f, 0.f});
        out.push_back({PrimitiveKind::Capsule, Limb(shoulder, kArmLength, 0.13f), kit.shirt});
        out.push_back({PrimitiveKind::Sphere, Box(glm::translate(shoulder, {0.f, -kArmLength, 0.f}), glm::vec3(0.11f)),
                       kit.skin});
        if (kind == FigureKind::Batsman && side > 0.f) {
            // The bat hangs from the right hand, face forward.
            const glm::mat4 hand =
                glm::rotate(glm::translate(shoulder, {0.f, -kArmLength, 0.f}), glm::radians(20.f), {1.f, 0.f, 0.f});
            out.push_back({PrimitiveKind::Cube,
                           Box(glm::translate(hand, {0.f, -0.38f, 0.04f}), {0.11f, 0.62f, 0.05f}),
                           {0.86f, 0.74f, 0.5f, kit.shirt.a}});
        }
    }
    out.push_back(
        {PrimitiveKind::Cube, Box(glm::translate(root, {0.f, 1.26f, 0.f}), {0.44f, 0.62f, 0.25f}), kit.shirt});
    out.push_back({PrimitiveKind::Sphere, Box(glm::translate(root, {0.f, 1.73f, 0.f}), glm::vec3(0.25f)), kit.skin});
    // Cap (or the umpire's wide hat) in the accessory colour, its peak forward.
    const float brim = kind == FigureKind::Umpire ? 0.2f : 0.14f;
    out.push_back(
        {PrimitiveKind::Cylinder, Box(glm::translate(root, {0.f, 1.83f, 0.f}), {0.26f, 0.04f, 0.26f}), kit.cap});
    out.push_back(
        {PrimitiveKind::Cube,
         Box(glm::translate(root, {0.f, 1.8f, 0.12f}), {kind == FigureKind::Umpire ? 0.4f : 0.2f, 0.02f, brim}),
         kit.cap});
}

FigureMotion::Pose FigureMotion::Update(const platform::GameObject& model, float deltaTime) {
    const glm::vec3 here = model.transform()->position();
    auto [it, fresh] = states_.try_emplace(&model);
    State& state = it->second;
    if (fresh) state.lastPosition = here;
    const glm::vec3 moved = here - state.lastPosition;
    const float distance = std::hypot(moved.x, moved.z);
    state.lastPosition = here;
    state.seen = true;
    // A jump (a reset to a new place) is no step.
    if (distance < 5.f) state.stride = std::fmod(state.stride + distance * 2.4f, 2.f * 3.14159265f);
    if (deltaTime > 0.f) {
        const float target = distance < 5.f ? std::clamp(distance / deltaTime / 4.f, 0.f, 1.f) : 0.f;
        state.swing += (target - state.swing) * std::min(1.f, deltaTime * 8.f);
    }
    return {state.stride, state.swing};
}

void FigureMotion::EndFrame() {
    for (auto it = states_.begin(); it != states_.end();) {
        if (it->second.seen) {
            it->second.seen = false;
            ++it;
        } else {
            it = states_.erase(it);
        }
    }
}

}  // namespace render
