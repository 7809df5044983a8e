#include "platform/spline/SplineExtrusion.h"

#include "platform/data/NodeTemplate.h"
#include "platform/engine/World.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Node.h"
#include "platform/spline/SplineComputer.h"
#include "support/SceneFixture.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <map>
#include <tuple>

using namespace platform;

namespace {

// A rail 0.22 wide and 0.3 high to the right of the path, below it, and the path: an S-bend in the x-z plane.
const std::vector<glm::vec2> kRail{{1.5f, -0.75f}, {1.72f, -0.75f}, {1.72f, -0.45f}, {1.5f, -0.45f}};
const std::vector<glm::vec3> kBends{{0, 0.6f, 0},        {2.378f, 0.6f, 5},   {1.469f, 0.6f, 10},
                                    {-1.469f, 0.6f, 15}, {-2.378f, 0.6f, 20}, {0, 0.6f, 25}};

class SplineExtrusionTest : public testing_support::SceneFixture {
public:
    void SetUp() override {
        StartEngine();
        track = World::CreateNode("track");
        path = track->AddComponent<SplineComputer>();
        path->SetPoints(kBends);
        // The bar's own node is placed apart from the path; it finds the path on its parent.
        node = World::CreateNode("rail");
        node->SetParent(track);
        node->GetTransform().SetPosition({3, -1, 2});
        node->GetTransform().SetEulerAngles({0, 40, 0});
        bar = node->AddComponent<SplineExtrusion>();
        bar->profile = kRail;
        bar->overhang = 1.1f;
    }
    const Mesh& Shown() {
        Frame();
        auto* filter = node->GetComponent<MeshFilter>();
        EXPECT_TRUE(filter && filter->mesh);
        return *filter->mesh;
    }
    glm::vec3 World(const MeshVertex& v) const {
        return glm::vec3(node->GetTransform().LocalToWorld() * glm::vec4(v.position, 1.0f));
    }
    Node* track = nullptr;
    Node* node = nullptr;
    SplineComputer* path = nullptr;
    SplineExtrusion* bar = nullptr;
};

// Every edge, its vertices welded by place, is shared by exactly two triangles: no gap between the pieces of
// the sweep, none at the caps.
TEST_F(SplineExtrusionTest, TheBarIsClosedAcrossEveryJoin) {
    const Mesh& mesh = Shown();
    ASSERT_GT(mesh.TriangleCount(), 100u);
    auto key = [](const glm::vec3& p) {
        return std::make_tuple(std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f));
    };
    using Key = decltype(key(glm::vec3()));
    std::map<std::pair<Key, Key>, int> edges;
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3)
        for (int e = 0; e < 3; ++e) {
            Key a = key(v[idx[t + e]].position), b = key(v[idx[t + (e + 1) % 3]].position);
            ++edges[std::minmax(a, b)];
        }
    int open = 0;
    for (const auto& [edge, count] : edges)
        open += count != 2;
    EXPECT_EQ(open, 0) << "of " << edges.size() << " edges";
}

// Each corner of the outline runs at its own distance to the side of the path and height above it, all the
// way round the bends, and the bar runs on straight for the overhang past both ends.
TEST_F(SplineExtrusionTest, TheOutlineFollowsThePathRoundTheBends) {
    const Mesh& mesh = Shown();
    std::vector<glm::vec3> curve;
    for (int i = 0; i <= 5000; ++i)
        curve.push_back(path->EvaluatePositionExact(i / 5000.0));
    glm::vec3 start = curve.front() - path->EvaluateForwardExact(0) * 1.1f;
    glm::vec3 end = curve.back() + path->EvaluateForwardExact(1) * 1.1f;
    curve.insert(curve.begin(), start);
    curve.push_back(end);
    float worst = 0;
    for (const MeshVertex& vertex : mesh.Vertices()) {
        glm::vec3 p = World(vertex);
        // The nearest place of the path (or of its straight runs on) in plan, and the corner it should be.
        float sideways = 1e9f;
        for (size_t i = 0; i + 1 < curve.size(); ++i) {
            glm::vec2 a(curve[i].x, curve[i].z), b(curve[i + 1].x, curve[i + 1].z), q(p.x, p.z);
            float t = std::clamp(glm::dot(q - a, b - a) / glm::dot(b - a, b - a), 0.0f, 1.0f);
            sideways = std::min(sideways, glm::distance(q, a + (b - a) * t));
        }
        float height = p.y - 0.6f;
        float best = 1e9f;
        for (const glm::vec2& corner : kRail)
            best = std::min(best, std::hypot(sideways - corner.x, height - corner.y));
        worst = std::max(worst, best);
    }
    EXPECT_LT(worst, 0.01f);
    // The ends are square to the path, the overhang beyond its ends.
    glm::vec3 first = path->EvaluateForwardExact(0), last = path->EvaluateForwardExact(1);
    float before = 0, after = 0;
    for (const MeshVertex& vertex : mesh.Vertices()) {
        before = std::min(before, glm::dot(World(vertex) - curve[1], first));
        after = std::max(after, glm::dot(World(vertex) - curve[curve.size() - 2], last));
    }
    EXPECT_NEAR(before, -1.1f, 1e-3f);
    EXPECT_NEAR(after, 1.1f, 1e-3f);
}

