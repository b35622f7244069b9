#include "platform/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <span>
#include <utility>
#include <vector>

#include "platform/app/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Assert.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsService.h"

namespace platform::detail {

namespace {

// A physical pair counts as touching up to this gap, so a resting body does not flicker in and out.
constexpr float kCollisionSlop = 0.005f;
constexpr float kDefaultGravityY = -9.81f;

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform Pose(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

enum class Motion { Static, Kinematic, Dynamic };

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool Finite(const Quaternion& q) {
    return Finite(Vector3(q.x, q.y, q.z)) && std::isfinite(q.w);
}

// A non-finite value from game code (a bad server value, a division by zero) is dropped, never simulated.
bool Accept(const Vector3& value, const char* what, const Component& owner) {
    if (Finite(value)) return true;
    LogWarning("physics", std::string(what) + " of \"" + owner.name() + "\" is not finite: ignored");
    return false;
}

// A pose read from a transform; false (and a warning the first time) when it is not finite.
bool ReadPose(const Transform& transform, Vector3& position, Quaternion& rotation, bool& warned) {
    const Vector3 p = transform.position();
    const Quaternion r = transform.rotation();
    if (!Finite(p) || !Finite(r)) {
        if (!warned) LogWarning("physics", "\"" + transform.name() + "\" has a non-finite pose: its physics stays put");
        warned = true;
        return false;
    }
    warned = false;
    position = p;
    rotation = r;
    return true;
}

}  // namespace

struct ColliderRecord;
struct BodyRecord;

// What a collision object of the simulation stands for (its user pointer).
struct ObjectRef {
    ColliderRecord* collider = nullptr;  // a collider placed on its own
    BodyRecord* body = nullptr;          // a body, whose compound holds its colliders' pieces
    bool moved = true;                   // it moved (or changed) since the last contact pass
};

struct ColliderRecord {
    Collider* collider = nullptr;
    ObjectRef ref;
    std::vector<ShapePiece> pieces;
    std::vector<std::unique_ptr<btConvexShape>> shapes;  // one per piece
    std::unique_ptr<btCompoundShape> compound;           // a collider of several pieces placed on its own
    std::unique_ptr<btCollisionObject> object;           // set when placed on its own
    BodyRecord* body = nullptr;                          // set when part of a body's shape
    Rigidbody* attached = nullptr;                       // the body it moves with
    bool placed = false;
    int layer = 0;
    Vector3 scale{1.f};
    Vector3 position{0.f};  // its object's pose as last synced
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    btTransform stepStart;  // pose of its single piece at the start of the step, for the sweep
    bool hasStepStart = false;
    std::uint32_t poseChanges = 0;            // its transform's change count when its pose and scale were last read
    bool standingDirty = false;               // a standing collider whose standing touches are to be found again
    float sweepRadius = 0.f;                  // 0: not swept
    float clearRadius = 0.f;                  // placed on its own in several pieces: none comes nearer its origin
    float piecesClear = 0.f;                  // and none of their bounds (see ClearOfPieceBounds)
    std::vector<std::uint64_t> standingWith;  // standing: the creation orders of the colliders it touches
    bool warned = false;                      // of a non-finite pose
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    ObjectRef ref;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btSphereShape> placeholder;  // the shape of a body without colliders (touches nothing)
    std::vector<ColliderRecord*> children;       // compound child index -> its collider
    bool inWorld = false;
    int layer = 0;
    Vector3 scale{1.f};
    Vector3 position{0.f};  // its transform as last synced or written
    Quaternion rotation{1.f, 0.f, 0.f, 0.f};
    btTransform lastSet;        // the simulation pose last set or written back
    btTransform stepStart;      // pose at the start of the step
    btTransform passPose;       // pose the step's own contact pass saw
    Vector3 stepVelocity{0.f};  // velocity before the step resolved its contacts
    bool warned = false;        // of a non-finite pose
};

namespace {

struct ProxyInfo {
    int layer = 0;
    bool trigger = false;
    bool solid = true;
    Motion motion = Motion::Static;
    const Rigidbody* attached = nullptr;
};

ProxyInfo InfoOf(const btCollisionObject* object) {
    const auto* ref = static_cast<const ObjectRef*>(object->getUserPointer());
    ProxyInfo info;
    if (ref == nullptr) {
        info.solid = false;
    } else if (ref->collider != nullptr) {
        info.layer = ref->collider->layer;
        info.trigger = ref->collider->collider->isTrigger();
        info.attached = ref->collider->attached;
    } else {
        const BodyRecord& body = *ref->body;
        info.layer = body.layer;
        info.solid = !body.children.empty();
        info.motion = body.rigidbody->isKinematic() ? Motion::Kinematic : Motion::Dynamic;
        info.attached = body.rigidbody;
    }
    return info;
}

// The collider behind one shape of a collision object (`index` is the compound child, or -1).
Collider* ColliderAt(const btCollisionObject* object, int index) {
    const auto* ref = static_cast<const ObjectRef*>(object->getUserPointer());
    if (ref == nullptr) return nullptr;
    if (ref->collider != nullptr) return ref->collider->collider;
    const std::vector<ColliderRecord*>& children = ref->body->children;
    if (index >= 0 && index < static_cast<int>(children.size()))
        return children[static_cast<std::size_t>(index)]->collider;
    return children.size() == 1 ? children.front()->collider : nullptr;
}

// A collider placed on its own that moves with no body: only a script moves it. Pairs of two such
// colliders (nearly all of them triggers lying on the ground, which never move) are kept out of the
// simulation's pairs; the world keeps their touches itself and works them out again only for the ones
// that moved (see FindStandingTouches).
bool Standing(const ColliderRecord& record) {
    return record.object != nullptr && record.attached == nullptr;
}
bool Standing(const btCollisionObject* object) {
    const auto* ref = static_cast<const ObjectRef*>(object->getUserPointer());
    return ref != nullptr && ref->collider != nullptr && Standing(*ref->collider);
}

// Whether two shapes touch as the narrow phase would tell (a point at no distance or closer), where plain
// geometry tells it for certain: a sphere against a sphere, a box or a compound of them. Boxes have
// their margin inside, so the narrow phase sees them with rounded edges; that is the shape measured
// here. Within kSureBy of touching, and for other shapes, only the narrow phase decides.
enum class Overlap { Apart, Touching, Unsure };
constexpr float kSureBy = 1e-3f;
// Room left around a sweep's path: a cast meets a shape within its own tolerance of it.
constexpr float kSweepRoom = 0.01f;

Overlap Decide(float distance) {
    if (distance < -kSureBy) return Overlap::Touching;
    if (distance > kSureBy) return Overlap::Apart;
    return Overlap::Unsure;
}

Overlap SphereOverlap(const btVector3& centre, float radius, const btCollisionShape& shape, const btTransform& pose,
                      float clearRadius = 0.f);

// How far a point lies outside a box as the narrow phase sees it (less than 0 inside).
float BoxDistance(const btVector3& point, const btBoxShape& box, const btTransform& pose) {
    const btVector3 local = pose.invXform(point);
    const btVector3& core = box.getHalfExtentsWithoutMargin();
    const btVector3 beyond(std::abs(local.x()) - core.x(), std::abs(local.y()) - core.y(),
                           std::abs(local.z()) - core.z());
    const btVector3 outside(std::max(beyond.x(), 0.f), std::max(beyond.y(), 0.f), std::max(beyond.z(), 0.f));
    const float inside = std::min(std::max({beyond.x(), beyond.y(), beyond.z()}), 0.f);
    return outside.length() + inside - box.getMargin();
}

// The radius around a compound's origin that none of its pieces reaches (the field inside a ring); 0 when
// a piece is neither a box nor a sphere.
float ClearRadius(const btCompoundShape& compound) {
    const btVector3 origin(0.f, 0.f, 0.f);
    float clear = std::numeric_limits<float>::max();
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        const btCollisionShape& piece = *compound.getChildShape(i);
        const btTransform& at = compound.getChildTransform(i);
        if (piece.getShapeType() == BOX_SHAPE_PROXYTYPE) {
            clear = std::min(clear, BoxDistance(origin, static_cast<const btBoxShape&>(piece), at));
        } else if (piece.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
            clear = std::min(clear, at.getOrigin().length() - static_cast<const btSphereShape&>(piece).getRadius());
        } else {
            return 0.f;
        }
    }
    return std::max(clear, 0.f);
}

// The radius around a compound's origin that none of its pieces' bounds reaches, as its tree of pieces holds them
// (the narrow phase looks for pieces near a shape by those bounds); 0 when there is no such room.
float ClearOfPieceBounds(const btCompoundShape& compound) {
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (tree == nullptr || tree->m_root == nullptr) return 0.f;
    struct Nearest final : btDbvt::ICollide {
        void Process(const btDbvtNode* leaf) override {
            // The point of the leaf's box nearest the origin.
            const btVector3 low = leaf->volume.Mins();
            const btVector3 high = leaf->volume.Maxs();
            const btVector3 gap(std::max({low.x(), -high.x(), 0.f}), std::max({low.y(), -high.y(), 0.f}),
                                std::max({low.z(), -high.z(), 0.f}));
            clear = std::min(clear, gap.length());
        }
        float clear = std::numeric_limits<float>::max();
    } nearest;
    btDbvt::enumLeaves(tree->m_root, nearest);
    return nearest.clear;
}

// A sphere against the pieces of a compound: only pieces whose bounds come near the sphere can touch it.
Overlap SphereCompoundOverlap(const btVector3& centre, float radius, const btCompoundShape& compound,
                              const btTransform& pose, float clearRadius) {
    const btVector3 local = pose.invXform(centre);
    if (local.length() + radius < clearRadius - kSureBy) return Overlap::Apart;
    struct Near final : btDbvt::ICollide {
        Near(const btVector3& c, float r, const btCompoundShape& shape, const btTransform& at)
            : centre(c), radius(r), compound(shape), pose(at) {}
        void Process(const btDbvtNode* leaf) override {
            if (result == Overlap::Touching) return;
            const int index = leaf->dataAsInt;
            const Overlap piece =
                SphereOverlap(centre, radius, *compound.getChildShape(index), pose * compound.getChildTransform(index));
            if (piece != Overlap::Apart) result = piece;
        }
        const btVector3& centre;
        float radius;
        const btCompoundShape& compound;
        const btTransform& pose;
        Overlap result = Overlap::Apart;
    } near(centre, radius, compound, pose);
    const btDbvt* tree = compound.getDynamicAabbTree();
    if (tree == nullptr || tree->m_root == nullptr) return Overlap::Unsure;
    // One stack serves every query (physics runs on the main thread only).
    static btAlignedObjectArray<const btDbvtNode*> stack;
    const btDbvtVolume bounds = btDbvtVolume::FromCR(local, radius + kSureBy);
    tree->collideTVNoStackAlloc(tree->m_root, bounds, stack, near);
    return near.result;
}

Overlap SphereOverlap(const btVector3& centre, float radius, const btCollisionShape& shape, const btTransform& pose,
                      float clearRadius) {
    switch (shape.getShapeType()) {
        case SPHERE_SHAPE_PROXYTYPE:
            return Decide((pose.getOrigin() - centre).length() - radius -
                          static_cast<const btSphereShape&>(shape).getRadius());
        case BOX_SHAPE_PROXYTYPE:
            return Decide(BoxDistance(centre, static_cast<const btBoxShape&>(shape), pose) - radius);
        case COMPOUND_SHAPE_PROXYTYPE:
            return SphereCompoundOverlap(centre, radius, static_cast<const btCompoundShape&>(shape), pose, clearRadius);
        default:
            return Overlap::Unsure;
    }
}

// Whether a piece moved from `from` to `to` certainly stays clear of a shape by more than `room` all the way, as
// plain geometry tells it for a sphere or a box (boxes whole: the narrow phase sees them a little smaller) against a
// sphere or a box. False when unsure (another kind of shape).
bool SweepClear(const btConvexShape& piece, const btTransform& from, const btTransform& to, float room,
                const btCollisionShape& shape, const btTransform& pose) {
    const int kind = shape.getShapeType();
    if (kind != SPHERE_SHAPE_PROXYTYPE && kind != BOX_SHAPE_PROXYTYPE) return false;
    if (piece.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        const float radius = static_cast<const btSphereShape&>(piece).getRadius() + room;
        const btVector3 start = from.getOrigin();
        const btVector3 path = to.getOrigin() - start;
        if (kind == SPHERE_SHAPE_PROXYTYPE) {
            // The nearest point of the path to the sphere's centre.
            const btVector3 centre = pose.getOrigin();
            const float length2 = path.length2();
            const float along = length2 > 0.f ? std::clamp((centre - start).dot(path) / length2, 0.f, 1.f) : 0.f;
            const float reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
            return (start + path * along - centre).length2() > reach * reach;
        }
        // The path against the box grown by the radius on every side (which holds the box with rounded edges
        // that the path's sphere sweeps out), by slabs in the box's own frame.
        const btVector3 a = pose.invXform(start);
        const btVector3 way = pose.getBasis().transpose() * path;
        const btVector3 half =
            static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin() + btVector3(radius, radius, radius);
        float enter = 0.f;
        float leave = 1.f;
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(way[axis]) < 1e-9f) {
                if (std::abs(a[axis]) > half[axis]) return true;
                continue;
            }
            float t0 = (-half[axis] - a[axis]) / way[axis];
            float t1 = (half[axis] - a[axis]) / way[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return true;
        }
        return false;
    }
    if (piece.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    // The cast moves the box's centre along the path and turns it steadily about one axis, by the turn from start
    // to end. Each of its points then strays from the straight line between where it starts and where it ends by
    // no more than its distance from the centre times a quarter of the angle squared (below an eighth of a turn,
    // which the cast never cuts short). So the box stays inside the hull of where it starts and where it ends,
    // grown by that much: on the axes of both and of a box shape, that hull against the shape.
    const btVector3 half = static_cast<const btBoxShape&>(piece).getHalfExtentsWithMargin();
    const btQuaternion turned = from.getRotation().inverse() * to.getRotation();
    const float angle = 2.f * std::atan2(btVector3(turned.x(), turned.y(), turned.z()).length(), std::abs(turned.w()));
    if (!(angle < SIMD_PI * 0.25f)) return false;
    const float gap = half.length() * angle * angle * 0.25f + room;
    const auto span = [](const btTransform& at, const btVector3& extent, const btVector3& axis) {
        const btMatrix3x3& basis = at.getBasis();
        const float reach = extent.x() * std::abs(basis.getColumn(0).dot(axis)) +
                            extent.y() * std::abs(basis.getColumn(1).dot(axis)) +
                            extent.z() * std::abs(basis.getColumn(2).dot(axis));
        const float middle = at.getOrigin().dot(axis);
        return std::pair<float, float>{middle - reach, middle + reach};
    };
    const bool sphere = kind == SPHERE_SHAPE_PROXYTYPE;
    const float radius = sphere ? static_cast<const btSphereShape&>(shape).getRadius() : 0.f;
    const btVector3 otherHalf =
        sphere ? btVector3(0.f, 0.f, 0.f) : static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
    const auto apart = [&](const btVector3& axis) {
        const auto [low0, high0] = span(from, half, axis);
        const auto [low1, high1] = span(to, half, axis);
        auto [low, high] = span(pose, otherHalf, axis);
        low -= radius;
        high += radius;
        return low > std::max(high0, high1) + gap || high < std::min(low0, low1) - gap;
    };
    for (int i = 0; i < 3; ++i) {
        if (apart(from.getBasis().getColumn(i)) || apart(to.getBasis().getColumn(i))) return true;
        if (!sphere && apart(pose.getBasis().getColumn(i))) return true;
    }
    return false;
}

// Whether a piece at `start` certainly overlaps a single sphere or box, as plain geometry tells it: a sphere by its
// distance, two boxes where the centre of one lies well inside the other. A cast from there meets that shape at
// once, which is no new touch; a compound is cast piece by piece, so it never counts.
bool StartsInside(const btConvexShape& piece, const btTransform& start, const btCollisionShape& shape,
                  const btTransform& pose) {
    const int kind = shape.getShapeType();
    if (kind != SPHERE_SHAPE_PROXYTYPE && kind != BOX_SHAPE_PROXYTYPE) return false;
    if (piece.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereOverlap(start.getOrigin(), static_cast<const btSphereShape&>(piece).getRadius(), shape, pose) ==
               Overlap::Touching;
    }
    if (piece.getShapeType() != BOX_SHAPE_PROXYTYPE) return false;
    const auto& own = static_cast<const btBoxShape&>(piece);
    if (kind == SPHERE_SHAPE_PROXYTYPE) {
        return SphereOverlap(pose.getOrigin(), static_cast<const btSphereShape&>(shape).getRadius(), own, start) ==
               Overlap::Touching;
    }
    // A box's centre lies as deep inside it as its smallest half extent (its edges are rounded by its margin, no
    // more than that): such a point well inside both puts a small ball inside both.
    const auto& other = static_cast<const btBoxShape&>(shape);
    const auto depth = [](const btBoxShape& box) {
        const btVector3 half = box.getHalfExtentsWithMargin();
        return std::min({half.x(), half.y(), half.z()});
    };
    return (depth(other) > kSureBy && BoxDistance(pose.getOrigin(), own, start) < -kSureBy) ||
           (depth(own) > kSureBy && BoxDistance(start.getOrigin(), other, pose) < -kSureBy);
}

// A sphere against the shape of a collision object.
Overlap SphereOverlap(const btVector3& centre, float radius, const btCollisionObject& object) {
    const auto* ref = static_cast<const ObjectRef*>(object.getUserPointer());
    const float clearRadius = ref != nullptr && ref->collider != nullptr ? ref->collider->clearRadius : 0.f;
    return SphereOverlap(centre, radius, *object.getCollisionShape(), object.getWorldTransform(), clearRadius);
}

// Two boxes as the boxes' own narrow phase sees them (whole, margin included), by their fifteen separating axes: the
// three face axes of each and the crosses of an edge of one with an edge of the other. Apart when an axis keeps them
// further apart than kSureBy; touching when every axis finds them overlapping deeper than that, or one lies wholly
// inside the other. That narrow phase tests the same axes, the edge crosses unnormalised and each slightly widened,
// so a nearly parallel pair of edges decides nothing here (unless one box is inside the other).
Overlap BoxBoxOverlap(const btBoxShape& a, const btTransform& poseA, const btBoxShape& b, const btTransform& poseB) {
    const btVector3 halfA = a.getHalfExtentsWithMargin();
    const btVector3 halfB = b.getHalfExtentsWithMargin();
    const btMatrix3x3& basisA = poseA.getBasis();
    const btMatrix3x3& basisB = poseB.getBasis();
    const btVector3 between = poseB.getOrigin() - poseA.getOrigin();
    // How far a box reaches along an axis from its centre.
    const auto reach = [](const btMatrix3x3& basis, const btVector3& half, const btVector3& axis) {
        return half.x() * std::abs(basis.getColumn(0).dot(axis)) + half.y() * std::abs(basis.getColumn(1).dot(axis)) +
               half.z() * std::abs(basis.getColumn(2).dot(axis));
    };
    // Along a face axis of one box, of half extent `half` on it: how far the other box lies beyond that pair of faces,
    // and whether it lies between them deeper than kSureBy.
    const auto face = [&](const btVector3& axis, float half, const btMatrix3x3& otherBasis,
                          const btVector3& otherHalf) {
        const float offset = std::abs(between.dot(axis));
        const float otherReach = reach(otherBasis, otherHalf, axis);
        return std::pair<float, bool>{offset - half - otherReach, offset + otherReach < half - kSureBy};
    };
    bool inA = true;  // b inside a
    bool inB = true;  // a inside b
    bool deep = true;
    for (int i = 0; i < 3; ++i) {
        const auto [gapA, withinA] = face(basisA.getColumn(i), halfA[i], basisB, halfB);
        const auto [gapB, withinB] = face(basisB.getColumn(i), halfB[i], basisA, halfA);
        if (gapA > kSureBy || gapB > kSureBy) return Overlap::Apart;
        inA = inA && withinA;
        inB = inB && withinB;
        deep = deep && gapA < -kSureBy && gapB < -kSureBy;
    }
    if (inA || inB) return Overlap::Touching;
    // The narrow phase widens each unnormalised edge test by 1e-5 of the boxes' half extents; twice that is left here.
    const float widened = 2e-5f * (halfA.x() + halfA.y() + halfA.z() + halfB.x() + halfB.y() + halfB.z());
    constexpr float kSteady = 0.01f;  // crosses shorter than this are left to the narrow phase
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            const btVector3 cross = basisA.getColumn(i).cross(basisB.getColumn(j));
            const float length = cross.length();
            if (length <= 1e-6f) continue;  // parallel edges: the face axes stand for them
            if (length < kSteady) {
                deep = false;
                continue;
            }
            const btVector3 axis = cross / length;
            const float gap = std::abs(between.dot(axis)) - reach(basisA, halfA, axis) - reach(basisB, halfB, axis);
            if (gap > kSureBy + widened / length) return Overlap::Apart;
            deep = deep && gap < -kSureBy;
        }
    }
    return deep ? Overlap::Touching : Overlap::Unsure;
}

