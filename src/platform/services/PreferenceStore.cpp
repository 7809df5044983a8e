/*
 * Serves integer preferences from one JSON object, read from the file on the first access and
 * again on the first access after Clear. Each change rewrites the whole file; without a folder the
 * object in memory is all there is.
 */
#include "platform/services/PreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/services/JsonLimits.h"

namespace platform {

PreferenceStore::PreferenceStore(const std::filesystem::path& folder) {
    if (!folder.empty())
        file_.emplace(folder / kFileName);
}

// Read on first use, so that a store nobody asks for never touches the disk.
nlohmann::json& PreferenceStore::Keys() {
    if (!keys_)
        keys_ = file_ ? file_->Read() : nlohmann::json::object();
    return *keys_;
}

bool PreferenceStore::HasKey(const std::string& key) {
    return Keys().contains(key);
}

int PreferenceStore::GetInt(const std::string& key, int fallback) {
    auto it = Keys().find(key);
    if (it == Keys().end())
        return fallback;
    // The unusable value stays stored, so every read of it logs again until SetInt replaces it.
    if (!JsonLimits::IsInt32(*it)) {
        Log::Error((file_ ? file_->Path().string() : std::string("preferences")) + ": key " +
                   JsonLimits::Quote(key) + ": expected an integer within 32 bits, found " +
                   JsonLimits::Describe(*it) + "; " + std::to_string(fallback) + " applies");
        return fallback;
    }
    return it->get<int>();
}

void PreferenceStore::SetInt(const std::string& key, int value) {
    Keys()[key] = value;
    if (file_)
        file_->Write(Keys(), false);
}

void PreferenceStore::DeleteAll() {
    // An empty object, not a reset: with keys_ unset, the next Keys() would read the file again.
    keys_ = nlohmann::json::object();
    if (file_)
        file_->Write(*keys_, false);
}

void PreferenceStore::Save() {
    if (file_)
        file_->Write(Keys(), true);
}

} // namespace platform
