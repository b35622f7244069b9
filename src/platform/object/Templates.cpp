/*
 * Stores builder functions by name and runs them to make new object trees. Register and Get hand
 * out Template values that point straight at a table entry, so instantiating through one needs no
 * further lookup. The Instantiate overloads reject an empty or unknown template with a log line
 * and otherwise meet in Build, which creates the root, runs the builder and applies a world pose
 * if one was given.
 */
#include "platform/object/Templates.h"

#include <map>
#include <memory>

#include "platform/log/Log.h"
#include "platform/object/World.h"

namespace platform {
namespace detail {

struct TemplateEntry {
    std::string name;
    TemplateBuilder builder;
};

}  // namespace detail
namespace {

std::map<std::string, std::unique_ptr<detail::TemplateEntry>, std::less<>>& Table() {
    static auto* table = new std::map<std::string, std::unique_ptr<detail::TemplateEntry>, std::less<>>();
    return *table;
}

}  // namespace

const std::string& Template::name() const {
    // The result is a reference, so the empty case needs a string that outlives the call.
    static const std::string empty;
    return entry_ != nullptr ? entry_->name : empty;
}

Template Templates::Register(std::string name, TemplateBuilder builder) {
    // A first use of the name leaves a null pointer here, and an entry is made for it. Registering
    // again refills the same entry, so Templates already handed out build with the new builder
    // from then on.
    auto& slot = Table()[name];
    if (!slot) slot = std::make_unique<detail::TemplateEntry>();
    slot->name = std::move(name);
    slot->builder = std::move(builder);  // the entry stays put, so Template values keep working
    return Template(slot.get());
}

Template Templates::Get(std::string_view name) {
    const auto found = Table().find(name);
    return found != Table().end() ? Template(found->second.get()) : Template();
}

bool Templates::Has(std::string_view name) {
    return Table().find(name) != Table().end();
}

namespace {

// `position` and `rotation` come as a pair, both null or both set: only `position` is tested
// before both are read.
GameObject* Build(const detail::TemplateEntry& entry, Transform* parent, const Vector3* position,
                  const Quaternion* rotation) {
    detail::World& world = detail::World::Require("Instantiate needs a running Engine");
    GameObject* root = nullptr;
    {
        CreationBatch batch;
        root = world.CreateObject(entry.name + "(Clone)", parent);
        // A builder that throws a std::exception leaves a partly filled root, which is still
        // placed and returned; other exception types pass through to the caller.
        try {
            if (entry.builder) entry.builder(*root);
        } catch (const std::exception& error) {
            LogError("engine", "template \"" + entry.name + "\" ended by an error while building: " + error.what());
        }
        // This comes after the builder so that the caller's pose replaces the one the builder set,
        // and inside the batch so that Awake already sees it.
        if (position != nullptr) root->transform()->SetPositionAndRotation(*position, *rotation);
    }
    return root;
}

}  // namespace

GameObject* Instantiate(const Template& original, Transform* parent) {
    if (!original) {
        LogError("engine", "Instantiate of an empty template");
        return nullptr;
    }
    return Build(*original.entry_, parent, nullptr, nullptr);
}

GameObject* Instantiate(std::string_view templateName, Transform* parent) {
    const Template found = Templates::Get(templateName);
    if (!found) {
        LogError("engine", "no template is registered as \"" + std::string(templateName) + "\"");
        return nullptr;
    }
    return Instantiate(found, parent);
}

GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) {
        LogError("engine", "Instantiate of an empty template");
        return nullptr;
    }
    return Build(*original.entry_, parent, &position, &rotation);
}

}  // namespace platform