Overlap QuickOverlap(const btCollisionObject& first, const btCollisionObject& second) {
    const btCollisionShape& a = *first.getCollisionShape();
    const btCollisionShape& b = *second.getCollisionShape();
    if (a.getShapeType() == BOX_SHAPE_PROXYTYPE && b.getShapeType() == BOX_SHAPE_PROXYTYPE) {
        return BoxBoxOverlap(static_cast<const btBoxShape&>(a), first.getWorldTransform(),
                             static_cast<const btBoxShape&>(b), second.getWorldTransform());
    }
    if (a.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereOverlap(first.getWorldTransform().getOrigin(), static_cast<const btSphereShape&>(a).getRadius(),
                             second);
    }
    if (b.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        return SphereOverlap(second.getWorldTransform().getOrigin(), static_cast<const btSphereShape&>(b).getRadius(),
                             first);
    }
    return Overlap::Unsure;
}

// A pair whose two objects stayed put keeps the contacts of its last pass: most pairs of a match are
// triggers lying on the ground, and they never move; and the step's own pass finds a body where the
// last step's closing pass left it, unless a script moved it since.
bool Still(const btCollisionObject* object) {
    const auto* ref = static_cast<const ObjectRef*>(object->getUserPointer());
    return ref != nullptr && !ref->moved;
}

