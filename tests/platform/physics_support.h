// Helpers of the physics tests: objects with colliders in one line, and a component that writes every
// contact callback it hears into one shared log.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/object/GameObject.h"
#include "platform/physics/Physics.h"
#include "support/TestWorld.h"

namespace physics_test {

// Lines "<object> <event> <other object>", event one of enter / stay / exit / hit (a collision enter).
inline std::vector<std::string>& Log() {
    static std::vector<std::string> lines;
    return lines;
}

class ContactLog : public platform::Behaviour {
public:
    void OnTriggerEnter(platform::Collider& other) override { Note("enter", other); }
    void OnTriggerStay(platform::Collider& other) override { Note("stay", other); }
    void OnTriggerExit(platform::Collider& other) override { Note("exit", other); }
    void OnCollisionEnter(platform::Collision& collision) override {
        Log().push_back(name() + " hit " + collision.gameObject->name());
        lastCollision = collision;
    }

    platform::Collision lastCollision;

private:
    void Note(const char* event, platform::Collider& other) {
        Log().push_back(name() + " " + event + " " + other.gameObject()->name());
    }
};

inline platform::GameObject* MakeObject(const std::string& name, const platform::Vector3& position) {
    platform::GameObject* object = platform::GameObject::Create(name);
    object->transform()->SetPosition(position);
    return object;
}

inline platform::BoxCollider* AddBox(platform::GameObject* object, const platform::Vector3& size, bool trigger) {
    auto* box = object->AddComponent<platform::BoxCollider>();
    box->SetSize(size);
    box->SetIsTrigger(trigger);
    return box;
}

inline platform::SphereCollider* AddSphere(platform::GameObject* object, float radius, bool trigger) {
    auto* sphere = object->AddComponent<platform::SphereCollider>();
    sphere->SetRadius(radius);
    sphere->SetIsTrigger(trigger);
    return sphere;
}

// An object with one box or sphere collider; `listen` adds a ContactLog.
inline platform::GameObject* BoxObject(const std::string& name, const platform::Vector3& position,
                                       const platform::Vector3& size, bool trigger, bool listen = true) {
    platform::GameObject* object = MakeObject(name, position);
    AddBox(object, size, trigger);
    if (listen) object->AddComponent<ContactLog>();
    return object;
}

inline platform::GameObject* SphereObject(const std::string& name, const platform::Vector3& position, float radius,
                                          bool trigger, bool listen = true) {
    platform::GameObject* object = MakeObject(name, position);
    AddSphere(object, radius, trigger);
    if (listen) object->AddComponent<ContactLog>();
    return object;
}

// A fresh engine per test, one fixed step per frame, and an empty log.
class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override { Log().clear(); }
    testing_support::TestWorld world{0.02};
};

// Lines of the log that mention `event`, in order.
inline std::vector<std::string> Only(const std::string& event) {
    std::vector<std::string> found;
    for (const std::string& line : Log()) {
        if (line.find(" " + event + " ") != std::string::npos) found.push_back(line);
    }
    return found;
}

}  // namespace physics_test
