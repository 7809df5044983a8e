#include "platform/services/DataFolder.h"

#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/PreferenceStore.h"
#include "platform/services/SaveStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// Folders of the system itself: refused, and so is everything inside them.
constexpr std::array kSystemTrees = {"/bin",   "/boot",   "/dev",  "/etc",  "/lib", "/lib32",
                                     "/lib64", "/libx32", "/proc", "/sbin", "/sys", "/usr"};
// Folders that hold others' files: refused themselves; a folder inside may be a data folder.
constexpr std::array kSharedFolders = {"/home", "/media", "/mnt", "/opt", "/root",
                                       "/run",  "/srv",   "/tmp", "/var"};

// The files written by an atomic store: the file, its temporary copy and the copies set aside.
bool IsStoreFile(const std::string& name, const std::string& store) {
    return name == store || name == store + ".tmp" || name.rfind(store + ".bad-", 0) == 0;
}

bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto [end, unused] = std::mismatch(outer.begin(), outer.end(), inner.begin(), inner.end());
    return end == outer.end();
}

std::string ErrnoText() {
    return std::strerror(errno);
}

} // namespace

bool DataFolder::IsGameFile(const std::string& name) {
    return IsStoreFile(name, SaveStore::kFileName) || IsStoreFile(name, PreferenceStore::kFileName) ||
           name == Analytics::kFileName;
}

std::string DataFolder::Refusal(const fs::path& folder) {
    fs::path real;
    return Resolve(folder, real);
}

// The folder as the system finds it, links and ".." resolved: what the text
// of the path says is not what a reset would empty.
std::string DataFolder::Resolve(const fs::path& folder, fs::path& real) {
    if (folder.empty())
        return "the data folder's path is empty";
    if (!folder.is_absolute())
        return "the data folder's path is not absolute";
    std::error_code ec;
    real = fs::weakly_canonical(folder, ec);
    if (ec)
        return "the data folder's path cannot be resolved (" + ec.message() + ")";
    return RefusalOfResolved(real);
}

std::string DataFolder::RefusalOfResolved(const fs::path& real) {
    if (real == real.root_path())
        return "the data folder resolves to a file-system root";
    const char* home = std::getenv("HOME");
    std::error_code ec;
    if (home && *home && IsWithin(fs::weakly_canonical(home, ec), real))
        return "the data folder resolves to the home folder or a folder holding it (" + real.string() + ")";
    for (const char* tree : kSystemTrees)
        if (IsWithin(real, tree))
            return "the data folder resolves to a system folder (" + real.string() + ")";
    for (const char* shared : kSharedFolders)
        if (real == shared)
            return "the data folder resolves to a system folder (" + real.string() + ")";
    return "";
}

bool DataFolder::DeleteGameFiles(const fs::path& folder) {
    fs::path real;
    if (std::string why = Resolve(folder, real); !why.empty()) {
        Log::Error("Reset refused: " + why + " (\"" + folder.string() + "\"); nothing was deleted");
        return false;
    }
    int fd = ::open(real.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT)
            return true; // no folder: nothing to empty
        Log::Error("Reset: cannot open " + real.string() + " (" + ErrnoText() + "); nothing was deleted");
        return false;
    }
    std::vector<std::string> names;
    bool ok = ListGameFiles(fd, real, names);
    for (const std::string& name : names)
        ok = DeleteEntry(fd, real, name) && ok;
    ::close(fd);
    return ok;
}

// Listed first: the folder is not changed while it is walked.
bool DataFolder::ListGameFiles(int folder, const fs::path& real, std::vector<std::string>& names) {
    int copy = ::dup(folder);
    DIR* dir = copy >= 0 ? ::fdopendir(copy) : nullptr;
    if (!dir) {
        Log::Error("Reset: cannot list " + real.string() + " (" + ErrnoText() + ")");
        if (copy >= 0)
            ::close(copy);
        return false;
    }
    while (const dirent* entry = ::readdir(dir))
        if (IsGameFile(entry->d_name))
            names.emplace_back(entry->d_name);
    ::closedir(dir);
    return true;
}

// Relative to the opened folder, so a link swapped in for the folder
// meanwhile changes nothing; a folder under a game file's name is left.
bool DataFolder::DeleteEntry(int folder, const fs::path& real, const std::string& name) {
    struct stat status {};
    if (::fstatat(folder, name.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode)) {
        Log::Error("Reset: " + (real / name).string() + " is a folder; it is left as it is");
        return false;
    }
    if (::unlinkat(folder, name.c_str(), 0) != 0 && errno != ENOENT) {
        Log::Error("Reset: cannot delete " + (real / name).string() + " (" + ErrnoText() + ")");
        return false;
    }
    return true;
}

} // namespace platform
