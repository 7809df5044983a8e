/*
 * Checks a SplineComputer from three sides: the length and places it reports, how it reacts to
 * changed points, and what its data files may hold. The geometry tests build paths in code through
 * Path and compare them with shapes whose answers are known, a straight line and a quarter circle.
 * Exact evaluation is measured against the shape, and the quicker reading is held to a looser
 * tolerance. The last test goes through NodeTemplate::ReadFile instead and looks at the errors it
 * collects.
 */
#include "platform/spline/SplineComputer.h"

#include "platform/core/Log.h"
#include "platform/data/NodeTemplate.h"
#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace platform;

namespace {

constexpr double kPi = 3.14159265358979;

class SplineComputerTest : public testing_support::SceneFixture {
public:
    // Runs before every test body, so Path can create nodes and the data file test can reach
    // GetEngine().Content().
    void SetUp() override { StartEngine(); }
    // Each call adds another node named "path" and leaves the earlier ones in place. The name
    // matters: the SetPoint error text expected further down quotes it.
    SplineComputer& Path(std::vector<glm::vec3> points) {
        auto* path = World::CreateNode("path")->AddComponent<SplineComputer>();
        path->SetPoints(std::move(points));
        return *path;
    }
};

TEST_F(SplineComputerTest, StraightLinesRunEvenlyAtAnySpacing) {
    // All three run from x = 0 to x = 10, but their points are spaced unevenly. Percent has to
    // measure distance, not count points: on 0, 1, 10 the middle point sits at x = 1, yet 0.5 must
    // read x = 5.
    const std::vector<glm::vec3> lines[] = {
        {{0, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {1, 0, 0}, {10, 0, 0}},
        {{0, 0, 0}, {4, 0, 0}, {4, 0, 0}, {9, 0, 0}, {10, 0, 0}}, // a doubled point
    };
    for (const auto& points : lines) {
        SCOPED_TRACE(points.size());
        SplineComputer& path = Path(points);
        EXPECT_NEAR(path.CalculateLength(), 10.0, 1e-6);
        EXPECT_NEAR(path.CalculateLength(0.25, 0.75), 5.0, 1e-6);
        // Swapped ends measure the same stretch, and the length stays positive.
        EXPECT_NEAR(path.CalculateLength(0.75, 0.25), 5.0, 1e-6);
        // Repeated adding of 0.05 rounds, so the last step need not land on exactly 1.0.
        for (double p = 0.0; p <= 1.0; p += 0.05) {
            SplineSample exact = path.EvaluateExact(p);
            EXPECT_NEAR(exact.position.x, 10.0 * p, 1e-4) << p;
            // Taking the x part away leaves only the distance off the axis, which shows any
            // sideways bulge between the points.
            EXPECT_NEAR(glm::length(exact.position - glm::vec3(exact.position.x, 0, 0)), 0.0f, 1e-5f);
            EXPECT_NEAR(glm::distance(exact.forward, glm::vec3(1, 0, 0)), 0.0f, 1e-5f) << p;
            EXPECT_NEAR(path.EvaluatePosition(p).x, 10.0 * p, 1e-3) << p;
        }
    }
}

TEST_F(SplineComputerTest, ACircularArcKeepsItsRadiusLengthAndPace) {
    // A quarter circle of radius 10 in the x-z plane, a point every 7.5 degrees.
    std::vector<glm::vec3> points;
    // 13 points, from (10, 0, 0) at i = 0 to (0, 0, 10) at i = 12.
    for (int i = 0; i <= 12; ++i) {
        double a = kPi / 2.0 * i / 12.0;
        points.push_back({float(10.0 * std::cos(a)), 0.0f, float(10.0 * std::sin(a))});
    }
    SplineComputer& path = Path(points);
    // A quarter of the circumference: 2 * pi * 10 / 4 = 5 * pi, about 15.708.
    EXPECT_NEAR(path.CalculateLength(), 5.0 * kPi, 2e-3);
    for (double p = 0.0; p <= 1.0; p += 0.02) {
        SplineSample s = path.EvaluateExact(p);
        glm::dvec3 at(s.position);
        // The mirrored ends bend the first and last segments a little off the circle.
        bool inner = p > 1.0 / 12.0 && p < 11.0 / 12.0;
        EXPECT_NEAR(glm::length(at), 10.0, inner ? 1e-3 : 0.015) << p;
        // Equal steps of percent are equal angles.
        EXPECT_NEAR(std::atan2(at.z, at.x), p * kPi / 2.0, 1e-4) << p;
        // The direction is the tangent, turning counter-clockwise seen from above.
        double along = glm::dot(glm::dvec3(s.forward), glm::normalize(glm::dvec3(-at.z, 0, at.x)));
        // The dot product of two unit vectors is the cosine of the angle between them: 1e-4 below
        // 1 allows about 0.8 degrees, 3e-3 about 4.4 degrees.
        EXPECT_NEAR(along, 1.0, inner ? 1e-4 : 3e-3) << p;
        // Compared with the exact sample rather than the circle, so this bounds only the error
        // that the cached reading adds.
        SplineSample cached = path.Evaluate(p);
        EXPECT_LT(glm::distance(cached.position, s.position), 0.01f) << p;
        EXPECT_GT(glm::dot(cached.forward, s.forward), 0.999f) << p;
    }
    // Halfway along is 45 degrees, where x and z are both 10 * sqrt(0.5), about 7.071.
    SplineSample middle = path.EvaluateExact(0.5);
    EXPECT_NEAR(middle.position.x, 10.0 * std::sqrt(0.5), 1e-4);
    EXPECT_NEAR(middle.position.z, 10.0 * std::sqrt(0.5), 1e-4);
}

TEST_F(SplineComputerTest, PathsWithoutLengthEvaluateSafely) {
    // No points, one point, and three points at one place: none of them has a length to divide by
    // or a direction to take.
    const std::vector<glm::vec3> cases[] = {{}, {{1, 2, 3}}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}};
    for (const auto& points : cases) {
        SCOPED_TRACE(points.size());
        SplineComputer& path = Path(points);
        glm::vec3 where = points.empty() ? glm::vec3(0) : points[0];
        EXPECT_EQ(path.CalculateLength(), 0.0);
        // The checks are for equality, so a NaN leaking into a result fails them, as NaN equals
        // nothing. The direction falls back to +z.
        for (double p : {0.0, 0.5, 1.0, -3.0, std::nan("")}) {
            EXPECT_EQ(path.EvaluatePositionExact(p), where);
            EXPECT_EQ(path.EvaluatePosition(p), where);
            EXPECT_EQ(path.EvaluateForward(p), glm::vec3(0, 0, 1));
        }
    }
    // Percents outside 0..1 read as the ends.
    SplineComputer& line = Path({{0, 0, 0}, {0, 0, 8}});
    EXPECT_EQ(line.EvaluatePositionExact(-1.0), glm::vec3(0, 0, 0));
    EXPECT_EQ(line.EvaluatePositionExact(2.0), glm::vec3(0, 0, 8));
}

TEST_F(SplineComputerTest, MovingAPointChangesTheCurveAndItsVersion) {
    SplineComputer& path = Path({{0, 0, 0}, {0, 0, 5}, {0, 0, 10}});
    EXPECT_NEAR(path.CalculateLength(), 10.0, 1e-6);
    uint64_t version = path.Version();
    path.SetPoint(2, {0, 0, 20});
    EXPECT_GT(path.Version(), version);
    EXPECT_EQ(path.GetPoint(2), glm::vec3(0, 0, 20));
    EXPECT_NEAR(path.CalculateLength(), 20.0, 1e-6);
    // The place must follow the new point too: a sample kept from before SetPoint would still read
    // 10 here.
    EXPECT_NEAR(path.EvaluatePosition(1.0).z, 20.0f, 1e-5f);

    std::vector<std::string> errors;
    // The listener writes into the local list by reference, so it is removed before that list goes
    // out of scope.
    int id = Log::AddListener([&](const LogEntry& e) {
        if (e.level == LogLevel::Error)
            errors.push_back(e.text);
    });
    version = path.Version();
    // With three points the valid indices are 0 to 2. A write at 3 and a read at -1 each log one
    // error; the write leaves the version alone and the read gives zero.
    path.SetPoint(3, {1, 1, 1});
    EXPECT_EQ(path.GetPoint(-1), glm::vec3(0));
    Log::RemoveListener(id);
    EXPECT_EQ(path.Version(), version);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "SplineComputer.SetPoint on \"path\": index 3 outside the 3 points");
}

