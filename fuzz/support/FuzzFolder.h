#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzzing {

// A throwaway folder a fuzz target works in: made once per process, removed
// when the process ends normally. The targets write each input into it, so
// that the game reads it through its own file paths.
class FuzzFolder {
public:
    // withContent: the folder starts as a copy of the game's content, so that
    // a fuzzed file can instance the real templates and assets.
    explicit FuzzFolder(bool withContent);
    ~FuzzFolder();
    FuzzFolder(const FuzzFolder&) = delete;
    FuzzFolder& operator=(const FuzzFolder&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    // Writes the input as the file at relativePath, replacing it.
    void Write(const std::string& relativePath, const uint8_t* data, size_t size) const;
    // Removes everything inside the folder, keeping the folder.
    void Empty() const;

private:
    std::filesystem::path root_;
};

} // namespace fuzzing
