// Base of the things drawn in the world: the enabled flag and the material list.
// Contract: main thread. sharedMaterials() are the shared objects (writing one shows on every user);
// materials() first replaces each shared material of this renderer by its own copy, once, and returns
// those copies (later writes show only here). Setting the shared list drops earlier own copies.
#pragma once

#include <memory>
#include <vector>

#include "platform/graphics/Material.h"
#include "platform/object/Component.h"

namespace platform {

class Renderer : public Component {
public:
    // Renderers have an enabled flag but no routines.
    using Component::enabled;
    using Component::SetEnabled;

    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> list);
    std::shared_ptr<Material> sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0]; }
    void SetSharedMaterial(std::shared_ptr<Material> m);

    const std::vector<std::shared_ptr<Material>>& materials();
    std::shared_ptr<Material> material();
    // Assigns own-copy materials directly (already separate objects).
    void SetMaterials(std::vector<std::shared_ptr<Material>> list);

    bool usesOwnCopies() const { return ownCopies_; }

private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownCopies_ = false;
};

}  // namespace platform
