/*
 * Checks integers against a range, converts rotations to and from Euler angles, and reads, writes
 * and remaps references for the field traits templates.
 */
#include "platform/data/FieldTraits.h"

#include "platform/scene/Transform.h"

namespace platform {

// A float such as 3.0 is refused, though it is whole. Without the unsigned test
// 18446744073709551615 would read as -1 and pass as an int.
bool FieldTraits<int>::DecodeWithin(const nlohmann::json& j, int min, int max, int& out) {
    if (!j.is_number_integer())
        return false;
    // Integers of 2^63 and more are held unsigned; read as signed they would wrap.
    if (j.is_number_unsigned() && j.get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
        return false;
    auto v = j.get<int64_t>();
    if (v < min || v > max)
        return false;
    out = int(v);
    return true;
}

void FieldTraits<glm::quat>::Read(const nlohmann::json& j, glm::quat& out, ReadContext& ctx) {
    glm::vec3 euler;
    if (!VectorTraits<3, glm::vec3>::Decode(j, euler))
        return ctx.Error("expected " + Expected());
    out = Transform::FromEuler(euler);
}

// Several triples of angles describe one rotation, so the angles written may differ from those
// once read.
nlohmann::json FieldTraits<glm::quat>::Write(const glm::quat& q) {
    return VectorTraits<3, glm::vec3>::Write(Transform::ToEuler(q));
}

bool ReferenceTraits::ReadId(const nlohmann::json& j, std::string& id, bool& isNull, ReadContext& ctx) {
    if (j.is_null()) {
        isNull = true;
        return true;
    }
    if (j.is_object() && j.size() == 1 && j.contains("ref") && j["ref"].is_string()) {
        id = j["ref"].get<std::string>();
        return true;
    }
    ctx.Error("expected a reference {\"ref\": id}, or null");
    return false;
}

// A component is written as its node's name, not as an id of its own.
nlohmann::json ReferenceTraits::WriteTarget(const Object* target) {
    if (!target)
        return nullptr;
    if (auto* node = dynamic_cast<const Node*>(target))
        return node->Name();
    if (auto* c = dynamic_cast<const Component*>(target))
        return c->GetNode().Name();
    return nullptr;
}

// An id without an entry is kept, so a reference to something outside the table is not lost.
ObjectId ReferenceTraits::RemapId(ObjectId id, const RemapTable& table) {
    auto it = table.find(id);
    return it == table.end() ? id : it->second;
}

} // namespace platform
