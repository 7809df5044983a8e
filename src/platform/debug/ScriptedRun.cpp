/*
 * Drives an engine through frames of a fixed length with input from a file, and writes a trace
 * line after each. Prepare has to succeed first, as it loads the input and the watch list and
 * opens the trace; Step then runs one frame, and Finish closes the trace and reports a failed
 * write.
 */
#include "platform/debug/ScriptedRun.h"

#include "platform/engine/Engine.h"

#include <cmath>

namespace platform {

bool ScriptedRun::Prepare(const RunOptions& options, std::vector<std::string>& errors) {
    size_t before = errors.size();
    if (options.frames < 0)
        errors.push_back("--frames: expected 0 or more frames");
    // The negated comparison also rejects NaN, for which every ordered comparison is false.
    if (!(options.dt > 0.0f) || !std::isfinite(options.dt))
        errors.push_back("--dt: expected a frame time above 0 seconds");
    if (!options.inputFile.empty())
        input_.Load(options.inputFile, errors);
    watch_.Parse(options.watch, errors);
    std::string why;
    // Opened last and only when this call found no other error, because opening truncates the
    // file: a mistyped option must not wipe an earlier trace.
    if (errors.size() == before && !options.traceFile.empty() && !trace_.Open(options.traceFile, why))
        errors.push_back("--trace: cannot write " + options.traceFile + " (" + why + ")");
    options_ = options;
    return errors.size() == before;
}

void ScriptedRun::Step(Engine& engine) {
    uint64_t frame = engine.GetClock().frameCount + 1;
    if (source_) {
        std::vector<InputEvent> events = input_.EventsFor(frame);
        source_(events);
        engine.RunFrame(options_.dt, events);
    } else {
        engine.RunFrame(options_.dt, input_.EventsFor(frame));
    }
    if (!trace_.IsOpen())
        return;
    // Written after the frame has run, so log lines from within the frame come before its own
    // line, and time and values are those at its end.
    nlohmann::ordered_json line = {{"frame", frame}, {"time", engine.GetClock().gameTime}};
    watch_.Fill(engine.Tree(), line);
    trace_.Write(line);
}

void ScriptedRun::BeginTiming(Engine& engine) {
    if (FrameStats* stats = engine.Stats())
        stats->BeginFrame();
}

void ScriptedRun::EndTiming(Engine& engine) {
    if (FrameStats* stats = engine.Stats())
        stats->EndFrame();
}

bool ScriptedRun::StopRequested(Engine& engine) const {
    return engine.QuitRequested() || trace_.Failed();
}

bool ScriptedRun::Finish(std::string& error) {
    std::string why;
    // Without a trace file no failure is recorded, so this succeeds.
    if (trace_.Close(why))
        return true;
    error = "--trace: cannot write " + options_.traceFile + " (" + why + ")";
    return false;
}

} // namespace platform
