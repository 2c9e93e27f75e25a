/*
 * Builds, moves, searches and copies the tree of scene objects. Each object is held by one
 * unique_ptr, either in its parent's children_ or in the roots of a scene, and parent_ and scene_
 * tell which. Code that moves an object must therefore change the list and both pointers together.
 * The methods work out where an object hangs and whether its effective active state changed, then
 * leave activation, component registration and delayed destruction to the Engine. Raw pointers
 * stay valid through a move, since only the owning unique_ptr changes place.
 */
#include "platform/engine/GameObject.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace platform {

GameObject::GameObject(std::string n) : name(std::move(n)) {}

GameObject::~GameObject() {
    // Marked dead before anything it owns is torn down. The explicit clears destroy the children
    // before the object's own components; the members' reverse declaration order would do the
    // opposite.
    MarkDead();
    // Children and components go with their object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string n, GameObject* parent) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(std::move(n)));
    GameObject* raw = obj.get();
    // Exactly one of parent_ and scene_ gets set: a child leaves scene_ null, a root leaves
    // parent_ null. IsKept depends on this when it reads scene_ from the top of the tree.
    if (parent) {
        raw->parent_ = parent;
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& scene = Engine::Get().ActiveScene();
        raw->scene_ = &scene;
        scene.roots.push_back(std::move(obj));
    }
    return raw;
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* g = this; g; g = g->parent_)
        if (!g->activeSelf_) return false;
    return true;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    // The engine is told only when the effective state flips. Under an inactive parent, both
    // readings are false whatever the flag becomes, so only activeSelf_ changes.
    bool was = activeInHierarchy();
    activeSelf_ = value;
    bool now = activeInHierarchy();
    if (was == now) return;
    if (now)
        Engine::Get().ActivateTree(this);
    else
        Engine::Get().DeactivateTree(this);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<std::size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* cur = this;
    // Takes one path part per pass. For "a/b" the first pass looks up "a" and leaves "b"; the
    // second finds no slash, looks up "b" and empties the path. A missing part sets cur to null
    // and ends the loop.
    while (!path.empty() && cur) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : cur->children_)
            if (c->name == part && !c->destroyRequested_) {
                next = c.get();
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    // An empty path never leaves this object, and that counts as not found.
    return const_cast<GameObject*>(cur == this ? nullptr : cur);
}

GameObject* GameObject::Root() {
    GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g;
}

bool GameObject::IsKept() const {
    const GameObject* g = this;
    while (g->parent_) g = g->parent_;
    return g->scene_ == &Engine::Get().KeptScene();
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    // A root that already belongs to a scene stays in that scene when asked to move to the root,
    // so a kept root remains kept.
    if (newParent == parent_ && (newParent || scene_)) return;
    // The climb starts at newParent itself, so it also rejects making an object its own parent.
    // Either case would form a loop of owners cut off from every scene.
    for (GameObject* g = newParent; g; g = g->parent_)
        if (g == this) {
            Log::Warning("SetParent: '" + name + "' cannot become a child of its own descendant");
            return;
        }
    // The world pose and active state depend on the ancestors, so they must be read before parent_
    // changes.
    Vector3 worldPos = transform_.position();
    Quaternion worldRot = transform_.rotation();
    Vector3 worldScale = transform_.lossyScale();
    bool wasActive = activeInHierarchy();

    // Take ownership out of the old owner.
    std::unique_ptr<GameObject> self;
    // The unique_ptr moves into self before its slot is erased; erasing the slot first would
    // destroy this object in the middle of its own method.
    auto take = [&](std::vector<std::unique_ptr<GameObject>>& v) {
        auto it = std::find_if(v.begin(), v.end(), [&](auto& u) { return u.get() == this; });
        if (it != v.end()) {
            self = std::move(*it);
            v.erase(it);
        }
    };
    if (parent_)
        take(parent_->children_);
    else if (scene_)
        take(scene_->roots);
    // No owner's list held this object, so nothing has been changed yet and the move is dropped.
    if (!self) return;

    if (newParent) {
        parent_ = newParent;
        scene_ = nullptr;
        newParent->children_.push_back(std::move(self));
    } else {
        Scene* target = &Engine::Get().ActiveScene();
        // A kept tree stays kept when a child is moved to the root.
        parent_ = nullptr;
        scene_ = target;
        target->roots.push_back(std::move(self));
    }
    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        // Divides out the new parent's scale: a world scale of 6 under a parent of scale 2 gives a
        // local 3. An axis where the parent's scale is 0 cannot be divided, so it takes the world
        // value.
        Vector3 ps = parent_ ? parent_->transform_.lossyScale() : Vector3(1, 1, 1);
        transform_.localScale = Vector3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x,
                                        ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                                        ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
    }
    bool nowActive = activeInHierarchy();
    // Moving between an active and an inactive parent flips the effective state without touching
    // activeSelf_, so the engine has to be told here as in SetActive.
    if (wasActive != nowActive) {
        if (nowActive)
            Engine::Get().ActivateTree(this);
        else
            Engine::Get().DeactivateTree(this);
    }
}

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // The back pointer and ownership are in place before the engine hears of the component, so it
    // can already reach its object during that call.
    raw->gameObject_ = this;
    components_.push_back(std::move(c));
    Engine::Get().OnComponentAttached(raw);
    return raw;
}

