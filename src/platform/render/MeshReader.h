#pragma once
#include "platform/data/LoadError.h"
#include "platform/data/ReadContext.h"

#include <glm/vec4.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace platform {

class ContentLibrary;
class Mesh;

// Reads mesh data files: one procedural primitive, or a model of parts, each
// a primitive placed, coloured and optionally bound to a bone by name.
class MeshReader {
public:
    // A file gives at most this many parts and vertices, far above what a model needs.
    static constexpr size_t kMaxParts = 256;
    static constexpr size_t kMaxVertices = 262144;

    // The segments and rings of round parts in a mesh's coarse version, as a share of its own, and the least
    // each keeps.
    static constexpr float kCoarseDetail = 0.5f;
    static constexpr int kCoarseMinSegments = 6;
    static constexpr int kCoarseMinRings = 3;

    // The mesh of a file, with its coarse version when it has round parts, or nullptr with every problem in
    // errors.
    static std::shared_ptr<Mesh> Read(const std::string& path, ContentLibrary& content, LoadErrors& errors);

private:
    explicit MeshReader(ReadContext& context, float detail = 1.0f) : context_(context), detail_(detail) {}

    // The mesh of the file's object; the errors go to the reader's context.
    void ReadMesh(const nlohmann::json& json, Mesh& mesh);
    static std::shared_ptr<const Mesh> ReadCoarse(const nlohmann::json& json, const Mesh& full,
                                                  const std::string& path);
    // A round part's count of segments or rings at the reader's detail.
    int Detailed(int count, int least) const;

    // Adds the part described by `part` (a primitive with its placement) to mesh; false
    // when it would take the mesh past kMaxVertices.
    bool ReadPart(const nlohmann::json& part, bool topLevel, Mesh& mesh);
    void ReadParts(const nlohmann::json& parts, Mesh& mesh);
    // False when the part names no known primitive.
    bool ReadPrimitive(const nlohmann::json& part, Mesh& out);
    void CheckKeys(const nlohmann::json& part, const std::string& primitive, bool topLevel);

    float Number(const nlohmann::json& object, const char* key, float fallback, float min, float max);
    int Integer(const nlohmann::json& object, const char* key, int fallback, int min, int max);
    template <class V> V Vector(const nlohmann::json& object, const char* key, V fallback);
    // A vector whose every component is above 0.
    template <class V> V Positive(const nlohmann::json& object, const char* key, V fallback);
    glm::vec4 Color(const nlohmann::json& object);
    std::string Text(const nlohmann::json& object, const char* key);

    ReadContext& context_;
    float detail_;
};

} // namespace platform
