/*
 * Runs fuzzed bytes through a content loader as one JSON file in a folder, and requires that the
 * loader either uses the file or reports errors, never both and never neither. Construction loads
 * the folder's own content into a library once, and each run then works on a copy of that library.
 */
#include "support/ContentFuzz.h"

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/data/NodeTemplate.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/render/Mesh.h"
#include "support/Require.h"

namespace fuzzing {

// The library is rooted in folder_, so folder_ must be declared before warm_.
ContentFuzz::ContentFuzz(std::string file) : folder_(true), file_(std::move(file)), warm_(folder_.Root()) {
    platform::Log::SetConsole(false);
    platform::TypeRegistry::Instance().Link();
    Warm();
}

void ContentFuzz::Warm() {
    platform::LoadErrors errors;
    for (const std::string& path : warm_.ListJsonFiles()) {
        // Controllers are tested before clips because their paths start with "animations/" too.
        // Files under other prefixes are not loaded here.
        if (path.starts_with("templates/"))
            warm_.Load<platform::NodeTemplate>(path, errors);
        else if (path.starts_with("meshes/"))
            warm_.Load<platform::Mesh>(path, errors);
        else if (path.starts_with("animations/controllers/"))
            warm_.Load<platform::AnimatorController>(path, errors);
        else if (path.starts_with("animations/"))
            warm_.Load<platform::AnimationClip>(path, errors);
    }
    Require(errors.empty(),
            "the game's own content has errors: " + (errors.empty() ? "" : errors[0].ToString()));
}

void ContentFuzz::Run(const uint8_t* data, size_t size, const Load& load) const {
    folder_.Write(file_ + ".json", data, size);
    // Run is const and each input should start from the same warmed library, so the load gets a
    // copy.
    platform::ContentLibrary content = warm_;
    platform::LoadErrors errors;
    bool used = load(content, errors);
    Require(used == errors.empty(),
            used ? "a file with errors was used" : "a file was refused without an error");
    for (const platform::LoadError& e : errors)
        Require(!e.file.empty() && !e.message.empty(),
                "an error without its file or reason: " + e.ToString());
}

} // namespace fuzzing
