#include "platform/core/Log.h"
#include "platform/services/SaveStore.h"
#include "support/FuzzFolder.h"
#include "support/Require.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

namespace fs = std::filesystem;
using platform::SaveStore;

// What the game reads at start: each of its keys with its own type.
struct Reading {
    std::optional<bool> vibration, music;
    std::optional<int> level, coins, item, curSkinProgress;
    std::optional<std::vector<int>> itemByeList;
    std::optional<float> skinProgress;
    bool operator==(const Reading&) const = default;
};

Reading ReadAll(SaveStore& store) {
    return {store.GetBool("vibration"),      store.GetBool("music"),        store.GetInt("level"),
            store.GetInt("coins"),           store.GetInt("item"),          store.GetInt("curSkinProgress"),
            store.GetIntList("itemByeList"), store.GetFloat("skinProgress")};
}

std::string Text(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Whether some file of the folder holds the input byte for byte.
bool KeptVerbatim(const fs::path& folder, const std::string& input) {
    for (const auto& entry : fs::directory_iterator(folder))
        if (Text(entry.path()) == input)
            return true;
    return false;
}

// Nothing is lost by a save: the new file holds all the input held, or the
// input itself is still there (set aside, or never replaced).
bool NothingLost(const fs::path& folder, const std::string& input) {
    auto saved = nlohmann::json::parse(Text(folder / SaveStore::kFileName), nullptr, false);
    auto held = nlohmann::json::parse(input, nullptr, false);
    return (!held.is_discarded() && saved == held) || KeptVerbatim(folder, input);
}

// Whether the store set a copy of the file aside: the folder then holds more than the save file.
bool SetAside(const fs::path& folder) {
    return std::distance(fs::directory_iterator(folder), fs::directory_iterator()) > 1;
}

} // namespace

// save.json as the game reads it at start, then saved and read again: nothing
// the file held is lost, and what read well reads the same after the save.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const fuzzing::FuzzFolder folder(false);
    platform::Log::SetConsole(false);
    folder.Write(SaveStore::kFileName, data, size);
    const std::string input(reinterpret_cast<const char*>(data), size);

    SaveStore store(folder.Root());
    store.Load();
    Reading before = ReadAll(store);
    fuzzing::Require(store.Save(), "the store could not be saved");
    fuzzing::Require(NothingLost(folder.Root(), input), "the save lost what the file held");

    SaveStore again(folder.Root());
    again.Load();
    fuzzing::Require(ReadAll(again) == before, "a key read differently after a save");
    if (SetAside(folder.Root()))
        folder.Empty();
    return 0;
}
