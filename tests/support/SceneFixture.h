#pragma once
#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {

// A throwaway content folder: write data files into it, then start an engine on it.
class TempContent {
public:
    TempContent();
    ~TempContent();
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes a file under the folder ("scenes/game.json"), making folders.
    void Write(const std::string& relativePath, const std::string& text) const;

private:
    std::filesystem::path root_;
};

// A running engine on a temporary content folder and data folder, with the
// console log off. Simulate advances whole frames of a fixed frame time.
class SceneFixture : public ::testing::Test {
public:
    SceneFixture();
    ~SceneFixture() override;

    // Starts the engine, after the test has written its content.
    platform::Engine& StartEngine(uint64_t seed = 1);
    // Runs frames of dt until the given game time has passed.
    void Simulate(float seconds, float dt = 1.0f / 60.0f);
    void Frame(float dt = 1.0f / 60.0f, const std::vector<platform::InputEvent>& events = {});

    platform::Engine& GetEngine() { return *engine_; }
    platform::SceneTree& Tree() { return engine_->Tree(); }

    TempContent content_;
    std::filesystem::path dataDir_;
    std::unique_ptr<platform::Engine> engine_;
};

} // namespace testing_support
