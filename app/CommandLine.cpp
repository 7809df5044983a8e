/*
 * Turns argv into the fields of CommandLine and refuses bad values or combinations before any
 * engine is made. CLI11 gathers the options, with numbers, sizes, level ranges and sample counts
 * held as plain text; the static helpers convert that text once parsing has succeeded. The mode is
 * chosen after the conversions, because the final frame checks depend on the mode, the autoplay
 * style and the last level together. Parse gives nullopt to go on, 0 after help or the version,
 * and 2 after a usage error.
 */
#include "CommandLine.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>

static bool ParseSize(const std::string& text, glm::ivec2& size) {
    int w = 0, h = 0;
    char x = 0, rest = 0;
    // The fourth conversion exists to catch trailing text: "540x960" fills three and passes,
    // "540x960p" fills four and fails, "540x" fills two and fails.
    if (std::sscanf(text.c_str(), "%d%c%d%c", &w, &x, &h, &rest) != 3 || (x != 'x' && x != 'X'))
        return false;
    if (w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    size = {w, h};
    return true;
}

// A value as it goes into a message: one line, and short however long the value was.
static std::string Shown(const std::string& text, size_t limit = 40) {
    // Without a newline, find gives npos and substr takes the whole text.
    std::string line = text.substr(0, text.find('\n'));
    return line.size() <= limit ? line : line.substr(0, limit) + "...";
}

// The whole text as one number of T, or false (out of range, not a number, trailing text).
template <class T> static bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: "12abc" converts without an error but stops at the "a". In that case
    // out already holds 12, so callers must not use it after false.
    return ec == std::errc() && stop == end;
}

// Reads each numeric option given; false after saying which one is not a number of its kind.
template <class T>
static bool ReadNumber(const CLI::Option* option, const std::string& text, T& out, const char* expected) {
    // An option that was not given counts as success and leaves out at its default.
    if (!option->count() || ParseNumber(text, out))
        return true;
    std::fprintf(stderr, "%s: expected %s, got \"%s\"\n", option->get_name().c_str(), expected,
                 Shown(text).c_str());
    return false;
}

// "A-B" or "A", each a level number from 1 on, A not above B.
static bool ParseLevels(const std::string& text, int& first, int& last) {
    size_t dash = text.find('-');
    // "3-7" splits into "3" and "7", while "5" has no dash and goes whole into a. "-3" leaves a
    // empty and "3-" leaves b empty, and an empty text is no number, so both are refused.
    std::string a = text.substr(0, dash), b = dash == std::string::npos ? "" : text.substr(dash + 1);
    if (!ParseNumber(a, first) || first < 1)
        return false;
    if (dash == std::string::npos) {
        // 0 can stand for "no end" because a real last level is at least first, which is at least
        // 1.
        last = 0;
        return true;
    }
    return ParseNumber(b, last) && last >= first;
}

