#pragma once
#include "platform/engine/Engine.h"

#include <filesystem>
#include <map>
#include <string>

// An engine started on a throwaway content folder holding one empty scene
// (plus any files a benchmark adds), with the console log off.
class BenchEngine {
public:
    // name: the folder's name under the temporary folder; files: content path -> text.
    explicit BenchEngine(const std::string& name, const std::map<std::string, std::string>& files = {});
    platform::Engine& Get() { return engine_; }

private:
    static platform::EngineConfig Config(const std::string& name,
                                         const std::map<std::string, std::string>& files);
    platform::Engine engine_;
};
