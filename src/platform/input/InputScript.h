#pragma once
#include "platform/input/InputEvent.h"

#include <map>
#include <string>
#include <vector>

namespace platform {

// Scripted input for headless runs: one event a line, "FRAME ACTION ARGS",
// with actions "down X Y", "move X Y", "up" (the primary pointer, screen
// pixels, origin bottom-left) and "key NAME"; '#' starts a comment.
class InputScript {
public:
    // Parses a script; false, with one error line per bad line, when any line is bad.
    bool Parse(const std::string& text, const std::string& fileName, std::vector<std::string>& errors);
    // Reads and parses a file.
    bool Load(const std::string& path, std::vector<std::string>& errors);
    // The events of a frame (frames count from 1), in file order.
    const std::vector<InputEvent>& EventsFor(uint64_t frame) const;

private:
    bool ParseLine(const std::string& line, InputEvent& event, uint64_t& frame, std::string& error) const;
    std::map<uint64_t, std::vector<InputEvent>> byFrame_;
};

} // namespace platform
