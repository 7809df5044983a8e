/*
 * Starts the real engine on a temporary data folder and gives tests ways to act on the running
 * game and look at it. Boot brings the game to its first level; the save helpers work on the files
 * in that folder, which outlive a restart, so WriteSave before Boot sets the starting state.
 */
#include "flow/FlowFixture.h"

#include "platform/engine/World.h"
#include "platform/scene/Node.h"
#include "platform/services/SaveStore.h"
#include "platform/services/Services.h"
#include "platform/ui/RectTransform.h"

#include <fstream>
#include <sstream>

namespace testing_support {

using namespace platform;

void FlowFixture::Boot(uint64_t seed) {
    // The old engine goes first; otherwise the new one would be constructed while it was still
    // alive.
    engine_.reset();
    EngineConfig config;
    config.contentDir = contentDir;
    config.dataDir = dataDir_;
    config.seed = seed;
    engine_ = std::make_unique<Engine>(config);
    // Added between construction and Start, so the events of the first level are recorded too.
    Services::Get().analytics.AddListener([this](const std::string& name, const std::string& payload) {
        events.push_back({name, payload});
    });
    ASSERT_TRUE(engine_->Start("loading"));
    Frame(); // "loading" starts and asks for "game"
    Frame(); // "game" starts: the first level
    ASSERT_EQ(World::ActiveSceneName(), "game");
}

void FlowFixture::WriteSave(const std::string& text) const {
    std::ofstream(dataDir_ / SaveStore::kFileName, std::ios::binary) << text;
}

nlohmann::json FlowFixture::ReadSave() const {
    std::ifstream in(dataDir_ / SaveStore::kFileName, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions off, a missing or malformed save gives a discarded value instead of
    // throwing.
    return nlohmann::json::parse(text.str(), nullptr, false);
}

std::vector<std::string> FlowFixture::DataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir_))
        names.push_back(entry.path().filename().string());
    // Directory iteration has no set order, so sorting makes the lists comparable.
    std::sort(names.begin(), names.end());
    return names;
}

void FlowFixture::Tap(const Node& node) {
    const RectTransform* rect = node.GetComponent<RectTransform>();
    ASSERT_TRUE(rect) << node.Name() << " has no rect";
    glm::vec2 at = (rect->ScreenMin() + rect->ScreenMax()) * 0.5f;
    Frame(1.0f / 60.0f, {{InputEvent::Kind::PointerDown, at, ""}});
    Frame(1.0f / 60.0f, {{InputEvent::Kind::PointerUp, at, ""}});
}

std::string FlowFixture::LevelName() {
    Node* level = Manager().CurrentLevel();
    return level ? level->Name() : "";
}

int FlowFixture::LevelClones() {
    int n = 0;
    for (const auto& root : Tree().Roots())
        if (!root->IsDestroyed() &&
            (root->Name().rfind("Level ", 0) == 0 || root->Name().rfind("Bonus ", 0) == 0))
            ++n;
    return n;
}

} // namespace testing_support