// A pair of a compound placed on its own and a single shape whose narrow phase holds no piece's contacts, while the
// single shape's bounds lie within the compound's clear middle (see ClearOfPieceBounds): the narrow phase would make
// nothing and drop nothing (the ball far inside a ring of many pieces), yet it walks the pieces to tell.
bool CompoundAway(const btBroadphasePair& pair, const btCollisionObject* a, const btCollisionObject* b) {
    const bool compoundA = a->getCollisionShape()->isCompound();
    if (compoundA == b->getCollisionShape()->isCompound()) return false;
    const btCollisionObject& whole = compoundA ? *a : *b;
    const btCollisionObject& other = compoundA ? *b : *a;
    const auto* ref = static_cast<const ObjectRef*>(whole.getUserPointer());
    if (ref == nullptr || ref->collider == nullptr || !(ref->collider->piecesClear > 0.f)) return false;
    // The other's bounds in the compound's frame, as the narrow phase works them out; their corner farthest from the
    // compound's origin must stay inside the clear middle, with some room.
    btVector3 low;
    btVector3 high;
    other.getCollisionShape()->getAabb(whole.getWorldTransform().inverse() * other.getWorldTransform(), low, high);
    const btVector3 far(std::max(std::abs(low.x()), std::abs(high.x())),
                        std::max(std::abs(low.y()), std::abs(high.y())),
                        std::max(std::abs(low.z()), std::abs(high.z())));
    const float reach = ref->collider->piecesClear - kSureBy;
    if (!(far.length2() < reach * reach)) return false;
    // One list serves every pair (physics runs on the main thread only).
    static btManifoldArray held;
    held.resize(0);
    pair.m_algorithm->getAllContactManifolds(held);
    return held.size() == 0;
}

void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (pair.m_algorithm != nullptr && Still(a) && Still(b)) return;
    if (pair.m_algorithm != nullptr && CompoundAway(pair, a, b)) return;
    if (pair.m_algorithm != nullptr && (!a->hasContactResponse() || !b->hasContactResponse())) {
        // Trigger contacts are read fresh at the current poses (no response uses them). One list serves
        // every pair of every step (physics runs on the main thread only).
        static btManifoldArray manifolds;
        manifolds.resize(0);
        pair.m_algorithm->getAllContactManifolds(manifolds);
        for (int i = 0; i < manifolds.size(); ++i) manifolds[i]->clearManifold();
        if (!dispatcher.needsCollision(a, b)) return;  // as the default callback: no contacts
        // Plain geometry settles most trigger pairs of two single shapes (the ball deep inside the field's
        // regions, far from the fielders); a touch is one point in the pair's one manifold, which is all a
        // trigger pair reads. A compound's pairs keep the narrow phase: it makes and drops a manifold per
        // piece as the other comes near, and the world's list of manifolds, whose order the solver follows,
        // must come out the same.
        if (manifolds.size() == 1 && !a->getCollisionShape()->isCompound() && !b->getCollisionShape()->isCompound()) {
            switch (QuickOverlap(*a, *b)) {
                case Overlap::Apart:
                    return;
                case Overlap::Touching: {
                    const btVector3 zero(0.f, 0.f, 0.f);
                    manifolds[0]->addManifoldPoint(btManifoldPoint(zero, zero, btVector3(0.f, 1.f, 0.f), -kSureBy));
                    return;
                }
                case Overlap::Unsure:
                    break;
            }
        }
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Friction and bounce of a new contact from the two colliders' materials.
bool CombineMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int index0,
                      const btCollisionObjectWrapper* second, int, int index1) {
    const Collider* a = ColliderAt(first->getCollisionObject(), index0);
    const Collider* b = ColliderAt(second->getCollisionObject(), index1);
    if (a == nullptr || b == nullptr) return false;
    const PhysicMaterial& ma = a->material();
    const PhysicMaterial& mb = b->material();
    point.m_combinedFriction =
        PhysicMaterial::Combine(ma.dynamicFriction, ma.frictionCombine, mb.dynamicFriction, mb.frictionCombine);
    point.m_combinedRestitution =
        PhysicMaterial::Combine(ma.bounciness, ma.bounceCombine, mb.bounciness, mb.bounceCombine);
    return true;
}