// The normals the lighting reads point out of the bar, and the triangles are wound the way they point.
TEST_F(SplineExtrusionTest, FacesPointOutOfTheBar) {
    bar->profile.assign(kRail.rbegin(), kRail.rend()); // the other winding gives the same bar
    const Mesh& mesh = Shown();
    std::vector<SplineSample> curve;
    for (int i = 0; i <= 1000; ++i)
        curve.push_back(path->EvaluateExact(i / 1000.0));
    const auto& v = mesh.Vertices();
    const auto& idx = mesh.Indices();
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        glm::vec3 a = World(v[idx[t]]), b = World(v[idx[t + 1]]), c = World(v[idx[t + 2]]);
        glm::vec3 normal = glm::mat3(node->GetTransform().LocalToWorld()) * v[idx[t]].normal;
        ASSERT_NEAR(glm::length(normal), 1.0f, 1e-4f);
        ASSERT_GT(glm::dot(glm::cross(b - a, c - a), normal), 0.0f) << "triangle " << t / 3;
        // Away from the rail's middle line, beside the nearest place of the path.
        glm::vec3 middle = (a + b + c) / 3.0f;
        size_t near = 0;
        for (size_t i = 1; i < curve.size(); ++i)
            if (glm::distance(curve[i].position, middle) < glm::distance(curve[near].position, middle))
                near = i;
        glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0, 1, 0), curve[near].forward));
        glm::vec3 out = middle - (curve[near].position + right * 1.61f + glm::vec3(0, -0.6f, 0));
        ASSERT_GT(glm::dot(out, normal), 0.0f) << "triangle " << t / 3;
    }
}

// Built once: frames without a change keep the mesh; moving a point, the outline or the node rebuilds it.
TEST_F(SplineExtrusionTest, BuildsOnceAndAgainOnlyOnAChange) {
    const Mesh& mesh = Shown();
    uint64_t built = mesh.Version();
    Frame();
    EXPECT_EQ(Shown().Version(), built);
    path->SetPoint(5, {0, 0.6f, 30});
    EXPECT_GT(Shown().Version(), built);
    built = mesh.Version();
    bar->profile[0].x = 1.4f;
    EXPECT_GT(Shown().Version(), built);
    built = mesh.Version();
    node->GetTransform().SetPosition({0, 0, 0});
    EXPECT_GT(Shown().Version(), built);
}

// An outline that cannot be swept is refused where the data file gives it.
TEST_F(SplineExtrusionTest, DataFilesGiveOutlinesThatCanBeSwept) {
    struct Case {
        std::string fields;
        std::string pointer; // empty: the file loads
        std::string message;
    };
    const Case cases[] = {
        {R"("profile": [[0, 0], [1, 0]])", "/profile", "expected 3 to 64 corners, got 2"},
        {R"("profile": [[0, 0], [1, 1], [2, 2]])", "/profile", "corners lie on one line"},
        {R"("profile": [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]])", "/profile", "expected a convex outline"},
        {R"("profile": [[0, 0], [1, 0], [1, 1]], "overhang": -1)", "/overhang", "expected a length"},
        {R"("profile": [[0, 0], [0, 1], [1, 1], [1, 0]], "overhang": 2)", "", ""},
    };
    for (const Case& c : cases) {
        content_.Write("templates/bar.json",
                       R"({"nodes": [{"components": [{"type": "SplineExtrusion", "fields": {)" + c.fields +
                           "}}]}]}");
        LoadErrors errors;
        auto bar = NodeTemplate::ReadFile("templates/bar", GetEngine().Content(), errors, true);
        EXPECT_EQ(bool(bar), c.pointer.empty()) << c.fields;
        if (c.pointer.empty())
            continue;
        ASSERT_EQ(errors.size(), 1u) << c.fields;
        EXPECT_EQ(errors[0].pointer, "/nodes/0/components/0/fields" + c.pointer);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
}

} // namespace
