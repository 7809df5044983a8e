#pragma once
#include "platform/data/LoadError.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace platform {

class ContentLibrary;

// Checks every data file of a content folder the way the game loads it, by
// the folder a file sits in (scenes/, templates/, ...); files of other folders
// must at least be valid JSON. Asset kinds add their folders with Register.
class ContentValidator {
public:
    using Check = std::function<void(const std::string& path, ContentLibrary& content, LoadErrors& errors)>;
    // Files whose content path starts with "folder/" are checked with check.
    static void Register(const std::string& folder, Check check);
    // Every error of every file under root, and of the build list.
    static LoadErrors ValidateAll(const std::filesystem::path& root);

private:
    static std::map<std::string, Check>& Checks();
};

} // namespace platform