std::unique_ptr<btConvexShape> MakeShape(const ShapePiece& piece) {
    switch (piece.kind) {
        case ShapePiece::Kind::Sphere:
            return std::make_unique<btSphereShape>(piece.radius);
        case ShapePiece::Kind::Capsule:
            if (piece.axis == 0) return std::make_unique<btCapsuleShapeX>(piece.radius, piece.height);
            if (piece.axis == 2) return std::make_unique<btCapsuleShapeZ>(piece.radius, piece.height);
            return std::make_unique<btCapsuleShape>(piece.radius, piece.height);
        case ShapePiece::Kind::Box:
            break;
    }
    // Boxes keep their exact extents: the margin is inside, and shrinks for thin boxes.
    return std::make_unique<btBoxShape>(ToBt(piece.halfExtents));
}

float SmallestExtent(const ShapePiece& piece) {
    if (piece.kind == ShapePiece::Kind::Box) {
        return std::min({piece.halfExtents.x, piece.halfExtents.y, piece.halfExtents.z});
    }
    return piece.radius;
}

btTransform PieceLocal(const ShapePiece& piece) {
    return Pose(piece.center, piece.rotation);
}

}  // namespace

struct PhysicsWorld::Impl {
    struct World final : btDiscreteDynamicsWorld {
        using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
        // No speculative contacts for fast bodies: they bounce with no restitution. Continuous detection
        // still stops a fast body at the surface, and the next step bounces it with its materials.
        void createPredictiveContacts(btScalar) override {}
    };
    // Pairs the broadphase keeps: the layer matrix, no pair inside one body, and physical pairs only
    // where a dynamic body can respond.
    struct PairFilter final : btOverlapFilterCallback {
        explicit PairFilter(Impl& owner) : impl(owner) {}
        bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
            return impl.ShouldSimulatePair(static_cast<const btCollisionObject*>(a->m_clientObject),
                                           static_cast<const btCollisionObject*>(b->m_clientObject));
        }
        Impl& impl;
    };
    // Narrow phase for every kept pair, sleeping or static ones included (triggers touch statics).
    struct Dispatcher final : btCollisionDispatcher {
        Dispatcher(btCollisionConfiguration* config, Impl& owner) : btCollisionDispatcher(config), impl(owner) {}
        bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
            return impl.ShouldPair(a, b);
        }
        Impl& impl;
    };
    // Every shape a moving piece passes through, not only the first.
    struct SweepHit {
        const btCollisionObject* object;
        int index;
        btVector3 point;
        btVector3 normal;
    };
    struct SweepHits final : btCollisionWorld::ConvexResultCallback {
        SweepHits(Impl& owner, const btCollisionObject* moving, const btConvexShape& movingPiece,
                  const btTransform& from, const btTransform& to, std::vector<SweepHit>& found,
                  const std::vector<const btCollisionObject*>& leftOut, const btVector3& pathMiddle, float pathReach)
            : impl(owner),
              self(moving),
              piece(movingPiece),
              start(from),
              end(to),
              hits(found),
              skipped(leftOut),
              middle(pathMiddle),
              reach(pathReach) {
            hits.clear();
        }
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
            if (other == self || std::find(skipped.begin(), skipped.end(), other) != skipped.end() ||
                !impl.ShouldPair(self, other))
                return false;
            // A shape clear of the sphere around the whole path cannot be met on the way, nor one clear of
            // where the piece passes; one it overlaps where it starts is no new touch.
            const btCollisionShape& shape = *other->getCollisionShape();
            const btTransform& pose = other->getWorldTransform();
            return SphereOverlap(middle, reach, *other) != Overlap::Apart &&
                   !SweepClear(piece, start, end, kSweepRoom + kSureBy, shape, pose) &&
                   !StartsInside(piece, start, shape, pose);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override {
            if (result.m_hitFraction <= 0.f) return m_closestHitFraction;  // touching at the start: not new
            SweepHit hit;
            hit.object = result.m_hitCollisionObject;
            hit.index = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
            hit.point = result.m_hitPointLocal;  // world space for sweeps
            hit.normal = normalInWorldSpace
                             ? result.m_hitNormalLocal
                             : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            hits.push_back(hit);
            return m_closestHitFraction;  // keep 1: later shapes along the way are wanted too
        }
        Impl& impl;
        const btCollisionObject* self;
        const btConvexShape& piece;
        const btTransform& start;     // the piece's pose where it starts
        const btTransform& end;       // and where it ends
        std::vector<SweepHit>& hits;  // the world's, reused from sweep to sweep
        const std::vector<const btCollisionObject*>& skipped;
        btVector3 middle;  // of the path
        float reach;       // from the middle, of anything the piece passes through, and some room
    };

    Impl() {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        world.setForceUpdateAllAabbs(false);
        world.setGravity(btVector3(0.f, kDefaultGravityY, 0.f));
        gContactAddedCallback = &CombineMaterials;
        for (auto& row : ignored) row = 0;
    }
    ~Impl() {
        for (auto& [order, record] : colliders) {
            if (record->object) world.removeCollisionObject(record->object.get());
        }
        for (auto& [serial, record] : bodies) {
            if (record->inWorld) world.removeRigidBody(record->body.get());
        }
    }

    bool Ignored(int a, int b) const { return (ignored[a] >> b & 1u) != 0; }

    // The pairs the simulation itself looks after: all but those of two standing colliders.
    bool ShouldSimulatePair(const btCollisionObject* first, const btCollisionObject* second) const {
        return !(Standing(first) && Standing(second)) && ShouldPair(first, second);
    }

    bool ShouldPair(const btCollisionObject* first, const btCollisionObject* second) const {
        const ProxyInfo a = InfoOf(first);
        const ProxyInfo b = InfoOf(second);
        if (!a.solid || !b.solid) return false;
        if (a.attached != nullptr && a.attached == b.attached) return false;
        if (Ignored(a.layer, b.layer)) return false;
        if (a.trigger || b.trigger) return true;
        return a.motion == Motion::Dynamic || b.motion == Motion::Dynamic;
    }

    // ---- placing colliders ----

    static Rigidbody* BodyFor(const GameObject& object) {
        for (const Transform* at = object.transform(); at != nullptr; at = at->parent()) {
            if (auto* body = at->gameObject()->GetComponent<Rigidbody>(); body != nullptr && body->record_ != nullptr) {
                return body;
            }
        }
        return nullptr;
    }

    // Where a collider belongs: its body's compound (a non-trigger on the body's own object) or on its own.
    static std::pair<Rigidbody*, BodyRecord*> AttachmentOf(const Collider& collider) {
        Rigidbody* attached = BodyFor(*collider.gameObject());
        BodyRecord* body = nullptr;
        if (attached != nullptr && attached->gameObject() == collider.gameObject() && !collider.isTrigger()) {
            body = attached->record_;
        }
        return {attached, body};
    }

    void Place(ColliderRecord& record) {
        PLATFORM_ASSERT(!record.placed, "a collider is placed twice");
        Collider& collider = *record.collider;
        const Transform& transform = *collider.transform();
        record.layer = collider.layer();
        record.scale = Finite(transform.lossyScale()) ? transform.lossyScale() : Vector3(1.f);
        if (!ReadPose(transform, record.position, record.rotation, record.warned)) {
            record.position = Vector3(0.f);
            record.rotation = Quaternion(1.f, 0.f, 0.f, 0.f);
        }
        record.poseChanges = transform.changeCount();
        record.pieces.clear();
        collider.BuildShape(record.scale, record.pieces);
        PLATFORM_ASSERT(!record.pieces.empty(), "a collider shape has no pieces");
        record.shapes.clear();
        for (const ShapePiece& piece : record.pieces) record.shapes.push_back(MakeShape(piece));
        std::tie(record.attached, record.body) = AttachmentOf(collider);
        record.sweepRadius =
            record.attached != nullptr && record.pieces.size() == 1 ? SmallestExtent(record.pieces.front()) : 0.f;
        record.hasStepStart = false;
        record.placed = true;
        if (record.body != nullptr) {
            RebuildBody(*record.body);
            return;
        }
        auto object = std::make_unique<btCollisionObject>();
        if (record.pieces.size() == 1) {
            object->setCollisionShape(record.shapes.front().get());
        } else {
            record.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.pieces.size()));
            for (std::size_t i = 0; i < record.pieces.size(); ++i) {
                record.compound->addChildShape(PieceLocal(record.pieces[i]), record.shapes[i].get());
            }
            object->setCollisionShape(record.compound.get());
        }
        record.clearRadius = record.compound ? ClearRadius(*record.compound) : 0.f;
        record.piecesClear = record.compound ? ClearOfPieceBounds(*record.compound) : 0.f;
        object->setWorldTransform(ObjectPose(record));
        // Asleep: its bounds are updated only when it moves (see SyncColliders).
        object->setActivationState(ISLAND_SLEEPING);
        record.ref.moved = true;
        int flags = object->getCollisionFlags() | btCollisionObject::CF_STATIC_OBJECT |
                    btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (collider.isTrigger()) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setUserPointer(&record.ref);
        // Placed before it joins: the pair filter asks whether it stands.
        record.object = std::move(object);
        world.addCollisionObject(record.object.get(), btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        if (Standing(record)) MarkStanding(record);
    }

    void MarkStanding(ColliderRecord& record) {
        if (record.standingDirty) return;
        record.standingDirty = true;
        standingDirty.push_back(&record);
    }

    void Unplace(ColliderRecord& record) {
        if (!record.placed) return;
        record.placed = false;
        // Its standing touches go at the next step (a delivery may be reading them now).
        if (Standing(record)) standingGone.push_back(record.collider->creationOrder());
        if (record.standingDirty) {
            record.standingDirty = false;
            std::erase(standingDirty, &record);
        }
        if (record.object) {
            world.removeCollisionObject(record.object.get());
            record.object.reset();
        } else if (BodyRecord* body = record.body) {
            record.body = nullptr;
            RebuildBody(*body);
        }
        record.body = nullptr;
        record.compound.reset();
        record.shapes.clear();
    }

    void Replace(ColliderRecord& record) {
        Unplace(record);
        Place(record);
    }

    // The pose of a collider placed on its own: its object's, moved to its piece when it has one.
    static btTransform ObjectPose(const ColliderRecord& record) {
        const btTransform pose = Pose(record.position, record.rotation);
        return record.pieces.size() == 1 ? pose * PieceLocal(record.pieces.front()) : pose;
    }

    // Colliders whose body changed (a body joined or left) move to their new place.
    void Reattach() {
        for (auto& [order, record] : colliders) {
            const auto [attached, body] = AttachmentOf(*record->collider);
            if (!record->placed || attached != record->attached || body != record->body) Replace(*record);
        }
    }

    // ---- bodies ----

    btVector3 LinearFactor(const Rigidbody& body) const {
        const RigidbodyConstraints c = body.constraints();
        return {Has(c, RigidbodyConstraints::FreezePositionX) ? 0.f : 1.f,
                Has(c, RigidbodyConstraints::FreezePositionY) ? 0.f : 1.f,
                Has(c, RigidbodyConstraints::FreezePositionZ) ? 0.f : 1.f};
    }
    btVector3 AngularFactor(const Rigidbody& body) const {
        const RigidbodyConstraints c = body.constraints();
        return {Has(c, RigidbodyConstraints::FreezeRotationX) ? 0.f : 1.f,
                Has(c, RigidbodyConstraints::FreezeRotationY) ? 0.f : 1.f,
                Has(c, RigidbodyConstraints::FreezeRotationZ) ? 0.f : 1.f};
    }

    // Rebuilds the body's shape and mass from its colliders and settings, and puts it back in the world.
    void RebuildBody(BodyRecord& record) {
        btRigidBody& body = *record.body;
        const Rigidbody& settings = *record.rigidbody;
        if (record.inWorld) world.removeRigidBody(&body);
        record.inWorld = false;

        record.children.clear();
        record.compound = std::make_unique<btCompoundShape>(true);
        btVector3 inertia(0.f, 0.f, 0.f);
        int pieceCount = 0;
        for (auto& [order, collider] : colliders) {
            if (collider->body == &record) pieceCount += static_cast<int>(collider->pieces.size());
        }
        for (auto& [order, collider] : colliders) {
            if (collider->body != &record) continue;
            for (std::size_t i = 0; i < collider->pieces.size(); ++i) {
                const ShapePiece& piece = collider->pieces[i];
                record.compound->addChildShape(PieceLocal(piece), collider->shapes[i].get());
                record.children.push_back(collider.get());
                // Each piece carries an equal share of the mass, moved out to its centre.
                const float share = settings.mass() / static_cast<float>(pieceCount);
                btVector3 own;
                collider->shapes[i]->calculateLocalInertia(share, own);
                const Vector3 d = piece.center;
                inertia += own + share * btVector3(d.y * d.y + d.z * d.z, d.x * d.x + d.z * d.z, d.x * d.x + d.y * d.y);
            }
        }
        const bool solid = !record.children.empty();
        // A lone centred piece is the body's shape itself: the world's continuous detection needs a
        // convex shape, and a fast lone ball is what it is for.
        const bool lone = record.children.size() == 1 && record.children.front()->pieces.size() == 1 &&
                          record.children.front()->pieces.front().center == Vector3(0.f) &&
                          record.children.front()->pieces.front().rotation == Quaternion(1.f, 0.f, 0.f, 0.f);
        if (lone) {
            body.setCollisionShape(record.children.front()->shapes.front().get());
        } else if (solid) {
            body.setCollisionShape(record.compound.get());
        } else {
            body.setCollisionShape(record.placeholder.get());
            record.placeholder->calculateLocalInertia(settings.mass(), inertia);
        }

        int flags = body.getCollisionFlags() | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
        if (settings.isKinematic()) {
            body.setMassProps(0.f, btVector3(0.f, 0.f, 0.f));
            // Kinematic, not static: the world then derives its velocity from its motion, so it pushes.
            flags = (flags & ~btCollisionObject::CF_STATIC_OBJECT) | btCollisionObject::CF_KINEMATIC_OBJECT;
        } else {
            body.setMassProps(settings.mass(), inertia);
            flags &= ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        }
        body.setCollisionFlags(flags);
        body.updateInertiaTensor();
        body.setLinearFactor(LinearFactor(settings));
        body.setAngularFactor(AngularFactor(settings));
        body.setDamping(0.f, 0.f);  // drag is applied before each step, with its own formula
        body.setFlags(settings.useGravity() ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                            : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        // Continuous detection keeps a fast lone body from passing through thin physical colliders.
        const float extent = lone ? SmallestExtent(record.children.front()->pieces.front()) : 0.f;
        body.setCcdMotionThreshold(extent * 0.5f);
        body.setCcdSweptSphereRadius(extent * 0.9f);
        body.setActivationState(DISABLE_DEACTIVATION);
        body.setUserPointer(&record.ref);
        record.ref.moved = true;
        world.addRigidBody(&body, btBroadphaseProxy::AllFilter, btBroadphaseProxy::AllFilter);
        if (!settings.useGravity()) body.setGravity(btVector3(0.f, 0.f, 0.f));
        record.inWorld = true;
        MaskVelocity(record);
    }

    // Frozen axes keep no velocity.
    void MaskVelocity(BodyRecord& record) {
        btRigidBody& body = *record.body;
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    }

    // ---- stepping ----

    void SyncBeforeStep(float seconds) {
        for (auto& [serial, record] : bodies) {
            btRigidBody& body = *record->body;
            const Rigidbody& settings = *record->rigidbody;
            const Transform& transform = *settings.transform();
            const Vector3 scale = Finite(transform.lossyScale()) ? transform.lossyScale() : record->scale;
            if (scale != record->scale || settings.gameObject()->layer() != record->layer) {
                record->scale = scale;
                record->layer = settings.gameObject()->layer();
                for (auto& [order, collider] : colliders) {
                    if (collider->body == record.get()) Replace(*collider);
                }
                RebuildBody(*record);
            }
            record->stepStart = body.getWorldTransform();
            Vector3 position = record->position;
            Quaternion rotation = record->rotation;
            ReadPose(transform, position, rotation, record->warned);
            if (position != record->position || rotation != record->rotation) {
                // Moved by script: the body goes there (a kinematic one is carried with the motion's speed).
                const btTransform pose = Pose(position, rotation);
                body.setWorldTransform(pose);
                if (!settings.isKinematic()) body.setInterpolationWorldTransform(pose);
                record->position = position;
                record->rotation = rotation;
                record->lastSet = pose;
                record->ref.moved = true;
            }
            record->passPose = body.getWorldTransform();
            if (settings.isKinematic()) {
                record->stepVelocity =
                    FromBt(body.getWorldTransform().getOrigin() - record->stepStart.getOrigin()) / seconds;
            } else {
                const float linear = 1.f / (1.f + settings.drag() * seconds);
                const float angular = 1.f / (1.f + settings.angularDrag() * seconds);
                body.setLinearVelocity(body.getLinearVelocity() * linear);
                body.setAngularVelocity(body.getAngularVelocity() * angular);
                record->stepVelocity = FromBt(body.getLinearVelocity());
            }
        }
        SyncColliders(true);
    }

    // Colliders placed on their own follow their objects; before the step this also notes where their
    // piece starts, for the sweep. After the step only those moving with a body can have moved (no game
    // code runs inside the step).
    void SyncColliders(bool startOfStep) {
        for (ColliderRecord* record : colliderList) {
            if (!record->object || (!startOfStep && record->attached == nullptr)) continue;
            // Only a swept piece needs its start (see Sweep).
            if (startOfStep && record->sweepRadius > 0.f) {
                record->stepStart = record->object->getWorldTransform();
                record->hasStepStart = true;
            }
            const Collider& collider = *record->collider;
            const Transform& transform = *collider.transform();
            const int layer = collider.gameObject()->layer();
            // Its world values were read after this count was noted: while it holds, only the layer can differ.
            if (transform.changeCount() == record->poseChanges && layer == record->layer) continue;
            const Vector3 scale = Finite(transform.lossyScale()) ? transform.lossyScale() : record->scale;
            if (scale != record->scale || layer != record->layer) {
                const btTransform start = record->stepStart;
                const bool hadStart = record->hasStepStart;
                Replace(*record);
                record->stepStart = start;
                record->hasStepStart = hadStart;
                continue;
            }
            Vector3 position = record->position;
            Quaternion rotation = record->rotation;
            ReadPose(transform, position, rotation, record->warned);
            record->poseChanges = transform.changeCount();
            if (position == record->position && rotation == record->rotation) continue;
            record->position = position;
            record->rotation = rotation;
            record->object->setWorldTransform(ObjectPose(*record));
            world.updateSingleAabb(record->object.get());
            record->ref.moved = true;
            if (Standing(*record)) MarkStanding(*record);
        }
    }

    // The contact pass has seen every move so far.
    void Settle() {
        for (ColliderRecord* record : colliderList) record->ref.moved = false;
        for (auto& [serial, record] : bodies) record->ref.moved = false;
    }

    void SyncAfterStep() {
        for (auto& [serial, record] : bodies) {
            Rigidbody& settings = *record->rigidbody;
            btRigidBody& body = *record->body;
            if (settings.isKinematic()) continue;
            MaskVelocity(*record);
            // Frozen axes stay exactly where they were (integration would round the rotation).
            btTransform pose = body.getWorldTransform();
            if (body.getLinearFactor().isZero()) pose.setOrigin(record->lastSet.getOrigin());
            if (body.getAngularFactor().isZero()) pose.setBasis(record->lastSet.getBasis());
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            if (!(pose == record->passPose)) record->ref.moved = true;
            if (pose == record->lastSet) continue;  // untouched (frozen or at rest): leave the transform be
            Transform& transform = *settings.transform();
            transform.SetPositionAndRotation(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
            record->lastSet = pose;
            // What the transform reports is what the next step compares against (parents may round).
            record->position = transform.position();
            record->rotation = transform.rotation();
        }
        SyncColliders(false);
    }

    Vector3 VelocityOf(const ColliderRecord* record) const {
        if (record == nullptr || record->attached == nullptr || record->attached->record_ == nullptr)
            return Vector3(0.f);
        return record->attached->record_->stepVelocity;
    }

    // Adds one contact of two colliders; `normal` points from `second` towards `first`.
    void AddTouch(Collider& first, Collider& second, const btVector3& point, const btVector3& normal,
                  float separation) {
        const PairKey key = MakePairKey(first, second);
        const bool firstIsA = first.creationOrder() == key.first;
        // Touch records are reused from step to step, their point lists with them.
        if (touchCount == touches.size()) touches.emplace_back();
        Touch& touch = touches[touchCount];
        touch.sequence = touchCount++;
        touch.points.clear();
        touch.key = key;
        touch.a = firstIsA ? &first : &second;
        touch.b = firstIsA ? &second : &first;
        touch.trigger = first.isTrigger() || second.isTrigger();
        touch.velocityA = VelocityOf(touch.a->record_);
        touch.velocityB = VelocityOf(touch.b->record_);
        if (touch.trigger) return;
        ContactPoint contact;
        contact.point = FromBt(point);
        contact.normal = FromBt(firstIsA ? normal : -normal);
        contact.separation = separation;
        touch.points.push_back(contact);
    }

    // One touch per pair, ordered by the pair's creation orders, points in the order they were found.
    // Only indices are sorted (the touch records stay where they are, their point lists keeping their
    // room for the next step); the step finds its touches in nearly the same order every time.
    void MergeTouches() {
        // The step finds its pairs in nearly the same places as the step before: last step's order is
        // the starting guess (indices past this step's touches dropped, new ones appended).
        const std::size_t previous = order.size();
        std::erase_if(order, [this](std::uint32_t i) { return i >= touchCount; });
        for (std::size_t i = previous; i < touchCount; ++i) order.push_back(static_cast<std::uint32_t>(i));
        const auto before = [this](std::uint32_t x, std::uint32_t y) {
            const PairKey& kx = touches[x].key;
            const PairKey& ky = touches[y].key;
            return kx != ky ? kx < ky : x < y;
        };
        // Insertion sort: linear on the nearly ordered list; a list far from order is sorted outright.
        // The order is total (ties go by index), so both give the same result.
        std::size_t shifts = 0;
        const std::size_t mostShifts = 8 * order.size();
        for (std::size_t i = 1; i < order.size() && shifts <= mostShifts; ++i) {
            const std::uint32_t item = order[i];
            std::size_t j = i;
            for (; j > 0 && before(item, order[j - 1]); --j) order[j] = order[j - 1];
            shifts += i - j;
            order[j] = item;
        }
        if (shifts > mostShifts) std::sort(order.begin(), order.end(), before);
        moving.clear();
        for (const std::uint32_t i : order) {
            Touch& touch = touches[i];
            if (!moving.empty() && moving.back()->key == touch.key) {
                std::vector<ContactPoint>& points = moving.back()->points;
                points.insert(points.end(), touch.points.begin(), touch.points.end());
            } else {
                moving.push_back(&touch);
            }
        }
        // The standing touches join them; no pair is in both (a standing pair has no body).
        merged.clear();
        auto next = standing.begin();
        for (Touch* touch : moving) {
            for (; next != standing.end() && (*next)->key < touch->key; ++next) merged.push_back(*next);
            merged.push_back(touch);
        }
        merged.insert(merged.end(), next, standing.end());
    }

    static bool Responds(const btPersistentManifold& manifold) {
        return manifold.getBody0()->hasContactResponse() && manifold.getBody1()->hasContactResponse();
    }

    // Adds the manifold's points that count as touching; `during` reads what the step's solver used.
    void ReadManifold(const btPersistentManifold& manifold, bool during) {
        const btCollisionObject* object0 = manifold.getBody0();
        const btCollisionObject* object1 = manifold.getBody1();
        if (!ShouldPair(object0, object1)) return;
        const Collider* lastA = nullptr;
        const Collider* lastB = nullptr;
        for (int k = 0; k < manifold.getNumContacts(); ++k) {
            const btManifoldPoint& point = manifold.getContactPoint(k);
            Collider* a = ColliderAt(object0, point.m_index0);
            Collider* b = ColliderAt(object1, point.m_index1);
            if (a == nullptr || b == nullptr) continue;
            const bool trigger = a->isTrigger() || b->isTrigger();
            const bool touching =
                trigger ? point.getDistance() <= 0.f
                        : point.getDistance() <= kCollisionSlop || (during && point.m_appliedImpulse > 0.f);
            if (!touching) continue;
            // A trigger pair needs one point; a physical pair keeps them all.
            if (trigger && a == lastA && b == lastB) continue;
            lastA = a;
            lastB = b;
            AddTouch(*a, *b, (point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f, point.m_normalWorldOnB,
                     point.getDistance());
        }
    }

    void CollectTouches() {
        touchCount = 0;
        // Physical contacts the step resolved count even when the bodies are apart again by its end
        // (a fast bounce, a push).
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(i);
            if (Responds(manifold)) ReadManifold(manifold, true);
        }
        world.performDiscreteCollisionDetection();
        Settle();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            ReadManifold(*dispatcher.getManifoldByIndexInternal(i), false);
        }
    }

    // Whether two standing objects touch: the narrow phase the simulation would run on their pair, on a
    // fresh pair (a trigger pair's contacts are worked out afresh whenever one of them moves). The pair
    // goes in the order the simulation's pair cache gives it.
    bool StandingTouch(const btCollisionObject* first, const btCollisionObject* second) {
        switch (QuickOverlap(*first, *second)) {
            case Overlap::Touching:
                return true;
            case Overlap::Apart:
                return false;
            case Overlap::Unsure:
                break;
        }
        if (first->getBroadphaseHandle()->m_uniqueId > second->getBroadphaseHandle()->m_uniqueId)
            std::swap(first, second);
        const btCollisionObjectWrapper a(nullptr, first->getCollisionShape(), first, first->getWorldTransform(), -1,
                                         -1);
        const btCollisionObjectWrapper b(nullptr, second->getCollisionShape(), second, second->getWorldTransform(), -1,
                                         -1);
        btCollisionAlgorithm* algorithm =
            standingDispatcher.findAlgorithm(&a, &b, nullptr, BT_CONTACT_POINT_ALGORITHMS);
        if (algorithm == nullptr) return false;
        btManifoldResult result(&a, &b);
        algorithm->processCollision(&a, &b, world.getDispatchInfo(), &result);
        standingManifolds.resize(0);
        algorithm->getAllContactManifolds(standingManifolds);
        bool touching = false;
        for (int i = 0; i < standingManifolds.size() && !touching; ++i) {
            const btPersistentManifold& manifold = *standingManifolds[i];
            for (int k = 0; k < manifold.getNumContacts() && !touching; ++k)
                touching = manifold.getContactPoint(k).getDistance() <= 0.f;
        }
        algorithm->~btCollisionAlgorithm();
        standingDispatcher.freeCollisionAlgorithm(algorithm);
        return touching;
    }

    // Touches of standing pairs stand until one of the two moves, changes or leaves; only those are found
    // again. Every standing pair is a trigger pair (a physical pair needs a body that responds).
    void FindStandingTouches() {
        if (standingDirty.empty() && standingGone.empty()) return;
        // The touches of the colliders that moved or changed; while each keeps the partners it had (the
        // ball pointer moving inside the same regions), the standing touches stay as they are.
        bool same = standingGone.empty();
        for (ColliderRecord* record : standingDirty) {
            const std::size_t first = found.size();
            FindStandingTouchesOf(*record);
            if (!same) continue;
            partners.clear();
            const std::uint64_t order = record->collider->creationOrder();
            for (std::size_t i = first; i < found.size(); ++i)
                partners.push_back(found[i]->key.first == order ? found[i]->key.second : found[i]->key.first);
            std::sort(partners.begin(), partners.end());
            same = partners == record->standingWith;
        }
        for (ColliderRecord* record : standingDirty) record->standingDirty = false;
        if (same) {
            standingFree.insert(standingFree.end(), found.begin(), found.end());
            found.clear();
            standingDirty.clear();
            return;
        }
        // Creation orders of the colliders that left or moved (it is read by key only: a collider that
        // left may be gone).
        for (const ColliderRecord* record : standingDirty) standingGone.push_back(record->collider->creationOrder());
        standingDirty.clear();
        std::sort(standingGone.begin(), standingGone.end());
        const auto stale = [this](const Touch* touch) {
            return std::binary_search(standingGone.begin(), standingGone.end(), touch->key.first) ||
                   std::binary_search(standingGone.begin(), standingGone.end(), touch->key.second);
        };
        std::size_t kept = 0;
        for (Touch* touch : standing) {
            if (stale(touch)) {
                standingFree.push_back(touch);
            } else {
                standing[kept++] = touch;
            }
        }
        standing.resize(kept);
        standingGone.clear();
        const auto byKey = [](const Touch* x, const Touch* y) { return x->key < y->key; };
        std::sort(found.begin(), found.end(), byKey);
        // The new ones join the kept ones in pair order; a pair of two moved colliders is found by both.
        merging.clear();
        auto next = standing.begin();
        for (Touch* touch : found) {
            if (!merging.empty() && merging.back()->key == touch->key) {
                standingFree.push_back(touch);
                continue;
            }
            for (; next != standing.end() && byKey(*next, touch); ++next) merging.push_back(*next);
            merging.push_back(touch);
        }
        merging.insert(merging.end(), next, standing.end());
        found.clear();
        standing.swap(merging);
        // Each standing collider's partners, for the next comparison.
        for (ColliderRecord* record : colliderList) record->standingWith.clear();
        for (const Touch* touch : standing) {
            touch->a->record_->standingWith.push_back(touch->key.second);
            touch->b->record_->standingWith.push_back(touch->key.first);
        }
        for (ColliderRecord* record : colliderList) std::sort(record->standingWith.begin(), record->standingWith.end());
    }

    // Adds to `found` the standing touches of one standing collider at its current place.
    void FindStandingTouchesOf(ColliderRecord& record) {
        const btCollisionObject* self = record.object.get();
        const std::uint64_t order = record.collider->creationOrder();
        btVector3 low;
        btVector3 high;
        self->getCollisionShape()->getAabb(self->getWorldTransform(), low, high);
        // Widened as the simulation widens its bounds: a pair touching by a hair is still a candidate.
        const btVector3 slack(gContactBreakingThreshold, gContactBreakingThreshold, gContactBreakingThreshold);
        low -= slack;
        high += slack;
        // The other standing colliders of a layer it meets whose bounds, as the broadphase holds them, meet these.
        for (const ColliderRecord* candidate : colliderList) {
            if (candidate == &record || !Standing(*candidate) || Ignored(record.layer, candidate->layer)) continue;
            const btBroadphaseProxy* proxy = candidate->object->getBroadphaseHandle();
            if (proxy == nullptr || !TestAabbAgainstAabb2(low, high, proxy->m_aabbMin, proxy->m_aabbMax)) continue;
            const btCollisionObject* other = candidate->object.get();
            const ColliderRecord& otherRecord = *candidate;
            if (!ShouldPair(self, other) || !StandingTouch(self, other)) continue;
            if (standingFree.empty()) standingFree.push_back(&standingPool.emplace_back());
            Touch& touch = *standingFree.back();
            standingFree.pop_back();
            touch.key = MakePairKey(*record.collider, *otherRecord.collider);
            const bool selfIsA = order == touch.key.first;
            touch.a = selfIsA ? record.collider : otherRecord.collider;
            touch.b = selfIsA ? otherRecord.collider : record.collider;
            touch.trigger = true;
            found.push_back(&touch);
        }
    }

    // Pieces of bodies that moved further than their own size this step are swept from where they
    // started, so that nothing thin along the way is missed.
    void Sweep() {
        for (ColliderRecord* record : colliderList) {
            if (record->sweepRadius <= 0.f || !record->placed) continue;
            const btCollisionObject* self = nullptr;
            btTransform from;
            btTransform to;
            if (record->object) {
                if (!record->hasStepStart) continue;
                self = record->object.get();
                from = record->stepStart;
                to = record->object->getWorldTransform();
            } else {
                const BodyRecord& body = *record->body;
                const btTransform local = PieceLocal(record->pieces.front());
                self = body.body.get();
                from = body.stepStart * local;
                to = body.body->getWorldTransform() * local;
            }
            const float distance = (to.getOrigin() - from.getOrigin()).length();
            if (distance <= record->sweepRadius || distance > Physics::kLongestSweep) continue;
            // A trigger it touches at the end of the step already has its touch, and a trigger touch
            // carries no points: the sweep leaves such a trigger out (the ball lies inside the big
            // region triggers all the time, and casting against them is the costly part). So does a
            // physical touch of this step that went on from the last: its points are read only when a
            // touch begins (the ball rolling on the ground).
            sweepSkipped.clear();
            for (std::size_t i = 0; i < touchCount; ++i) {
                const Touch& touch = touches[i];
                if (touch.a != record->collider && touch.b != record->collider) continue;
                if (!touch.trigger && !tracker.IsTouching(*touch.a, *touch.b)) continue;
                const Collider* other = touch.a == record->collider ? touch.b : touch.a;
                // Only a collision object that is this one collider: a body's compound holds others too.
                if (other->record_ != nullptr && other->record_->object)
                    sweepSkipped.push_back(other->record_->object.get());
            }
            const btConvexShape& piece = *record->shapes.front();
            btVector3 pieceCentre;
            float pieceReach = 0.f;
            if (piece.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
                pieceReach = static_cast<const btSphereShape&>(piece).getRadius();
            } else {
                piece.getBoundingSphere(pieceCentre, pieceReach);
                pieceReach += pieceCentre.length();
            }
            SweepHits hits(*this, self, piece, from, to, sweepHits, sweepSkipped,
                           (from.getOrigin() + to.getOrigin()) * 0.5f, 0.5f * distance + pieceReach + kSweepRoom);
            world.convexSweepTest(record->shapes.front().get(), from, to, hits);
            for (const SweepHit& hit : sweepHits) {
                Collider* other = ColliderAt(hit.object, hit.index);
                if (other == nullptr) continue;
                AddTouch(*record->collider, *other, hit.point, hit.normal, 0.f);
            }
        }
    }

    void Step(float seconds) {
        if (!(seconds > 0.f)) return;
        SyncBeforeStep(seconds);
        FindStandingTouches();
        world.stepSimulation(seconds, 0, seconds);
        Settle();
        SyncAfterStep();
        CollectTouches();
        Sweep();
        MergeTouches();
        tracker.Process({merged.data(), merged.size()});
        touchCount = 0;
    }

    btDefaultCollisionConfiguration config;
    Dispatcher dispatcher{&config, *this};
    Dispatcher standingDispatcher{&config, *this};  // the narrow phase of standing pairs, outside the simulation
    btDbvtBroadphase broadphase;
    PairFilter filter{*this};
    btSequentialImpulseConstraintSolver solver;
    World world{&dispatcher, &broadphase, &solver, &config};

    std::uint32_t ignored[Physics::kLayerCount];
    std::map<std::uint64_t, std::unique_ptr<ColliderRecord>> colliders;  // by creation order
    std::vector<ColliderRecord*> colliderList;                           // the same, to walk each step
    std::map<std::uint64_t, std::unique_ptr<BodyRecord>> bodies;         // by joining order
    std::uint64_t nextBodySerial = 0;
    std::vector<Touch> touches;                  // the first touchCount are of the current step
    std::vector<std::uint32_t> order;            // the step's touches by pair, reused
    std::vector<Touch*> moving;                  // one touch per pair the simulation found, ordered by pair
    std::vector<Touch*> merged;                  // one touch per pair, ordered by pair
    std::vector<Touch*> standing;                // touches of standing pairs, ordered by pair
    std::deque<Touch> standingPool;              // where they live (their places stay put)
    std::vector<Touch*> standingFree;            // places of the pool not in use
    std::vector<Touch*> found;                   // of the current search, reused
    std::vector<Touch*> merging;                 // reused
    std::vector<ColliderRecord*> standingDirty;  // standing colliders whose touches are to be found again
    std::vector<std::uint64_t> standingGone;     // creation orders of standing colliders that left, or moved
    std::vector<std::uint64_t> partners;         // reused
    btManifoldArray standingManifolds;           // reused
    std::size_t touchCount = 0;
    std::vector<SweepHit> sweepHits;
    std::vector<const btCollisionObject*> sweepSkipped;  // of the current sweep, reused
    ContactTracker tracker;
};

