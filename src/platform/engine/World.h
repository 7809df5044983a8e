#pragma once
#include "platform/data/NodeTemplate.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

namespace platform {

// The current engine's scenes as the game's components use them: cloning,
// destruction, lookups and scene loading.
class World {
public:
    // Makes a node at the root of the current engine's active scene.
    static Node* CreateNode(const std::string& name);
    // Clones a template or node, placed as stored, at the root of the active scene.
    static Node* Instantiate(const NodeTemplate& original);
    static Node* Instantiate(const Node& original);
    // Clones at a world position and rotation, under a parent when one is given.
    static Node* Instantiate(const NodeTemplate& original, const glm::vec3& position,
                             const glm::quat& rotation, Node* parent = nullptr);
    // Clones under a parent, with the stored local pose.
    static Node* Instantiate(const NodeTemplate& original, Node& parent);

    // Destroyed at the end of the frame; absent for handles and lookups at once.
    static void Destroy(Node& node);
    static void Destroy(Component& component);

    template <class T> static T* FindObjectOfType(bool includeInactive = false) {
        return Engine::Current().Tree().FindObjectOfType<T>(includeInactive);
    }
    template <class T> static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        return Engine::Current().Tree().FindObjectsOfType<T>(includeInactive);
    }
    // First active node with the tag, or nullptr.
    static Node* FindWithTag(const std::string& tag);

    // Loads a scene in the single mode at the end of the frame.
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static int SceneCountInBuildSettings();
    static std::string ActiveSceneName();
    static int ActiveSceneBuildIndex();
    // Keeps the node's root across scene loads.
    static void DontDestroyOnLoad(Node& node);
};

} // namespace platform
