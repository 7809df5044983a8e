#pragma once
#include "platform/services/AtomicJsonFile.h"
#include "platform/services/BackgroundWriter.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// The typed key-value save store: bool, int, float and list-of-int keys in one
// file ("save.json") of the persistent data folder. Reads come from memory;
// Save replaces the file atomically. A key of the wrong type reads as missing,
// with an error naming the file and the key and a copy of the file kept aside.
class SaveStore {
public:
    static constexpr const char* kFileName = "save.json";
    // A value read from the file is kept only within these (see Load).
    static constexpr int kMaxValueDepth = 8;
    static constexpr size_t kMaxKeyBytes = 4096;

    // folder: the persistent data folder; empty keeps everything in memory only.
    explicit SaveStore(const std::filesystem::path& folder, FileSystem& files = FileSystem::Posix());
    // Writes what a background save left pending.
    ~SaveStore();
    SaveStore(const SaveStore&) = delete;
    SaveStore& operator=(const SaveStore&) = delete;

    // Reads the file afresh (an unreadable one is set aside and reads as empty).
    // A key whose value nests deeper than kMaxValueDepth or whose key and value
    // take more than kMaxKeyBytes written out is dropped, with one warning and
    // a copy of the file kept aside: every save rewrites every key.
    void Load();
    // Forgets every key without touching the file (the folder was emptied).
    void Clear();
    // Writes every key at once; false when it cannot (logged once until a save succeeds again). Writing in
    // the background, it hands the keys to the writing thread and is true; a failure is logged by the next
    // Save or Flush.
    bool Save();
    // Whether Save writes on a thread of its own (the game does; off, Save has written when it returns).
    void SetWriteInBackground(bool on);
    // Returns once every background save is written, and logs how the writes went.
    void Flush();

    bool HasKey(const std::string& key) const;
    // The value, or nothing when the key is missing or holds another type.
    std::optional<bool> GetBool(const std::string& key);
    std::optional<int> GetInt(const std::string& key);
    std::optional<float> GetFloat(const std::string& key);
    std::optional<std::vector<int>> GetIntList(const std::string& key);

    void SetBool(const std::string& key, bool value) { keys_[key] = value; }
    void SetInt(const std::string& key, int value) { keys_[key] = value; }
    void SetFloat(const std::string& key, float value);
    void SetIntList(const std::string& key, const std::vector<int>& value) { keys_[key] = value; }

    // Reports a key whose value the caller cannot use: an error naming the file,
    // the key, what was expected and what replaces the value, and a copy of the
    // file as it was read kept aside (once per load), since the next save
    // rewrites the key.
    void ReportBadValue(const std::string& key, const std::string& expected,
                        const std::string& replacement = "the default");

    // Hears every object the store saves, once it is written or handed to the writing thread; returns an id
    // for RemoveListener.
    using Listener = std::function<void(const nlohmann::json& saved)>;
    int AddListener(Listener listener);
    void RemoveListener(int id) { listeners_.erase(id); }

    // Whether Save waits until the file is on the device (see docs/save-store.md).
    bool FlushToDevice() const { return flushToDevice_; }
    void SetFlushToDevice(bool on) { flushToDevice_ = on; }
    // The store's file; empty without a data folder.
    std::filesystem::path FilePath() const;
    // How many times Save has written the file (or handed it over) since the store was made (traces and
    // tests read it).
    int SaveCount() const { return saveCount_; }

private:
    const nlohmann::json* Find(const std::string& key) const;
    void DropLargeValues();
    void ReportBackgroundWrite();

    std::optional<AtomicJsonFile> file_;
    // Declared after the file it writes, so that it stops first.
    std::unique_ptr<BackgroundWriter> writer_;
    nlohmann::json keys_ = nlohmann::json::object();
    bool flushToDevice_ = false;
    bool keptAside_ = false;
    bool warnedNoFolder_ = false;
    int saveCount_ = 0;
    std::map<int, Listener> listeners_;
    int nextListener_ = 1;
};

} // namespace platform
