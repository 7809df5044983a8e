/*
 * Turns script text into events grouped by frame number, to be fetched one frame at a time. Load
 * reads the file and hands its text to Parse, which strips comments and passes the remaining lines
 * to ParseLine. Bad lines are collected as messages, so one run reports them together, and the
 * stored script is replaced only when there are none.
 */
#include "platform/input/InputScript.h"

#include "platform/core/FileReader.h"

#include <cmath>
#include <optional>
#include <sstream>

namespace platform {

static bool ReadNumber(std::istringstream& in, float& out) {
    std::string token;
    if (!(in >> token))
        return false;
    try {
        size_t used = 0;
        out = std::stof(token, &used);
        // stof stops at the first character it can't use, so "1.5x" yields 1.5 with 3 of 4
        // characters used and is refused here. It also accepts "inf" and "nan", hence the finite
        // test.
        return used == token.size() && std::isfinite(out);
    } catch (const std::exception&) {
        return false;
    }
}

bool InputScript::ParseLine(const std::string& line, InputEvent& event, uint64_t& frame,
                            std::string& error) const {
    std::istringstream in(line);
    // On a short line the texts stay empty; an empty frame makes stoll throw, and an empty action
    // ends as an unknown one.
    std::string frameText, action;
    in >> frameText >> action;
    try {
        size_t used = 0;
        long long f = std::stoll(frameText, &used);
        // A partly read number such as "12a" or a frame below 1 joins stoll's own failures in the
        // catch, so they share one message.
        if (used != frameText.size() || f < 1)
            throw std::invalid_argument("frame");
        frame = uint64_t(f);
    } catch (const std::exception&) {
        error = "expected a frame number of 1 or more first, got \"" + frameText + "\"";
        return false;
    }
    if (action == "down" || action == "move") {
        event.kind = action == "down" ? InputEvent::Kind::PointerDown : InputEvent::Kind::PointerMove;
        if (!ReadNumber(in, event.position.x) || !ReadNumber(in, event.position.y)) {
            error = "\"" + action + "\" takes two numbers, X and Y";
            return false;
        }
    } else if (action == "up") {
        event.kind = InputEvent::Kind::PointerUp;
    } else if (action == "key") {
        event.kind = InputEvent::Kind::Key;
        if (!(in >> event.key)) {
            error = "\"key\" takes a key name";
            return false;
        }
    } else {
        error = "unknown action \"" + action + "\"; expected down, move, up or key";
        return false;
    }
    std::string extra;
    if (in >> extra) {
        error = "unexpected \"" + extra + "\" after the " + action + " event";
        return false;
    }
    return true;
}

bool InputScript::Parse(const std::string& text, const std::string& fileName,
                        std::vector<std::string>& errors) {
    // Filled aside from byFrame_, so a failed parse leaves the earlier script in place.
    std::map<uint64_t, std::vector<InputEvent>> parsed;
    std::istringstream lines(text);
    std::string line;
    size_t number = 0, bad = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Without a '#', find gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        InputEvent event;
        uint64_t frame = 0;
        std::string error;
        if (!ParseLine(line, event, frame, error)) {
            errors.push_back(fileName + ":" + std::to_string(number) + ": " + error);
            ++bad;
            continue;
        }
        // Lines need not be sorted by frame; those of one frame keep their file order.
        parsed[frame].push_back(event);
    }
    if (bad)
        return false;
    byFrame_ = std::move(parsed);
    return true;
}

bool InputScript::Load(const std::string& path, std::vector<std::string>& errors) {
    std::string error;
    std::optional<std::string> text = FileReader::Read(path, error);
    if (!text) {
        errors.push_back(path + ": the input file: " + error);
        return false;
    }
    return Parse(*text, path, errors);
}

const std::vector<InputEvent>& InputScript::EventsFor(uint64_t frame) const {
    // Static, so the reference returned for a frame without events stays valid after the call.
    static const std::vector<InputEvent> none;
    auto it = byFrame_.find(frame);
    return it == byFrame_.end() ? none : it->second;
}

} // namespace platform
