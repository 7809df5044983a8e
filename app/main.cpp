#include <chrono>
#include <cstdio>
#include <filesystem>

#include <SDL.h>

#include "CommandLine.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentValidator.h"
#include "platform/services/Services.h"

using namespace platform;

namespace {

std::string DefaultDataDir() {
    char* path = SDL_GetPrefPath("", "stretch-rescue");
    std::string dir = path ? path : "";
    SDL_free(path);
    return dir;
}

int Validate(const CommandLine& cl) {
    std::filesystem::path dir = cl.validateDir.empty() ? cl.contentDir : cl.validateDir;
    if (!std::filesystem::is_directory(dir)) {
        std::fprintf(stderr, "validate: %s is not a folder\n", dir.string().c_str());
        return 1;
    }
    LoadErrors errors = ContentValidator::ValidateAll(dir);
    for (const LoadError& e : errors)
        std::printf("%s\n", e.ToString().c_str());
    if (errors.empty())
        std::printf("All content is valid.\n");
    return errors.empty() ? 0 : 1;
}

EngineConfig MakeConfig(const CommandLine& cl) {
    EngineConfig config;
    config.contentDir = cl.contentDir;
    config.dataDir = cl.dataDir.empty() ? DefaultDataDir() : cl.dataDir;
    // Scripted runs repeat by default; play gets a fresh seed unless one is given.
    bool scripted = cl.mode != CommandLine::Mode::Window;
    auto now = uint64_t(std::chrono::steady_clock::now().time_since_epoch().count());
    config.seed = cl.seed ? *cl.seed : (scripted ? 1 : now);
    config.screenSize = cl.size;
    return config;
}

int Headless(const CommandLine& cl) {
    ScriptedRun run;
    std::vector<std::string> errors;
    if (!run.Prepare(cl.run, errors)) {
        for (const auto& e : errors)
            std::fprintf(stderr, "%s\n", e.c_str());
        return 2;
    }
    Engine engine(MakeConfig(cl));
    Services::Get().analytics.AddListener(
        [&run](const std::string& name, const std::string& payload) { run.Trace().Event(name, payload); });
    if (!engine.Start())
        return 1;
    run.RunAll(engine, [](int) {});
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine cl;
    if (auto exit = cl.Parse(argc, argv))
        return *exit;
    if (cl.contentDir.empty())
        cl.contentDir = SR_CONTENT_DIR;
    switch (cl.mode) {
    case CommandLine::Mode::Validate: return Validate(cl);
    case CommandLine::Mode::Headless: return Headless(cl);
    case CommandLine::Mode::Screenshot:
    case CommandLine::Mode::Window:
        std::fprintf(stderr, "This build has no renderer yet; run with --headless --frames N.\n");
        return 1;
    }
    return 0;
}
