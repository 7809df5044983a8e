/*
 * Turns each kind of feedback into a rumble of fixed strength and length, sent to the attached
 * joysticks that support it, unless disabled.
 */
#include "platform/services/Haptics.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <string>

namespace platform {

Haptics::~Haptics() {
    // Shutting down the joystick subsystem invalidates the kept pointers, so they are closed only
    // while it is still up.
    if (SDL_WasInit(SDL_INIT_JOYSTICK))
        for (SDL_Joystick* j : opened_)
            SDL_JoystickClose(j);
}

void Haptics::MediumImpact() {
    Pulse("medium impact", 0x8000, 0x8000, 80);
}
void Haptics::Warning() {
    Pulse("warning", 0xC000, 0x4000, 200);
}

void Haptics::Pulse(const char* name, uint16_t low, uint16_t high, uint32_t ms) {
    if (!enabled_)
        return;
    Log::Debug(std::string("Haptics: ") + name);
    Rumble(low, high, ms);
}

// Joysticks are opened once and kept: opening one per pulse would cost far more than the pulse.
void Haptics::Rumble(uint16_t low, uint16_t high, uint32_t ms) {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK))
        return;
    // Starts after those already kept: with two open and three present, only index 2 is opened.
    for (int i = int(opened_.size()); i < SDL_NumJoysticks(); ++i)
        if (SDL_Joystick* j = SDL_JoystickOpen(i))
            opened_.push_back(j);
    for (SDL_Joystick* j : opened_)
        if (SDL_JoystickGetAttached(j) && SDL_JoystickHasRumble(j))
            SDL_JoystickRumble(j, low, high, ms);
}

} // namespace platform
