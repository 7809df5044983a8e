#include "ads/AdSettings.h"

#include "platform/ads/AdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/ContentLibrary.h"
#include "platform/data/ContentValidator.h"
#include "platform/data/ObjectReader.h"
#include "platform/data/ReadContext.h"

#include <algorithm>
#include <nlohmann/json.hpp>

using namespace platform;

namespace {

const bool kValidated =
    (ContentValidator::Register("config",
                                [](const std::string& path, ContentLibrary& content, LoadErrors& errors) {
                                    if (path == AdSettings::kPath)
                                        content.Load<AdSettings>(path, errors);
                                    else
                                        content.ReadJson(path, errors);
                                }),
     true);

bool IsAdUnitId(const std::string& text) {
    return text.size() == 16 && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// One member of the file: its name, where it goes, whether its text has the right form, and the form.
struct Member {
    const char* name;
    std::string AdSettings::*field;
    bool (*valid)(const std::string&);
    const char* form;
};

const Member kMembers[] = {
    {"sdkKey", &AdSettings::sdkKey, &AdSdk::IsValidSdkKey, "86 ASCII letters, digits, '-' or '_'"},
    {"interstitialAdUnitId", &AdSettings::interstitialAdUnitId, &IsAdUnitId,
     "16 lowercase hexadecimal digits"},
    {"rewardedAdUnitId", &AdSettings::rewardedAdUnitId, &IsAdUnitId, "16 lowercase hexadecimal digits"},
    {"bannerAdUnitId", &AdSettings::bannerAdUnitId, &IsAdUnitId, "16 lowercase hexadecimal digits"},
    {"userId", &AdSettings::userId, [](const std::string& s) { return !s.empty(); },
     "a text that is not empty"},
};

// Reads the members into settings; the values themselves never go into an error (one is the SDK key).
void ReadMembers(const nlohmann::json& json, const std::string& path, AdSettings& settings,
                 LoadErrors& errors) {
    for (const Member& m : kMembers) {
        const std::string pointer = std::string("/") + m.name;
        auto it = json.find(m.name);
        if (it == json.end())
            errors.push_back({path, pointer, std::string("missing; expected ") + m.form});
        else if (!it->is_string() || !m.valid(it->get<std::string>()))
            errors.push_back({path, pointer, std::string("expected ") + m.form});
        else
            settings.*m.field = it->get<std::string>();
    }
    std::vector<std::string> known;
    for (const Member& m : kMembers)
        known.push_back(m.name);
    ReadContext context(path, nullptr, errors);
    ObjectReader::CheckMembers(json, context, known);
}

} // namespace

std::shared_ptr<AdSettings> AdSettings::LoadAsset(const std::string& path, ContentLibrary& content,
                                                  LoadErrors& errors) {
    auto settings = std::make_shared<AdSettings>();
    settings->path_ = path;
    const size_t before = errors.size();
    std::optional<nlohmann::json> json = content.ReadJson(path, errors);
    // Errors name the file itself, so that it can be opened from the message.
    const std::string file = ContentLibrary::FileName(path);
    if (json && !json->is_object())
        errors.push_back({file, "", "expected an object of ad settings"});
    else if (json)
        ReadMembers(*json, file, *settings, errors);
    if (errors.size() == before)
        return settings;
    // Nothing of a file with an error is used; the empty settings are kept so the errors are told once.
    auto empty = std::make_shared<AdSettings>();
    empty->path_ = path;
    return empty;
}

std::shared_ptr<const AdSettings> AdSettings::Current() {
    LoadErrors errors;
    auto settings = Engine::Current().Content().Load<AdSettings>(kPath, errors);
    for (const LoadError& e : errors)
        Log::Error(e.ToString());
    return settings;
}
