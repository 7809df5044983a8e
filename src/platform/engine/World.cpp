/*
 * Forwards the game's calls on nodes to the current engine's SceneTree and those on scenes to its
 * SceneLoader, keeping no state. An engine must be running.
 */
#include "platform/engine/World.h"

namespace platform {

Node* World::CreateNode(const std::string& name) {
    SceneTree& tree = Engine::Current().Tree();
    // The tree takes ownership of the node; the returned pointer is only for use.
    return tree.AddRoot(std::make_unique<Node>(name), tree.ActiveScene());
}

static SceneTree& Tree() {
    return Engine::Current().Tree();
}

Node* World::Instantiate(const NodeTemplate& original) {
    return Tree().Instantiate(original.Root());
}
Node* World::Instantiate(const Node& original) {
    return Tree().Instantiate(original);
}

Node* World::Instantiate(const NodeTemplate& original, const glm::vec3& position, const glm::quat& rotation,
                         Node* parent) {
    return Tree().Instantiate(original.Root(), &position, &rotation, parent);
}

Node* World::Instantiate(const NodeTemplate& original, Node& parent) {
    // Null position and rotation leave the template's stored pose in place.
    return Tree().Instantiate(original.Root(), nullptr, nullptr, &parent);
}

void World::Destroy(Node& node) {
    Tree().Destroy(node);
}
void World::Destroy(Component& component) {
    Tree().Destroy(component);
}
Node* World::FindWithTag(const std::string& tag) {
    return Tree().FindWithTag(tag);
}

void World::LoadScene(const std::string& name) {
    // Only leaves a request, so the caller's scene stays until Engine::EndFrame applies it, after
    // flushing destroyed objects. If the load fails there, the engine asks to quit.
    Engine::Current().Scenes().Request(name);
}
void World::LoadScene(int buildIndex) {
    Engine::Current().Scenes().Request(buildIndex);
}
int World::SceneCountInBuildSettings() {
    return int(Engine::Current().Scenes().BuildList().size());
}
std::string World::ActiveSceneName() {
    return Engine::Current().Scenes().ActiveScene();
}
int World::ActiveSceneBuildIndex() {
    // Goes by the active scene's name, looked up in the build list.
    return Engine::Current().Scenes().BuildIndexOf(Engine::Current().Scenes().ActiveScene());
}
void World::DontDestroyOnLoad(Node& node) {
    Tree().KeepOnLoad(node);
}

} // namespace platform
