/*
 * Builds primitives of known dimensions and compares their triangles, normals, volume and bounds
 * with values worked out by hand, then checks how a mesh follows changes. A table supplies the
 * shapes and a single loop puts them through the same checks, using a map of welded edges to tell
 * closed surfaces from open ones. The later tests change one mesh step by step, so their
 * expectations depend on the calls before them.
 */
#include "platform/render/MeshPrimitives.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace platform;

namespace {

struct Case {
    const char* name;
    Mesh mesh;
    bool closed;
    glm::vec3 min, max;
    // Enclosed volume, for closed shapes; the tessellation stays a little inside.
    float volume;
};

// Sizes and heights are full extents centred on the origin: a box 2 wide reaches 1 either way. The
// capsule's height includes its caps, so height 3 with radius 0.5 leaves a cylinder of 2 between
// two half spheres, and its volume is summed that way. The star has a tip at the top, so it
// reaches 1 up but only cos 36° = 0.81 down.
std::vector<Case> Cases() {
    const float pi = 3.14159265f;
    return {
        {"box", MeshPrimitives::Box({2, 3, 4}), true, {-1, -1.5f, -2}, {1, 1.5f, 2}, 24.0f},
        {"sphere", MeshPrimitives::Sphere(1.0f, 32, 16), true, {-1, -1, -1}, {1, 1, 1}, 4.0f / 3.0f * pi},
        {"capsule",
         MeshPrimitives::Capsule(0.5f, 3.0f, 32, 8),
         true,
         {-0.5f, -1.5f, -0.5f},
         {0.5f, 1.5f, 0.5f},
         pi * 0.25f * 2.0f + 4.0f / 3.0f * pi * 0.125f},
        {"cylinder",
         MeshPrimitives::Cylinder(0.5f, 2.0f, 64),
         true,
         {-0.5f, -1, -0.5f},
         {0.5f, 1, 0.5f},
         pi * 0.25f * 2.0f},
        {"cone", MeshPrimitives::Cone(1.0f, 2.0f, 64), true, {-1, -1, -1}, {1, 1, 1}, pi * 2.0f / 3.0f},
        {"plane", MeshPrimitives::Plane({2, 4}), false, {-1, 0, -2}, {1, 0, 2}, 0.0f},
        {"star",
         MeshPrimitives::Star(5, 1.0f, 0.4f, 0.2f),
         true,
         {-std::cos(pi / 10), -std::cos(pi / 5), -0.1f},
         {std::cos(pi / 10), 1.0f, 0.1f},
         // ten triangles of the outline, each centre-outer-inner
         10.0f * 0.5f * 1.0f * 0.4f * std::sin(pi / 5) * 0.2f},
    };
}

// A key for a welded position, so duplicated vertices of sharp edges count as one.
std::tuple<long, long, long> Weld(const glm::vec3& p) {
    // Rounds to steps of 0.0001: 0.5 becomes 5000, and tiny float differences between copies of a
    // corner vanish.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(MeshPrimitivesTest, ShapesAreWellFormed) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        const auto& v = c.mesh.Vertices();
        const auto& idx = c.mesh.Indices();
        ASSERT_GT(idx.size(), 0u);
        // The loop below reads three indices at a time and would run past the end on a partial
        // triangle.
        ASSERT_EQ(idx.size() % 3, 0u);
        ASSERT_EQ(c.mesh.Parts().size(), 1u);
        EXPECT_EQ(c.mesh.Parts()[0].indexCount, idx.size());

        for (const MeshVertex& vertex : v)
            EXPECT_NEAR(glm::length(vertex.normal), 1.0f, 1e-5f);

        // Each directed edge (by welded position) once; closed: its reverse once too.
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        double volume = 0;
        for (size_t t = 0; t < idx.size(); t += 3) {
            ASSERT_LT(std::max({idx[t], idx[t + 1], idx[t + 2]}), v.size());
            const glm::vec3 &a = v[idx[t]].position, &b = v[idx[t + 1]].position, &d = v[idx[t + 2]].position;
            // Left unnormalised: its length is twice the triangle's area, and the normals are
            // compared by sign only.
            glm::vec3 face = glm::cross(b - a, d - a);
            ASSERT_GT(glm::length(face), 0.0f) << "triangle " << t / 3 << " has no area";
            // Winding agrees with the normals: the face points where its vertices' normals do.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(glm::dot(face, v[idx[t + k]].normal), 0.0f) << "triangle " << t / 3;
            // Signed volume of the tetrahedron between the origin and this triangle. Over a closed
            // surface that faces outward these sum to the enclosed volume; inward winding would
            // make the sum negative.
            volume += glm::dot(a, glm::cross(b, d)) / 6.0;
            for (int k = 0; k < 3; ++k)
                ++edges[{Weld(v[idx[t + k]].position), Weld(v[idx[t + (k + 1) % 3]].position)}];
        }
        // Neighbours with matching winding run along their shared edge in opposite directions, so
        // an edge without its reverse lies on a rim.
        int open = 0;
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << "an edge is used twice in the same direction";
            open += edges.count({edge.second, edge.first}) ? 0 : 1;
        }
        if (c.closed) {
            EXPECT_EQ(open, 0) << "the surface has holes";
            EXPECT_NEAR(volume, c.volume, c.volume * 0.03);
        } else {
            EXPECT_GT(open, 0);
        }

