#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

// Reads whole files the game is given to read (content, scripted input). Only
// regular files are read, and only up to a size: a pipe, a device or a folder
// in their place is refused at once, never waited on or read for ever.
class FileReader {
public:
    // The size above which a file is refused unless a caller gives its own.
    static constexpr size_t kDefaultLimit = size_t(16) << 20;

    // The bytes of the file, or nothing with the reason in `error` (without the file's name).
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error,
                                           size_t limit = kDefaultLimit);
};

} // namespace platform
