#pragma once
#include "platform/services/AtomicJsonFile.h"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace platform {

// Integer preferences ("preferences.json" in the persistent data folder),
// written through on every change, replaced atomically like the save store.
class PreferenceStore {
public:
    static constexpr const char* kFileName = "preferences.json";

    // folder: the persistent data folder; empty keeps the values in memory only.
    explicit PreferenceStore(const std::filesystem::path& folder);

    // The stored value, or fallback when missing or not an integer (logged).
    int GetInt(const std::string& key, int fallback = 0);
    bool HasKey(const std::string& key);
    // Stores and writes the file at once.
    void SetInt(const std::string& key, int value);
    // Forgets every value and writes the empty store.
    void DeleteAll();
    // Writes the values and waits for the disk.
    void Save();
    // Forgets every value without touching the file (the folder was emptied).
    void Clear() { keys_.reset(); }

private:
    nlohmann::json& Keys();

    std::optional<AtomicJsonFile> file_;
    std::optional<nlohmann::json> keys_;
};

} // namespace platform
