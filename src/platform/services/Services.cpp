#include "platform/services/Services.h"

#include "platform/core/Engine.h"
#include "platform/services/DataFolder.h"

namespace platform {

Services::Services(const std::filesystem::path& dataDir)
    : saveStore(dataDir), preferences(dataDir), analytics(dataDir), dataDir_(dataDir) {}

Services& Services::Get() {
    Engine& engine = Engine::Current();
    if (Services* s = engine.FindSystem<Services>())
        return *s;
    return engine.AddSystem(std::make_unique<Services>(engine.Config().dataDir));
}

bool Services::ResetDataFolder() {
    // Without a folder the stores live in memory only: forgetting them is the whole reset.
    bool ok = dataDir_.empty() || DataFolder::DeleteContents(dataDir_);
    saveStore.Clear();
    preferences.Clear();
    return ok;
}

} // namespace platform
