/*
 * Maps content paths to files under one root, reads JSON from them and keeps the books for the
 * Load template. Load asks CanStartLoad first, puts the key on loading_, runs the asset's own
 * loader, takes the key off and then calls EndLoad. Nested loads go through the same steps, so
 * loading_ is the chain now running, and finding it empty in EndLoad means the outermost load is
 * over.
 */
#include "platform/data/ContentLibrary.h"

#include "platform/core/FileReader.h"
#include "platform/data/JsonParser.h"

#include <algorithm>

namespace platform {

namespace fs = std::filesystem;

// A ".." part is refused even in "a/../b", which would stay inside; a name such as "a..b" passes.
std::optional<fs::path> ContentLibrary::Resolve(const std::string& path, LoadErrors& errors) const {
    fs::path rel(path);
    bool climbs = std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; });
    if (path.empty() || rel.is_absolute() || climbs) {
        errors.push_back({path, "", "a content path must be relative and stay inside the content folder"});
        return std::nullopt;
    }
    return root_ / FileName(path);
}

// anchor_ is not in this list, so its default initializer makes one that holds the copy's address.
ContentLibrary::ContentLibrary(const ContentLibrary& other)
    : root_(other.root_), readAtOnce_(other.readAtOnce_), cache_(other.cache_), failed_(other.failed_),
      loading_(other.loading_) {}

// anchor_ is left alone: it holds this object's address, which assignment does not change.
ContentLibrary& ContentLibrary::operator=(const ContentLibrary& other) {
    root_ = other.root_;
    readAtOnce_ = other.readAtOnce_;
    cache_ = other.cache_;
    failed_ = other.failed_;
    loading_ = other.loading_;
    return *this;
}

bool ContentLibrary::HasFile(const std::string& path) const {
    LoadErrors unsafe;
    auto file = Resolve(path, unsafe);
    std::error_code ec;
    return file && fs::is_regular_file(*file, ec);
}

std::string ContentLibrary::FileName(const std::string& path) {
    return std::filesystem::path(path).has_extension() ? path : path + ".json";
}

std::optional<nlohmann::json> ContentLibrary::ReadJson(const std::string& path, LoadErrors& errors) const {
    auto file = Resolve(path, errors);
    if (!file)
        return std::nullopt;
    std::string error;
    std::optional<std::string> text = FileReader::Read(*file, error);
    std::optional<nlohmann::json> json = text ? JsonParser::Parse(*text, error) : std::nullopt;
    if (!json)
        errors.push_back({FileName(path), "", error});
    return json;
}

// A refusal is not itself stored in failed_, since Load returns before EndLoad: a file too deep in
// one chain may still load through a shorter one. With 32 loads running, the 33rd is refused.
bool ContentLibrary::CanStartLoad(const Key& key, LoadErrors& errors) const {
    if (auto it = failed_.find(key); it != failed_.end()) {
        // Its first error only: all of them at every mention would grow with the mentions.
        errors.push_back(it->second);
        return false;
    }
    const std::string file = FileName(key.second);
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
        errors.push_back({file, "", "refers to itself through its own contents"});
        return false;
    }
    if (loading_.size() >= kMaxLoadDepth) {
        errors.push_back({file, "",
                          "not loaded: the files that load one another from " +
                              FileName(loading_.front().second) + " to here are more than " +
                              std::to_string(kMaxLoadDepth) + " deep, the limit"});
        return false;
    }
    return true;
}

// errors may hold entries from before this load, so errors[before] is the first one of its own.
void ContentLibrary::EndLoad(const Key& key, std::shared_ptr<const void> asset, const LoadErrors& errors,
                             size_t before) {
    if (asset)
        cache_[key] = std::move(asset);
    else if (!loading_.empty() && errors.size() > before)
        failed_[key] = errors[before];
    if (loading_.empty())
        failed_.clear();
}

std::vector<std::string> ContentLibrary::ListJsonFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root_, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec)
            break;
        // Whatever else is named .json is listed too, so that reading it reports what it is.
        if (it->is_directory(ec) || it->path().extension() != ".json")
            continue;
        fs::path rel = it->path().lexically_relative(root_);
        rel.replace_extension();
        // Forward slashes on every platform, so ContentValidator can split the folder off at "/".
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
