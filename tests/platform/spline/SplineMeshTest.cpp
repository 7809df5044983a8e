/*
 * Checks the tube that SplineMesh sweeps along a path by reading the vertices, indices and draw
 * count of the mesh in the node's MeshFilter. A test sets fields on the tube or the path, runs a
 * frame through Shown, and measures only the triangles that are drawn. The mesh version tells
 * rebuilding apart from merely drawing more or less: moving the clip end must keep the version,
 * while a new clip start, point or node position must raise it.
 */
#include "platform/spline/SplineMesh.h"

#include "platform/engine/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

class SplineMeshTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        // Path and tube share one node and no spline is assigned, so the tube has to find the path
        // beside it.
        node = World::CreateNode("arm");
        path = node->AddComponent<SplineComputer>();
        path->SetPoints({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
        tube = node->AddComponent<SplineMesh>();
        tube->radius = 0.5f;
        tube->sides = 8;
    }
    // The mesh the node's filter shows after a frame.
    const Mesh& Shown() {
        // The frame lets the tube react to changed fields first. Tests keep the returned reference
        // over later frames, so they rely on the filter holding on to the same Mesh object.
        Frame();
        auto* filter = node->GetComponent<MeshFilter>();
        EXPECT_TRUE(filter && filter->mesh);
        return *filter->mesh;
    }
    // A quarter of a circle of radius 10 around the origin, in the x-z plane.
    static std::vector<glm::vec3> QuarterCircle() {
        std::vector<glm::vec3> arc;
        for (int i = 0; i <= 12; ++i) {
            float a = 3.14159265f / 2.0f * float(i) / 12.0f;
            arc.push_back({10.0f * std::cos(a), 0.0f, 10.0f * std::sin(a)});
        }
        return arc;
    }
    // The vertices of the triangles drawn: the first DrawCount indices.
    static std::vector<MeshVertex> Drawn(const Mesh& mesh) {
        // One entry per index, so every three entries are a triangle and shared vertices repeat.
        // Indices past DrawCount may exist but are left out.
        std::vector<MeshVertex> out;
        for (uint32_t i = 0; i < mesh.DrawCount(); ++i)
            out.push_back(mesh.Vertices()[mesh.Indices()[i]]);
        return out;
    }
    static MeshBounds DrawnBounds(const Mesh& mesh) {
        std::vector<MeshVertex> drawn = Drawn(mesh);
        // Needs at least one drawn triangle: at(0) throws on an empty list. The bounds are in the
        // node's space.
        MeshBounds b{drawn.at(0).position, drawn.at(0).position};
        for (const MeshVertex& v : drawn) {
            b.min = glm::min(b.min, v.position);
            b.max = glm::max(b.max, v.position);
        }
        return b;
    }
    // Every triangle drawn faces the way its vertices' normals do.
    static void ExpectOutwardWinding(const Mesh& mesh) {
        const auto& v = mesh.Vertices();
        const auto& idx = mesh.Indices();
        for (size_t t = 0; t < mesh.DrawCount(); t += 3) {
            // The cross product points to the side from which the corners run counter-clockwise.
            // It is held against the first corner's normal; a triangle without area gives 0 and
            // fails as well.
            glm::vec3 face = glm::cross(v[idx[t + 1]].position - v[idx[t]].position,
                                        v[idx[t + 2]].position - v[idx[t]].position);
            EXPECT_GT(glm::dot(face, v[idx[t]].normal), 0.0f) << "triangle " << t / 3;
        }
    }
    Node* node = nullptr;
    SplineComputer* path = nullptr;
    SplineMesh* tube = nullptr;
};

TEST_F(SplineMeshTest, TheTubeCoversOnlyItsClipRange) {
    // On a path of 10 along x this is the stretch from x = 2 to x = 7.
    tube->SetClipRange(0.2, 0.7);
    const Mesh& mesh = Shown();
    ASSERT_GT(mesh.DrawCount(), 0u);
    MeshBounds bounds = DrawnBounds(mesh);
    EXPECT_NEAR(bounds.min.x, 2.0f, 1e-4f);
    EXPECT_NEAR(bounds.max.x, 7.0f, 1e-4f);
    for (const MeshVertex& v : Drawn(mesh)) {
        float fromAxis = glm::length(glm::vec2(v.position.y, v.position.z));
        // At most the radius, not equal to it, because a cap's centre lies on the axis.
        EXPECT_LE(fromAxis, 0.5f + 1e-5f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-5f);
    }
    ExpectOutwardWinding(mesh);

    // Nothing to show for an empty range (the arm before the run starts).
    tube->SetClipRange(0.0, 0.0);
    EXPECT_EQ(Shown().DrawCount(), 0u);
}

