#include "platform/render/Mesh.h"
#include "support/ContentFuzz.h"

// A mesh file, read the way a mesh filter loads it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::ContentFuzz fuzz("meshes/fuzzed");
    fuzz.Run(data, size, [](platform::ContentLibrary& content, platform::LoadErrors& errors) {
        return content.Load<platform::Mesh>(fuzz.File(), errors) != nullptr;
    });
    return 0;
}
