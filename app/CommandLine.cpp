#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <cstdio>

static bool ParseSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    size = {w, h};
    return true;
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App app{"Stretch Rescue: pull the child home past the hazards."};
    app.set_version_flag("--version", std::string(SR_VERSION));
    bool headless = false;
    std::string size;
    uint64_t seedValue = 0;
    app.add_flag("--headless", headless, "Run the frame loop without a window");
    auto* frames = app.add_option("--frames", run.frames, "Number of frames to run (headless, screenshot)")
                       ->check(CLI::NonNegativeNumber);
    app.add_option("--dt", run.dt, "Fixed frame time in seconds (default 1/60)")->check(CLI::PositiveNumber);
    auto* seedOption = app.add_option("--seed", seedValue, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Persistent data folder (saves, event log)");
    app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--input", run.inputFile, "Scripted input file")->check(CLI::ExistingFile);
    app.add_option("--trace", run.traceFile, "Write a JSON-lines trace to this file");
    app.add_option("--watch", run.watch, "Fields to trace: Type.field,Type.field");
    app.add_option("--screenshot", screenshotFile, "Render every frame offscreen and write frame N as PNG");
    app.add_option("--size", size, "Window or screenshot size WxH (default 540x960)");
    auto* validate = app.add_subcommand("validate", "Check every content file; exit 1 on any error");
    validate->add_option("DIR", validateDir, "Content folder (default: the game's)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!size.empty() && !ParseSize(size, this->size)) {
        std::fprintf(stderr, "--size: expected WxH with each side from 16 to 8192, got \"%s\"\n",
                     size.c_str());
        return 2;
    }
    if (seedOption->count())
        seed = seedValue;
    if (validate->parsed()) {
        mode = Mode::Validate;
    } else if (!screenshotFile.empty()) {
        mode = Mode::Screenshot;
    } else if (headless) {
        mode = Mode::Headless;
    }
    if ((mode == Mode::Headless || mode == Mode::Screenshot) && !frames->count()) {
        std::fprintf(stderr, "--frames: a %s run needs a number of frames\n",
                     mode == Mode::Headless ? "headless" : "screenshot");
        return 2;
    }
    return std::nullopt;
}
