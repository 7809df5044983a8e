/*
 * Writes small JSON models to a temporary content folder, loads them through the content library
 * and checks the mesh or the errors that come back. Good models are checked for placement, colour,
 * bones and the coarse version of round parts; bad or oversized ones must give no mesh and an
 * error that names the place. Most tests reuse one file, overwritten by each load, while the last
 * runs the validator over a folder.
 */
#include "platform/render/MeshReader.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/ContentValidator.h"
#include "platform/render/Mesh.h"
#include "support/SceneFixture.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class MeshReaderTest : public ::testing::Test {
public:
    // Each call makes its own library, so nothing is carried over from the previous text under the
    // same name. The mesh outlives that library through its shared pointer. Errors are not cleared
    // here: a caller that counts them has to clear them between loads.
    std::shared_ptr<const Mesh> Load(const std::string& text, LoadErrors& errors) {
        content.Write("meshes/m.json", text);
        ContentLibrary library(content.Root());
        return library.Load<Mesh>("meshes/m", errors);
    }
    testing_support::TempContent content;
};

TEST_F(MeshReaderTest, AModelPlacesColoursAndBindsItsParts) {
    LoadErrors errors;
    // The text holds a // comment, which standard JSON does not allow, so this load also shows
    // that the reader accepts one.
    auto mesh = Load(R"({"parts": [
        {"name": "body", "primitive": "capsule", "radius": 0.25, "height": 1, "color": [1, 0, 0]},
        // the head rides on a bone, a unit above it
        {"name": "head", "primitive": "sphere", "radius": 0.2, "offset": [0, 1, 0], "scale": [1, 2, 1],
         "color": [0, 0, 1, 0.5], "bone": "Head"}]})",
                     errors);
    ASSERT_TRUE(mesh) << (errors.empty() ? "" : errors.front().ToString());
    EXPECT_EQ(mesh->AssetPath(), "meshes/m");
    ASSERT_EQ(mesh->Parts().size(), 2u);
    EXPECT_EQ(mesh->Parts()[0].name, "body");
    EXPECT_EQ(mesh->Parts()[0].bone, "");
    EXPECT_EQ(mesh->Parts()[1].bone, "Head");
    const MeshPart& head = mesh->Parts()[1];
    for (uint32_t i = head.firstIndex; i < head.firstIndex + head.indexCount; ++i) {
        const MeshVertex& v = mesh->Vertices()[mesh->Indices()[i]];
        EXPECT_EQ(v.color, glm::vec4(0, 0, 1, 0.5f));
        // Radius 0.2 doubled by the y scale gives 0.4 around a centre at 1, so the head spans 0.6
        // to 1.4. Scaling the offset as well would put the centre at 2.
        EXPECT_NEAR(v.position.y, 1.0f, 0.4f + 1e-5f);
    }
    // A colour of three numbers gets an alpha of 1.
    EXPECT_EQ(mesh->Vertices()[mesh->Indices()[0]].color, glm::vec4(1, 0, 0, 1));
    EXPECT_NEAR(mesh->Bounds().max.y, 1.4f, 1e-5f);
    EXPECT_NEAR(mesh->Bounds().min.y, -0.5f, 1e-5f);
}

// Round parts come with a coarse version of the mesh at half their segments and rings (no fewer than 6
// segments and 3 rings, nor more than given), the same shape in the same place, its polygons within the
// round ones, its parts bound to the same bones; square shapes have none.
TEST_F(MeshReaderTest, RoundPartsComeWithACoarseVersion) {
    // A sphere defaults to 16 segments and 8 rings, so 17 x 9 vertices, and halves to 8 and 4, so
    // 9 x 5. From 10 and 4, the halves 5 and 2 are raised to 6 and 3, giving 7 x 4. A box keeps
    // its 24 vertices, four per face, in the coarse model too.
    struct Case {
        const char* text;
        size_t fullVertices; // a revolved shape has a seam: (segments + 1) columns of vertices
        size_t coarseVertices;
    } cases[] = {
        {R"({"primitive": "sphere", "radius": 0.5})", 17 * 9, 9 * 5},
        {R"({"primitive": "sphere", "segments": 10, "rings": 4})", 11 * 5, 7 * 4},
        {R"({"primitive": "cylinder", "segments": 6})", 0, 0}, // at the least already: none
        {R"({"primitive": "box"})", 0, 0},
        {R"({"parts": [{"primitive": "sphere", "bone": "Head"}, {"primitive": "box"}]})", 17 * 9 + 24,
         9 * 5 + 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadErrors errors;
        auto mesh = Load(c.text, errors);
        ASSERT_TRUE(mesh);
        const auto& coarse = mesh->Coarse();
        // A coarse count of 0 means that no coarse version is expected; such rows stop here, so
        // their full count is not compared.
        ASSERT_EQ(coarse != nullptr, c.coarseVertices > 0);
        if (!coarse)
            continue;
        EXPECT_EQ(mesh->Vertices().size(), c.fullVertices);
        EXPECT_EQ(coarse->Vertices().size(), c.coarseVertices);
        ASSERT_EQ(coarse->Parts().size(), mesh->Parts().size());
        for (size_t p = 0; p < mesh->Parts().size(); ++p)
            EXPECT_EQ(coarse->Parts()[p].bone, mesh->Parts()[p].bone);
        // The shapes surround the origin, so min is negative and its comparisons are reversed. The
        // coarse shape has to keep over three quarters of the reach: for a radius of 0.5, more
        // than 0.375.
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_LE(coarse->Bounds().max[axis], mesh->Bounds().max[axis] + 1e-6f);
            EXPECT_GT(coarse->Bounds().max[axis], mesh->Bounds().max[axis] * 0.75f);
            EXPECT_GE(coarse->Bounds().min[axis], mesh->Bounds().min[axis] - 1e-6f);
            EXPECT_LT(coarse->Bounds().min[axis], mesh->Bounds().min[axis] * 0.75f);
        }
    }
}

