/*
 * Keeps the list of scenes that may be loaded and swaps the tree's content from one to another. A
 * request only stores a checked name; the swap happens when ApplyRequest is called, so game code
 * can ask for a scene without its own nodes being torn down during the call. The build list has to
 * be read first, since both requests and loads look names up in it.
 */
#include "platform/scene/SceneLoader.h"

#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/ObjectReader.h"
#include "platform/scene/Node.h"
#include "platform/scene/NodeCloner.h"
#include "platform/scene/SceneTree.h"

namespace platform {

static const char* kProjectFile = "project";

bool SceneLoader::ReadBuildList(ContentLibrary& content, LoadErrors& errors) {
    // The caller's error list may already hold entries, so success is judged by growth, not by
    // emptiness.
    size_t before = errors.size();
    auto project = content.ReadJson(kProjectFile, errors);
    if (!project)
        return false;
    if (!project->is_object() || !project->contains("scenes") || !(*project)["scenes"].is_array()) {
        errors.push_back({ContentLibrary::FileName(kProjectFile), "",
                          "expected an object with a \"scenes\" array of scene names"});
        return false;
    }
    ReadContext context(kProjectFile, &content, errors);
    ObjectReader::CheckMembers(*project, context, {"scenes"});
    std::vector<std::string> names;
    const auto& list = (*project)["scenes"];
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string() || list[i].get<std::string>().empty())
            errors.push_back({ContentLibrary::FileName(kProjectFile), "/scenes/" + std::to_string(i),
                              "expected a scene name"});
        else
            names.push_back(list[i].get<std::string>());
    }
    if (errors.size() > before)
        return false;
    // Replaced only when every entry was good; after a failure the previous list still stands.
    scenes_ = std::move(names);
    return true;
}

int SceneLoader::BuildIndexOf(const std::string& name) const {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i] == name)
            return int(i);
    return -1;
}

// A later valid request replaces an earlier one; an unknown name leaves the earlier one in place.
void SceneLoader::Request(const std::string& name) {
    if (BuildIndexOf(name) < 0) {
        Log::Error("Scene '" + name + "' is not in the build list");
        return;
    }
    requested_ = name;
}

void SceneLoader::Request(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= int(scenes_.size())) {
        Log::Error("No scene with build index " + std::to_string(buildIndex));
        return;
    }
    requested_ = scenes_[size_t(buildIndex)];
}

bool SceneLoader::ApplyRequest(SceneTree& tree, ContentLibrary& content) {
    // Emptied before loading, so that a request made by an Awake of the new scene is kept for the
    // next call.
    std::string name = std::move(requested_);
    requested_.clear();
    return Load(name, tree, content);
}

bool SceneLoader::Load(const std::string& name, SceneTree& tree, ContentLibrary& content) {
    int index = BuildIndexOf(name);
    LoadErrors errors;
    auto scene = index < 0 ? nullptr : NodeTemplate::ReadFile("scenes/" + name, content, errors, false);
    if (!scene) {
        failed_ = name;
        Log::Error("Cannot load scene '" + name + "'" + (index < 0 ? ": not in the build list" : ""));
        for (const LoadError& e : errors)
            Log::Error(e.ToString());
        return false;
    }
    // The template has been read by now, so a failed load leaves the running scene untouched.
    // Flushing here lets the old components get OnDestroy before the new ones get Awake. The
    // active index is set before the roots enter, so nodes that an Awake instantiates without a
    // parent join the new scene.
    tree.DestroyUnkept();
    tree.FlushDestroyed();
    tree.SetActiveScene(index);
    active_ = name;
    tree.AddRoots(NodeCloner::CloneAll(scene->Roots()), index);
    return true;
}

} // namespace platform
