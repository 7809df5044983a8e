#include "platform/anim/AnimationClip.h"
#include "support/ContentFuzz.h"

// An animation clip, read the way an animator's state loads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("animations/fuzzed");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return content.Load<platform::AnimationClip>(fuzz.File(), errors) != nullptr;
    });
    return 0;
}
