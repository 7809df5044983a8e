#pragma once
#include "platform/data/NodeTemplate.h"
#include "platform/scene/Component.h"

#include <glm/vec3.hpp>
#include <memory>
#include <vector>

// The tile field of a bonus level: lays its tiles one after another along +z
// and puts the finish on the last, then hands the game manager the run's star
// label.
class LevelBonus : public platform::Component {
public:
    float tileSize = 22;
    glm::vec3 startTilePos{0, 0, 0};
    std::shared_ptr<const platform::NodeTemplate> finish;
    std::vector<std::shared_ptr<const platform::NodeTemplate>> tiles;

    void Start() override;
};
