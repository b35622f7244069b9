/*
 * Creation, activation, attachment and destruction are handed to the World, while the look-ups
 * walk its object slots by index, skipping empty slots and inactive objects. With no World the
 * look-ups find nothing, but creating, destroying a non-null target or opening a batch requires
 * one.
 */
#include "platform/object/GameObject.h"

#include "platform/object/Assert.h"
#include "platform/object/World.h"

namespace platform {
namespace {

constexpr const char* kNoEngine = "objects need a running Engine (make one first)";

// Cuts the first segment off path: "A/B/C" yields "A" and leaves "B/C". Without a slash the whole
// rest is the segment and path becomes empty, which is how Find knows it has reached the last
// name.
bool PathStep(std::string_view& path, std::string_view& segment) {
    if (path.empty()) return false;
    const std::size_t slash = path.find('/');
    segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    return true;
}

}  // namespace

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return detail::World::Require(kNoEngine).CreateObject(std::move(name), parent);
}

GameObject::GameObject(detail::World& world, std::string name)
    : world_(&world), name_(std::move(name)), transform_(*this) {
    // The Transform is a member outside components_ and never passes through Attach, so its links
    // are set by hand and it counts as already awoken.
    transform_.gameObject_ = this;
    transform_.transform_ = &transform_;
    transform_.isTransform_ = true;
    transform_.awoken_ = true;
}

GameObject::~GameObject() {
    components_.clear();  // before the Transform they may point at
}

void GameObject::SetTag(std::string tag) {
    tag_ = std::move(tag);
    // Tag look-ups skip a slot whose code differs, so the World must hear of a change, and only
    // after tag_ holds the new value.
    world_->NoteTag(*this);
}

void GameObject::SetLayer(int layer) {
    PLATFORM_ASSERT(layer >= 0 && layer < 32, "layers are 0..31");
    layer_ = layer;
}

void GameObject::SetActive(bool active) {
    world_->SetActive(*this, active);
}

void GameObject::Attach(std::unique_ptr<Component> component, std::uint8_t phaseMask) {
    world_->Attach(*this, std::move(component), phaseMask);
}

GameObject* GameObject::Find(std::string_view name) {
    detail::World* world = detail::World::Current();
    if (world == nullptr || name.empty()) return nullptr;
    const bool rootOnly = name.front() == '/';
    std::string_view path = rootOnly ? name.substr(1) : name;
    std::string_view first;
    // A lone "/" leaves an empty path and finds nothing.
    if (!PathStep(path, first)) return nullptr;
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        GameObject* object = world->objectAt(i);
        if (object == nullptr || !object->activeInHierarchy_ || object->name_ != first) continue;
        if (rootOnly && object->transform_.parent() != nullptr) continue;
        if (path.empty()) return object;
        Transform* found = object->transform_.Find(path);
        // A failed or inactive match does not end the search, as a later object with the same
        // first name may hold the rest of the path.
        if (found != nullptr && found->gameObject()->activeInHierarchy_) return found->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    detail::World* world = detail::World::Current();
    if (world == nullptr) return nullptr;
    const std::uint64_t code = detail::World::TagCode(tag);
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        // Comparing codes avoids touching most objects; different tags can share a code, so the
        // string comparison below decides.
        if (world->tagCodeAt(i) != code) continue;
        GameObject* object = world->objectAt(i);
        if (object != nullptr && object->activeInHierarchy_ && object->tag_ == tag) return object;
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    detail::World* world = detail::World::Current();
    if (world == nullptr) return found;
    const std::uint64_t code = detail::World::TagCode(tag);
    for (std::size_t i = 0; i < world->objectCount(); ++i) {
        if (world->tagCodeAt(i) != code) continue;
        GameObject* object = world->objectAt(i);
        if (object != nullptr && object->activeInHierarchy_ && object->tag_ == tag) found.push_back(object);
    }
    return found;
}

void Destroy(GameObject* object, float delay) {
    if (object == nullptr) return;
    detail::World::Require(kNoEngine).RequestDestroy(*object, true, delay);
}

void Destroy(Component* component, float delay) {
    if (component == nullptr) return;
    detail::World::Require(kNoEngine).RequestDestroy(*component, false, delay);
}

void DontDestroyOnLoad(GameObject* object) {
    if (object == nullptr) return;
    // Only the root is marked, so keptAcrossScenes on a child can still be false.
    object->transform()->root()->gameObject()->persistent_ = true;
}

CreationBatch::CreationBatch() {
    detail::World::Require(kNoEngine).BeginBatch();
}

CreationBatch::~CreationBatch() {
    // Uses Current, not Require, so a batch that outlives the World ends quietly.
    if (detail::World* world = detail::World::Current()) world->EndBatch();
}

}  // namespace platform
