#include "bot/LevelSurvey.h"

#include "hazards/Car.h"
#include "hazards/Gnome.h"
#include "hazards/HaggyWaggy.h"
#include "hazards/MetroWall.h"
#include "hazards/MolotEvents.h"
#include "hazards/SquidGirl.h"
#include "platform/anim/Animator.h"
#include "platform/engine/Time.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshFilter.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <limits>
#include <memory>

using namespace platform;

namespace {

using Kind = HazardWatch::Kind;

// Room to run up before a stretch that is clear only briefly (the hammer), or for a while (a car), or long
// enough to cross from a standstill (beams, doors).
constexpr double kRunUp = 2.4, kShortRunUp = 1.5, kNoRunUp = 0.5;

float Ground(const glm::vec3& a, const glm::vec3& b) {
    return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

glm::vec3 Position(const Handle<Node>& node) {
    return node ? node->GetTransform().Position() : glm::vec3(0);
}

// The stretch where the hand's box comes within `reach` of the segment a-b on the ground.
void Place(HazardWatch& watch, const PathTrace& path, const glm::vec3& a, const glm::vec3& b, float reach) {
    auto [first, last] = path.Near(a, b, reach);
    watch.from = first - LevelSurvey::kHandHalfLength;
    watch.to = last + LevelSurvey::kHandHalfLength;
}

void AddDoll(std::vector<HazardWatch>& out, SquidGirl& doll, const PathTrace& path) {
    if (!doll.center || !doll.stopLabel)
        return;
    HazardWatch w;
    w.name = "doll " + doll.GetNode().Name();
    w.kind = Kind::Still;
    glm::vec3 c = Position(doll.center);
    Place(w, path, c, c, LevelSurvey::kDollSight);
    w.sign = [label = doll.stopLabel] { return label && label->ActiveInHierarchy(); };
    out.push_back(std::move(w));
}

void AddGnome(std::vector<HazardWatch>& out, Gnome& gnome, const PathTrace& path) {
    const std::pair<Handle<Node>, Handle<Node>> beams[] = {{gnome.laser_object1, gnome.target1},
                                                           {gnome.laser_object2, gnome.target2}};
    for (const auto& [from, to] : beams) {
        if (!from || !to)
            continue;
        HazardWatch w;
        w.name = "beam " + from->Name();
        // A beam crosses the track aslant, so the hand's corners reach it before its middle does.
        Place(w, path, Position(from), Position(to), 2 * LevelSurvey::kMargin);
        w.standoff = kNoRunUp;
        w.sign = [beam = from] { return beam && beam->ActiveInHierarchy(); };
        out.push_back(std::move(w));
    }
}

void AddDoors(std::vector<HazardWatch>& out, MetroWall& wall, const PathTrace& path) {
    if (!wall.Dor1 || !wall.Dor2)
        return;
    HazardWatch w;
    w.name = "doors " + wall.GetNode().Name();
    glm::vec3 c = wall.GetTransform().Position();
    Place(w, path, c, c, 0.1f + LevelSurvey::kMargin);
    w.standoff = kNoRunUp;
    // The leaves stand edge to edge when shut, as near as they are ever seen (they may be open when the
    // level is first looked at); the gap between them is what the hand passes through.
    w.sign = [l = wall.Dor1, r = wall.Dor2, shutApart = std::numeric_limits<float>::max()]() mutable {
        float apart = Ground(Position(l), Position(r));
        shutApart = std::min(shutApart, apart);
        return apart - shutApart < 2 * (LevelSurvey::kHandHalfWidth + LevelSurvey::kMargin);
    };
    out.push_back(std::move(w));
}

void AddCar(std::vector<HazardWatch>& out, Car& car, const PathTrace& path) {
    if (!car.car || !car.pointA || !car.pointB)
        return;
    glm::vec3 a = Position(car.pointA), b = Position(car.pointB);
    HazardWatch w;
    w.name = "car " + car.GetNode().Name();
    constexpr float kCarHalfWidth = 1.05f, kCarHalfLength = 1.6f;
    Place(w, path, a, b, kCarHalfWidth + LevelSurvey::kMargin);
    if (w.from > w.to)
        return;
    w.standoff = kShortRunUp;
    glm::vec3 crossing = path.PointAt((w.from + w.to) / 2);
    w.sign = [body = car.car, crossing] {
        return body && Ground(Position(body), crossing) <
                           kCarHalfLength + LevelSurvey::kHandHalfWidth + LevelSurvey::kMargin;
    };
    out.push_back(std::move(w));
}

void AddHammer(std::vector<HazardWatch>& out, MolotEvents& hammer, const PathTrace& path) {
    Node& pivot = hammer.GetNode();
    auto* filter = pivot.GetComponent<MeshFilter>();
    if (!filter || !filter->mesh)
        return;
    // The head is the lowest part of the hammer, as wide as its radius above its bottom.
    constexpr float kHeadRadius = 0.6f, kHeadHalfWidth = 0.85f;
    glm::vec3 head(0, filter->mesh->Bounds().min.y + kHeadRadius, 0);
    HazardWatch w;
    w.name = "hammer " + pivot.Name();
    // It hangs over the track below its pivot, wherever it is in its swing now.
    glm::vec3 top = pivot.GetTransform().Position();
    Place(w, path, top, top, kHeadRadius + LevelSurvey::kMargin);
    w.standoff = kRunUp;
    glm::vec3 below = path.PointAt(path.Project(top));
    w.sign = [node = pivot.GetHandle(), head, below] {
        return node && Ground(node->GetTransform().TransformPoint(head), below) <
                           kHeadHalfWidth + LevelSurvey::kHandHalfWidth + LevelSurvey::kMargin;
    };
    out.push_back(std::move(w));
}

void AddMonster(std::vector<HazardWatch>& out, HaggyWaggy& monster, const PathTrace& path) {
    Node* body = monster.haggyAnimator ? &monster.haggyAnimator->GetNode() : nullptr;
    Node* fist = body ? body->Find("Shoulder/Elbow/Fist") : nullptr;
    if (!fist)
        return;
    // It throws its fist straight ahead of it, about as far as its arm is long.
    constexpr float kThrow = 3.8f, kFistHalf = 0.5f;
    glm::vec3 from = fist->GetTransform().Position();
    glm::vec3 ahead = body->GetTransform().Position() + body->GetTransform().Forward() * kThrow;
    HazardWatch w;
    w.name = "monster " + monster.GetNode().Name();
    // Its arm swings wide of the straight line as it throws: kept clear by a second margin.
    Place(w, path, from, ahead, kFistHalf + LevelSurvey::kHandHalfWidth + 2 * LevelSurvey::kMargin);
    if (w.from > w.to)
        return;
    auto popped = std::make_shared<double>(-1);
    w.settled = [m = Handle<HaggyWaggy>(&monster), popped] {
        HaggyWaggy* self = m.Get();
        if (!self || !self->Popped())
            return false;
        if (*popped < 0)
            *popped = Time::GameTime();
        return Time::GameTime() - *popped > 1.2;
    };
    w.sign = [f = fist->GetHandle(), &path] {
        if (!f)
            return false;
        glm::vec3 p = f->GetTransform().Position();
        // The fist may rest turned, its corners reaching further than its face.
        return Ground(p, path.PointAt(path.Project(p))) <
               kFistHalf * 1.42f + LevelSurvey::kHandHalfWidth + 0.1f;
    };
    out.push_back(std::move(w));
}

} // namespace

std::vector<HazardWatch> LevelSurvey::Survey(Node& level, const PathTrace& path) {
    std::vector<HazardWatch> out;
    for (auto* doll : level.GetComponentsInChildren<SquidGirl>())
        AddDoll(out, *doll, path);
    for (auto* gnome : level.GetComponentsInChildren<Gnome>())
        AddGnome(out, *gnome, path);
    for (auto* wall : level.GetComponentsInChildren<MetroWall>())
        AddDoors(out, *wall, path);
    for (auto* car : level.GetComponentsInChildren<Car>())
        AddCar(out, *car, path);
    for (auto* hammer : level.GetComponentsInChildren<MolotEvents>())
        AddHammer(out, *hammer, path);
    for (auto* monster : level.GetComponentsInChildren<HaggyWaggy>())
        AddMonster(out, *monster, path);
    return out;
}
