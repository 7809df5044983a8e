#pragma once
#include "platform/data/ContentLibrary.h"
#include "platform/data/LoadError.h"
#include "support/FuzzFolder.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace fuzzing {

// The common part of the content loaders' targets: a copy of the game's
// content in which each input replaces one file. Each run starts from a copy
// of a library that holds every real asset already (reading them again for
// each input would spend most of the time on files that never change) and
// that has never seen the fuzzed file (a cached one would hide the next input).
class ContentFuzz {
public:
    // file: the content path the inputs are written as ("meshes/fuzzed").
    explicit ContentFuzz(std::string file);

    // Reads the file; true when what it holds is used.
    using Load = std::function<bool(platform::ContentLibrary&, platform::LoadErrors&)>;

    const std::string& File() const { return file_; }
    // Writes the input and loads it. The loader must either use the file with
    // no error, or use nothing of it and give errors that each say where and what.
    void Run(const uint8_t* data, size_t size, const Load& load) const;

private:
    // Loads every template, mesh and animation of the real content into warm_.
    void Warm();

    FuzzFolder folder_;
    std::string file_;
    platform::ContentLibrary warm_;
};

} // namespace fuzzing