        MeshBounds bounds = c.mesh.Bounds();
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(bounds.min[axis], c.min[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(bounds.max[axis], c.max[axis], 1e-4f) << "axis " << axis;
        }
    }
}

TEST(MeshTest, AppendedPartsKeepTheirRangesAndMoveTheirVertices) {
    Mesh model;
    Mesh box = MeshPrimitives::Box();
    uint64_t version = model.Version();
    model.AppendPart(box, glm::mat4(1.0f), "body", "");
    glm::mat4 up(1.0f);
    // glm stores matrices by column, so column 3 holds the translation.
    up[3] = glm::vec4(0, 2, 0, 1);
    model.AppendPart(box, up, "head", "Head");
    EXPECT_GT(model.Version(), version);
    ASSERT_EQ(model.Parts().size(), 2u);
    const MeshPart& head = model.Parts()[1];
    EXPECT_EQ(head.bone, "Head");
    EXPECT_EQ(head.firstIndex, box.Indices().size());
    EXPECT_EQ(head.indexCount, box.Indices().size());
    // The head's indices have to be shifted past the body's vertices. Unshifted, they would reach
    // the body, which ends at 0.5, and not the raised box from 1.5 to 2.5.
    for (uint32_t i = head.firstIndex; i < head.firstIndex + head.indexCount; ++i)
        EXPECT_GE(model.Vertices()[model.Indices()[i]].position.y, 1.5f - 1e-6f);
    EXPECT_NEAR(model.Bounds().max.y, 2.5f, 1e-6f);
}

// The bounds are kept between calls: each way of changing the vertices must renew them.
TEST(MeshTest, TheBoundsFollowEveryChangeOfTheVertices) {
    Mesh mesh = MeshPrimitives::Box();
    EXPECT_NEAR(mesh.Bounds().max.x, 0.5f, 1e-6f);
    MeshVertex moved = mesh.Vertices()[0];
    moved.position = {3, 0, 0};
    // One vertex moves out to 3 while the rest stay within 0.5, so bounds kept from the call above
    // would fail here.
    mesh.EditVertices(0, {moved});
    EXPECT_NEAR(mesh.Bounds().max.x, 3.0f, 1e-6f);
    mesh.SetGeometry(MeshPrimitives::Box({2, 2, 2}).Vertices(), MeshPrimitives::Box().Indices());
    EXPECT_NEAR(mesh.Bounds().max.x, 1.0f, 1e-6f);
    glm::mat4 right(1.0f);
    right[3] = glm::vec4(5, 0, 0, 1);
    mesh.AppendPart(MeshPrimitives::Box(), right, "more", "");
    EXPECT_NEAR(mesh.Bounds().max.x, 5.5f, 1e-6f);
    mesh.Clear();
    EXPECT_GT(mesh.Bounds().min.x, mesh.Bounds().max.x); // empty
}

} // namespace
