/*
 * Owns the root nodes and drives their components through Awake, OnEnable, Start, the update
 * passes, OnDisable and OnDestroy. Entering nodes are registered first and activated afterwards,
 * so lookups during Awake already see the whole subtree. The component, type and pending lists
 * hold plain pointers into memory owned by the nodes, and must drop an entry before its component
 * is freed. Destroying therefore only marks and queues, while FlushDestroyed notifies, cleans the
 * lists and then frees. Since notifications can call back into the tree, state flags are set
 * before the call and checked again after it.
 */
#include "platform/scene/SceneTree.h"

#include "platform/routine/RoutineRunner.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeCloner.h"

#include <algorithm>
#include <cassert>
#include <unordered_set>

namespace platform {

namespace {
// A node and all its descendants, destroyed or not, pre-order.
std::vector<Node*> WholeSubtree(Node& node) {
    std::vector<Node*> out;
    std::vector<Node*> stack{&node};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        out.push_back(n);
        // Pushed in reverse so the first child is popped first: children A and B go on as B, A,
        // and A's whole subtree comes out before B.
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}
} // namespace

SceneTree::SceneTree(RoutineRunner& routines) : routines_(routines) {}
SceneTree::~SceneTree() {
    Clear();
}

void SceneTree::Clear() {
    // The plain pointers go before the roots that own their targets. Type lists are emptied but
    // not removed, so references handed out by ComponentsOf stay valid and the lists keep filling.
    components_.clear();
    for (auto& [type, list] : typeLists_)
        list.members.clear();
    pendingStart_.clear();
    destroyedNodes_.clear();
    destroyedComponents_.clear();
    roots_.clear();
}

Node* SceneTree::AddRoot(std::unique_ptr<Node> node, int sceneIndex) {
    Node* raw = node.get();
    raw->parent_ = nullptr;
    raw->sceneIndex_ = sceneIndex;
    roots_.push_back(std::move(node));
    Enter(*raw);
    return raw;
}

void SceneTree::AddRoots(std::vector<std::unique_ptr<Node>> nodes, int sceneIndex) {
    std::vector<Handle<Node>> entered;
    for (auto& node : nodes) {
        node->parent_ = nullptr;
        node->sceneIndex_ = sceneIndex;
        Register(*node);
        entered.push_back(node.get());
        roots_.push_back(std::move(node));
    }
    // An Awake may destroy or deactivate a later root: look each one up again.
    for (const Handle<Node>& root : entered)
        if (Node* n = root.Get(); n && n->ActiveInHierarchy())
            Activate(*n);
}

Node* SceneTree::AddChild(Node& parent, std::unique_ptr<Node> node) {
    assert(parent.tree_ == this);
    Node* raw = node.get();
    raw->parent_ = &parent;
    // A world matrix cached while the node was detached would lack the new parent's transform.
    raw->GetTransform().MarkDirty();
    parent.children_.push_back(std::move(node));
    Enter(*raw);
    return raw;
}

// Moves ownership only: the node's components stay registered and get no notification. The root
// must be one of roots_.
std::unique_ptr<Node> SceneTree::TakeRoot(Node& root) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &root; });
    assert(it != roots_.end());
    std::unique_ptr<Node> out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Does not go through Enter, because the components are still registered; joining again would run
// them twice in each pass.
void SceneTree::PutRoot(std::unique_ptr<Node> root) {
    root->sceneIndex_ = activeScene_;
    roots_.push_back(std::move(root));
}

Node* SceneTree::Instantiate(const Node& original, const glm::vec3* position, const glm::quat* rotation,
                             Node* parent) {
    std::unique_ptr<Node> clone = NodeCloner::Clone(original);
    Node* raw = clone.get();
    // Placed before it enters, so that Awake sees the final pose; the world
    // pose is taken relative to the parent it is about to join.
    raw->parent_ = parent;
    // Either pointer may be null on its own; the clone then keeps the original's local value, now
    // read relative to the new parent.
    if (position)
        raw->GetTransform().SetPosition(*position);
    if (rotation)
        raw->GetTransform().SetRotation(*rotation);
    return parent ? AddChild(*parent, std::move(clone)) : AddRoot(std::move(clone), activeScene_);
}

// Inactive nodes are registered as well, so lookups that include inactive ones find them before
// their first Awake.
void SceneTree::Register(Node& subtree) {
    for (Node* n : subtree.Subtree(true)) {
        n->tree_ = this;
        for (const auto& c : n->components_)
            Join(*c);
    }
}

void SceneTree::Enter(Node& subtree) {
    Register(subtree);
    if (subtree.ActiveInHierarchy())
        Activate(subtree);
}

void SceneTree::Join(Component& c) {
    components_.push_back(&c);
    for (auto& [type, list] : typeLists_)
        if (list.matches(c))
            list.members.push_back(&c);
}

