#include "platform/graphics/Renderer.h"

namespace platform {

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    ownCopies_ = false;
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    if (materials_.empty())
        materials_.push_back(std::move(m));
    else
        materials_[0] = std::move(m);
    ownCopies_ = false;
}

const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
    if (!ownCopies_) {
        // From now on this renderer's colours are its own: later writes to the shared ones do not show here.
        for (auto& m : materials_) {
            if (m) m = m->Clone();
        }
        ownCopies_ = true;
    }
    return materials_;
}

std::shared_ptr<Material> Renderer::material() {
    const auto& own = materials();
    return own.empty() ? nullptr : own[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> list) {
    materials_ = std::move(list);
    ownCopies_ = true;
}

}  // namespace platform
