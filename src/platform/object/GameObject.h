// Scene objects: a name, a tag, a layer, an active flag, a Transform and a list of components.
// Contract: objects belong to the running Engine (one at a time) and are made with GameObject::Create,
// Instantiate or a scene builder. Destroy is deferred to the end of the frame (or after a delay in scaled
// time); pointers stay valid until then, handles read empty after it. Objects made inside a
// CreationBatch (every scene and template build opens one) run Awake and OnEnable only when the batch
// ends, so every object of the batch exists first. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/object/Assert.h"
#include "platform/object/Component.h"
#include "platform/object/Transform.h"

namespace platform {

namespace detail {
// The kept answers of GetComponent<T>, one table per T, by component class; a class that lands on the
// slot of another only takes the dynamic cast again.
struct CastAnswer {
    const std::type_info* type = nullptr;
    bool isOne = false;
};
inline constexpr std::size_t kCastSlots = 64;
template <class T>
struct CastAnswers {
    static inline CastAnswer slots[kCastSlots];
};
inline std::size_t CastSlot(const std::type_info* type) {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(type) * 0x9E3779B97F4A7C15ull) >> 58);
}

// Which per-frame phases a component class needs: those whose callback it overrides.
template <class T>
constexpr std::uint8_t PhaseMaskOf() {
    static_assert(
        requires { &T::FixedUpdate; } && requires { &T::Update; } && requires { &T::LateUpdate; },
        "declare FixedUpdate/Update/LateUpdate overrides public (and do not overload them) so the "
        "engine can see them");
    std::uint8_t mask = 0;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) mask |= kFixedUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= kUpdateBit;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) mask |= kLateUpdateBit;
    // A protected or private override cannot be seen here: such a class is delivered to as if it listened.
    if constexpr (requires { &T::OnTriggerStay; }) {
        if constexpr (std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
            mask |= kIgnoresTriggerStayBit;
    }
    return mask;
}
}  // namespace detail

class GameObject final : public Object {
public:
    // A new active object under `parent` (a root when null), with local position zero, rotation
    // identity and scale one.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag);
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    // 0..31 (the physics layer matrix is indexed by it); anything else asserts.
    void SetLayer(int layer);

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Deactivating calls OnDisable of every enabled component below and stops their routines;
    // activating runs Awake (first time) and OnEnable.
    void SetActive(bool active);

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }

    // True once Destroy has been asked for it (it still exists until the end of the frame).
    bool isDestroying() const { return transform_.objectDestroying_; }
    bool keptAcrossScenes() const { return persistent_; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component class");
        static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned), detail::PhaseMaskOf<T>());
        return raw;
    }
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its children depth first; inactive objects only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    int componentCount() const { return static_cast<int>(components_.size()); }
    // Whether any of its components listens for trigger stays (see Component::hearsTriggerStay).
    bool hearsTriggerStay() const { return stayListeners_ > 0; }
    Component* componentAt(int index) const {
        PLATFORM_ASSERT(index >= 0 && index < componentCount(), "componentAt index out of range");
        return components_[static_cast<std::size_t>(index)].get();
    }

    // The first active object of the loaded scenes with this name; a path "A/B" looks for B under A.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class detail::World;
    friend class Transform;
    friend void DontDestroyOnLoad(GameObject* object);

    GameObject(detail::World& world, std::string name);
    void Attach(std::unique_ptr<Component> component, std::uint8_t phaseMask);
    // The component as a T, or null when it is not one.
    template <class T>
    static T* As(Component* component);
    template <class T>
    static T* FindInChildren(const GameObject& object, bool includeInactive);
    template <class T>
    static void CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out);

    detail::World* world_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool persistent_ = false;
    std::uint8_t walk_ = 0;  // detail::Walk: inside an activation change or a destruction
    std::int32_t worldIndex_ = -1;
    std::uint32_t stayListeners_ = 0;  // components that hear trigger stays
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

// Removes the object (with its children) or the component at the end of this frame, or after `delay`
// seconds of scaled time. OnDisable and OnDestroy run then. Null is ignored.
void Destroy(GameObject* object, float delay = 0.f);
void Destroy(Component* component, float delay = 0.f);
// Keeps the object's root (and so the object) alive across scene loads, with its routines and delayed calls.
void DontDestroyOnLoad(GameObject* object);

// While one lives, Awake and OnEnable of everything created are held until the outermost batch ends.
class CreationBatch {
public:
    CreationBatch();
    ~CreationBatch();
    CreationBatch(const CreationBatch&) = delete;
    CreationBatch& operator=(const CreationBatch&) = delete;
};

// ---- templates ----

template <class T>
T* GameObject::As(Component* component) {
    // Whether a component class is a T does not change: the first dynamic cast's answer is kept per class
    // (by its type_info), so a look-up over an object's components no longer walks the class hierarchy,
    // comparing type names, for every component that is not one.
    const std::type_info* type = &typeid(*component);
    detail::CastAnswer& answer = detail::CastAnswers<T>::slots[detail::CastSlot(type)];
    if (answer.type != type) {
        answer.isOne = dynamic_cast<T*>(component) != nullptr;
        answer.type = type;
    }
    if (!answer.isOne) return nullptr;
    // A class reached from Component without a virtual base casts down directly; an interface beside it
    // (or behind a virtual base) still takes the dynamic cast, now only for the components that are one.
    if constexpr (requires { static_cast<T*>(component); }) {
        return static_cast<T*>(component);
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    if constexpr (std::is_base_of_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& component : components_) {
            if (T* match = As<T>(component.get())) return match;
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    if constexpr (std::is_base_of_v<T, Transform>) found.push_back(const_cast<Transform*>(&transform_));
    for (const auto& component : components_) {
        if (T* match = As<T>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::FindInChildren(const GameObject& object, bool includeInactive) {
    if (!includeInactive && !object.activeInHierarchy_) return nullptr;
    if (T* found = object.GetComponent<T>()) return found;
    for (const Transform* child : object.transform_.children_) {
        if (T* found = FindInChildren<T>(*child->gameObject(), includeInactive)) return found;
    }
    return nullptr;
}

template <class T>
void GameObject::CollectInChildren(const GameObject& object, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !object.activeInHierarchy_) return;
    for (T* found : object.GetComponents<T>()) out.push_back(found);
    for (const Transform* child : object.transform_.children_) {
        CollectInChildren<T>(*child->gameObject(), includeInactive, out);
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    return FindInChildren<T>(*this, includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren<T>(*this, includeInactive, found);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &transform_; at != nullptr; at = at->parent()) {
        if (T* found = at->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject_->GetComponents<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace platform

// Every object header brings the Behaviour too.
#include "platform/object/Behaviour.h"