TEST_F(MeshReaderTest, BadFilesSayWhereAndWhatAndLoadNothing) {
    // The pointer is a JSON pointer, with array positions counted from 0; an empty one means the
    // whole document. The message only has to occur somewhere in the reported text.
    struct Case {
        const char* text;
        const char* pointer;
        const char* message;
    };
    // Some limits depend on another member: a capsule of radius 1 needs a height of at least 2,
    // room for both caps, and an inner radius of 0.6 is refused beside an outer one of 0.5.
    const Case cases[] = {
        {R"({"primitive": "blob"})", "/primitive", "unknown primitive \"blob\""},
        {R"({"primitive": "sphere", "radius": -1})", "/radius", "expected a number from"},
        {R"({"primitive": "sphere", "segments": 2})", "/segments", "expected an integer from 3"},
        {R"({"primitive": "sphere", "segments": 4.5})", "/segments", "expected an integer"},
        {R"({"primitive": "box", "size": [1, 0, 1]})", "/size", "above 0"},
        {R"({"primitive": "box", "size": [1, 1]})", "/size", "expected an array of 3 numbers"},
        {R"({"primitive": "box", "scale": [1, -1, 1]})", "/scale", "above 0"},
        {R"({"primitive": "box", "colour": [1, 0, 0]})", "/colour",
         "unknown member \"colour\"; expected one of \"primitive\", \"color\""},
        {R"({"primitive": "box", "radius": 1})", "/radius", "unknown member"},
        {R"({"primitive": "box", "bone": "Head"})", "/bone", "unknown member \"bone\"; expected one of"},
        {R"({"primitive": "capsule", "radius": 1, "height": 1})", "/height", "expected a number from 2"},
        {R"({"primitive": "star", "outerRadius": 0.5, "innerRadius": 0.6})", "/innerRadius", "from"},
        {R"({"primitive": "plane", "color": [2, 0, 0]})", "/color", "each from 0 to 1"},
        {R"({"parts": [{"primitive": "box"}, {"primitive": "cone", "height": "tall"}]})", "/parts/1/height",
         "expected a number"},
        {R"({"parts": [{"primitive": "box", "bone": 3}]})", "/parts/0/bone", "expected a string"},
        {R"({"parts": [{"shape": "box"}]})", "/parts/0", "expected a \"primitive\""},
        {R"({"parts": []})", "/parts", "non-empty array"},
        {R"({"parts": [{"primitive": "box"}], "color": [1, 1, 1]})", "/color",
         "unknown member \"color\"; expected one of \"parts\""},
        {R"({"primitive": "box", "parts": []})", "", "exactly one of"},
        {R"([1, 2])", "", "expected an object"},
        {R"({"primitive": "box",)", "", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadErrors errors;
        EXPECT_FALSE(Load(c.text, errors));
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.front().file, "meshes/m.json");
        EXPECT_EQ(errors.front().pointer, c.pointer);
        EXPECT_NE(errors.front().message.find(c.message), std::string::npos) << errors.front().message;
    }
}

// A model too big to be meant is refused before it is built whole.
TEST_F(MeshReaderTest, ModelsBeyondTheSizeLimitsAreRefused) {
    auto parts = [](size_t count, const std::string& part) {
        std::string list;
        for (size_t i = 0; i < count; ++i)
            list += (i ? ", " : "") + part;
        return R"({"parts": [)" + list + "]}";
    };
    const std::string box = R"({"primitive": "box"})";
    // 257 x 257 vertices each.
    const std::string ball = R"({"primitive": "sphere", "segments": 256, "rings": 256})";
    LoadErrors errors;
    EXPECT_TRUE(Load(parts(MeshReader::kMaxParts, box), errors));
    EXPECT_FALSE(Load(parts(MeshReader::kMaxParts + 1, box), errors));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "meshes/m.json:/parts: expected at most 256 parts, got 257");
    errors.clear();
    // 200 parts are within the part limit, so the vertex limit decides. A ball has 66049 vertices:
    // three make 198147, and the fourth, at index 3, would bring 264196.
    EXPECT_FALSE(Load(parts(200, ball), errors));
    ASSERT_EQ(errors.size(), 1u) << "reading stops at the part that goes over";
    EXPECT_EQ(errors[0].ToString(),
              "meshes/m.json:/parts/3: the mesh would have more than 262144 vertices, the limit");
}

TEST_F(MeshReaderTest, ValidationChecksTheMeshesFolder) {
    content.Write("meshes/good.json", R"({"primitive": "cone"})");
    content.Write("meshes/bad.json", R"({"primitive": "cone", "segments": 1})");
    LoadErrors errors = ContentValidator::ValidateAll(content.Root());
    // Exactly one error also shows that the good cone passes.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "meshes/bad.json:/segments: expected an integer from 3 to 256");
}

} // namespace
