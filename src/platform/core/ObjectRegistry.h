#pragma once
#include "platform/core/ObjectId.h"

#include <vector>

namespace platform {

class Object;

// Slot table from ObjectId to live objects, the way weak handles find their
// target. Freed slots get a new generation so stale ids resolve to nothing.
class ObjectRegistry {
public:
    // Issues an id for a newly constructed object.
    static ObjectId Add(Object* object);
    // Frees the slot of an object that is being deleted.
    static void Remove(ObjectId id);
    // The object for an id, or nullptr when it was freed (destroyed or not).
    static Object* Resolve(ObjectId id);
    // Number of live objects, for leak checks in tests.
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

} // namespace platform
