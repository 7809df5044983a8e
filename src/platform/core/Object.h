#pragma once
#include "platform/core/ObjectId.h"

namespace platform {

// Base of everything a weak Handle can point at (nodes and components).
// Registers itself in the ObjectRegistry for its whole lifetime; a destroyed
// object stays in memory until the end of the frame but reads as absent at once.
class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // This object's identity, valid until it is freed.
    ObjectId Id() const { return id_; }
    // True once Destroy was asked for: handles and lookups treat it as gone.
    bool IsDestroyed() const { return destroyed_; }

protected:
    // Marks the object as gone for every handle; freeing is the owner's business.
    void MarkDestroyed() { destroyed_ = true; }

private:
    ObjectId id_;
    bool destroyed_ = false;
};

} // namespace platform
