#pragma once
#include "platform/debug/FieldWatch.h"
#include "platform/debug/TraceWriter.h"
#include "platform/input/InputScript.h"

#include <functional>
#include <string>
#include <vector>

namespace platform {

class Engine;

// What a headless (or screenshot) run does.
struct RunOptions {
    int frames = 1;
    float dt = 1.0f / 60.0f;
    std::string inputFile; // empty: no scripted input
    std::string traceFile; // empty: no trace
    std::string watch;     // "Type.field,..."
};

// A run of fixed-time frames with scripted input, writing a trace: the same
// options always give the same run.
class ScriptedRun {
public:
    // Reads the input file, opens the trace and checks the watch list; errors say what is wrong.
    bool Prepare(const RunOptions& options, std::vector<std::string>& errors);
    // Adds input of its own to every frame, after the scripted events (a player that plays by itself).
    using InputSource = std::function<void(std::vector<InputEvent>&)>;
    void SetInputSource(InputSource source) { source_ = std::move(source); }
    // Runs the next frame with its scripted events and traces it.
    void Step(Engine& engine);
    // Runs every frame; `afterFrame` is called after each with the frame number. The run
    // stops early when the engine quits or the trace cannot be written.
    template <class F> void RunAll(Engine& engine, F&& afterFrame) {
        for (int i = 1; i <= options_.frames; ++i) {
            BeginTiming(engine);
            Step(engine);
            afterFrame(i);
            EndTiming(engine);
            if (StopRequested(engine))
                break;
        }
    }
    // Ends the trace; false, with what went wrong, when a line of it could not be written.
    bool Finish(std::string& error);
    const RunOptions& Options() const { return options_; }
    TraceWriter& Trace() { return trace_; }

private:
    bool StopRequested(Engine& engine) const;
    // A frame of the engine's stats, when it keeps them, from BeginTiming to EndTiming.
    static void BeginTiming(Engine& engine);
    static void EndTiming(Engine& engine);
    RunOptions options_;
    InputScript input_;
    FieldWatch watch_;
    TraceWriter trace_;
    InputSource source_;
};

} // namespace platform
