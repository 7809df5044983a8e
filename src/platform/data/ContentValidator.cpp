/*
 * Runs the .json files of a content folder through the check for their top folder, or through a
 * plain JSON read when it has none, and gathers the errors. The build list is read first and, if
 * that works, its scene names are matched against files. One ContentLibrary serves the whole run,
 * so an asset loaded for one file is taken from the cache by the next.
 */
#include "platform/data/ContentValidator.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/NodeTemplate.h"
#include "platform/data/SceneLoader.h"
#include "platform/reflect/TypeRegistry.h"

#include <set>
#include <tuple>

namespace platform {

std::map<std::string, ContentValidator::Check>& ContentValidator::Checks() {
    static std::map<std::string, Check> checks = {
        {"scenes", [](const std::string& path, ContentLibrary& content,
                      LoadErrors& errors) { NodeTemplate::ReadFile(path, content, errors, false); }},
        {"templates", [](const std::string& path, ContentLibrary& content,
                         LoadErrors& errors) { content.Load<NodeTemplate>(path, errors); }},
        {"levels", [](const std::string& path, ContentLibrary& content,
                      LoadErrors& errors) { content.Load<NodeTemplate>(path, errors); }},
    };
    return checks;
}

// Replaces the check a folder already has, built-in ones included.
void ContentValidator::Register(const std::string& folder, Check check) {
    Checks()[folder] = std::move(check);
}

LoadErrors ContentValidator::ValidateAll(const std::filesystem::path& root) {
    TypeRegistry::Instance().Link();
    ContentLibrary content(root);
    content.SetReadAtOnce(true);
    LoadErrors errors;
    SceneLoader scenes;
    if (scenes.ReadBuildList(content, errors))
        for (const std::string& name : scenes.BuildList())
            if (!std::filesystem::exists(root / "scenes" / (name + ".json")))
                errors.push_back({ContentLibrary::FileName("project"), "/scenes",
                                  "the scene \"" + name + "\" has no file scenes/" + name + ".json"});
    std::set<std::tuple<std::string, std::string, std::string>> seen;
    for (const std::string& path : content.ListJsonFiles()) {
        if (path == "project")
            continue;
        std::string folder = path.substr(0, path.find('/'));
        auto check = Checks().find(folder);
        // A file loaded earlier through a reference reports its errors only once.
        LoadErrors found;
        // For "levels/a/b" the folder is "levels". A root file "levels.json" gives "levels" as
        // well, but has no slash in its path and must not get the folder's check.
        if (check != Checks().end() && path.find('/') != std::string::npos)
            check->second(path, content, found);
        else
            content.ReadJson(path, found);
        // An error met through several files is kept once; the tuple copies its strings, so e can
        // still be moved.
        for (LoadError& e : found)
            if (seen.insert({e.file, e.pointer, e.message}).second)
                errors.push_back(std::move(e));
    }
    return errors;
}

} // namespace platform