// Fills a new list from the components already present, in entry order. Setting matches also marks
// the list as tracked, so Join appends later arrivals.
void SceneTree::Track(TypeList& list, bool (*matches)(const Component&)) {
    list.matches = matches;
    for (Component* c : components_)
        if (matches(*c))
            list.members.push_back(c);
}

// On an inactive node the component only joins; Activate wakes it once the node becomes active.
void SceneTree::OnComponentAdded(Component& c) {
    Join(c);
    if (c.node_->ActiveInHierarchy()) {
        c.awoken_ = true;
        c.Awake();
        // Awake may have disabled or destroyed the component, so both are checked after it
        // returns.
        if (c.enabled_ && !c.IsDestroyed())
            EnableComponent(c);
    }
}

// The live_ flag pairs OnEnable with OnDisable and makes repeated calls harmless. It is set before
// OnEnable, so a component that disables itself there still gets its OnDisable. Enabling,
// disabling and enabling again before the first Start queues the component twice; RunStart skips
// the second entry because started_ is set by then.
void SceneTree::EnableComponent(Component& c) {
    if (c.live_)
        return;
    c.live_ = true;
    c.OnEnable();
    if (!c.started_)
        pendingStart_.push_back(&c);
}

void SceneTree::DisableComponent(Component& c) {
    if (!c.live_)
        return;
    c.live_ = false;
    c.OnDisable();
}

void SceneTree::Activate(Node& node) {
    // Pre-order: a parent's components wake before its children's.
    for (Node* n : node.Subtree(false)) {
        if (!n->ActiveInHierarchy() || n->IsDestroyed())
            continue; // something on the way deactivated it again
        // Walks by index and reads the size each turn, since an Awake may add components and move
        // the vector's storage. An added one is reached too, but awoken_ and live_ keep it from
        // being notified twice.
        for (size_t i = 0; i < n->components_.size(); ++i) {
            Component& c = *n->components_[i];
            if (c.IsDestroyed())
                continue;
            if (!c.awoken_) {
                c.awoken_ = true;
                c.Awake();
            }
            if (c.enabled_ && !c.IsDestroyed() && n->ActiveInHierarchy())
                EnableComponent(c);
        }
    }
}

void SceneTree::Deactivate(Node& node) {
    // The node is already inactive at this point, so the walk has to include inactive nodes.
    for (Node* n : node.Subtree(true)) {
        for (const auto& c : n->components_) {
            DisableComponent(*c);
            routines_.StopAll(*c); // routines die with their node's deactivation
        }
    }
}

// Compares the effective state, not the node's own flag: switching a child on under an inactive
// parent gives false before and after, so nothing runs.
void SceneTree::OnActiveChanged(Node& node, bool wasActiveInHierarchy) {
    bool now = node.ActiveInHierarchy();
    if (now == wasActiveInHierarchy)
        return;
    if (now)
        Activate(node);
    else
        Deactivate(node);
}

// Under an inactive node the flag is only stored; Activate reads it later.
void SceneTree::OnEnabledChanged(Component& c) {
    if (!c.node_->ActiveInHierarchy())
        return;
    if (c.enabled_)
        EnableComponent(c);
    else
        DisableComponent(c);
}

void SceneTree::Destroy(Node& node) {
    if (node.IsDestroyed())
        return;
    // Collect the subtree before marking: Subtree skips destroyed nodes.
    std::vector<Node*> nodes = node.Subtree(true);
    // Only the top node is queued. Its descendants are marked here and freed along with it.
    destroyedNodes_.push_back(&node);
    for (Node* n : nodes) {
        for (const auto& c : n->components_)
            c->MarkDestroyed();
        n->MarkDestroyed();
    }
}

void SceneTree::Destroy(Component& component) {
    if (component.IsDestroyed())
        return;
    component.MarkDestroyed();
    destroyedComponents_.push_back(&component);
}

void SceneTree::Release(Node& node) {
    // OnDisable for the whole subtree, then OnDestroy; the memory goes later.
    std::vector<Node*> nodes = WholeSubtree(node);
    for (Node* n : nodes)
        for (const auto& c : n->components_)
            DisableComponent(*c);
    for (Node* n : nodes)
        for (const auto& c : n->components_)
            if (c->awoken_)
                c->OnDestroy();
}

