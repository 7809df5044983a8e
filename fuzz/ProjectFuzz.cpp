#include "platform/data/SceneLoader.h"
#include "support/ContentFuzz.h"

// The build list of scenes, read the way the engine reads it at start.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("project");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return platform::SceneLoader().ReadBuildList(content, errors);
    });
    return 0;
}
