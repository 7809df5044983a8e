/*
 * Writes a small content folder under the system's temporary folder and starts an engine on it, so
 * that a benchmark begins with a running scene.
 */
#include "BenchEngine.h"

#include "platform/core/Log.h"

#include <fstream>

platform::EngineConfig BenchEngine::Config(const std::string& name,
                                           const std::map<std::string, std::string>& files) {
    auto root = std::filesystem::temp_directory_path() / name;
    std::map<std::string, std::string> all = {{"project.json", R"({"scenes": ["main"]})"},
                                              {"scenes/main.json", R"({"nodes": []})"}};
    // insert keeps entries already present, so files can add paths but not replace the two above.
    all.insert(files.begin(), files.end());
    for (const auto& [path, text] : all) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path) << text;
    }
    platform::EngineConfig config;
    config.contentDir = root;
    return config;
}

// The comma expression silences the console before the files are written and the engine is built.
BenchEngine::BenchEngine(const std::string& name, const std::map<std::string, std::string>& files)
    : engine_((platform::Log::SetConsole(false), Config(name, files))) {
    engine_.Start();
}
