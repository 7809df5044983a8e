#include "platform/services/Services.h"

#include "platform/engine/Engine.h"
#include "platform/services/DataFolder.h"

namespace platform {

namespace {

// A relative folder would name another place once the working folder
// changes, and a reset refuses it: it is fixed at start-up.
std::filesystem::path Absolute(const std::filesystem::path& folder) {
    std::error_code ec;
    std::filesystem::path absolute = folder.empty() ? folder : std::filesystem::absolute(folder, ec);
    return ec ? folder : absolute;
}

} // namespace

Services::Services(const std::filesystem::path& dataDir)
    : EngineSystem(SystemPhase::Services), saveStore(Absolute(dataDir)), preferences(Absolute(dataDir)),
      analytics(Absolute(dataDir)), dataDir_(Absolute(dataDir)) {}

Services& Services::Get() {
    Engine& engine = Engine::Current();
    if (Services* s = engine.FindSystem<Services>())
        return *s;
    auto services = std::make_unique<Services>(engine.Config().dataDir);
    services->saveStore.SetWriteInBackground(engine.Config().savesInBackground);
    return engine.AddSystem(std::move(services));
}

bool Services::ResetDataFolder() {
    saveStore.Flush(); // a save still being written would bring the file back
    // Without a folder the stores live in memory only: forgetting them is the whole reset.
    bool ok = dataDir_.empty() || DataFolder::DeleteGameFiles(dataDir_);
    saveStore.Clear();
    preferences.Clear();
    return ok;
}

} // namespace platform
