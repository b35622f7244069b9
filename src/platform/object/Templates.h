// Stored templates ("prefabs"): named builder functions that fill a fresh object tree.
// Contract: Register(name, builder) stores (or replaces) a template; Instantiate makes a new root named
// "<name>(Clone)" under `parent` (its local layout as the builder sets it, not its world position), runs
// the builder on it inside a CreationBatch, then Awake/OnEnable of the new objects before returning;
// Start runs before their first Update. An unknown template is logged and gives null. The registry is
// process-wide; Instantiate needs a running Engine. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/math/Math.h"
#include "platform/object/GameObject.h"

namespace platform {

using TemplateBuilder = std::function<void(GameObject& root)>;

namespace detail {
struct TemplateEntry;
}

// A reference to a registered template (a field "set in the scene"); empty when default-made.
class Template {
public:
    Template() = default;
    explicit operator bool() const { return entry_ != nullptr; }
    const std::string& name() const;

private:
    friend class Templates;
    explicit Template(const detail::TemplateEntry* entry) : entry_(entry) {}
    const detail::TemplateEntry* entry_ = nullptr;

    friend GameObject* Instantiate(const Template& original, Transform* parent);
    friend GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                                   Transform* parent);
};

class Templates {
public:
    static Template Register(std::string name, TemplateBuilder builder);
    static Template Get(std::string_view name);  // empty when unknown
    static bool Has(std::string_view name);
};

GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(std::string_view templateName, Transform* parent = nullptr);
// At a world position and rotation (under `parent` when given).
GameObject* Instantiate(const Template& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace platform
