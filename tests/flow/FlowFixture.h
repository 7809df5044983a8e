#pragma once
#include "flow/GameManager.h"
#include "platform/scene/Node.h"
#include "support/SceneFixture.h"
#include "ui/UiScript.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

namespace testing_support {

// The real content and scenes on a temporary data folder: Boot runs the
// start-up scene "loading" until "game" has created its first level. Every
// analytics event is recorded in `events`.
class FlowFixture : public SceneFixture {
public:
    using Event = std::pair<std::string, std::string>;

    // Starts (or, after an earlier Boot, restarts) the game on the same data folder.
    void Boot(uint64_t seed = 1);
    // Writes the save file as it would be on the device before a start.
    void WriteSave(const std::string& text) const;
    nlohmann::json ReadSave() const;
    std::vector<std::string> DataFiles() const;

    GameManager& Manager() { return *GameManager::instance; }
    UiScript& Ui() { return *UiScript::instance; }
    // The name of the level clone now shown, or "" when there is none.
    std::string LevelName();
    // Root nodes that are level clones ("Level NN" or "Bonus N").
    int LevelClones();
    bool Active(const platform::Handle<platform::Node>& node) const { return node && node->ActiveSelf(); }
    // Presses and releases the pointer on the middle of a UI node's rect, one frame each.
    void Tap(const platform::Node& node);

    std::vector<Event> events;
    // The content folder Boot starts on: the shipped content unless a test points it elsewhere.
    std::filesystem::path contentDir = SR_CONTENT_DIR;
};

} // namespace testing_support