// ---- PhysicsWorld ----

std::shared_ptr<PhysicsWorld> PhysicsWorld::ForCurrentEngine() {
    Engine* engine = Engine::Current();
    PhysicsService* service = engine != nullptr ? engine->service<PhysicsService>() : nullptr;
    PLATFORM_ASSERT(service != nullptr, "physics needs a running Engine");
    return service->world();
}

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    PLATFORM_ASSERT(collider.record_ == nullptr, "a collider joined the physics world twice");
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->ref.collider = record.get();
    collider.record_ = record.get();
    ColliderRecord& placed = *record;
    std::vector<ColliderRecord*>& list = impl_->colliderList;
    const auto before = [](const ColliderRecord* x, std::uint64_t order) {
        return x->collider->creationOrder() < order;
    };
    list.insert(std::lower_bound(list.begin(), list.end(), collider.creationOrder(), before), record.get());
    impl_->colliders[collider.creationOrder()] = std::move(record);
    impl_->Place(placed);
}

void PhysicsWorld::Remove(Collider& collider, bool deliverExits) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // Out of the world first, so that exit handlers may re-enable it or change anything else.
    impl_->Unplace(*record);
    collider.record_ = nullptr;
    std::erase(impl_->colliderList, record);
    impl_->colliders.erase(collider.creationOrder());
    impl_->tracker.EndContactsOf(collider, deliverExits);
}

