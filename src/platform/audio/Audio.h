#pragma once
#include "platform/core/EngineSystem.h"

#include <SDL_audio.h>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// The game's sound: one looping music track and one-shot effects, clips of content/audio/ (16-bit mono WAV).
// Nothing is heard until a window run opens the device; headless and screenshot runs stay silent and need
// none. Without a device the state (music on or off) is kept all the same, so it is heard once one opens.
class Audio final : public EngineSystem {
public:
    static constexpr int kRate = 22050;
    static constexpr const char* kMusic = "music";

    ~Audio() override;
    static Audio& Current();

    // Opens the default output device; where there is none, says so in one log line and stays silent.
    bool OpenDevice();
    bool DeviceOpen() const { return device_ != 0; }

    // Starts or stops the music at once.
    void SetMusic(bool on);
    bool MusicPlaying() const { return musicOn_; }
    // Plays an effect by name ("catch" is content/audio/catch.wav) when a device is open.
    void PlayEffect(const std::string& name);
    // Reads a clip into the cache; false, with the reason in the log, when it is missing or not 16-bit mono.
    bool Load(const std::string& name);

private:
    using Clip = std::vector<int16_t>;
    struct Voice {
        std::shared_ptr<const Clip> clip;
        size_t at = 0;
    };

    std::shared_ptr<const Clip> Find(const std::string& name);
    static void Fill(void* self, Uint8* stream, int bytes);
    void Mix(int16_t* out, size_t samples);

    SDL_AudioDeviceID device_ = 0;
    bool musicOn_ = false;
    std::map<std::string, std::shared_ptr<const Clip>> clips_;
    // Read by the device's thread, under the device's lock.
    Voice music_;
    std::vector<Voice> effects_;
};

} // namespace platform
