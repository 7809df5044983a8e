#include "platform/anim/AnimatorController.h"
#include "support/ContentFuzz.h"

// An animator controller, read the way an animator loads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("animations/controllers/fuzzed");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return content.Load<platform::AnimatorController>(fuzz.File(), errors) != nullptr;
    });
    return 0;
}
