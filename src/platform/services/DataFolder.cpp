#include "platform/services/DataFolder.h"

#include "platform/core/Log.h"

#include <vector>

namespace platform {

namespace fs = std::filesystem;

std::string DataFolder::Refusal(const fs::path& folder) {
    if (folder.empty())
        return "the data folder's path is empty";
    if (!folder.is_absolute())
        return "the data folder's path is not absolute";
    fs::path normal = folder.lexically_normal();
    if (normal == normal.root_path() || normal.relative_path() == "." || normal.relative_path().empty())
        return "the data folder's path is a file-system root";
    return "";
}

bool DataFolder::DeleteContents(const fs::path& folder) {
    if (std::string why = Refusal(folder); !why.empty()) {
        Log::Error("Reset refused: " + why + " (\"" + folder.string() + "\"); nothing was deleted");
        return false;
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return !fs::exists(fs::symlink_status(folder, ec)); // no folder: nothing to empty
    // Listed first: the folder is not changed while it is walked.
    std::vector<fs::path> entries;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        entries.push_back(it->path());
    bool ok = !ec;
    if (ec)
        Log::Error("Reset: cannot list " + folder.string() + " (" + ec.message() + ")");
    for (const fs::path& entry : entries) {
        // remove_all never follows links: a link goes as a link, its target stays.
        std::error_code removeError;
        fs::remove_all(entry, removeError);
        if (removeError) {
            Log::Error("Reset: cannot delete " + entry.string() + " (" + removeError.message() + ")");
            ok = false;
        }
    }
    return ok;
}

} // namespace platform