TEST_F(SplineMeshTest, AMovingClipEndDrawsWhatAFreshTubeWouldWithoutRebuilding) {
    path->SetPoints(QuarterCircle());
    tube->SetClipRange(0.1, 0.15);
    const Mesh& mesh = Shown();
    uint64_t built = mesh.Version();
    // The end starts at 0.15 and then shrinks to the clip start, where nothing is left, grows to
    // the full path, and comes back to 0.4. Growing past the first range without a new version
    // means the mesh already holds what lies beyond it.
    for (double to : {0.1, 0.3, 0.55, 0.9, 1.0, 0.4}) {
        tube->clipTo = to;
        std::vector<MeshVertex> moved = Drawn(Shown());
        EXPECT_EQ(mesh.Version(), built) << "the clip end alone rebuilds nothing";

        // Neither node is moved, so the vertices of both tubes are in the same space and can be
        // compared directly.
        Node* other = World::CreateNode("fresh");
        other->AddComponent<SplineMesh>()->spline = path;
        auto* fresh = other->GetComponent<SplineMesh>();
        fresh->radius = 0.5f;
        fresh->sides = 8;
        fresh->SetClipRange(0.1, to);
        // Builds the mesh at once, without waiting for a frame.
        fresh->UpdateMesh();
        std::vector<MeshVertex> expected = Drawn(*fresh->GetMesh());
        ASSERT_EQ(moved.size(), expected.size()) << "to " << to;
        // The same triangles, in whatever order.
        auto key = [](const std::vector<MeshVertex>& v, size_t t) {
            // Nine coordinates rounded to 0.0001, so tiny float differences rarely matter. The
            // corners keep their order, so only the order of the triangles is free.
            std::vector<float> k;
            for (size_t c = 0; c < 3; ++c)
                for (int a = 0; a < 3; ++a)
                    k.push_back(std::round(v[t * 3 + c].position[a] * 1e4f));
            return k;
        };
        std::vector<std::vector<float>> a, b;
        for (size_t t = 0; t < moved.size() / 3; ++t) {
            a.push_back(key(moved, t));
            b.push_back(key(expected, t));
        }
        // Sorting both lists removes the order of the triangles from the comparison.
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        EXPECT_EQ(a, b) << "to " << to;
        ExpectOutwardWinding(mesh);
    }
}

TEST_F(SplineMeshTest, RebuildsWhenTheClipStartOrThePointsChange) {
    const Mesh& mesh = Shown();
    uint64_t built = mesh.Version();
    EXPECT_EQ(Shown().Version(), built) << "nothing changed, nothing rebuilt";

    tube->clipTo = 0.5;
    EXPECT_NEAR(DrawnBounds(Shown()).max.x, 5.0f, 1e-4f);
    // The version is still the first one here, because changing clipTo did not raise it; the new
    // start must.
    tube->clipFrom = 0.1;
    EXPECT_GT(Shown().Version(), built);
    EXPECT_NEAR(DrawnBounds(mesh).min.x, 1.0f, 1e-4f);
    built = mesh.Version();

    // The path is now 20 long, so the clip range 0.1 to 0.5 covers x = 2 to x = 10.
    path->SetPoint(2, {20, 0, 0});
    EXPECT_GT(Shown().Version(), built);
    EXPECT_NEAR(DrawnBounds(mesh).max.x, 10.0f, 1e-4f);
    built = mesh.Version();

    // The vertices sit in the node's space: moving the node moves them the other way.
    node->GetTransform().SetPosition({5, 0, 0});
    EXPECT_GT(Shown().Version(), built);
    // The path's points stay where they are in the world although the path is on the moved node:
    // the near end at x = 2 reads 2 - 5 = -3 in node space.
    EXPECT_NEAR(DrawnBounds(mesh).min.x, -3.0f, 1e-4f);
}

TEST_F(SplineMeshTest, ACurvedTubeKeepsItsRadiusAroundThePath) {
    path->SetPoints(QuarterCircle());
    // A quarter circle spans 90 degrees, so this range runs from 22.5 to 67.5 degrees, the pi / 8
    // and 3 * pi / 8 below.
    tube->SetClipRange(0.25, 0.75);
    const Mesh& mesh = Shown();
    for (const MeshVertex& v : Drawn(mesh)) {
        // How far the vertex lies outside (positive) or inside (negative) the circle in plan.
        // Together with its height y this gives the distance from the path: a point at the top of
        // the tube has ring 0 and y 0.5.
        float ring = glm::length(glm::vec2(v.position.x, v.position.z)) - 10.0f;
        float fromPath = std::sqrt(ring * ring + v.position.y * v.position.y);
        // On the tube's wall, or a cap's centre.
        EXPECT_TRUE(std::abs(fromPath - 0.5f) < 2e-3f || fromPath < 2e-3f) << fromPath;
        float angle = std::atan2(v.position.z, v.position.x);
        EXPECT_GE(angle, 3.14159265f / 8.0f - 0.06f);
        EXPECT_LE(angle, 3.0f * 3.14159265f / 8.0f + 0.06f);
    }
    ExpectOutwardWinding(mesh);
}

} // namespace