std::optional<int> CommandLine::Parse(int argc, char** argv) {
    CLI::App app{"Stretch Rescue: pull the child home past the hazards."};
    app.set_version_flag("--version", std::string(SR_VERSION));
    bool headless = false;
    std::string size, framesText, dtText, seedText, msaaText;
    uint64_t seedValue = 0;
    app.add_flag("--headless", headless, "Run the frame loop without a window");
    // Numbers are read as text and converted here, so that any bad one is a short usage error.
    auto* frames =
        app.add_option("--frames", framesText, "Number of frames to run (a window closes after them)");
    auto* dt = app.add_option("--dt", dtText, "Fixed frame time in seconds (default 1/60)");
    auto* seedOption = app.add_option("--seed", seedText, "Seed of the random source");
    app.add_option("--data-dir", dataDir, "Persistent data folder (saves, event log)");
    app.add_option("--content", contentDir, "Content folder")->check(CLI::ExistingDirectory);
    app.add_option("--input", run.inputFile, "Scripted input file")->check(CLI::ExistingFile);
    app.add_option("--trace", run.traceFile, "Write a JSON-lines trace to this file");
    app.add_option("--watch", run.watch, "Fields to trace: Type.field,Type.field");
    app.add_option("--screenshot", screenshotFile, "Render every frame offscreen and write frame N as PNG");
    app.add_option("--size", size, "Window or screenshot size WxH (default 540x960)");
    std::string autoplayText, levelsText;
    // With zero or one value allowed, a bare --autoplay leaves the text empty; the option's count,
    // not its text, tells whether it was given.
    auto* autoplayOption =
        app.add_option("--autoplay", autoplayText, "The bot plays by itself; --autoplay=hold only holds")
            ->expected(0, 1);
    auto* levelsOption =
        app.add_option("--levels", levelsText, "Levels A-B to play (or A: start at level A)");
    app.add_option("--scene", scene, "Start from this scene of the build list");
    app.add_option("--stats", statsFile, "Write per-frame timings (CSV) here; print a summary at exit");
    auto* msaaOption = app.add_option("--msaa", msaaText, "Multisampling: 0, 2 or 4 samples a pixel");
    auto* validate = app.add_subcommand("validate", "Check every content file; exit 1 on any error");
    validate->add_option("DIR", validateDir, "Content folder (default: the game's)");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Help and the version are printed as CLI11 has them; anything else is a usage error.
        if (e.get_exit_code() == int(CLI::ExitCodes::Success))
            return app.exit(e);
        std::fprintf(stderr, "%s (see --help)\n", Shown(e.what(), 160).c_str());
        return 2;
    }
    // The chain stops at the first bad number, so one message is printed.
    if (!ReadNumber(frames, framesText, run.frames, "a whole number of frames") ||
        !ReadNumber(dt, dtText, run.dt, "a frame time in seconds") ||
        !ReadNumber(seedOption, seedText, seedValue, "a whole number from 0 to 18446744073709551615"))
        return 2;
    // The local text hides the member of the same name, hence this->size.
    if (!size.empty() && !ParseSize(size, this->size)) {
        std::fprintf(stderr, "--size: expected WxH with each side from 16 to 8192, got \"%s\"\n",
                     size.c_str());
        return 2;
    }
    // Set only when given, so that an explicit seed of 0 differs from no seed, for which the
    // caller picks one.
    if (seedOption->count())
        seed = seedValue;
    if (autoplayOption->count()) {
        if (autoplayText.empty() || autoplayText == "bot") {
            autoplay = Autoplay::Bot;
        } else if (autoplayText == "hold") {
            autoplay = Autoplay::Hold;
        } else {
            std::fprintf(stderr, "--autoplay: expected nothing, bot or hold, got \"%s\"\n",
                         Shown(autoplayText).c_str());
            return 2;
        }
    }
    if (levelsOption->count() && !ParseLevels(levelsText, firstLevel, lastLevel)) {
        std::fprintf(stderr,
                     "--levels: expected A-B or A, level numbers from 1 with A not above B, got \"%s\"\n",
                     Shown(levelsText).c_str());
        return 2;
    }
    if (autoplay != Autoplay::Off && !run.inputFile.empty()) {
        std::fprintf(stderr, "--autoplay: the bot gives the input; drop --input\n");
        return 2;
    }
    if (msaaOption->count()) {
        if (msaaText != "0" && msaaText != "2" && msaaText != "4") {
            std::fprintf(stderr, "--msaa: expected 0, 2 or 4, got \"%s\"\n", Shown(msaaText).c_str());
            return 2;
        }
        // The accepted texts are single digits, so the first character gives the value: '4' - '0'
        // is 4.
        msaa = msaaText[0] - '0';
    }
    // The order sets precedence: validate wins over --screenshot, which wins over --headless. With
    // none of them, mode stays Window.
    if (validate->parsed()) {
        mode = Mode::Validate;
    } else if (!screenshotFile.empty()) {
        mode = Mode::Screenshot;
    } else if (headless) {
        mode = Mode::Headless;
    }
    // The bot's headless run ends with its last level; without one it needs a number of frames as well.
    bool botEnds = mode == Mode::Headless && autoplay != Autoplay::Off && lastLevel > 0;
    // "--headless --autoplay --levels 1-3" passes without --frames, but "--levels 3" leaves
    // lastLevel at 0 and does not. A screenshot run needs --frames even with the bot.
    if ((mode == Mode::Headless || mode == Mode::Screenshot) && !frames->count() && !botEnds) {
        std::fprintf(stderr, "--frames: a %s run needs a number of frames\n",
                     mode == Mode::Headless ? "headless" : "screenshot");
        return 2;
    }
    if (mode == Mode::Window && frames->count()) {
        // A count of 0 has to be refused here, since windowFrames 0 means the window runs until it
        // is closed.
        if (run.frames < 1) {
            std::fprintf(stderr, "--frames: a window run needs at least 1 frame\n");
            return 2;
        }
        windowFrames = run.frames;
    }
    return std::nullopt;
}