void PhysicsWorld::Changed(Collider& collider) {
    if (collider.record_ != nullptr) impl_->Replace(*collider.record_);
}

void PhysicsWorld::MaterialChanged(Collider& collider) {
    ColliderRecord* record = collider.record_;
    if (record == nullptr) return;
    // A pair of still objects keeps its contacts, and with them the materials they were made with.
    if (record->object) record->ref.moved = true;
    if (record->body != nullptr) record->body->ref.moved = true;
}

void PhysicsWorld::Add(Rigidbody& body) {
    PLATFORM_ASSERT(body.record_ == nullptr, "a rigidbody joined the physics world twice");
    auto record = std::make_unique<BodyRecord>();
    record->rigidbody = &body;
    record->ref.body = record.get();
    record->placeholder = std::make_unique<btSphereShape>(0.05f);
    const Transform& transform = *body.transform();
    ReadPose(transform, record->position, record->rotation, record->warned);
    record->scale = Finite(transform.lossyScale()) ? transform.lossyScale() : Vector3(1.f);
    record->layer = body.gameObject()->layer();
    record->lastSet = Pose(record->position, record->rotation);
    btRigidBody::btRigidBodyConstructionInfo info(body.mass(), nullptr, record->placeholder.get());
    info.m_startWorldTransform = record->lastSet;
    record->body = std::make_unique<btRigidBody>(info);
    record->stepStart = record->lastSet;
    BodyRecord& joined = *record;
    body.record_ = record.get();
    impl_->bodies[++impl_->nextBodySerial] = std::move(record);
    impl_->RebuildBody(joined);
    impl_->Reattach();
    joined.body->setLinearVelocity(ToBt(body.velocity_));
    joined.body->setAngularVelocity(ToBt(body.angularVelocity_));
    impl_->MaskVelocity(joined);
}

