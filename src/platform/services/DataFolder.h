#pragma once
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

// Emptying the persistent data folder of what the game keeps there. Only the
// files the game itself writes go, found by name and each unlinked: nothing
// is recursed into and no link is followed, so a folder, a mount point or a
// link inside stays as it is (a link by a game file's name goes as a link).
// A folder that resolves to the file-system root, the home folder (or one
// holding it) or a system folder is refused.
class DataFolder {
public:
    // Deletes the game's files in folder; false, with each failure in the log,
    // when the path is refused or some file stays.
    static bool DeleteGameFiles(const std::filesystem::path& folder);
    // Why a folder path must not be emptied, or an empty text when it may.
    static std::string Refusal(const std::filesystem::path& folder);
    // Whether an entry of that name is one the game writes in its data folder.
    static bool IsGameFile(const std::string& name);

private:
    static std::string Resolve(const std::filesystem::path& folder, std::filesystem::path& real);
    static std::string RefusalOfResolved(const std::filesystem::path& real);
    static bool ListGameFiles(int folder, const std::filesystem::path& real, std::vector<std::string>& names);
    static bool DeleteEntry(int folder, const std::filesystem::path& real, const std::string& name);
};

} // namespace platform
