/*
 * Hides a prop while it blocks the view of the action. LateUpdate draws a line from the main
 * camera to the hand's tip, and a second to the child's pelvis once it has been caught, and tests
 * both against the bounding box of each mesh under the node. A single hit hides all of these
 * meshes, and a frame without one shows them again.
 */
#include "hand/CameraOccluder.h"

#include "hand/Child.h"
#include "hand/Hand.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Node.h"

#include <algorithm>
#include <glm/geometric.hpp>
#include <glm/mat4x4.hpp>
#include <vector>

using namespace platform;

SR_REFLECT(CameraOccluder) {}

namespace {

// Whether the segment from a to b, in the box's own space, passes through the box (slab test).
bool SegmentHitsBox(const glm::vec3& a, const glm::vec3& b, const MeshBounds& box) {
    // The fractions of the segment that may still lie inside the box, at first all of it. Going
    // from x = -3 to 1 through a slab from -1 to 1 narrows them to 0.5 and 1.
    float enter = 0, leave = 1;
    glm::vec3 d = b - a;
    for (int i = 0; i < 3; ++i) {
        // A segment parallel to this pair of faces would divide by almost zero. It lies between
        // them along its whole length or misses the box.
        if (std::abs(d[i]) < 1e-6f) {
            if (a[i] < box.min[i] || a[i] > box.max[i])
                return false;
            continue;
        }
        float t0 = (box.min[i] - a[i]) / d[i];
        float t1 = (box.max[i] - a[i]) / d[i];
        // Running in the negative direction meets the max face first, hence the min and max of the
        // two crossings.
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave)
            return false;
    }
    return true;
}

} // namespace

bool CameraOccluder::Covers(const MeshRenderer& renderer, const glm::vec3& eye,
                            const glm::vec3& point) const {
    const MeshFilter* filter = renderer.GetNode().GetComponent<MeshFilter>();
    if (!filter || !filter->mesh)
        return false;
    const Transform& t = renderer.GetTransform();
    // Both ends move into the mesh's local space, where the box stays axis-aligned even if the
    // prop is rotated or scaled.
    return SegmentHitsBox(t.InverseTransformPoint(eye), t.InverseTransformPoint(point),
                          filter->mesh->Bounds());
}

void CameraOccluder::LateUpdate() {
    const Camera* camera = Camera::Main();
    const Hand* hand = Hand::instance.Get();
    if (!camera || !hand || !hand->hand)
        return;
    glm::vec3 eye = camera->GetTransform().Position();
    std::vector<glm::vec3> action{hand->hand->GetTransform().Position()};
    // Every state past forwardMove follows a first catch, so an escaped child is kept in view too.
    bool caught = hand->state != HandState::start && hand->state != HandState::forwardMove;
    if (const Child* child = hand->child.Get(); caught && child && child->pelvis)
        action.push_back(child->pelvis->GetTransform().Position());
    std::vector<MeshRenderer*> renderers = GetNode().GetComponentsInChildren<MeshRenderer>();
    bool covers = false;
    for (const MeshRenderer* renderer : renderers)
        for (const glm::vec3& point : action)
            covers |= Covers(*renderer, eye, point);
    for (MeshRenderer* renderer : renderers)
        renderer->SetEnabled(!covers);
}