void PhysicsWorld::Remove(Rigidbody& body, bool reattach) {
    BodyRecord* record = body.record_;
    if (record == nullptr) return;
    body.velocity_ = FromBt(record->body->getLinearVelocity());
    body.angularVelocity_ = FromBt(record->body->getAngularVelocity());
    if (record->inWorld) impl_->world.removeRigidBody(record->body.get());
    record->inWorld = false;
    // Its colliders are left without a place; Reattach puts them where they now belong.
    for (auto& [order, collider] : impl_->colliders) {
        if (collider->body == record) {
            collider->body = nullptr;
            collider->placed = false;
            collider->shapes.clear();
        }
    }
    body.record_ = nullptr;
    for (auto at = impl_->bodies.begin(); at != impl_->bodies.end(); ++at) {
        if (at->second.get() == record) {
            impl_->bodies.erase(at);
            break;
        }
    }
    if (reattach) impl_->Reattach();
}

void PhysicsWorld::Changed(Rigidbody& body) {
    if (body.record_ != nullptr) impl_->RebuildBody(*body.record_);
}

Vector3 PhysicsWorld::Velocity(const Rigidbody& body) const {
    return body.record_ != nullptr ? FromBt(body.record_->body->getLinearVelocity()) : body.velocity_;
}

void PhysicsWorld::SetVelocity(Rigidbody& body, const Vector3& velocity) {
    if (body.record_ == nullptr || !Accept(velocity, "velocity", body)) return;
    btRigidBody& simulated = *body.record_->body;
    simulated.setLinearVelocity(ToBt(velocity) * simulated.getLinearFactor());
}

