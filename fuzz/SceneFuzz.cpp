#include "platform/data/NodeTemplate.h"
#include "support/ContentFuzz.h"

// A scene file, read the way a scene load checks it before anything is unloaded.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("scenes/fuzzed");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return platform::NodeTemplate::ReadFile(fuzz.File(), content, errors, false) != nullptr;
    });
    return 0;
}
