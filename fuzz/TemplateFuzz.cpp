#include "platform/data/NodeTemplate.h"
#include "support/ContentFuzz.h"

// A node template (a prop or a level), read the way an instance or a spawn loads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("templates/fuzzed");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return content.Load<platform::NodeTemplate>(fuzz.File(), errors) != nullptr;
    });
    return 0;
}
