#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

namespace platform {
class Node;
class Sprite;
} // namespace platform

// The camera rig of a level: glides along the track toward its target,
// following a fraction of its sideways position, while the camera node
// glides toward the offset that frames the scene. The hand picks the target.
class CameraController : public platform::Component {
public:
    static inline platform::Handle<CameraController> instance;

    glm::vec3 offsetHero{0, 0, 0};
    glm::vec3 offsetFase{0, 0, 0};
    platform::Handle<platform::Node> target;
    // While true, a target behind the rig is approached at a third of the rate.
    bool IsBlockMoveBack = false;
    std::vector<std::shared_ptr<const platform::Sprite>> fade_texture;
    glm::vec3 current_offset{0, 0, 0};
    platform::Handle<platform::Node> camera;
    float offsetX = 20;

    void Awake() override;
    void Update() override;

    // Follows tr, gliding, with a close sideways follow.
    void SetTarget(platform::Node* tr);
    // Follows tr from where it is now.
    void SetTargetNow(platform::Node* tr);
    // The start cue of the "Mummy" figure.
    void SetStart();
    // The final view on the "Mummy" figure, after its cue.
    void SetFinal();
    // One of fade_texture at random; none when the list is empty.
    std::shared_ptr<const platform::Sprite> GetRandomTexture() const;
    // A short shake of the camera node on a hit, fading out over its time; the glide goes on beneath it.
    void Shake();

private:
    float shakeLeft_ = 0;
    glm::vec3 shakeOffset_{0};
};