void SceneTree::FlushDestroyed() {
    // OnDestroy may destroy more: loop until nothing is left.
    while (!destroyedNodes_.empty() || !destroyedComponents_.empty()) {
        // The queues are taken as a batch and left empty, so whatever a notification destroys
        // lands in the next turn of the loop.
        std::vector<Node*> nodes = std::move(destroyedNodes_);
        std::vector<Component*> comps = std::move(destroyedComponents_);
        destroyedNodes_.clear();
        destroyedComponents_.clear();

        for (Component* c : comps) {
            DisableComponent(*c);
            if (c->awoken_)
                c->OnDestroy();
        }
        for (Node* n : nodes)
            Release(*n);

        // Every pointer about to dangle is gathered while the nodes still exist, then removed from
        // all lists before anything is freed. Erasing keeps the remaining entries in entry order.
        std::unordered_set<const Component*> gone(comps.begin(), comps.end());
        for (Node* n : nodes)
            for (Node* d : WholeSubtree(*n))
                for (const auto& c : d->components_)
                    gone.insert(c.get());
        std::erase_if(components_, [&](Component* c) { return gone.count(c) > 0; });
        for (auto& [type, list] : typeLists_)
            std::erase_if(list.members, [&](Component* c) { return gone.count(c) > 0; });
        std::erase_if(pendingStart_, [&](Component* c) { return gone.count(c) > 0; });

        // Single components go before nodes, because c->node_ must still be alive to reach its
        // list.
        for (Component* c : comps) {
            auto& list = c->node_->components_;
            std::erase_if(list, [&](const auto& p) { return p.get() == c; });
        }
        for (Node* n : nodes) {
            // A destroyed child of a destroyed parent goes with its parent.
            bool ancestorGone = false;
            // If a child is destroyed and then its parent in the same frame, both are queued;
            // erasing the parent frees the child, so the child's own entry is skipped.
            for (Node* p = n->parent_; p; p = p->parent_)
                ancestorGone = ancestorGone || std::find(nodes.begin(), nodes.end(), p) != nodes.end();
            if (ancestorGone)
                continue;
            auto& list = n->parent_ ? n->parent_->children_ : roots_;
            std::erase_if(list, [&](const auto& p) { return p.get() == n; });
        }
    }
}

// Destroy only marks and queues, so roots_ does not change during this walk.
void SceneTree::DestroyUnkept() {
    for (const auto& root : roots_)
        if (!root->keepOnLoad_)
            Destroy(*root);
}

// The flag goes on the topmost ancestor, since DestroyUnkept looks at roots alone; keeping one
// node keeps its whole tree.
void SceneTree::KeepOnLoad(Node& node) {
    Node* root = &node;
    while (root->parent_)
        root = root->parent_;
    root->keepOnLoad_ = true;
}

void SceneTree::RunStart() {
    if (pendingStart_.empty())
        return;
    // Components enabled by a Start go into the emptied queue and wait for the next call.
    std::vector<Component*> batch = std::move(pendingStart_);
    pendingStart_.clear();
    for (Component* c : batch) {
        if (c->IsDestroyed() || c->started_)
            continue;
        if (!c->live_) {
            pendingStart_.push_back(c); // starts when it is next enabled
            continue;
        }
        c->started_ = true;
        c->Start();
    }
}

// The passes walk by index up to the count at their start: components that
// enter during a pass wait for the next frame, and none is removed before the flush.
void SceneTree::RunPass(void (Component::*notification)()) {
    // An index survives the reallocation that a component joining during the pass can cause; an
    // iterator would not.
    size_t n = components_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = components_[i];
        // Checked at each component's turn, so one disabled or destroyed earlier in the same pass
        // is skipped.
        if (c->live_ && c->started_ && !c->IsDestroyed())
            (c->*notification)();
    }
}

void SceneTree::RunFixedUpdate() {
    RunPass(&Component::FixedUpdate);
}
void SceneTree::RunUpdate() {
    RunPass(&Component::Update);
}
void SceneTree::RunLateUpdate() {
    RunPass(&Component::LateUpdate);
}

bool SceneTree::Counts(const Component& c, bool includeInactive) {
    if (c.IsDestroyed())
        return false;
    return includeInactive || c.GetNode().ActiveInHierarchy();
}

// Matches by reflected type, while the template lookups in the header use dynamic_cast.
std::vector<Component*> SceneTree::FindAll(const TypeInfo& type, bool includeInactive) const {
    std::vector<Component*> out;
    for (Component* c : components_)
        if (Counts(*c, includeInactive) && c->Type().IsA(type))
            out.push_back(c);
    return out;
}

Node* SceneTree::FindWithTag(const std::string& tag) const {
    for (const auto& root : roots_)
        for (Node* n : root->Subtree(false))
            if (n->Tag() == tag && n->ActiveInHierarchy())
                return n;
    return nullptr;
}

// Unlike FindWithTag, this also returns inactive roots.
Node* SceneTree::FindRoot(const std::string& name) const {
    for (const auto& root : roots_)
        if (root->Name() == name && !root->IsDestroyed())
            return root.get();
    return nullptr;
}

} // namespace platform
