#pragma once
#include "platform/core/ObjectId.h"

#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

namespace platform {

class ReadContext;

// Maps the objects of a source tree to their clones, for remapping references.
using RemapTable = std::unordered_map<ObjectId, ObjectId>;

// How one field type is read from a data file, written to a trace, copied
// for a clone and remapped to the clone's own objects.
class FieldCodec {
public:
    virtual ~FieldCodec() = default;
    // What a data file must hold, in words for error messages ("float", "list of int").
    virtual std::string Expected() const = 0;
    // Reads the value into member; reports problems to the context and leaves member unchanged.
    virtual void Read(const nlohmann::json& value, void* member, ReadContext& context) const = 0;
    // The value as a trace shows it.
    virtual nlohmann::json Write(const void* member) const = 0;
    virtual void Copy(const void* from, void* to) const = 0;
    // Points references at the clones of their targets (references leave alone otherwise).
    virtual void Remap(void* /*member*/, const RemapTable& /*table*/) const {}
};

} // namespace platform
