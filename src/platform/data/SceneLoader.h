#pragma once
#include "platform/data/LoadError.h"

#include <string>
#include <vector>

namespace platform {

class ContentLibrary;
class SceneTree;

// The build list of scenes (content/project.json) and scene loading in the
// single mode: a request replaces every loaded scene, except the nodes kept
// across loads, at the end of the frame.
class SceneLoader {
public:
    // Reads the build list; the errors say what is wrong with it.
    bool ReadBuildList(ContentLibrary& content, LoadErrors& errors);
    const std::vector<std::string>& BuildList() const { return scenes_; }
    int BuildIndexOf(const std::string& name) const;

    // Asks for a scene by name or build index; the last request of a frame wins.
    void Request(const std::string& name);
    void Request(int buildIndex);
    bool HasRequest() const { return !requested_.empty(); }
    // Carries out the request: checks the scene file first, so a broken file
    // leaves the loaded scenes as they are.
    bool ApplyRequest(SceneTree& tree, ContentLibrary& content);
    // Loads a scene at once (start-up).
    bool Load(const std::string& name, SceneTree& tree, ContentLibrary& content);

    const std::string& ActiveScene() const { return active_; }
    // The last scene whose load was refused (empty: none).
    const std::string& FailedScene() const { return failed_; }

private:
    std::vector<std::string> scenes_;
    std::string requested_;
    std::string active_;
    std::string failed_;
};

} // namespace platform
