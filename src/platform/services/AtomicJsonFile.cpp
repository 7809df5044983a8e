/*
 * Loads and saves one JSON object in a file so that a save replaces the old contents whole or
 * leaves them alone. Read gives an empty object when the file is missing or unusable, and moves an
 * unusable one aside under a stamped name. Write goes through a temporary file and a rename. The
 * helpers return the reason for a failure as text, with an empty string meaning success. The text
 * of the last successful Read stays in lastText_, which CopyAside later works from.
 */
#include "platform/services/AtomicJsonFile.h"

#include "platform/core/Log.h"
#include "platform/services/JsonLimits.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>

namespace platform {

namespace fs = std::filesystem;

namespace {

// A parser's message quotes the token it stopped at, which a hostile file can make any length.
constexpr size_t kShownMessage = 200;

// Reads errno, so it has to be called before anything else can overwrite the failed call's value.
std::string Failed(const std::string& what) {
    return what + " (" + std::strerror(errno) + ")";
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a pipe";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "a special file";
}

// Why fd cannot be read as a small regular file, or "" with text holding it.
std::string ReadOpen(FileSystem& files, int fd, std::string& text) {
    struct stat status {};
    if (files.Stat(fd, status) != 0)
        return Failed("cannot be examined");
    // Checked on the open descriptor rather than the path, so the file examined is the one that is
    // read.
    if (!S_ISREG(status.st_mode))
        return std::string("is ") + KindOf(status.st_mode) + ", not a regular file";
    if (!files.ReadUpTo(fd, AtomicJsonFile::kMaxBytes, text))
        return Failed("cannot be read");
    // Judged by the bytes actually read, not by the size from stat; a file of exactly kMaxBytes
    // still passes.
    if (text.size() > AtomicJsonFile::kMaxBytes)
        return "is larger than 1 MiB";
    return "";
}

// Opens only what is a regular file by its own name: a link is not followed,
// and a pipe or device never blocks the open.
std::string ReadRegular(FileSystem& files, const fs::path& path, std::string& text, bool& missing) {
    text.clear();
    int fd = files.Open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // Only ENOENT counts as missing. The returned reason is non-empty then too, so callers
        // that treat absence as normal must look at missing first.
        missing = errno == ENOENT;
        return errno == ELOOP ? "is a link (links are not followed)" : Failed("cannot be opened");
    }
    missing = false;
    std::string why = ReadOpen(files, fd, text);
    files.Close(fd);
    return why;
}

// Resolves to whole seconds, so two stamps can be equal; FreeAsideName numbers such clashes.
std::string UtcStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

} // namespace

nlohmann::json AtomicJsonFile::Read() {
    bool missing = false;
    std::string why = ReadRegular(*files_, file_, lastText_, missing);
    nlohmann::json object = nlohmann::json::object();
    // A first start without a file is normal: nothing is logged or moved.
    if (missing)
        return object;
    if (why.empty())
        why = Parse(lastText_, object);
    if (!why.empty()) {
        // Text that could not be used is not kept for CopyAside.
        lastText_.clear();
        ReportUnreadable(why);
        // A fresh object, since Parse may have left an array or a number in the other one.
        return nlohmann::json::object();
    }
    return object;
}

std::string AtomicJsonFile::Parse(const std::string& text, nlohmann::json& object) const {
    // Runs on the raw text, so input nested too deeply is refused before any value is built from
    // it.
    if (auto at = JsonLimits::TooDeepAt(text, kMaxDepth))
        return "nests arrays and objects deeper than " + std::to_string(kMaxDepth) + " levels (at byte " +
               std::to_string(*at) + ")";
    try {
        object = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers beyond a double alike.
        return "is not valid JSON (" + std::string(e.what()).substr(0, kShownMessage) + ")";
    }
    // Valid JSON such as [1, 2] or 42 is refused here, as callers expect keys.
    if (!object.is_object())
        return "does not hold a JSON object of keys";
    return "";
}

void AtomicJsonFile::ReportUnreadable(const std::string& why) const {
    // Moved before logging, because the message names where the file went.
    auto aside = MoveAside();
    Log::Error(file_.string() + ": " + why + "; " +
               (aside ? "kept as " + aside->filename().string() : std::string("could not be moved aside")) +
               ", the defaults apply");
}

bool AtomicJsonFile::Write(const nlohmann::json& object, bool flushToDevice) {
    return Report(Replace(TextOf(object), flushToDevice));
}

