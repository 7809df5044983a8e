/*
 * Mixes one looping music clip and a short list of one-shot effects into a mono 16-bit stream for
 * SDL. Calls from the game get their clip through the cache and then change the voices under the
 * device's lock, while SDL asks for samples through Fill, which passes the buffer to Mix. Voices
 * share ownership of their clips, so the samples stay alive while they play.
 */
#include "platform/audio/Audio.h"

#include "platform/core/Log.h"
#include "platform/engine/Engine.h"

#include <SDL.h>
#include <algorithm>

namespace platform {

namespace {
// Effects sounding at once; a new one past this replaces the oldest.
constexpr size_t kMaxEffects = 8;
} // namespace

Audio::~Audio() {
    // Closing the device ends the callbacks, which use the voices of this object, before those
    // members are destroyed.
    if (device_)
        SDL_CloseAudioDevice(device_);
}

Audio& Audio::Current() {
    return Engine::Current().GetOrAddSystem<Audio>();
}

bool Audio::OpenDevice() {
    if (device_)
        return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Info(std::string("Audio: no sound here (") + SDL_GetError() + "); playing silently");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &Audio::Fill;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The last 0 allows no change of format, so SDL converts for the device where needed and Mix
    // can count on mono 16-bit samples at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device_) {
        Log::Info(std::string("Audio: no output device (") + SDL_GetError() + "); playing silently");
        return false;
    }
    // SDL opens a device paused, so music switched on earlier is in place before the first
    // callback runs.
    SetMusic(musicOn_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void Audio::SetMusic(bool on) {
    musicOn_ = on;
    // Found before the lock is taken: a first use reads a file, which would hold up the audio
    // thread.
    std::shared_ptr<const Clip> clip = on && device_ ? Find(kMusic) : nullptr;
    if (device_)
        SDL_LockAudioDevice(device_);
    music_ = {clip, 0};
    if (device_)
        SDL_UnlockAudioDevice(device_);
}

void Audio::PlayEffect(const std::string& name) {
    if (!device_)
        return;
    std::shared_ptr<const Clip> clip = Find(name);
    if (!clip)
        return;
    SDL_LockAudioDevice(device_);
    if (effects_.size() >= kMaxEffects)
        effects_.erase(effects_.begin());
    effects_.push_back({clip, 0});
    SDL_UnlockAudioDevice(device_);
}

std::shared_ptr<const Audio::Clip> Audio::Find(const std::string& name) {
    auto it = clips_.find(name);
    // A clip that failed earlier has a null entry, so it is found here and its file is not tried
    // again.
    if (it == clips_.end() && Load(name))
        it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool Audio::Load(const std::string& name) {
    if (clips_.count(name))
        return clips_[name] != nullptr;
    std::string path = (Engine::Current().Content().Root() / "audio" / (name + ".wav")).string();
    SDL_AudioSpec layout{};
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    clips_[name] = nullptr; // a clip that fails is reported once
    if (!SDL_LoadWAV(path.c_str(), &layout, &data, &bytes)) {
        Log::Warning("Audio: cannot read audio/" + name + ".wav: " + SDL_GetError());
        return false;
    }
    bool usable = layout.format == AUDIO_S16LSB && layout.channels == 1 && layout.freq == kRate;
    if (usable) {
        // Two bytes make one sample: 1000 bytes give 500.
        auto clip = std::make_shared<Clip>(bytes / 2);
        SDL_memcpy(clip->data(), data, clip->size() * 2);
        clips_[name] = std::move(clip);
    } else {
        Log::Warning("Audio: audio/" + name + ".wav is not 16-bit mono at " + std::to_string(kRate) + " Hz");
    }
    SDL_FreeWAV(data);
    return usable;
}

void Audio::Fill(void* self, Uint8* stream, int bytes) {
    static_cast<Audio*>(self)->Mix(reinterpret_cast<int16_t*>(stream), size_t(bytes) / 2);
}

void Audio::Mix(int16_t* out, size_t samples) {
    for (size_t i = 0; i < samples; ++i) {
        // Summed in an int and clamped at the end, so loud voices flatten instead of wrapping
        // round: 30000 + 10000 comes out as 32767.
        int sum = 0;
        if (music_.clip && !music_.clip->empty()) {
            sum += (*music_.clip)[music_.at] / 2; // under the effects
            music_.at = (music_.at + 1) % music_.clip->size();
        }
        for (Voice& v : effects_)
            if (v.at < v.clip->size())
                sum += (*v.clip)[v.at++];
        out[i] = int16_t(std::clamp(sum, -32768, 32767));
    }
    std::erase_if(effects_, [](const Voice& v) { return v.at >= v.clip->size(); });
}

} // namespace platform