Vector3 PhysicsWorld::AngularVelocity(const Rigidbody& body) const {
    return body.record_ != nullptr ? FromBt(body.record_->body->getAngularVelocity()) : body.angularVelocity_;
}

void PhysicsWorld::SetAngularVelocity(Rigidbody& body, const Vector3& angularVelocity) {
    if (body.record_ == nullptr || !Accept(angularVelocity, "angular velocity", body)) return;
    btRigidBody& simulated = *body.record_->body;
    simulated.setAngularVelocity(ToBt(angularVelocity) * simulated.getAngularFactor());
}

void PhysicsWorld::AddForce(Rigidbody& body, const Vector3& force, ForceMode mode) {
    if (body.record_ == nullptr || body.isKinematic() || !Accept(force, "force", body)) return;
    btRigidBody& simulated = *body.record_->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            simulated.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            simulated.applyCentralForce(f * body.mass());
            break;
        case ForceMode::Impulse:
            simulated.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            simulated.setLinearVelocity(simulated.getLinearVelocity() + f * simulated.getLinearFactor());
            break;
    }
}

void PhysicsWorld::AddTorque(Rigidbody& body, const Vector3& torque, ForceMode mode) {
    if (body.record_ == nullptr || body.isKinematic() || !Accept(torque, "torque", body)) return;
    btRigidBody& simulated = *body.record_->body;
    const btVector3 t = ToBt(torque);
    const btMatrix3x3& inverseInertia = simulated.getInvInertiaTensorWorld();
    const bool invertible = std::abs(inverseInertia.determinant()) > 1e-12f;
    switch (mode) {
        case ForceMode::Force:
            simulated.applyTorque(t);
            break;
        case ForceMode::Acceleration:
            if (invertible) simulated.applyTorque(inverseInertia.inverse() * t);
            break;
        case ForceMode::Impulse:
            simulated.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            simulated.setAngularVelocity(simulated.getAngularVelocity() + t * simulated.getAngularFactor());
            break;
    }
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) const {
    return collider.record_ != nullptr ? collider.record_->attached : nullptr;
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl_->world.getGravity());
}

void PhysicsWorld::SetGravity(const Vector3& gravity) {
    if (!Finite(gravity)) {
        LogWarning("physics", "a non-finite gravity is ignored");
        return;
    }
    impl_->world.setGravity(ToBt(gravity));
    // Bodies that do not use gravity keep none.
    for (auto& [serial, record] : impl_->bodies) {
        if (!record->rigidbody->useGravity()) record->body->setGravity(btVector3(0.f, 0.f, 0.f));
    }
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PLATFORM_ASSERT(layer1 >= 0 && layer1 < Physics::kLayerCount && layer2 >= 0 && layer2 < Physics::kLayerCount,
                    "layers are 0..31");
    const std::uint32_t bit1 = 1u << layer2;
    const std::uint32_t bit2 = 1u << layer1;
    if (ignore) {
        impl_->ignored[layer1] |= bit1;
        impl_->ignored[layer2] |= bit2;
    } else {
        impl_->ignored[layer1] &= ~bit1;
        impl_->ignored[layer2] &= ~bit2;
    }
    // The broadphase decided its pairs with the old matrix: let it decide again.
    btCollisionObjectArray& objects = impl_->world.getCollisionObjectArray();
    for (int i = 0; i < objects.size(); ++i) impl_->world.refreshBroadphaseProxy(objects[i]);
    for (auto& [order, record] : impl_->colliders) {
        if (record->placed && Standing(*record)) impl_->MarkStanding(*record);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    PLATFORM_ASSERT(layer1 >= 0 && layer1 < Physics::kLayerCount && layer2 >= 0 && layer2 < Physics::kLayerCount,
                    "layers are 0..31");
    return impl_->Ignored(layer1, layer2);
}

void PhysicsWorld::Step(float seconds) {
    impl_->Step(seconds);
}

}  // namespace platform::detail
