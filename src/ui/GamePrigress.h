#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

#include <glm/vec4.hpp>
#include <vector>

namespace platform {
class Image;
class Text;
} // namespace platform

// The level strip: three numbered markers for the current group of three
// levels, coloured as passed, current or ahead. It redraws when the game
// manager asks through GlobalEvents::OnRedrawLevelStrip, after each ordinary
// level; L and K step the level for testing by hand.
class GamePrigress : public platform::Component {
public:
    static inline platform::Handle<GamePrigress> instance;

    // 0: a level ahead, 1: the current level, 2: a level passed.
    std::vector<glm::vec4> bg_colors;
    std::vector<platform::Handle<platform::Image>> levelsBg;
    std::vector<platform::Handle<platform::Text>> levelsNumbers;

    void Awake() override;
    void Start() override;
    void Update() override;

    // Redraws the strip for PublicParams::level.
    void SettLevel();

private:
    // Gives marker i the colour bg_colors[colourOf[i]].
    void ColourMarkers(const int (&colourOf)[3]);
};
