/*
 * Makes a randomly named folder under the system's temporary directory, filled with the game's
 * content on request, and deletes it on destruction. Inputs are written in between as ordinary
 * files.
 */
#include "support/FuzzFolder.h"

#include "support/Require.h"

#include <fstream>
#include <random>

namespace fuzzing {

namespace fs = std::filesystem;

FuzzFolder::FuzzFolder(bool withContent) {
    std::random_device random;
    root_ = fs::temp_directory_path() / ("sr-fuzz-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(root_);
    if (withContent)
        fs::copy(SR_CONTENT_DIR, root_, fs::copy_options::recursive);
}

FuzzFolder::~FuzzFolder() {
    // With an error_code remove_all reports a failure instead of throwing, which in a destructor
    // would end the process.
    std::error_code ec;
    fs::remove_all(root_, ec);
}

void FuzzFolder::Write(const std::string& relativePath, const uint8_t* data, size_t size) const {
    fs::path file = root_ / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
    // The flush brings out a failed open or write here, before a target reads a partial file.
    Require(bool(out.flush()), "cannot write the input to " + file.string());
}

void FuzzFolder::Empty() const {
    for (const auto& entry : fs::directory_iterator(root_))
        fs::remove_all(entry.path());
}

} // namespace fuzzing