// Returns a separate list of pointers, active scene first and kept objects after it. That order
// decides which match the single-result finds return.
std::vector<GameObject*> GameObject::AllRoots() {
    std::vector<GameObject*> out;
    Engine& e = Engine::Get();
    for (auto& r : e.ActiveScene().roots)
        if (!r->destroyRequested_) out.push_back(r.get());
    for (auto& r : e.KeptScene().roots)
        if (!r->destroyRequested_) out.push_back(r.get());
    return out;
}

GameObject* GameObject::Find(std::string_view n) {
    for (GameObject* root : AllRoots()) {
        GameObject* found = nullptr;
        // The walk cannot be stopped early, so the !found test keeps the first match in pre-order
        // from being overwritten by later ones.
        root->ForEachInTree([&](GameObject* g) {
            if (!found && g->name == n && g->activeInHierarchy() && !g->destroyRequested_) found = g;
        });
        if (found) return found;
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    auto all = FindGameObjectsWithTag(t);
    return all.empty() ? nullptr : all.front();
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* root : AllRoots())
        root->ForEachInTree([&](GameObject* g) {
            if (g->tag == t && g->activeInHierarchy() && !g->destroyRequested_) out.push_back(g);
        });
    return out;
}

void GameObject::Destroy(GameObject* obj) {
    if (obj) Engine::Get().RequestDestroy(obj);
}

void GameObject::Destroy(Component* c) {
    if (c) Engine::Get().RequestDestroy(c);
}

// Copies the plain fields of one node only; the recursion over children is in Builder::Copy. The
// active flag is private and is set there too.
static void CopyTree(const GameObject& src, GameObject* dst) {
    dst->tag = src.tag;
    dst->layer = src.layer;
    dst->transform().localPosition = src.transform().localPosition;
    dst->transform().localRotation = src.transform().localRotation;
    dst->transform().localScale = src.transform().localScale;
}

GameObject* GameObject::Instantiate(const GameObject& original, GameObject* parent,
                                    bool worldPositionStays) {
    Engine& e = Engine::Get();
    // Build the copy inactive, so that no component wakes before the whole tree exists.
    struct Builder {
        static GameObject* Copy(const GameObject& src, GameObject* parent, const std::string& name) {
            GameObject* dst = GameObject::Create(name, parent);
            CopyTree(src, dst);
            // Written directly instead of through SetActive, so the engine is not called while the
            // tree is half built.
            dst->activeSelf_ = src.activeSelf_;
            for (auto& c : src.components_) {
                if (!c->IsAlive()) continue;
                if (!c->cloner_) {
                    Log::Warning("Instantiate: component " + c->TypeName() + " of '" + src.name +
                                 "' cannot be copied; skipped");
                    continue;
                }
                // The copy goes straight into the list, bypassing AttachComponent, so the engine
                // learns of it only after the whole tree exists.
                auto copy = c->cloner_(*c);
                Component* raw = copy.get();
                raw->gameObject_ = dst;
                dst->components_.push_back(std::move(copy));
            }
            for (auto& ch : src.children_)
                if (!ch->destroyRequested_) Copy(*ch, dst, ch->name);
            return dst;
        }
    };
    // The inactive holder makes every copied node inactive in the hierarchy, whatever its own flag
    // says.
    GameObject* holder = GameObject::Create("__instantiate__");
    holder->activeSelf_ = false;
    GameObject* copy = Builder::Copy(original, holder, original.name + "(Clone)");
    // Passing false keeps the template's local position, rotation and scale under the new parent.
    // This must come before the holder is removed, because until now the holder owns the copy.
    copy->SetParent(parent, false);
    // Only position and rotation are taken from the world pose. Scale stays local: a template of
    // local scale 3 under a parent of scale 2 gives a root copy of scale 3, not 6.
    if (!parent || worldPositionStays) {
        copy->transform_.SetPosition(original.transform().position());
        copy->transform_.SetRotation(original.transform().rotation());
    }
    // SetParent woke the tree if it became active; wake the rest (registered but not awake).
    copy->ForEachInTree([&](GameObject* g) {
        for (auto& c : g->components_) e.OnComponentAttached(c.get());
    });
    // Remove the empty holder at once: it never had components.
    auto& roots = e.ActiveScene().roots;
    // Erasing the owning pointer destroys the holder now instead of at the end of the frame, so no
    // later search can come across it.
    roots.erase(std::remove_if(roots.begin(), roots.end(), [&](auto& u) { return u.get() == holder; }),
                roots.end());
    return copy;
}

void GameObject::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    GameObject* root = obj->Root();
    if (root != obj) Log::Warning("DontDestroyOnLoad only works for root objects: keeping the root of '" + obj->name + "'");
    Engine& e = Engine::Get();
    // Already kept, so a repeated call changes nothing.
    if (root->scene_ == &e.KeptScene()) return;
    auto& roots = root->scene_->roots;
    auto it = std::find_if(roots.begin(), roots.end(), [&](auto& u) { return u.get() == root; });
    if (it == roots.end()) return;
    // Only the root's owner changes; children reach their scene through the root, so their own
    // fields need no update.
    auto self = std::move(*it);
    roots.erase(it);
    root->scene_ = &e.KeptScene();
    e.KeptScene().roots.push_back(std::move(self));
}

}  // namespace platform
