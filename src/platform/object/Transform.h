// Position, rotation and scale of a scene object, and its place in the hierarchy.
// Contract: local values are stored; world values are computed on demand and cached until this object or
// one of its ancestors changes, so reading them is cheap. Translate in Space::Self moves along the
// object's own axes (rotation only, scale ignored); TransformPoint applies position, rotation and scale,
// TransformDirection rotation only, TransformVector rotation and scale. Main thread only. Changing a
// parent while an activation change is walking the hierarchy is refused (asserts).
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/object/Component.h"

namespace platform {

enum class Space { World, Self };

namespace detail {
// The last Euler turn asked of Transform::Rotate and its quaternion: most callers turn by the same angles
// frame after frame, and then the sines and cosines are not worked out again. The angles compare bit for
// bit, so a signed zero keeps its own turn. Transforms are main-thread only.
struct LastEulerTurn {
    std::uint32_t bits[3] = {};
    Quaternion turn{1.f, 0.f, 0.f, 0.f};
    bool valid = false;
};
inline LastEulerTurn gLastEulerTurn;
}  // namespace detail

class Transform final : public Component {
public:
    // Local values (relative to the parent).
    const Vector3& localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& position);
    const Quaternion& localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& rotation) {
        localRotation_ = Unit(rotation);
        eulerHintValid_ = false;
        MarkDirty();
    }
    const Vector3& localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& scale) {
        localScale_ = scale;
        MarkDirty();
    }
    Vector3 localEulerAngles() const;
    void SetLocalEulerAngles(const Vector3& degrees);
    void SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // World values.
    Vector3 position() const {
        if (worldDirty_) UpdateWorld();
        return Vector3(localToWorld_[3]);
    }
    void SetPosition(const Vector3& position);
    Quaternion rotation() const {
        if (worldDirty_) UpdateWorld();
        return worldRotation_;
    }
    void SetRotation(const Quaternion& rotation);
    Vector3 eulerAngles() const;
    void SetEulerAngles(const Vector3& degrees);
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    // Own axes in world space.
    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void SetForward(const Vector3& forward);  // rotation = LookRotation(forward)

    // Movement.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self) {
        // A real move of a root, the common case, here; a move by nothing can leave the position as it is.
        if (parent_ == nullptr && !(translation == vec3::zero)) {
            localPosition_ += relativeTo == Space::Self ? localRotation_ * translation : translation;
            MarkDirty();
            return;
        }
        TranslateOther(translation, relativeTo);
    }
    void Rotate(const Vector3& eulerDegrees, Space relativeTo = Space::Self) {
        const Quaternion turn = EulerTurn(eulerDegrees);
        if (relativeTo == Space::Self) {
            SetLocalRotation(localRotation_ * turn);
        } else {
            SetRotation(turn * rotation());
        }
    }
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float degrees);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = vec3::up);
    void LookAt(const Transform& target, const Vector3& worldUp = vec3::up);

    // Conversions between local and world space.
    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;
    const Matrix4x4& localToWorldMatrix() const;
    const Matrix4x4& worldToLocalMatrix() const;

    // Hierarchy.
    Transform* parent() const { return parent_; }
    // worldPositionStays keeps the world position, rotation and scale; otherwise the local values stay.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too
    // A child by name, or a path of names separated by '/' ("Panel/Title"); inactive children included.
    Transform* Find(std::string_view path) const;

    // Grows whenever this object's world pose or scale goes stale; a reader that took the world values
    // after noting it knows they are unchanged while it stays the same.
    std::uint32_t changeCount() const { return changes_; }

private:
    friend class GameObject;
    friend class detail::World;
    explicit Transform(GameObject& owner);

    // A dirty node's whole subtree is dirty already.
    void MarkDirty() {
        if (!worldDirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();

    static Quaternion Unit(const Quaternion& q) {
        const float length = std::sqrt(glm::dot(q, q));
        return length > 0.f ? q / length : quat::identity;
    }
    static Quaternion EulerTurn(const Vector3& degrees) {
        const detail::LastEulerTurn& last = detail::gLastEulerTurn;
        if (last.valid && std::bit_cast<std::uint32_t>(degrees.x) == last.bits[0] &&
            std::bit_cast<std::uint32_t>(degrees.y) == last.bits[1] &&
            std::bit_cast<std::uint32_t>(degrees.z) == last.bits[2]) {
            return last.turn;
        }
        return NewEulerTurn(degrees);
    }
    static Quaternion NewEulerTurn(const Vector3& degrees);
    void TranslateOther(const Vector3& translation, Space relativeTo);
    void UpdateWorld() const;

    // What every move reads and writes, and the destroy flag its readers check first, in one cache line of
    // their own; the world values after.
    alignas(64) Vector3 localPosition_{0.f};
    Quaternion localRotation_{1.f, 0.f, 0.f, 0.f};
    Vector3 localScale_{1.f};
    mutable bool worldDirty_ = true;
    mutable bool inverseDirty_ = true;
    bool eulerHintValid_ = false;
    // Its object's "Destroy asked for" flag (GameObject::isDestroying), kept here, beside what every move
    // touches, because the per-frame readers of the flag (tweens) go on to move the object.
    bool objectDestroying_ = false;
    std::uint32_t changes_ = 0;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 eulerHint_{0.f};

    mutable Quaternion worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable Vector3 lossyScale_{1.f};
    mutable Matrix4x4 localToWorld_{1.f};
    mutable Matrix4x4 worldToLocal_{1.f};
};

}  // namespace platform

#include "platform/object/GameObject.h"