// Compact, on one line. Strings that are not valid UTF-8 get replacement characters, where the
// default handler would throw and lose the save.
std::string AtomicJsonFile::TextOf(const nlohmann::json& object) {
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

// Turns a reason into the result of Write and logs only changes of state: fail, fail, succeed
// gives one error and one info line.
bool AtomicJsonFile::Report(const std::string& why) {
    if (!why.empty()) {
        if (!std::exchange(failing_, true))
            Log::Error(file_.string() + ": cannot be written: " + why +
                       "; the previous file stays, and what is in memory is written by the next save that "
                       "succeeds (until then this is not logged again)");
        return false;
    }
    if (std::exchange(failing_, false))
        Log::Info(file_.string() + ": written again");
    return true;
}

std::string AtomicJsonFile::Replace(const std::string& text, bool flushToDevice) const {
    std::error_code ec;
    // The error is dropped on purpose of order: if the folder is still absent, creating the
    // temporary file fails and gives the reason.
    fs::create_directories(file_.parent_path(), ec);
    // Beside the target, so the rename stays within one file system, where it replaces the old
    // file in one step.
    std::string temp = file_.string() + ".tmp";
    std::string why = WriteTemp(temp, text, flushToDevice);
    // Reached only with a fully written and closed temporary file; renaming earlier could put a
    // partial one in place of good data.
    if (why.empty() && files_->Rename(temp.c_str(), file_.c_str()) != 0)
        why = Failed("rename");
    if (!why.empty()) {
        files_->Unlink(temp.c_str());
        return why;
    }
    // The new file is already in place, so a failed folder flush is a warning and the save still
    // counts as done.
    if (flushToDevice)
        FlushFolder();
    return "";
}

// The temporary file is made afresh and exclusively: whatever stands under
// its name (a stale file, a planted link) goes as a name first, and the open
// fails rather than write through anything that appears meanwhile.
std::string AtomicJsonFile::WriteTemp(const std::string& temp, const std::string& text,
                                      bool flushToDevice) const {
    // The result is ignored: usually there is nothing to remove, and if a name remains, O_EXCL
    // makes the open fail.
    files_->Unlink(temp.c_str());
    int fd = files_->Open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return Failed("cannot create " + fs::path(temp).filename().string());
    std::string why;
    if (!files_->WriteAll(fd, text))
        why = Failed("write");
    else if (flushToDevice && files_->Sync(fd) != 0)
        why = Failed("fsync");
    // Closes in every case but keeps the first reason, so a close error never hides a failed write
    // or fsync. Replace removes the leftover file.
    if (files_->Close(fd) != 0 && why.empty())
        why = Failed("close");
    return why;
}

// The rename itself reaches the disk only once the folder is flushed.
void AtomicJsonFile::FlushFolder() const {
    fs::path folder = file_.parent_path();
    int fd = files_->Open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    bool ok = fd >= 0 && files_->Sync(fd) == 0;
    if (fd >= 0)
        files_->Close(fd);
    if (!ok)
        Log::Warning(folder.string() + ": the folder could not be flushed to the device");
}

// Shared by the naming and by the search in KeptCopyOf, which would miss earlier copies if the two
// differed. For a file called a.json it is "a.json.bad-".
std::string AtomicJsonFile::AsidePrefix() const {
    return file_.filename().string() + ".bad-";
}

fs::path AtomicJsonFile::FreeAsideName() const {
    std::string base = (file_.parent_path() / AsidePrefix()).string() + UtcStamp();
    fs::path name = base;
    std::error_code ec;
    // Looks at the name itself, so even a link to nothing counts as taken. The first clash gets
    // "-2", the next "-3".
    for (int n = 2; fs::exists(fs::symlink_status(name, ec)); ++n)
        name = base + '-' + std::to_string(n);
    return name;
}

std::optional<fs::path> AtomicJsonFile::MoveAside() const {
    fs::path aside = FreeAsideName();
    // Renames the entry itself: a link is moved, not what it points to.
    if (files_->Rename(file_.c_str(), aside.c_str()) != 0)
        return std::nullopt;
    return aside;
}

// Leaves the original in place, unlike MoveAside, and saves the text as Read saw it, even if the
// file has changed since.
std::optional<fs::path> AtomicJsonFile::CopyAside() const {
    if (auto kept = KeptCopyOf(lastText_))
        return kept;
    return WriteCopy(lastText_);
}

// A file set aside earlier with the same text: a save that keeps failing
// must not leave a new copy at every start.
std::optional<fs::path> AtomicJsonFile::KeptCopyOf(const std::string& text) const {
    std::error_code ec;
    std::string prefix = AsidePrefix();
    for (fs::directory_iterator it(file_.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().filename().string().rfind(prefix, 0) != 0)
            continue;
        std::error_code sizeError;
        // Cheap tests first: only a candidate of equal size is read and compared. The link test is
        // separate because is_regular_file follows links.
        if (!it->is_regular_file(sizeError) || it->is_symlink(sizeError) ||
            it->file_size(sizeError) != text.size())
            continue;
        std::string kept;
        bool missing = false;
        if (ReadRegular(*files_, it->path(), kept, missing).empty() && kept == text)
            return it->path();
    }
    return std::nullopt;
}

std::optional<fs::path> AtomicJsonFile::WriteCopy(const std::string& text) const {
    fs::path aside = FreeAsideName();
    // O_EXCL makes this fail rather than overwrite if the free name was taken after it was chosen.
    int fd = files_->Open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    bool ok = files_->WriteAll(fd, text);
    // Close stands first in the condition so that it runs even after a failed write.
    ok = files_->Close(fd) == 0 && ok;
    if (!ok) {
        // A partial copy would look like a complete one later, so it is removed.
        files_->Unlink(aside.c_str());
        return std::nullopt;
    }
    return aside;
}

} // namespace platform
