/*
 * Keeps position, rotation and scale relative to the parent as the stored truth, and derives the
 * world values from them on demand. A local write marks the transform and its subtree as out of
 * date; the next world read recomputes what it needs, parents first, and caches it. World setters
 * convert their value through the parent and end in the local setters. SetParent can rewrite the
 * local values so that the object stays where it was in the world. The parent link and the
 * parent's child list describe the same tree and have to change together.
 */
#include "platform/object/Transform.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/object/Assert.h"
#include "platform/object/World.h"

namespace platform {
namespace {

float SafeInverse(float value) {
    return value != 0.f ? 1.f / value : 0.f;
}

// Dividing by a zero component gives 0: (6, 4, 2) by (2, 0, 4) is (3, 0, 0.5).
Vector3 SafeDivide(const Vector3& a, const Vector3& b) {
    return {a.x * SafeInverse(b.x), a.y * SafeInverse(b.y), a.z * SafeInverse(b.z)};
}

// Whether a new local value leaves the stored one as it is, bit for bit (so a signed zero is a change).
template <class Value>
bool SameBits(const Value& a, const Value& b) {
    return std::memcmp(&a, &b, sizeof(Value)) == 0;
}

// Maps an angle into [0, 360): -90 becomes 270 and 720 becomes 0. The last test is for tiny
// negative angles such as -1e-9, where adding 360 rounds to exactly 360.
float Wrap360(float degrees) {
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped < 0.f) wrapped += 360.f;
    return wrapped >= 360.f ? 0.f : wrapped;
}

}  // namespace

Transform::Transform(GameObject& /*owner*/) {}

// ---- local values ----

// A position set again as it is leaves the world values, and the change count, as they are: an object that
// stands still (a fielder waiting, his shadow under him) costs its readers nothing. Rotation and scale
// writes always count: they come from turns and tweens that move every frame, where the compare would only
// cost.
void Transform::SetLocalPosition(const Vector3& position) {
    if (SameBits(position, localPosition_)) return;
    localPosition_ = position;
    MarkDirty();
}

Vector3 Transform::localEulerAngles() const {
    // One rotation has many sets of angles, so the angles last set are preferred while they still
    // describe the rotation; otherwise a set is computed from the quaternion.
    return eulerHintValid_ ? eulerHint_ : EulerAngles(localRotation_);
}

void Transform::SetLocalEulerAngles(const Vector3& degrees) {
    localRotation_ = Euler(degrees);
    // Reading back gives the angles as set (wrapped), not a equivalent decomposition.
    eulerHint_ = {Wrap360(degrees.x), Wrap360(degrees.y), Wrap360(degrees.z)};
    eulerHintValid_ = true;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    SetLocalPosition(position);
    SetLocalRotation(rotation);
}

// ---- world values ----

void Transform::MarkSubtreeDirty() {
    worldDirty_ = true;
    ++changes_;
    inverseDirty_ = true;
    // Children go out of date as well because their world values are built from this one's.
    for (Transform* child : children_) child->MarkDirty();
}

