/*
 * Takes a registry slot on construction and returns it on destruction.
 */
#include "platform/core/Object.h"

#include "platform/core/ObjectRegistry.h"

namespace platform {

Object::Object() : id_(ObjectRegistry::Add(this)) {}

Object::~Object() {
    ObjectRegistry::Remove(id_);
}

} // namespace platform
