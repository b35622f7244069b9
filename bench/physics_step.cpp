// Cost of one physics step of a match-like world: ground, stands ring, boundary ring, stumps and about
// forty triggers (batting-end rig, sectors, fielders), with one ball and the pointer that follows it; and
// the ball in flight beside the same world on bare Bullet, timed in the same loop ("ratio" is ours over bare).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "SideBySide.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "support/TestWorld.h"

using namespace platform;

namespace {

// Seconds of simulated time per physics step, so 50 steps make one second. Both the facade and
// bare Bullet are stepped by this value; giving them different steps would make the ratio
// meaningless.
constexpr float kStep = 0.02f;

GameObject* Make(const std::string& name, const Vector3& position, int layer = 0) {
    GameObject* object = GameObject::Create(name);
    object->transform()->SetPosition(position);
    object->SetLayer(layer);
    return object;
}

// `size` is the full edge length, while BareWorld::Box halves the same numbers for Bullet.
void Box(GameObject* object, const Vector3& size, bool trigger) {
    auto* box = object->AddComponent<BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
}

void Sphere(GameObject* object, float radius, bool trigger) {
    auto* sphere = object->AddComponent<SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
}

// The scene built through the engine's own components. BareWorld repeats it piece by piece with
// the same sizes and positions, so a collider changed in one has to be changed in the other, or
// the ratio compares two different scenes.
struct MatchWorld {
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    GameObject* pointer = nullptr;
    int colliders = 0;

    MatchWorld() {
        PhysicMaterial ground;
        ground.bounciness = 0.4f;
        // One unit thick and centred at -0.5, so the top of the ground is at y = 0. The other
        // heights rely on that: a stump 0.7 high is centred at 0.35 to stand on it.
        GameObject* level = Make("Level", {0.f, -0.5f, 0.f});
        Box(level, {300.f, 1.f, 300.f}, false);
        level->GetComponent<BoxCollider>()->SetMaterial(ground);
        auto* stands = Make("col_stadium", {0.f, 10.f, 0.f})->AddComponent<RingCollider>();
        stands->SetRadii(120.f, 140.f);
        stands->SetHeight(20.f);
        auto* rope = Make("Boundary", {0.f, 0.f, 0.f})->AddComponent<RingCollider>();
        rope->SetRadii(106.f, 118.f);
        rope->SetHeight(2.f);
        rope->SetIsTrigger(true);
        colliders = 3;
        for (float end : {-20.5f, 20.5f}) {
            for (float x : {-0.11f, 0.f, 0.11f}) Box(Make("Stump", {x, 0.35f, end}), {0.04f, 0.7f, 0.04f}, false);
            colliders += 3;
        }
        Box(Make("BatsmanHitTriger", {0.f, 0.f, 1.f}), {6.f, 2.f, 0.5f}, true);
        Box(Make("BatsmanFootworkTriger", {0.f, 0.f, 11.f}), {6.f, 2.f, 0.5f}, true);
        for (int i = 0; i < 5; ++i) {
            // Named "2" down to "-2", from z = -16 to -17.6, so a ball travelling towards negative
            // z meets "2" first. The plates are only 0.05 thick: a ball moved 0.7 in one step can
            // be in front of one before the step and behind it after.
            GameObject* timing = Make(std::to_string(2 - i), {0.f, 0.f, -16.f - 0.4f * static_cast<float>(i)});
            timing->SetTag("TIMINGTRIGGER");
            Box(timing, {6.f, 2.f, 0.05f}, true);
        }
        Box(Make("WD1", {-5.4f, 0.f, -19.f}), {1.2f, 2.f, 2.f}, true);
        Box(Make("WD2", {5.4f, 0.f, -19.f}), {1.2f, 2.f, 2.f}, true);
        Box(Make("BatsManRange", {0.f, 0.f, -19.f}, 14), {2.f, 2.f, 1.5f}, true);
        Box(Make("LBWMark", {0.f, 0.5f, -19.f}), {0.3f, 1.f, 2.f}, true);
        for (const char* pad : {"LegLeft", "LegRight", "Spine", "Arm"}) {
            Box(Make(pad, {0.3f, 0.5f, -19.5f}, 11), {0.2f, 0.6f, 0.2f}, true);
        }
        colliders += 16;
        for (int i = 0; i < 8; ++i) {
            // Eight boxes 45 degrees apart around (0, 0, -20), each turned so that its 100-long
            // side points outwards. For i = 2 the angle is 90 degrees and the centre is (60, 0,
            // -20). Each reaches from 10 to 110 from that point, and neighbours overlap out to
            // about 52.
            const float a = static_cast<float>(i) * Mathf::PI / 4.f;
            GameObject* sector = Make(std::to_string(i), {60.f * std::sin(a), 0.f, -20.f + 60.f * std::cos(a)});
            sector->transform()->SetRotation(glm::angleAxis(a, Vector3(0.f, 1.f, 0.f)));
            Box(sector, {40.f, 2.f, 100.f}, true);
        }
        Box(Make("RegionScanner", {0.f, 0.f, -20.f}), {0.5f, 1.f, 0.5f}, true);
        colliders += 9;
        for (int i = 0; i < 9; ++i) {
            // Nine spheres 40 degrees apart on a circle of radius 55. The 0.3 rad offset keeps the
            // first one off the z axis.
            const float a = static_cast<float>(i) * 2.f * Mathf::PI / 9.f + 0.3f;
            Sphere(Make("Fielder" + std::to_string(i), {55.f * std::sin(a), 0.f, 55.f * std::cos(a)}, 9),
                   i % 2 == 0 ? 10.f : 12.f, true);
        }
        Box(Make("BowlerRegion", {2.f, 0.f, 25.f}, 9), {3.f, 2.f, 3.f}, true);
        colliders += 10;

        ball = Make("Ball", {0.f, 1.f, -18.f});
        Sphere(ball, 0.035f, false);
        body = ball->AddComponent<Rigidbody>();
        pointer = Make("BallPointer", {0.f, 0.f, -18.f});
        Sphere(pointer, 0.05f, true);
        colliders += 2;
    }

