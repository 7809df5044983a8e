#pragma once
#include <cstdint>
#include <vector>

struct _SDL_Joystick;

namespace platform {

// The haptics service: a global on/off switch and two pulses. A pulse rumbles
// every SDL joystick that can (when SDL's joystick part is running) and writes
// a debug log line; while the switch is off it does nothing at all.
class Haptics {
public:
    Haptics() = default;
    ~Haptics();
    Haptics(const Haptics&) = delete;
    Haptics& operator=(const Haptics&) = delete;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on) { enabled_ = on; }
    // A medium impact (a hit, a catch).
    void MediumImpact();
    // A warning (danger ahead).
    void Warning();

private:
    void Pulse(const char* name, uint16_t low, uint16_t high, uint32_t ms);
    void Rumble(uint16_t low, uint16_t high, uint32_t ms);

    bool enabled_ = true;
    std::vector<_SDL_Joystick*> opened_;
};

} // namespace platform
