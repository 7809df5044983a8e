#pragma once
#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace platform {

class Component;
class SceneTree;

// An object of the scene: name, tag, layer, active flag, transform, children
// and components. Owned by its parent (or, for roots, by the scene tree or a
// template); notifications run only for nodes inside a scene tree.
class Node final : public Object {
public:
    explicit Node(std::string name = "Node");
    ~Node() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    // Layer number, 0 to 31; names come from the LayerTable.
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const;
    // Activates or deactivates; OnEnable/OnDisable follow for the subtree.
    void SetActive(bool active);

    Transform& GetTransform() { return transform_; }
    const Transform& GetTransform() const { return transform_; }

    Node* Parent() const { return parent_; }
    const std::vector<std::unique_ptr<Node>>& Children() const { return children_; }
    Node* Child(size_t index) const { return children_[index].get(); }
    // First direct child with the name, or nullptr.
    Node* FindChild(const std::string& name) const;
    // Descendant found by a path of names separated by '/', or nullptr.
    Node* Find(const std::string& path) const;
    // Adds a detached node as the last child; inside a scene it enters the tree at once.
    Node* AddChild(std::unique_ptr<Node> child);
    // Moves this node under parent (nullptr: the scene root); keeps the world pose when asked.
    void SetParent(Node* parent, bool keepWorldPose = true);

    // Components in the order they were added.
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Adds a component; inside a scene its Awake and OnEnable run at once.
    template <class T, class... Args> T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    void AttachComponent(std::unique_ptr<Component> component);

    template <class T> T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                return t;
        return nullptr;
    }
    template <class T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroyed())
                out.push_back(t);
        return out;
    }
    // This node's and its descendants' components of type T, in tree order
    // (pre-order); inactive nodes only when includeInactive.
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitComponents(includeInactive, [&](Component* c) {
            if (auto* t = dynamic_cast<T*>(c))
                out.push_back(t);
        });
        return out;
    }
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        auto all = GetComponentsInChildren<T>(includeInactive);
        return all.empty() ? nullptr : all.front();
    }
    // This node and its descendants, pre-order.
    std::vector<Node*> Subtree(bool includeInactive = true);

    Handle<Node> GetHandle() const { return Handle<Node>(this); }
    // The scene tree this node lives in, or nullptr inside a template.
    SceneTree* Tree() const { return tree_; }
    // Index of the scene this root belongs to in the scene tree.
    int SceneIndex() const { return sceneIndex_; }

private:
    friend class SceneTree;
    friend class Component;
    template <class F> void VisitComponents(bool includeInactive, F&& f) const {
        if (IsDestroyed() || (!includeInactive && !activeSelf_))
            return;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                f(c.get());
        for (const auto& child : children_)
            child->VisitComponents(includeInactive, f);
    }

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Transform transform_{*this};
    Node* parent_ = nullptr;
    std::vector<std::unique_ptr<Node>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    SceneTree* tree_ = nullptr;
    int sceneIndex_ = 0;
    bool keepOnLoad_ = false;
};

} // namespace platform