    // The pointer follows the ball on the ground, as it does after every frame.
    void FollowBall() {
        const Vector3 at = ball->transform()->position();
        // The height is dropped on purpose: the trigger boxes centred at y = 0 are 2 high and end
        // at y = 1, so a lofted ball passes over them while the pointer still runs through them.
        // Call this after the ball has been moved and before the step, or the pointer lags behind.
        pointer->transform()->SetPosition({at.x, 0.f, at.z});
    }

    // A lofted hit towards the boundary, again whenever it lands far away or stops.
    void LaunchIfDone(int& launches) {
        const Vector3 at = ball->transform()->position();
        // A count of zero forces the first launch. The distance is taken from the origin, not from
        // the launch point. A step covers at most about 0.75 of ground, so the relaunch at 100
        // comes before the ball reaches the rope at 106.
        if (launches > 0 && Magnitude(Vector3(at.x, 0.f, at.z)) < 100.f && Magnitude(body->velocity()) > 1.f) return;
        ++launches;
        ball->transform()->SetPosition({0.f, 1.f, -18.f});
        // Cycles through seven directions from -1.2 to 1.2 rad: launch 1 gives -0.8, launch 3 goes
        // straight down the pitch, launch 7 gives -1.2. Nothing is random, so runs repeat the same
        // sequence.
        const float a = static_cast<float>(launches % 7) * 0.4f - 1.2f;
        // The factors 0.94 and 0.34 form a vector of nearly unit length, so the speed is about 40:
        // 37.6 along the ground and 13.6 upwards.
        body->SetVelocity(40.f * Vector3(std::sin(a) * 0.94f, 0.34f, std::cos(a) * 0.94f));
    }
};

// The library divides the iteration count by the measured time, so this gives steps per second
// only for loops that make exactly one step per iteration.
void ReportSteps(benchmark::State& state) {
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PhysicsStepBallInFlight(benchmark::State& state) {
    testing_support::TestWorld world(kStep);
    MatchWorld match;
    // Fetched once, outside the loop, so the lookup is not timed. Stepping the physics directly,
    // not through TestWorld, keeps the rest of an engine frame out of the figure; the launch check
    // and the pointer's move are included.
    auto physics = detail::PhysicsWorld::ForCurrentEngine();
    int launches = 0;
    for (auto _ : state) {
        match.LaunchIfDone(launches);
        match.FollowBall();
        physics->Step(kStep);
    }
    state.counters["colliders"] = static_cast<double>(match.colliders);
    ReportSteps(state);
}
BENCHMARK(BM_PhysicsStepBallInFlight);

void BM_PhysicsStepFrozenBallScripted(benchmark::State& state) {
    testing_support::TestWorld world(kStep);
    MatchWorld match;
    // With every axis frozen the simulation does not move the ball; it goes only where the loop
    // puts it. The cost measured is that of a body placed by script at each step.
    match.body->SetConstraints(RigidbodyConstraints::FreezeAll);
    auto physics = detail::PhysicsWorld::ForCurrentEngine();
    float z = 22.f;
    for (auto _ : state) {
        // The delivery arc: bowler's end to the batting crease at about 35 m/s, then again.
        z -= 0.7f;
        // From 22 the ball takes 62 steps of 0.7 to reach -21.4; the next would be -22.1, so it
        // goes back to 22. One delivery is thus 63 steps, or 1.26 simulated seconds. At y = 1 it
        // passes above the stumps, which end at 0.7.
        if (z < -22.f) z = 22.f;
        match.ball->transform()->SetPosition({0.2f, 1.f, z});
        match.FollowBall();
        physics->Step(kStep);
    }
    ReportSteps(state);
}
BENCHMARK(BM_PhysicsStepFrozenBallScripted);

void BM_PhysicsStepBallAtRest(benchmark::State& state) {
    testing_support::TestWorld world(kStep);
    MatchWorld match;
    // The height equals the ball's radius, so it just touches the ground. At z = 30 it also lies
    // inside sector "0", which spans z from -10 to 90. The pointer is placed once, before the
    // loop, which then times the step alone.
    match.ball->transform()->SetPosition({0.f, 0.035f, 30.f});
    match.FollowBall();
    auto physics = detail::PhysicsWorld::ForCurrentEngine();
    for (auto _ : state) physics->Step(kStep);
    ReportSteps(state);
}
BENCHMARK(BM_PhysicsStepBallAtRest);

// The same world built directly on Bullet, doing the same work each step: step it and read which pairs
// touch. What the facade adds on top (pose syncing, events, sweeps) is the difference.
struct BareWorld {
    btDefaultCollisionConfiguration config;
    // Members are built in the order they are declared, so the configuration, broadphase and
    // solver have to stand before the world that takes their addresses.
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    // Bullet's objects and compounds refer to shapes by plain pointer without owning them, so
    // every shape made with new goes through Keep, which stores it here.
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::unique_ptr<btRigidBody> ball;
    btCollisionObject* pointer = nullptr;
    std::vector<std::pair<const btCollisionObject*, const btCollisionObject*>> touching;

    btCollisionShape* Keep(btCollisionShape* shape) {
        shapes.emplace_back(shape);
        return shape;
    }
    btCollisionObject* Add(btCollisionShape* shape, const btVector3& at, bool trigger, float angle = 0.f) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion(btVector3(0, 1, 0), angle), at));
        // The new flag is added to the existing ones, because a plain collision object starts out
        // flagged as static and must stay so. Contacts with a trigger are still found but push
        // nothing.
        if (trigger) object->setCollisionFlags(object->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(object.get());
        objects.push_back(std::move(object));
        return objects.back().get();
    }
    btCollisionShape* Ring(float inner, float outer, float height) {
        auto* ring = static_cast<btCompoundShape*>(Keep(new btCompoundShape()));
        const int segments = 64;
        const float step = 2.f * Mathf::PI / segments;
        // The flat inner faces are pulled in so that their corners, not their middles, lie on the
        // inner circle: for a radius of 120 each face sits at about 119.86. The half width, outer
        // times the tangent of half a segment, makes neighbouring boxes meet at their outer
        // corners, leaving no gap.
        const float innerFace = inner * std::cos(0.5f * step);
        auto* piece = Keep(new btBoxShape({outer * std::tan(0.5f * step), 0.5f * height, 0.5f * (outer - innerFace)}));
        for (int i = 0; i < segments; ++i) {
            const float a = step * static_cast<float>(i);
            const float middle = 0.5f * (innerFace + outer);
            ring->addChildShape(btTransform(btQuaternion(btVector3(0, 1, 0), a),
                                            btVector3(std::sin(a) * middle, 0.f, std::cos(a) * middle)),
                                piece);
        }
        return ring;
    }
    // Bullet's box shape takes half extents, hence the division: the ground's thickness of 1
    // becomes 0.5.
    btCollisionShape* Box(const Vector3& size) { return Keep(new btBoxShape({size.x / 2, size.y / 2, size.z / 2})); }