void Transform::UpdateWorld() const {
    if (!worldDirty_) return;
    Matrix4x4 local = glm::mat4_cast(localRotation_);
    // Scaling the columns of the rotation matrix applies scale before rotation; with the
    // translation in the last column the result is T * R * S.
    local[0] *= localScale_.x;
    local[1] *= localScale_.y;
    local[2] *= localScale_.z;
    local[3] = Vector4(localPosition_, 1.f);
    if (parent_ != nullptr) {
        // The parent's cached values are read directly below, so they must be current first. The
        // recursion climbs until it meets an up-to-date ancestor or the root.
        parent_->UpdateWorld();
        localToWorld_ = Multiply(parent_->localToWorld_, local);
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // A plain product per axis: 2 under 3 gives 6. Where a rotated child sits under an uneven
        // scale, the matrix also holds a skew that these three numbers cannot express.
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = local;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldDirty_ = false;
    // The inverse is left for worldToLocalMatrix to compute, so a transform that is only read
    // forwards does not pay for it.
    inverseDirty_ = true;
}

const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

const Matrix4x4& Transform::worldToLocalMatrix() const {
    UpdateWorld();
    if (inverseDirty_) {
        // Inverse of T * R * S built from its parts, so a zero scale gives zero instead of NaN.
        const Vector3 inverseScale = SafeDivide(vec3::one, localScale_);
        // The conjugate equals the inverse only for a unit quaternion, so the local rotation has
        // to be normalised.
        const glm::mat3 inverseRotation = glm::mat3_cast(glm::conjugate(localRotation_));
        Matrix4x4 local(1.f);
        for (int column = 0; column < 3; ++column) {
            for (int row = 0; row < 3; ++row) {
                // The inverse scale acts after the inverse rotation, hence it multiplies rows and
                // not columns.
                local[column][row] = inverseRotation[column][row] * inverseScale[row];
            }
        }
        // With position (10, 0, 0), scale 2 and no rotation this is (-5, 0, 0): the outer point x
        // = 14 maps to 14 * 0.5 - 5 = 2, and 2 * 2 + 10 leads back to 14.
        const Vector3 translation = -(glm::mat3(local) * localPosition_);
        local[3] = Vector4(translation, 1.f);
        worldToLocal_ = parent_ != nullptr ? Multiply(local, parent_->worldToLocalMatrix()) : local;
        inverseDirty_ = false;
    }
    return worldToLocal_;
}

void Transform::SetPosition(const Vector3& position) {
    // If the parent's own scale is 0 on an axis, the local coordinate on that axis comes out as 0,
    // whatever position was asked for.
    SetLocalPosition(parent_ != nullptr ? Vector3(Multiply(parent_->worldToLocalMatrix(), Vector4(position, 1.f)))
                                        : position);
}

void Transform::SetRotation(const Quaternion& rotation) {
    // World rotation is parent * local, so the parent's inverse goes on the left; the order
    // matters because quaternion products do not commute.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

Vector3 Transform::eulerAngles() const {
    return EulerAngles(rotation());
}
void Transform::SetEulerAngles(const Vector3& degrees) {
    SetRotation(Euler(degrees));
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return lossyScale_;
}

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    // Both conversions depend only on the parent, so neither call disturbs the result of the
    // other.
    SetPosition(position);
    SetRotation(rotation);
}

Vector3 Transform::forward() const {
    return rotation() * vec3::forward;
}
Vector3 Transform::right() const {
    return rotation() * vec3::right;
}
Vector3 Transform::up() const {
    return rotation() * vec3::up;
}
void Transform::SetForward(const Vector3& forward) {
    SetRotation(LookRotation(forward, vec3::up));
}

// ---- movement ----

void Transform::TranslateOther(const Vector3& translation, Space relativeTo) {
    // Without a parent, local and world position are the same, which saves the trip through
    // matrices.
    if (parent_ == nullptr) {
        // A move by nothing: the position may stay as it is (then it is no change).
        SetLocalPosition(localPosition_ + (relativeTo == Space::Self ? localRotation_ * translation : translation));
        return;
    }
    // TransformDirection rotates without scaling, so a Self move of 1 covers one world unit even
    // under a scaled parent.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(translation) : translation));
}

Quaternion Transform::NewEulerTurn(const Vector3& degrees) {
    // Replaces the one shared entry. The angles are kept as bit patterns next to the turn made
    // from them, so the two must be written together.
    detail::LastEulerTurn& last = detail::gLastEulerTurn;
    last.turn = Euler(degrees);
    last.bits[0] = std::bit_cast<std::uint32_t>(degrees.x);
    last.bits[1] = std::bit_cast<std::uint32_t>(degrees.y);
    last.bits[2] = std::bit_cast<std::uint32_t>(degrees.z);
    last.valid = true;
    return last.turn;
}

void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // A turn multiplied on the right is about the object's own axes; on the left it is about the
    // world's axes.
    if (relativeTo == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    const Quaternion turn = AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: from (1, 0, 0), 180 degrees about the y
    // axis through the origin leads to (-1, 0, 0). The same turn is then applied to the rotation,
    // so the object keeps its side towards the point.
    SetPosition(point + turn * (position() - point));
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    const Vector3 direction = worldPosition - position();
    // The limit is on the squared length, so a target closer than about 1e-6 units gives no usable
    // direction and the rotation stays as it is.
    if (SqrMagnitude(direction) < 1e-12f) return;
    SetRotation(LookRotation(direction, worldUp));
}

void Transform::LookAt(const Transform& target, const Vector3& worldUp) {
    LookAt(target.position(), worldUp);
}

// ---- conversions ----

Vector3 Transform::TransformPoint(const Vector3& point) const {
    // With w = 1 the matrix's translation counts, as a point needs; the vector versions below pass
    // w = 0, which leaves only rotation and scale. The direction versions use the rotation alone
    // and keep the length.
    return Vector3(Multiply(localToWorldMatrix(), Vector4(point, 1.f)));
}
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    return Vector3(Multiply(worldToLocalMatrix(), Vector4(point, 1.f)));
}
Vector3 Transform::TransformDirection(const Vector3& direction) const {
    return rotation() * direction;
}
Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return glm::inverse(rotation()) * direction;
}
Vector3 Transform::TransformVector(const Vector3& vector) const {
    return Vector3(Multiply(localToWorldMatrix(), Vector4(vector, 0.f)));
}
Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    return Vector3(Multiply(worldToLocalMatrix(), Vector4(vector, 0.f)));
}

