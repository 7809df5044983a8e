#pragma once
#include "platform/reflect/TypeInfo.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace platform {

class Component;
class Node;
class RoutineRunner;

// The nodes of the loaded scenes and the lifecycle of their components:
// entering and leaving the tree, activation, the per-frame notification
// passes, lookups, and destruction deferred to the end of the frame.
class SceneTree {
public:
    // The routines of the tree's components run on routines.
    explicit SceneTree(RoutineRunner& routines);
    SceneTree(const SceneTree&) = delete;
    SceneTree& operator=(const SceneTree&) = delete;
    ~SceneTree();
    RoutineRunner& Routines() const { return routines_; }
    // Frees every node without notifications (the engine is shutting down).
    void Clear();

    // Takes a detached node (and its subtree) in as a root of the given scene.
    Node* AddRoot(std::unique_ptr<Node> node, int sceneIndex);
    // Takes a scene's roots in together: all are in the tree before the first Awake.
    void AddRoots(std::vector<std::unique_ptr<Node>> nodes, int sceneIndex);
    // Takes a detached node in under a parent of this tree.
    Node* AddChild(Node& parent, std::unique_ptr<Node> node);
    // Clones a node (from a template or the scene) into this tree. With a
    // position and rotation the clone is placed there in world space; with a
    // parent it goes under it, else to the root of the active scene.
    Node* Instantiate(const Node& original, const glm::vec3* position = nullptr,
                      const glm::quat* rotation = nullptr, Node* parent = nullptr);

    // Destroys at the end of the frame; absent for handles and lookups at once.
    void Destroy(Node& node);
    void Destroy(Component& component);
    // Frees what was destroyed, running OnDisable and OnDestroy first.
    void FlushDestroyed();
    // Destroys every root that is not kept across scene loads.
    void DestroyUnkept();
    void KeepOnLoad(Node& node);

    // Frame passes over the live components, in the order they entered.
    void RunStart();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();

    // Lookups over the loaded scenes (destroyed objects never count).
    std::vector<Component*> FindAll(const TypeInfo& type, bool includeInactive = false) const;
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Counts(*c, includeInactive))
                out.push_back(t);
        return out;
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : components_)
            if (auto* t = dynamic_cast<T*>(c); t && Counts(*c, includeInactive))
                return t;
        return nullptr;
    }
    // Every component of type T (or derived from it) in the tree, destroyed or
    // inactive ones too, in the order they entered: a list kept up to date as
    // components come and go from the first call on, for the passes that walk
    // one type every frame without scanning the whole tree.
    template <class T> const std::vector<Component*>& ComponentsOf() {
        TypeList& list = typeLists_[std::type_index(typeid(T))];
        if (!list.matches)
            Track(list, [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; });
        return list.members;
    }
    // First active node with the tag, or nullptr.
    Node* FindWithTag(const std::string& tag) const;
    // First root with the name, or nullptr.
    Node* FindRoot(const std::string& name) const;
    const std::vector<std::unique_ptr<Node>>& Roots() const { return roots_; }

    // Scene that new roots join.
    int ActiveScene() const { return activeScene_; }
    void SetActiveScene(int index) { activeScene_ = index; }

    // Moving a root of this tree under a parent and back (Node::SetParent).
    std::unique_ptr<Node> TakeRoot(Node& root);
    void PutRoot(std::unique_ptr<Node> root);

    // Called by Node and Component when flags change.
    void OnActiveChanged(Node& node, bool wasActiveInHierarchy);
    void OnEnabledChanged(Component& component);
    void OnComponentAdded(Component& component);

private:
    struct TypeList {
        bool (*matches)(const Component&) = nullptr;
        std::vector<Component*> members;
    };
    void Track(TypeList& list, bool (*matches)(const Component&));
    // A component joins components_ and the lists of the types it is one of.
    void Join(Component& c);
    static bool Counts(const Component& c, bool includeInactive);
    void RunPass(void (Component::*notification)());
    void Enter(Node& subtree);
    void Register(Node& subtree);
    void Activate(Node& node);
    void Deactivate(Node& node);
    void EnableComponent(Component& c);
    void DisableComponent(Component& c);
    void Release(Node& node);

    RoutineRunner& routines_;
    std::vector<std::unique_ptr<Node>> roots_;
    std::vector<Component*> components_;
    std::unordered_map<std::type_index, TypeList> typeLists_;
    std::vector<Component*> pendingStart_;
    std::vector<Node*> destroyedNodes_;
    std::vector<Component*> destroyedComponents_;
    int activeScene_ = 0;
};

} // namespace platform
