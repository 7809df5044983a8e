#include "platform/services/SaveStore.h"

#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

bool IsInt32(const nlohmann::json& v) {
    if (!v.is_number_integer())
        return false;
    if (v.is_number_unsigned())
        return v.get<uint64_t>() <= uint64_t(std::numeric_limits<int>::max());
    auto i = v.get<int64_t>();
    return i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max();
}

} // namespace

SaveStore::SaveStore(const std::filesystem::path& folder) {
    if (!folder.empty())
        file_.emplace(folder / kFileName);
}

std::filesystem::path SaveStore::FilePath() const {
    return file_ ? file_->Path() : std::filesystem::path();
}

void SaveStore::Load() {
    keptAside_ = false;
    if (file_) // without a folder, memory is the store
        keys_ = file_->Read();
}

void SaveStore::Clear() {
    keptAside_ = false;
    keys_ = nlohmann::json::object();
}

bool SaveStore::Save() {
    if (!file_) {
        if (!std::exchange(warnedNoFolder_, true))
            Log::Warning("No persistent data folder: saved state lasts only while the game runs");
        return false;
    }
    if (!file_->Write(keys_, flushToDevice_))
        return false;
    ++saveCount_;
    return true;
}

bool SaveStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

const nlohmann::json* SaveStore::Find(const std::string& key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &*it;
}

// The bad value must survive the next Save, which rewrites the key: the file
// as it was is copied aside once per load.
void SaveStore::ReportWrongType(const std::string& key, const char* expected) {
    std::string where = file_ ? file_->Path().string() : std::string("save store");
    std::string aside;
    if (file_ && !std::exchange(keptAside_, true))
        if (auto copy = file_->CopyAside())
            aside = " (the file is kept as " + copy->filename().string() + ")";
    Log::Error(where + ": key \"" + key + "\": expected " + expected + ", found " + Find(key)->dump() +
               "; the default applies" + aside);
}

std::optional<bool> SaveStore::GetBool(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        ReportWrongType(key, "a boolean");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<int> SaveStore::GetInt(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    if (!IsInt32(*v)) {
        ReportWrongType(key, "an integer within 32 bits");
        return std::nullopt;
    }
    return v->get<int>();
}

std::optional<float> SaveStore::GetFloat(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_number() || !std::isfinite(v->get<double>())) {
        ReportWrongType(key, "a number");
        return std::nullopt;
    }
    return v->get<float>();
}

std::optional<std::vector<int>> SaveStore::GetIntList(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    bool ok = v->is_array();
    for (size_t i = 0; ok && i < v->size(); ++i)
        ok = IsInt32((*v)[i]);
    if (!ok) {
        ReportWrongType(key, "a list of integers within 32 bits");
        return std::nullopt;
    }
    return v->get<std::vector<int>>();
}

void SaveStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; such a value would not read back.
    keys_[key] = std::isfinite(value) ? value : 0.0f;
}

} // namespace platform
