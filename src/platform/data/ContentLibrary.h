#pragma once
#include "platform/data/LoadError.h"

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace platform {

// The content folder: data files by their path relative to it ("templates/star"
// names templates/star.json). Loaded assets are cached. A failure is kept only
// while the outermost load that met it runs, and met again there it reports
// its first error once more: a file reached again and again through the assets
// that load it is read once, yet is read anew when asked for later. Assets load
// one another at most kMaxLoadDepth deep.
// An asset type A provides:
//   static std::string AssetKind();  // "a node template"
//   static std::shared_ptr<A> LoadAsset(const std::string& path, ContentLibrary&, LoadErrors&);
//   const std::string& AssetPath() const;
class ContentLibrary {
public:
    static constexpr size_t kMaxLoadDepth = 32;

    explicit ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}
    // A copy has an anchor of its own (see Anchor): references read before stay with the original.
    ContentLibrary(const ContentLibrary& other);
    ContentLibrary& operator=(const ContentLibrary& other);

    const std::filesystem::path& Root() const { return root_; }

    template <class A> std::shared_ptr<const A> Load(const std::string& path, LoadErrors& errors) {
        Key key{std::type_index(typeid(A)), path};
        if (auto it = cache_.find(key); it != cache_.end())
            return std::static_pointer_cast<const A>(it->second);
        if (!CanStartLoad(key, errors))
            return nullptr;
        size_t before = errors.size();
        loading_.push_back(key);
        std::shared_ptr<const A> asset = A::LoadAsset(path, *this, errors);
        loading_.pop_back();
        EndLoad(key, asset, errors, before);
        return asset;
    }

    // The file a content path names, relative to the root: ".json" added when it has no extension.
    static std::string FileName(const std::string& path);
    // The file of a content path under the root; nothing (with an error) for a path that leaves it.
    std::optional<std::filesystem::path> Resolve(const std::string& path, LoadErrors& errors) const;
    // Reads a JSON file (comments allowed) through FileReader and JsonParser; errors give line and column.
    std::optional<nlohmann::json> ReadJson(const std::string& path, LoadErrors& errors) const;
    // Every .json file under the root, as content paths without extension, sorted.
    std::vector<std::string> ListJsonFiles() const;
    // True when a content path names a regular file under the root.
    bool HasFile(const std::string& path) const;
    void ClearCache() { cache_.clear(); }

    // Whether references read on first use (AssetRef) are read with the file that names them: the
    // validator reads everything, so that no fault waits for a player to reach it.
    void SetReadAtOnce(bool atOnce) { readAtOnce_ = atOnce; }
    bool ReadsAtOnce() const { return readAtOnce_; }
    // Lets a reference kept past the library find it gone.
    std::weak_ptr<ContentLibrary* const> Anchor() const { return anchor_; }

private:
    using Key = std::pair<std::type_index, std::string>;
    // False, with the errors to report, when the asset is failing already, loads itself or is too deep.
    bool CanStartLoad(const Key& key, LoadErrors& errors) const;
    // Caches an asset, or keeps a failure's first error (errors[before]) while an outer load runs.
    void EndLoad(const Key& key, std::shared_ptr<const void> asset, const LoadErrors& errors, size_t before);

    std::filesystem::path root_;
    std::shared_ptr<ContentLibrary* const> anchor_ = std::make_shared<ContentLibrary* const>(this);
    bool readAtOnce_ = false;
    std::map<Key, std::shared_ptr<const void>> cache_;
    std::map<Key, LoadError> failed_;
    // The loads running, outermost first.
    std::vector<Key> loading_;
};

} // namespace platform
