#include "hand/LevelBonus.h"

#include "flow/FinalCount.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/reflect/TypeBuilder.h"
#include "platform/scene/Node.h"
#include "platform/scene/World.h"

#include <glm/gtc/quaternion.hpp>

using namespace platform;

SR_REFLECT(LevelBonus) {
    t.Field("tileSize", &LevelBonus::tileSize)
        .Field("startTilePos", &LevelBonus::startTilePos)
        .Field("finish", &LevelBonus::finish)
        .Field("tiles", &LevelBonus::tiles);
}

// With no tiles the finish lands one tile before the start, where the last tile would have been.
void LevelBonus::Start() {
    const glm::quat identity(1, 0, 0, 0);
    int count = int(tiles.size());
    // A null entry leaves a gap in the field.
    for (int i = 0; i < count; ++i)
        if (const auto& tile = tiles[size_t(i)])
            World::Instantiate(*tile, startTilePos + glm::vec3(0, 0, tileSize * float(i)), identity,
                               &GetNode());
    if (finish)
        World::Instantiate(*finish, startTilePos + glm::vec3(0, 0, tileSize * float(count - 1)), identity,
                           &GetNode());
    else
        Log::Error("LevelBonus: no finish template");
    if (GameManager* manager = GameManager::instance.Get())
        manager->FinalCount = World::FindObjectOfType<FinalCount>();
}
