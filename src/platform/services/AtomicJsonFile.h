#pragma once
#include "platform/services/FileSystem.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// One JSON object kept in a file that is only ever replaced whole: a new copy
// is written beside it and renamed over it, so a crash at any moment leaves
// the old or the new file, never a torn one. A file that cannot be used is
// set aside under a new name rather than overwritten.
class AtomicJsonFile {
public:
    // Larger files are refused: the file is read whole into memory.
    static constexpr size_t kMaxBytes = size_t(1) << 20;
    // Deeper files are refused before parsing: the values are walked recursively.
    static constexpr int kMaxDepth = 64;

    explicit AtomicJsonFile(std::filesystem::path file, FileSystem& files = FileSystem::Posix())
        : file_(std::move(file)), files_(&files) {}

    const std::filesystem::path& Path() const { return file_; }
    // The file's object: empty when there is no file; empty, with an error in
    // the log and the file moved aside, when it is not a regular file, is too
    // large or too deep, or does not parse to an object.
    nlohmann::json Read();
    // Replaces the file with the object, written compactly; flushToDevice also
    // waits for the disk. The first failure is logged, later ones only once a
    // write has succeeded in between.
    bool Write(const nlohmann::json& object, bool flushToDevice);
    // Write in its three steps, for a caller that writes on another thread: the text of the object, the
    // replacement of the file (which only says why it failed, empty when written; it never logs), and the
    // report of that outcome as Write logs it (true when written).
    static std::string TextOf(const nlohmann::json& object);
    std::string Replace(const std::string& text, bool flushToDevice) const;
    bool Report(const std::string& why);
    // Keeps the text of the last Read under a new name beside the file (once:
    // a copy already holding that text is reused); the copy's path.
    std::optional<std::filesystem::path> CopyAside() const;

private:
    std::string Parse(const std::string& text, nlohmann::json& object) const;
    std::string WriteTemp(const std::string& temp, const std::string& text, bool flushToDevice) const;
    std::optional<std::filesystem::path> KeptCopyOf(const std::string& text) const;
    std::optional<std::filesystem::path> WriteCopy(const std::string& text) const;
    std::optional<std::filesystem::path> MoveAside() const;
    std::string AsidePrefix() const;
    std::filesystem::path FreeAsideName() const;
    void ReportUnreadable(const std::string& why) const;
    void FlushFolder() const;

    std::filesystem::path file_;
    FileSystem* files_;
    std::string lastText_;
    bool failing_ = false;
};

} // namespace platform