// A data file's path must be one a follower can run to the end of, in a time that can be waited for.
TEST_F(SplineComputerTest, DataFilesGivePathsThatCanEnd) {
    // Builds the field text for a straight path: points(2) gives "points": [[0, 0, 0], [1, 0, 0]].
    auto points = [](int count) {
        std::string list;
        for (int i = 0; i < count; ++i)
            list += (i ? ", [" : "[") + std::to_string(i) + ", 0, 0]";
        return R"("points": [)" + list + "]";
    };
    struct Case {
        std::string fields;
        std::string pointer; // empty: the file loads
        std::string message;
    };
    // Both limits are tried from each side: 4097 points fail and 4096 load, a sampleRate of 101
    // fails and 100 loads. Points only 0.00001 apart still count as one place.
    const Case cases[] = {
        {R"("points": [])", "/points", "expected 2 to 4096 points, got 0"},
        {R"("points": [[1, 2, 3]])", "/points", "got 1"},
        {R"("points": [[1, 2, 3], [1, 2, 3.00001], [1, 2, 3]])", "/points", "not all at one place"},
        {points(SplineComputer::kMaxPoints + 1), "/points", "got 4097"},
        {points(2) + R"(, "sampleRate": 0)", "/sampleRate", "expected 1 to 100 samples per segment"},
        {points(2) + R"(, "sampleRate": 101)", "/sampleRate", "expected 1 to 100"},
        {points(2) + R"(, "sampleRate": 100)", "", ""},
        {points(SplineComputer::kMaxPoints), "", ""},
    };
    for (const Case& c : cases) {
        content_.Write("templates/path.json",
                       R"({"nodes": [{"components": [{"type": "SplineComputer", "fields": {)" + c.fields +
                           "}}]}]}");
        // A fresh list for each case, since exactly one error is expected from a refused file.
        LoadErrors errors;
        auto path = NodeTemplate::ReadFile("templates/path", GetEngine().Content(), errors, true);
        EXPECT_EQ(bool(path), c.pointer.empty()) << c.fields.substr(0, 60);
        if (c.pointer.empty())
            continue;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].pointer, "/nodes/0/components/0/fields" + c.pointer);
        EXPECT_NE(errors[0].message.find(c.message), std::string::npos) << errors[0].ToString();
    }
    // An instance's override is checked as well.
    content_.Write("templates/line.json",
                   R"({"nodes": [{"components": [{"type": "SplineComputer", "fields": {)" + points(2) +
                       "}}]}]}");
    // The template itself is valid with two points; only the override cuts them to one. The error
    // must therefore name track.json and the place of the override, not line.json.
    content_.Write("templates/track.json", R"({"nodes": [{"instance": "templates/line", "id": "l",
        "overrides": {"": {"components": {"SplineComputer": {"points": [[5, 5, 5]]}}}}}]})");
    LoadErrors errors;
    EXPECT_FALSE(NodeTemplate::ReadFile("templates/track", GetEngine().Content(), errors, true));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(),
              "templates/track.json:/nodes/0/overrides//components/SplineComputer/points: expected 2 to 4096 "
              "points, got 1");
}

} // namespace
