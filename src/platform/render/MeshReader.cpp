#include "platform/render/MeshReader.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/FieldTraits.h"
#include "platform/data/ObjectReader.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshPrimitives.h"
#include "platform/scene/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <vector>

namespace platform {

namespace {

// The parameters each primitive takes, besides the placement and colour.
const std::map<std::string, std::vector<std::string>>& PrimitiveParameters() {
    // Doubles as the list of known kinds and of the members each accepts. A new primitive needs an
    // entry here and a branch in ReadPrimitive, whose last else takes any remaining kind as a
    // star.
    static const std::map<std::string, std::vector<std::string>> table = {
        {"box", {"size"}},
        {"sphere", {"radius", "segments", "rings"}},
        {"capsule", {"radius", "height", "segments", "rings"}},
        {"cylinder", {"radius", "height", "segments"}},
        {"cone", {"radius", "height", "segments"}},
        {"plane", {"size"}},
        {"star", {"points", "outerRadius", "innerRadius", "depth"}},
    };
    return table;
}

// The members of every part; a part of a model may also name its "bone".
const std::vector<std::string> kPartKeys = {"primitive", "color", "offset", "rotation", "scale", "name"};

std::string PrimitiveNames() {
    std::vector<std::string> names;
    for (const auto& [name, parameters] : PrimitiveParameters())
        names.push_back(name);
    return ObjectReader::Quoted(names);
}

// Upper limit for radii, heights and depths.
constexpr float kHuge = 1e6f;

} // namespace

std::shared_ptr<Mesh> MeshReader::Read(const std::string& path, ContentLibrary& content, LoadErrors& errors) {
    auto json = content.ReadJson(path, errors);
    if (!json)
        return nullptr;
    ReadContext context(path, &content, errors);
    MeshReader reader(context);
    auto mesh = std::make_shared<Mesh>();
    reader.ReadMesh(*json, *mesh);
    if (context.HasErrors())
        return nullptr;
    mesh->SetAssetPath(path);
    // Comes after the error check, because the coarse reading relies on the JSON being good and
    // compares its vertex count with the finished mesh.
    mesh->SetCoarse(ReadCoarse(*json, *mesh, path));
    return mesh;
}

// The two contains results are equal when both members are present or both are missing, so one
// comparison rejects either case.
void MeshReader::ReadMesh(const nlohmann::json& json, Mesh& mesh) {
    if (!json.is_object()) {
        context_.Error("expected an object with \"primitive\" or \"parts\"");
    } else if (json.contains("parts") == json.contains("primitive")) {
        context_.Error("expected exactly one of \"primitive\" (one shape) or \"parts\" (a model)");
    } else if (json.contains("primitive")) {
        ReadPart(json, true, mesh);
    } else {
        ObjectReader::CheckMembers(json, context_, {"parts"});
        PointerScope at(context_, "parts");
        ReadParts(json["parts"], mesh);
    }
}

// Read again from the same text, which has just read without an error: the same parts in the same order,
// bound to the same bones.
std::shared_ptr<const Mesh> MeshReader::ReadCoarse(const nlohmann::json& json, const Mesh& full,
                                                   const std::string& path) {
    // Errors go to a local list and are dropped with it; a failure here just means no coarse mesh.
    // The same holds when the vertex count does not fall, as with a model made of boxes alone.
    LoadErrors errors;
    ReadContext context(path, nullptr, errors);
    MeshReader reader(context, kCoarseDetail);
    auto coarse = std::make_shared<Mesh>();
    reader.ReadMesh(json, *coarse);
    if (context.HasErrors() || coarse->Vertices().size() >= full.Vertices().size())
        return nullptr;
    coarse->SetAssetPath(path);
    return coarse;
}

// Scales a segment or ring count by detail_, rounding down, but not below `least`, nor above a
// smaller count the file asked for. With a detail of 0.5 and a least of 6, 16 gives 8, 8 gives 6
// and 4 stays 4.
int MeshReader::Detailed(int count, int least) const {
    return std::max(std::min(count, least), int(float(count) * detail_));
}

void MeshReader::ReadParts(const nlohmann::json& parts, Mesh& mesh) {
    if (!parts.is_array() || parts.empty())
        return context_.Error("expected a non-empty array of parts");
    if (parts.size() > kMaxParts)
        return context_.Error("expected at most " + std::to_string(kMaxParts) + " parts, got " +
                              std::to_string(parts.size()));
    // The scope adds the part's index to the place that errors name. A part with mistakes does not
    // end the loop; reaching the vertex limit does.
    for (size_t i = 0; i < parts.size(); ++i) {
        PointerScope item(context_, i);
        if (!ReadPart(parts[i], false, mesh))
            return;
    }
}

// Returns whether to go on with the next part, not whether this one was good: true also follows a
// reported error. The primitive is read first because CheckKeys needs a known kind.
bool MeshReader::ReadPart(const nlohmann::json& part, bool topLevel, Mesh& mesh) {
    if (!part.is_object()) {
        context_.Error("expected an object with a \"primitive\"");
        return true;
    }
    Mesh shape;
    if (!ReadPrimitive(part, shape))
        return true;
    // Checked before appending, so the mesh stays within the limit. Returning false stops the
    // loop, sparing the remaining parts the work and a repeat of the same error.
    if (mesh.Vertices().size() + shape.Vertices().size() > kMaxVertices) {
        context_.Error("the mesh would have more than " + std::to_string(kMaxVertices) +
                       " vertices, the limit");
        return false;
    }
    CheckKeys(part, part["primitive"].get<std::string>(), topLevel);
    glm::vec4 color = Color(part);
    glm::vec3 offset = Vector<glm::vec3>(part, "offset", glm::vec3(0.0f));
    glm::vec3 euler = Vector<glm::vec3>(part, "rotation", glm::vec3(0.0f));
    glm::vec3 scale = Positive<glm::vec3>(part, "scale", glm::vec3(1.0f));
    std::string name = Text(part, "name");
    std::string bone = Text(part, "bone");
    // The context is shared by all parts, so after the first error later parts are still checked
    // but no longer appended.
    if (context_.HasErrors())
        return true;
    // AppendPart copies the vertices, so the colour has to be set before it.
    shape.SetColor(color);
    // Applied right to left: scale, rotation, then offset. Without rotation, x = 1 with scale 2
    // and offset 3 lands at 5, so the offset is not scaled.
    glm::mat4 placement = glm::translate(glm::mat4(1.0f), offset) *
                          glm::mat4_cast(Transform::FromEuler(euler)) * glm::scale(glm::mat4(1.0f), scale);
    mesh.AppendPart(shape, placement, name, bone);
    return true;
}

// False means that no shape could be chosen. Bad parameters report their errors and still give a
// shape and true, which lets ReadPart check the remaining members too.
bool MeshReader::ReadPrimitive(const nlohmann::json& part, Mesh& out) {
    if (!part.contains("primitive") || !part["primitive"].is_string()) {
        context_.Error("expected a \"primitive\": one of " + PrimitiveNames());
        return false;
    }
    std::string kind = part["primitive"].get<std::string>();
    if (!PrimitiveParameters().count(kind)) {
        PointerScope at(context_, "primitive");
        context_.Error("unknown primitive \"" + kind + "\"; expected one of " + PrimitiveNames());
        return false;
    }
    auto radius = [&](float fallback) { return Number(part, "radius", fallback, 1e-4f, kHuge); };
    // The range check applies to the count written in the file, and the reduction comes after, so
    // both readings accept the same values.
    auto segments = [&] { return Detailed(Integer(part, "segments", 16, 3, 256), kCoarseMinSegments); };
    auto rings = [&](int fallback, int min, int max) {
        return Detailed(Integer(part, "rings", fallback, min, max), kCoarseMinRings);
    };
    if (kind == "box") {
        out = MeshPrimitives::Box(Positive<glm::vec3>(part, "size", glm::vec3(1.0f)));
    } else if (kind == "sphere") {
        float r = radius(0.5f);
        // Read in a statement of its own because C++ does not fix the order in which arguments are
        // evaluated; this way errors about segments come before those about rings.
        int s = segments();
        out = MeshPrimitives::Sphere(r, s, rings(8, 2, 256));
    } else if (kind == "capsule") {
        float r = radius(0.5f);
        // The two caps take up 2 × radius, so that is the least height. With radius 1.5 and no
        // height given, Number raises the default of 2 to 3.
        float h = Number(part, "height", 2.0f, 2.0f * r, kHuge);
        int s = segments();
        out = MeshPrimitives::Capsule(r, h, s, rings(4, 1, 128));
    } else if (kind == "cylinder" || kind == "cone") {
        float r = radius(0.5f);
        float h = Number(part, "height", kind == "cone" ? 1.0f : 2.0f, 1e-4f, kHuge);
        int s = segments();
        out = kind == "cone" ? MeshPrimitives::Cone(r, h, s) : MeshPrimitives::Cylinder(r, h, s);
    } else if (kind == "plane") {
        out = MeshPrimitives::Plane(Positive<glm::vec2>(part, "size", glm::vec2(1.0f)));
    } else {
        int points = Integer(part, "points", 5, 3, 64);
        float outer = Number(part, "outerRadius", 0.5f, 1e-4f, kHuge);
        // The outer radius is the upper limit, so an outer radius of 0.1 alone also brings the
        // default inner radius down to 0.1.
        float inner = Number(part, "innerRadius", 0.25f, 1e-4f, outer);
        out = MeshPrimitives::Star(points, outer, inner, Number(part, "depth", 0.2f, 1e-4f, kHuge));
    }
    return true;
}

// A lone primitive at the top level is not offered "bone". The lookup with at() would throw for an
// unknown kind, so ReadPrimitive must have accepted it first.
void MeshReader::CheckKeys(const nlohmann::json& part, const std::string& primitive, bool topLevel) {
    std::vector<std::string> known = kPartKeys;
    if (!topLevel)
        known.push_back("bone");
    const auto& parameters = PrimitiveParameters().at(primitive);
    known.insert(known.end(), parameters.begin(), parameters.end());
    ObjectReader::CheckMembers(part, context_, known);
}

float MeshReader::Number(const nlohmann::json& object, const char* key, float fallback, float min,
                         float max) {
    // A default may break a limit that depends on another member, so it is clamped rather than
    // reported.
    if (!object.contains(key))
        return std::clamp(fallback, min, max);
    PointerScope at(context_, key);
    const auto& value = object[key];
    float v = 0.0f;
    if (!value.is_number()) {
        context_.Error("expected a number");
        return fallback;
    }
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well.
    if (!FieldTraits<float>::Decode(value, v) || !(v >= min && v <= max)) {
        context_.Error("expected a number from " + nlohmann::json(min).dump() + " to " +
                       nlohmann::json(max).dump());
        return fallback;
    }
    return v;
}

// Unlike in Number, the fallback is returned without clamping, so callers must pass one within the
// range.
int MeshReader::Integer(const nlohmann::json& object, const char* key, int fallback, int min, int max) {
    if (!object.contains(key))
        return fallback;
    PointerScope at(context_, key);
    const auto& value = object[key];
    int v = fallback;
    if (!FieldTraits<int>::DecodeWithin(value, min, max, v))
        context_.Error("expected an integer from " + std::to_string(min) + " to " + std::to_string(max));
    return v;
}

template <class V> V MeshReader::Positive(const nlohmann::json& object, const char* key, V fallback) {
    V out = Vector<V>(object, key, fallback);
    // Stops at the first bad component, giving one error per member. The negated test refuses NaN
    // along with zero and negatives, which would flatten or mirror a shape.
    for (int i = 0; i < V::length(); ++i)
        if (!(out[i] > 0.0f)) {
            PointerScope at(context_, key);
            context_.Error("expected every component above 0");
            return fallback;
        }
    return out;
}

glm::vec4 MeshReader::Color(const nlohmann::json& object) {
    if (!object.contains("color"))
        return glm::vec4(1.0f);
    PointerScope at(context_, "color");
    const auto& value = object["color"];
    glm::vec4 rgba(1.0f);
    // Alpha keeps its starting 1 when three numbers are given: [1, 0.5, 0] reads as (1, 0.5, 0,
    // 1). The loop ends at the first bad component, and the whole colour then falls back to white.
    bool ok = value.is_array() && (value.size() == 3 || value.size() == 4);
    for (size_t i = 0; ok && i < value.size(); ++i)
        ok = FieldTraits<float>::Decode(value[i], rgba[int(i)]) && rgba[int(i)] >= 0.0f &&
             rgba[int(i)] <= 1.0f;
    if (!ok) {
        context_.Error("expected a colour [r, g, b] or [r, g, b, a], each from 0 to 1");
        return glm::vec4(1.0f);
    }
    return rgba;
}

// FieldTraits reports a malformed value through the context itself, so callers learn of it from
// HasErrors and not from the result.
template <class V> V MeshReader::Vector(const nlohmann::json& object, const char* key, V fallback) {
    if (!object.contains(key))
        return fallback;
    PointerScope at(context_, key);
    V out = fallback;
    FieldTraits<V>::Read(object[key], out, context_);
    return out;
}

// A missing member reads as empty text, which for "bone" means that the part moves with the
// renderer's node.
std::string MeshReader::Text(const nlohmann::json& object, const char* key) {
    if (!object.contains(key))
        return "";
    PointerScope at(context_, key);
    std::string out;
    FieldTraits<std::string>::Read(object[key], out, context_);
    return out;
}

} // namespace platform