    BareWorld() {
        world.setGravity({0.f, -9.81f, 0.f});
        Add(Box({300.f, 1.f, 300.f}), {0.f, -0.5f, 0.f}, false)->setRestitution(0.4f);
        Add(Ring(120.f, 140.f, 20.f), {0.f, 10.f, 0.f}, false);
        Add(Ring(106.f, 118.f, 2.f), {0.f, 0.f, 0.f}, true);
        for (float end : {-20.5f, 20.5f})
            for (float x : {-0.11f, 0.f, 0.11f}) Add(Box({0.04f, 0.7f, 0.04f}), {x, 0.35f, end}, false);
        Add(Box({6.f, 2.f, 0.5f}), {0.f, 0.f, 1.f}, true);
        Add(Box({6.f, 2.f, 0.5f}), {0.f, 0.f, 11.f}, true);
        for (int i = 0; i < 5; ++i) Add(Box({6.f, 2.f, 0.05f}), {0.f, 0.f, -16.f - 0.4f * static_cast<float>(i)}, true);
        Add(Box({1.2f, 2.f, 2.f}), {-5.4f, 0.f, -19.f}, true);
        Add(Box({1.2f, 2.f, 2.f}), {5.4f, 0.f, -19.f}, true);
        Add(Box({2.f, 2.f, 1.5f}), {0.f, 0.f, -19.f}, true);
        Add(Box({0.3f, 1.f, 2.f}), {0.f, 0.5f, -19.f}, true);
        for (int i = 0; i < 4; ++i) Add(Box({0.2f, 0.6f, 0.2f}), {0.3f, 0.5f, -19.5f}, true);
        for (int i = 0; i < 8; ++i) {
            const float a = static_cast<float>(i) * Mathf::PI / 4.f;
            Add(Box({40.f, 2.f, 100.f}), {60.f * std::sin(a), 0.f, -20.f + 60.f * std::cos(a)}, true, a);
        }
        Add(Box({0.5f, 1.f, 0.5f}), {0.f, 0.f, -20.f}, true);
        for (int i = 0; i < 9; ++i) {
            const float a = static_cast<float>(i) * 2.f * Mathf::PI / 9.f + 0.3f;
            Add(Keep(new btSphereShape(i % 2 == 0 ? 10.f : 12.f)), {55.f * std::sin(a), 0.f, 55.f * std::cos(a)}, true);
        }
        Add(Box({3.f, 2.f, 3.f}), {2.f, 0.f, 25.f}, true);
        auto* sphere = Keep(new btSphereShape(0.035f));
        btVector3 inertia;
        sphere->calculateLocalInertia(1.f, inertia);
        ball = std::make_unique<btRigidBody>(1.f, nullptr, sphere, inertia);
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, 1.f, -18.f}));
        // Keeps Bullet from putting the ball to sleep when it slows down, which would make those
        // steps cheaper than the rest.
        ball->setActivationState(DISABLE_DEACTIVATION);
        // At 40 m/s the ball covers 0.8 per step, more than twenty times its radius. Moves longer
        // than half the radius therefore get a continuous test, with a sphere slightly smaller
        // than the ball, so that it does not jump through thin shapes.
        ball->setCcdMotionThreshold(0.0175f);
        ball->setCcdSweptSphereRadius(0.03f);
        world.addRigidBody(ball.get());
        pointer = Add(Keep(new btSphereShape(0.05f)), {0.f, 0.f, -18.f}, true);
    }

    void LaunchIfDone(int& launches) {
        const btVector3 at = ball->getWorldTransform().getOrigin();
        if (launches > 0 && btVector3(at.x(), 0.f, at.z()).length() < 100.f && ball->getLinearVelocity().length() > 1.f)
            return;
        ++launches;
        ball->setWorldTransform(btTransform(btQuaternion::getIdentity(), {0.f, 1.f, -18.f}));
        const float a = static_cast<float>(launches % 7) * 0.4f - 1.2f;
        ball->setLinearVelocity(40.f * btVector3(std::sin(a) * 0.94f, 0.34f, std::cos(a) * 0.94f));
    }

    void Step() {
        const btVector3 at = ball->getWorldTransform().getOrigin();
        pointer->setWorldTransform(btTransform(btQuaternion::getIdentity(), {at.x(), 0.f, at.z()}));
        world.updateSingleAabb(pointer);
        // With zero substeps allowed, Bullet advances exactly once by the time given, without
        // accumulating or interpolating, so one call is one step as on the facade's side.
        world.stepSimulation(kStep, 0, kStep);
        touching.clear();
        for (int i = 0; i < dispatcher.getNumManifolds(); ++i) {
            const btPersistentManifold& m = *dispatcher.getManifoldByIndexInternal(i);
            for (int k = 0; k < m.getNumContacts(); ++k) {
                // A manifold can exist for a pair that is merely close, with no points or with
                // points still apart. Only a distance of zero or less counts as touching, and the
                // break keeps a manifold with several such points from listing its pair more than
                // once.
                if (m.getContactPoint(k).getDistance() <= 0.f) {
                    touching.emplace_back(m.getBody0(), m.getBody1());
                    break;
                }
            }
        }
        benchmark::DoNotOptimize(touching.data());
    }
};

