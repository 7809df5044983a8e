/*
 * Holds all keys as one JSON object in memory: Load fills it from the file, the getters check a
 * value's type before converting it, and Save sends the whole object out and then tells the
 * listeners. With a background writer, Save passes on finished text, so the other thread never
 * touches the keys. Write outcomes come back to the thread that calls Save or Flush and are logged
 * there. Without a file, the setters and getters still work on memory.
 */
#include "platform/services/SaveStore.h"

#include "platform/core/Log.h"
#include "platform/services/JsonLimits.h"

#include <cmath>
#include <limits>

namespace platform {

namespace {

// Dropped keys named in the warning; the rest are counted.
constexpr size_t kNamedKeys = 5;

// Integers pass too. 1e39 is a finite double but lies beyond the largest float (about 3.4e38), so
// it is refused before a conversion could overflow.
bool IsFloat(const nlohmann::json& v) {
    return v.is_number() && std::isfinite(v.get<double>()) &&
           std::fabs(v.get<double>()) <= double(std::numeric_limits<float>::max());
}

// Seven keys give five quoted names and "and 2 more".
std::string NameList(const std::vector<std::string>& keys) {
    std::string text;
    for (size_t i = 0; i < keys.size() && i < kNamedKeys; ++i)
        text += (i ? ", " : "") + JsonLimits::Quote(keys[i]);
    if (keys.size() > kNamedKeys)
        text += " and " + std::to_string(keys.size() - kNamedKeys) + " more";
    return text;
}

} // namespace

SaveStore::SaveStore(const std::filesystem::path& folder, FileSystem& files) {
    if (!folder.empty())
        file_.emplace(folder / kFileName, files);
}

SaveStore::~SaveStore() {
    // The writer's own destructor would finish the writes but discard their outcomes; flushing
    // first gets failures logged.
    Flush();
}

void SaveStore::SetWriteInBackground(bool on) {
    // Outcomes must be collected before the writer is destroyed below, as they are lost with it.
    Flush();
    if (!on)
        writer_.reset();
    else if (file_ && !writer_)
        writer_ = std::make_unique<BackgroundWriter>(*file_);
}

void SaveStore::Flush() {
    if (!writer_)
        return;
    writer_->Flush();
    ReportBackgroundWrite();
}

// Needs a writer. Outcomes are reported oldest first, because a success between two failures lets
// the second be logged.
void SaveStore::ReportBackgroundWrite() {
    for (const std::string& why : writer_->TakeOutcomes())
        file_->Report(why);
}

std::filesystem::path SaveStore::FilePath() const {
    return file_ ? file_->Path() : std::filesystem::path();
}

void SaveStore::Load() {
    Flush(); // what is read back is what was saved
    keptAside_ = false;
    if (!file_) // without a folder, memory is the store
        return;
    keys_ = file_->Read();
    DropLargeValues();
}

void SaveStore::DropLargeValues() {
    std::vector<std::string> dropped;
    for (auto it = keys_.begin(); it != keys_.end();) {
        // Depth is tested first, so the recursive dump runs only on shallow values. A 6-byte key
        // with a value of 4090 bytes makes 4096 and stays; one byte more and it is dropped.
        bool large =
            JsonLimits::DeeperThan(*it, kMaxValueDepth) || it.key().size() + it->dump().size() > kMaxKeyBytes;
        if (large) {
            dropped.push_back(it.key());
            it = keys_.erase(it);
        } else {
            ++it;
        }
    }
    if (dropped.empty())
        return;
    // Stops ReportBadValue from making another copy during this load.
    keptAside_ = true;
    auto copy = file_->CopyAside();
    Log::Warning(file_->Path().string() + ": dropped " + std::to_string(dropped.size()) +
                 " key(s) nested deeper than " + std::to_string(kMaxValueDepth) + " levels or longer than " +
                 std::to_string(kMaxKeyBytes) + " bytes: " + NameList(dropped) +
                 (copy ? " (the file is kept as " + copy->filename().string() + ")" : std::string()));
}

void SaveStore::Clear() {
    keptAside_ = false;
    keys_ = nlohmann::json::object();
}

bool SaveStore::Save() {
    if (!file_) {
        // The flag is never reset, so the warning comes once in the store's lifetime.
        if (!std::exchange(warnedNoFolder_, true))
            Log::Warning("No persistent data folder: saved state lasts only while the game runs");
        return false;
    }
    if (writer_) {
        // Logs how earlier saves went; the text queued next is reported by a later call.
        ReportBackgroundWrite();
        writer_->Write(AtomicJsonFile::TextOf(keys_), flushToDevice_);
    } else if (!file_->Write(keys_, flushToDevice_)) {
        // A failed direct write is neither counted nor announced to listeners.
        return false;
    }
    ++saveCount_;
    // Copy: a listener may add or remove listeners.
    auto listeners = listeners_;
    for (auto& [id, listener] : listeners)
        listener(keys_);
    return true;
}

// Ids only count up, so a removed listener's id is not handed to a later one.
int SaveStore::AddListener(Listener listener) {
    int id = nextListener_++;
    listeners_[id] = std::move(listener);
    return id;
}

bool SaveStore::HasKey(const std::string& key) const {
    return Find(key) != nullptr;
}

// The pointer leads into keys_, so use it before the keys are changed or reloaded.
const nlohmann::json* SaveStore::Find(const std::string& key) const {
    auto it = keys_.find(key);
    return it == keys_.end() ? nullptr : &*it;
}

void SaveStore::ReportBadValue(const std::string& key, const std::string& expected,
                               const std::string& replacement) {
    std::string where = file_ ? file_->Path().string() : std::string("save store");
    std::string aside;
    // The flag is set even when copying fails, so there is one attempt per load.
    if (file_ && !std::exchange(keptAside_, true))
        if (auto copy = file_->CopyAside())
            aside = " (the file is kept as " + copy->filename().string() + ")";
    const nlohmann::json* value = Find(key);
    Log::Error(where + ": key " + JsonLimits::Quote(key) + ": expected " + expected + ", found " +
               (value ? JsonLimits::Describe(*value) : std::string("nothing")) + "; " + replacement +
               " applies" + aside);
}

std::optional<bool> SaveStore::GetBool(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    if (!v->is_boolean()) {
        ReportBadValue(key, "a boolean");
        return std::nullopt;
    }
    return v->get<bool>();
}

std::optional<int> SaveStore::GetInt(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    // 3000000000 is an integer but does not fit, so it is reported rather than wrapped.
    if (!JsonLimits::IsInt32(*v)) {
        ReportBadValue(key, "an integer within 32 bits");
        return std::nullopt;
    }
    return v->get<int>();
}

std::optional<float> SaveStore::GetFloat(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    if (!IsFloat(*v)) {
        ReportBadValue(key, "a number within the range of a float");
        return std::nullopt;
    }
    return v->get<float>();
}

std::optional<std::vector<int>> SaveStore::GetIntList(const std::string& key) {
    const nlohmann::json* v = Find(key);
    if (!v)
        return std::nullopt;
    // A value that is no array skips the loop and is never indexed; an empty list is valid.
    bool ok = v->is_array();
    for (size_t i = 0; ok && i < v->size(); ++i)
        ok = JsonLimits::IsInt32((*v)[i]);
    if (!ok) {
        ReportBadValue(key, "a list of integers within 32 bits");
        return std::nullopt;
    }
    return v->get<std::vector<int>>();
}

// The library writes non-finite numbers as null, which GetFloat would report as a bad value, so
// they are stored as 0.
void SaveStore::SetFloat(const std::string& key, float value) {
    // JSON has no NaN or infinity; such a value would not read back.
    keys_[key] = std::isfinite(value) ? value : 0.0f;
}

} // namespace platform
