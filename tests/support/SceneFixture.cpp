/*
 * Gives each test its own content and data folders and one engine running on them. A test writes
 * its files first, then starts the engine and advances it by frames; at the end the engine goes
 * before the folders it uses.
 */
#include "support/SceneFixture.h"

#include <fstream>
#include <random>

namespace testing_support {

namespace fs = std::filesystem;

static fs::path UniqueTempDir(const std::string& prefix) {
    std::random_device rd;
    fs::path dir = fs::temp_directory_path() / (prefix + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(dir);
    return dir;
}

TempContent::TempContent() : root_(UniqueTempDir("sr-content-")) {
    Write("project.json", R"({"scenes": ["main"]})");
    Write("scenes/main.json", R"({"nodes": []})");
}

TempContent::~TempContent() {
    std::error_code ec;
    // The error code overload keeps a failed delete from throwing out of a destructor.
    fs::remove_all(root_, ec);
}

void TempContent::Write(const std::string& relativePath, const std::string& text) const {
    fs::path file = root_ / relativePath;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // an engine reads it.
    std::ofstream(file, std::ios::binary) << text;
}

SceneFixture::SceneFixture() : dataDir_(UniqueTempDir("sr-data-")) {
    platform::Log::SetConsole(false);
}

SceneFixture::~SceneFixture() {
    engine_.reset();
    std::error_code ec;
    fs::remove_all(dataDir_, ec);
    platform::Log::SetConsole(true);
}

platform::Engine& SceneFixture::StartEngine(uint64_t seed) {
    platform::EngineConfig config;
    config.contentDir = content_.Root();
    config.dataDir = dataDir_;
    config.seed = seed;
    engine_.reset(); // one engine at a time
    engine_ = std::make_unique<platform::Engine>(config);
    engine_->Start();
    return *engine_;
}

void SceneFixture::Frame(float dt, const std::vector<platform::InputEvent>& events) {
    engine_->RunFrame(dt, events);
}

void SceneFixture::Simulate(float seconds, float dt) {
    // The small subtraction absorbs float error: 0.5 s at 1/60 must give 30 frames even if the
    // division lands a hair above 30. A part frame rounds up, so 0.51 s gives 31.
    int frames = int(std::ceil(seconds / dt - 1e-4f));
    for (int i = 0; i < frames; ++i)
        Frame(dt);
}

} // namespace testing_support