// The ball in flight, the facade and bare Bullet stepped in the same loop; the reported time is the facade's.
void BM_PhysicsStepBesideBareBullet(benchmark::State& state) {
    testing_support::TestWorld world(kStep);
    MatchWorld match;
    BareWorld bare;
    auto physics = detail::PhysicsWorld::ForCurrentEngine();
    // Each ball has its own counter because the two simulations may drift apart and relaunch at
    // different steps; both still go through the same sequence of directions.
    int launches = 0, bareLaunches = 0;
    const SideBySideSeconds seconds = StepSideBySide(
        state,
        [&] {
            match.LaunchIfDone(launches);
            match.FollowBall();
            physics->Step(kStep);
        },
        [&] {
            bare.LaunchIfDone(bareLaunches);
            bare.Step();
        });
    state.counters["bare_us"] = benchmark::Counter(seconds.reference * 1e6 / static_cast<double>(state.iterations()));
    // Total facade time over total Bullet time: 6 µs against 4 µs per step would read 1.5.
    state.counters["ratio"] = benchmark::Counter(seconds.ours / seconds.reference);
}
// Manual time is required here: StepSideBySide reports only the facade's part of each iteration,
// whereas the ordinary timer would include the Bullet step too.
BENCHMARK(BM_PhysicsStepBesideBareBullet)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
