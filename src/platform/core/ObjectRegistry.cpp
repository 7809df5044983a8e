/*
 * Issues ids from a table of slots and reuses freed slots, the last freed first. Remove raises the
 * slot's generation, so after {5, 1} is removed slot 5 stands at 2 and Resolve answers the old id
 * with nullptr. The table and the free list are created on first use, so objects built during
 * static initialization can register too.
 */
#include "platform/core/ObjectRegistry.h"

#include <cassert>

namespace platform {

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    static std::vector<Slot> slots(1); // slot 0 stays unused
    return slots;
}

std::vector<uint32_t>& ObjectRegistry::FreeList() {
    static std::vector<uint32_t> freeList;
    return freeList;
}

static size_t liveCount = 0;

ObjectId ObjectRegistry::Add(Object* object) {
    auto& slots = Slots();
    auto& freeList = FreeList();
    uint32_t index;
    if (freeList.empty()) {
        index = uint32_t(slots.size());
        slots.push_back({});
    } else {
        index = freeList.back();
        freeList.pop_back();
    }
    slots[index].object = object;
    ++liveCount;
    return {index, slots[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    auto& slots = Slots();
    assert(id.index < slots.size() && slots[id.index].generation == id.generation);
    Slot& slot = slots[id.index];
    slot.object = nullptr;
    // Past 4294967295 the counter wraps to 0, which would issue null ids.
    if (++slot.generation == 0)
        slot.generation = 1;
    FreeList().push_back(id.index);
    --liveCount;
}

Object* ObjectRegistry::Resolve(ObjectId id) {
    auto& slots = Slots();
    if (id.index >= slots.size())
        return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
}

size_t ObjectRegistry::LiveCount() {
    return liveCount;
}

} // namespace platform
