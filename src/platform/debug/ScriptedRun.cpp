#include "platform/debug/ScriptedRun.h"

#include "platform/core/Engine.h"

#include <cmath>

namespace platform {

bool ScriptedRun::Prepare(const RunOptions& options, std::vector<std::string>& errors) {
    size_t before = errors.size();
    if (options.frames < 0)
        errors.push_back("--frames: expected 0 or more frames");
    if (!(options.dt > 0.0f) || !std::isfinite(options.dt))
        errors.push_back("--dt: expected a frame time above 0 seconds");
    if (!options.inputFile.empty())
        input_.Load(options.inputFile, errors);
    watch_.Parse(options.watch, errors);
    if (errors.size() == before && !options.traceFile.empty() && !trace_.Open(options.traceFile))
        errors.push_back("--trace: cannot write " + options.traceFile);
    options_ = options;
    return errors.size() == before;
}

void ScriptedRun::Step(Engine& engine) {
    uint64_t frame = engine.GetClock().frameCount + 1;
    engine.RunFrame(options_.dt, input_.EventsFor(frame));
    if (!trace_.IsOpen())
        return;
    nlohmann::ordered_json line = {{"frame", frame}, {"time", engine.GetClock().gameTime}};
    watch_.Fill(engine.Tree(), line);
    trace_.Write(line);
}

bool ScriptedRun::StopRequested(Engine& engine) {
    return engine.QuitRequested();
}

} // namespace platform
