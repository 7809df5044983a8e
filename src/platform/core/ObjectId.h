#pragma once
#include <cstdint>
#include <functional>

namespace platform {

// Identity of an engine object: a slot index and the generation of that slot.
// Generation 0 is never issued, so a default ObjectId is the null id.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;

    bool IsNull() const { return generation == 0; }
    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) = default;
};

} // namespace platform

template <> struct std::hash<platform::ObjectId> {
    size_t operator()(platform::ObjectId id) const noexcept {
        return std::hash<uint64_t>{}((uint64_t(id.generation) << 32) | id.index);
    }
};
