/*
 * Maintains the ownership tree of scene nodes: a parent owns its children, while parent_ and tree_
 * only point back. Changes to activity, parent or components are made here first and then reported
 * to the scene tree, if the node is in one. Destroyed nodes can still sit in the child lists, so
 * the searches skip them.
 */
#include "platform/scene/Node.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneTree.h"

#include <algorithm>
#include <cassert>

namespace platform {

Node::Node(std::string name) : name_(std::move(name)) {}

// Components go first: they may still look at their node while being freed.
Node::~Node() {
    components_.clear();
    children_.clear();
}

bool Node::ActiveInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->activeSelf_)
            return false;
    return true;
}

void Node::SetActive(bool active) {
    if (activeSelf_ == active)
        return;
    // Taken before the flag flips, so the tree can compare old and new state; under an inactive
    // parent both are false.
    bool was = ActiveInHierarchy();
    activeSelf_ = active;
    if (tree_ && !IsDestroyed())
        tree_->OnActiveChanged(*this, was);
}

Node* Node::FindChild(const std::string& name) const {
    for (const auto& c : children_)
        if (c->name_ == name && !c->IsDestroyed())
            return c.get();
    return nullptr;
}

// The path starts below this node. "a/b" looks up "a" among the children, then "b" among that
// child's children; inactive nodes are found too.
Node* Node::Find(const std::string& path) const {
    const Node* at = this;
    size_t begin = 0;
    while (at && begin <= path.size()) {
        size_t end = path.find('/', begin);
        std::string part = path.substr(begin, end == std::string::npos ? std::string::npos : end - begin);
        at = at->FindChild(part);
        if (end == std::string::npos)
            break;
        begin = end + 1;
    }
    return at == this ? nullptr : const_cast<Node*>(at);
}

// The new parent must belong to the same tree and must not be a descendant, or the parent chain
// would form a cycle. Keeping the world pose covers position and rotation, not scale.
void Node::SetParent(Node* parent, bool keepWorldPose) {
    if (parent == parent_)
        return;
    assert(parent != this);
    // Read before relinking, while the old parent still determines the world pose.
    glm::vec3 position = transform_.Position();
    glm::quat rotation = transform_.Rotation();
    bool was = ActiveInHierarchy();

    std::unique_ptr<Node> self;
    auto take = [&](std::vector<std::unique_ptr<Node>>& list) {
        auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == this; });
        assert(it != list.end());
        // Ownership moves to self before the slot is erased; otherwise the erase would delete this
        // node.
        self = std::move(*it);
        list.erase(it);
    };
    assert((parent_ || tree_) && "a detached root is owned by its template");
    assert(!parent || parent->tree_ == tree_);
    if (parent_)
        take(parent_->children_);
    else
        self = tree_->TakeRoot(*this);

    parent_ = parent;
    if (parent)
        parent->children_.push_back(std::move(self));
    else
        tree_->PutRoot(std::move(self));
    transform_.MarkDirty();
    if (keepWorldPose) {
        transform_.SetPosition(position);
        transform_.SetRotation(rotation);
    }
    // Reported only when the effective state changed, for example on a move from an active parent
    // to an inactive one, and only once the links are complete.
    if (tree_ && was != ActiveInHierarchy())
        tree_->OnActiveChanged(*this, was);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
    if (tree_)
        return tree_->AddChild(*this, std::move(child));
    Node* raw = child.get();
    raw->parent_ = this;
    raw->GetTransform().MarkDirty();
    children_.push_back(std::move(child));
    return raw;
}

void Node::AttachComponent(std::unique_ptr<Component> component) {
    // Set, like the list entry, before the tree is told, because Awake may already ask for its
    // node or for sibling components.
    component->node_ = this;
    Component& c = *component;
    components_.push_back(std::move(component));
    if (tree_)
        tree_->OnComponentAdded(c);
}

// Ancestors are not checked, and a skipped node takes its whole subtree with it.
std::vector<Node*> Node::Subtree(bool includeInactive) {
    std::vector<Node*> out;
    std::vector<Node*> stack{this};
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (n->IsDestroyed() || (!includeInactive && !n->activeSelf_))
            continue;
        out.push_back(n);
        // Pushed in reverse so that the first child is popped first: A with children B and C, and
        // D under B, gives A, B, D, C.
        for (auto it = n->children_.rbegin(); it != n->children_.rend(); ++it)
            stack.push_back(it->get());
    }
    return out;
}

} // namespace platform
