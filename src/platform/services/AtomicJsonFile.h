#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

namespace platform {

// One JSON object kept in a file that is only ever replaced whole: a new copy
// is written beside it and renamed over it, so a crash at any moment leaves
// the old or the new file, never a torn one. A file that cannot be read is
// set aside under a new name rather than overwritten.
class AtomicJsonFile {
public:
    explicit AtomicJsonFile(std::filesystem::path file) : file_(std::move(file)) {}

    const std::filesystem::path& Path() const { return file_; }
    // The file's object: empty when there is no file; empty, with an error in
    // the log and the file moved aside, when it cannot be read or parsed.
    nlohmann::json Read() const;
    // Replaces the file with the object; flushToDevice also waits for the disk.
    bool Write(const nlohmann::json& object, bool flushToDevice) const;
    // Copies the file to a new name beside it (nothing is ever overwritten); the copy's path.
    std::optional<std::filesystem::path> CopyAside() const;

private:
    std::optional<std::filesystem::path> MoveAside() const;
    std::filesystem::path FreeAsideName() const;
    void ReportUnreadable(const std::string& why) const;

    std::filesystem::path file_;
};

} // namespace platform
