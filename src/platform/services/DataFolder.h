#pragma once
#include <filesystem>

namespace platform {

// Emptying the persistent data folder. Only the folder's own entries go: a
// link inside it is removed as a link and never followed, and a folder path
// that is empty, relative or a file-system root is refused.
class DataFolder {
public:
    // Deletes every entry of folder; false, with each failure in the log, when
    // the path is refused or some entry stays.
    static bool DeleteContents(const std::filesystem::path& folder);
    // Why a folder path must not be emptied, or an empty text when it may.
    static std::string Refusal(const std::filesystem::path& folder);
};

} // namespace platform
