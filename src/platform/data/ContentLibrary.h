#pragma once
#include "platform/data/LoadError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

// The content folder: data files by their path relative to it ("templates/star"
// names templates/star.json). Loaded assets are cached, failures are not.
// An asset type A provides:
//   static std::string AssetKind();  // "a node template"
//   static std::shared_ptr<A> LoadAsset(const std::string& path, ContentLibrary&, LoadErrors&);
//   const std::string& AssetPath() const;
class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

    const std::filesystem::path& Root() const { return root_; }

    template <class A> std::shared_ptr<const A> Load(const std::string& path, LoadErrors& errors) {
        Key key{std::type_index(typeid(A)), path};
        if (auto it = cache_.find(key); it != cache_.end())
            return std::static_pointer_cast<const A>(it->second);
        if (loading_.count(key)) {
            errors.push_back({path, "", "refers to itself through its own contents"});
            return nullptr;
        }
        loading_.insert(key);
        std::shared_ptr<const A> asset = A::LoadAsset(path, *this, errors);
        loading_.erase(key);
        if (asset)
            cache_[key] = asset;
        return asset;
    }

    // The file of a content path: inside the root, ".json" added when there is
    // no extension. Empty (with an error) for absolute paths or ones that climb out.
    std::optional<std::filesystem::path> Resolve(const std::string& path, LoadErrors& errors) const;
    // Reads a JSON file (comments allowed); syntax errors give line and column.
    std::optional<nlohmann::json> ReadJson(const std::string& path, LoadErrors& errors) const;
    // Every .json file under the root, as content paths without extension, sorted.
    std::vector<std::string> ListJsonFiles() const;
    void ClearCache() { cache_.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    std::filesystem::path root_;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::set<Key> loading_;
};

} // namespace platform