// ---- hierarchy ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Setting the same parent again does nothing, so it does not move the object to the end of its
    // siblings either.
    if (parent == parent_) return;
    GameObject& self = *gameObject();
    detail::World& world = detail::World::Require("SetParent needs a running Engine");
    world.CheckReparent(self, parent != nullptr ? parent->gameObject() : nullptr);
    PLATFORM_ASSERT(parent == nullptr || !parent->IsChildOf(*this), "SetParent would make an object its own ancestor");

    // These go through the old parent, so they have to be read before the link changes.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    if (parent_ != nullptr) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent != nullptr) {
        parent->children_.push_back(this);
        self.persistent_ = false;  // it now lives and dies with its new root
    }
    // Otherwise the local values stay as they are and the object moves with its new parent.
    if (worldPositionStays) {
        if (parent != nullptr) {
            localPosition_ = Vector3(parent->worldToLocalMatrix() * Vector4(worldPosition, 1.f));
            localRotation_ = Unit(glm::inverse(parent->rotation()) * worldRotation);
            // A world scale of 6 under a parent scale of 2 becomes a local 3; under a parent scale
            // of 0 it becomes 0.
            localScale_ = SafeDivide(worldScale, parent->lossyScale());
        } else {
            localPosition_ = worldPosition;
            localRotation_ = worldRotation;
            localScale_ = worldScale;
        }
        // The remembered angles belong to the local rotation that was just replaced.
        eulerHintValid_ = false;
    }
    worldDirty_ = false;  // force the subtree walk below
    MarkDirty();
    world.RefreshActivation(self);
}

Transform* Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) at = at->parent_;
    return at;
}

Transform* Transform::GetChild(int index) const {
    PLATFORM_ASSERT(index >= 0 && index < childCount(), "GetChild index out of range");
    return children_[static_cast<std::size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_ != nullptr) {
        const auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Roots count in creation order.
    const detail::World* world = detail::World::Current();
    int index = 0;
    // Walks all the world's objects, skipping empty places and children: for root A, a child, an
    // empty place and root B, the index of B is 1. Without a world the result is 0.
    for (std::size_t i = 0; world != nullptr && i < world->objectCount(); ++i) {
        const GameObject* object = world->objectAt(i);
        if (object == nullptr || object->transform()->parent_ != nullptr) continue;
        if (object->transform() == this) return index;
        ++index;
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) return;  // roots keep creation order
    std::vector<Transform*>& siblings = parent_->children_;
    // Taking the transform out first makes the index its final place: in A, B, C, moving A to 1
    // gives B, A, C. Indexes out of range are clamped to the ends. Nothing is marked dirty, as
    // sibling order does not enter the world values.
    std::erase(siblings, this);
    const std::size_t at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    // The count is one past the last index, and the clamp turns it into the end.
    SetSiblingIndex(parent_ != nullptr ? parent_->childCount() : 0);
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    // The walk starts at the transform itself, so it counts as its own child; SetParent relies on
    // this to refuse an object as its own parent.
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) return true;
    }
    return false;
}

// Descends one level for each part of the path, taking the first child with that name and never
// going back: if two children are called "A" and only the second holds "B", "A/B" gives null. An
// empty path also gives null, while a slash at the end is ignored.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject()->name() == name) {
                next = child;
                break;
            }
        }
        if (next == nullptr) return nullptr;
        at = next;
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

}  // namespace platform
