/*
 * Holds the object tree that scenes are made of and the templates that attach and look up
 * components by type. A Scene owns its root objects, each object owns its children and components,
 * and plain pointers lead back up. AddComponent builds a component, records how to copy it for
 * Instantiate, and hands it over for attachment. The typed lookups share GetComponent or
 * GetComponents for one object and differ in which way they walk and whether inactive objects
 * count.
 */
#pragma once
// Scene objects: a name, a tag, active flags, ordered children, components and a transform.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

namespace platform {

class Scene;
class Engine;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    // A new object under `parent`, or at the root of the active scene.
    static GameObject* Create(std::string name, GameObject* parent = nullptr);

    ~GameObject() override;
    // Children point back to this object and transform_ is built with its address, so an object
    // has to stay where it was allocated. Copies are made through Instantiate.
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool value);
    bool CompareTag(std::string_view t) const { return tag == t; }

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    GameObject* parent() const { return parent_; }
    // Counts children whose destruction has been requested for as long as they remain in the list,
    // and GetChild returns them too; FindChild skips them.
    int childCount() const { return static_cast<int>(children_.size()); }
    GameObject* GetChild(int index) const;
    // Direct child by name ("a/b" walks a path), inactive ones included.
    GameObject* FindChild(std::string_view path) const;
    void SetParent(GameObject* newParent, bool worldPositionStays = true);
    // True when the object is kept across scene loads.
    bool IsKept() const;
    // The root of this object's tree.
    GameObject* Root();

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Depth-first pre-order walk over this object and its descendants, inactive ones included.
    template <class F>
    void ForEachInTree(F&& f);

    // Finds over the active scene and the kept objects.
    static GameObject* Find(std::string_view name);  // active objects only
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false);
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false);

    // Destruction is applied at the end of the frame.
    static void Destroy(GameObject* obj);
    static void Destroy(Component* component);
    // A copy of the template (its components copied where they can be) under `parent`.
    static GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr,
                                   bool worldPositionStays = false);
    static void DontDestroyOnLoad(GameObject* obj);

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string n);

    // Takes ownership; AddComponent keeps the raw pointer, which stays valid because the component
    // itself does not move.
    Component* AttachComponent(std::unique_ptr<Component> c);
    static std::vector<GameObject*> AllRoots();

    Transform transform_{this};
    // Null for a root. Not owning: the parent holds this object in its children_.
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots: the scene that owns them
    // The object's own flag only. It is effective when every ancestor's flag is set as well, which
    // activeInHierarchy works out on each call.
    bool activeSelf_ = true;
    // The object stays in its tree while this is set, but the searches by name and tag leave it
    // out.
    bool destroyRequested_ = false;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

// A loaded scene: its build index and its root objects.
class Scene {
public:
    int buildIndex = -1;
    std::string name;
    // Sole owner of the root objects, so destroying the scene destroys their whole trees. Each
    // root's scene_ must point back to the scene whose list holds it.
    std::vector<std::unique_ptr<GameObject>> roots;
};

// ---- templates ----

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // A type that cannot be copied gets no cloner_, and Instantiate then skips it with a warning.
    // The cast inside is valid because the function is stored on an object created as exactly T.
    if constexpr (std::is_copy_constructible_v<T>) {
        raw->cloner_ = [](const Component& src) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(src));
        };
    }
    // The cloner is set first, so the component is complete before the engine is told about it.
    AttachComponent(std::move(c));
    return raw;
}

template <class T>
T* GameObject::GetComponent() const {
    // dynamic_cast also matches base classes and interfaces, so T need not be the component's
    // exact type. With several matches, the one attached first wins.
    for (auto& c : components_)
        if (c->IsAlive())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class F>
void GameObject::ForEachInTree(F&& f) {
    f(this);
    // The size is read again on each pass, so children that f appends to this node are visited
    // too. Removing a child during the walk shifts the later ones down, and one may be missed. f
    // is passed on as an lvalue because every node reuses it.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->ForEachInTree(f);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    // The object itself is tried before its children, and each child's subtree is finished before
    // the next sibling.
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_) {
        // Testing the child's own flag is enough here, since this object is already known to be
        // active in the hierarchy.
        if (!includeInactive && !ch->activeSelf()) continue;
        if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    // Own components come first, then each child's results in order, which gives the same
    // pre-order as ForEachInTree.
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) {
        if (!includeInactive && !ch->activeSelf()) continue;
        auto sub = ch->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), sub.begin(), sub.end());
    }
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object, not its parent, and does not look at active flags.
    for (const GameObject* g = this; g; g = g->parent_)
        if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    for (GameObject* root : AllRoots()) {
        T* found = nullptr;
        root->ForEachInTree([&](GameObject* g) {
            // The return ends only this visit, not the walk; testing found keeps a later object
            // from replacing the first match.
            if (found || (!includeInactive && !g->activeInHierarchy())) return;
            found = g->GetComponent<T>();
        });
        if (found) return found;
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    for (GameObject* root : AllRoots())
        root->ForEachInTree([&](GameObject* g) {
            if (!includeInactive && !g->activeInHierarchy()) return;
            for (auto* t : g->GetComponents<T>()) out.push_back(t);
        });
    return out;
}

// Defined here because it needs the complete GameObject type. A component not yet attached has no
// object and gets null.
template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace platform
