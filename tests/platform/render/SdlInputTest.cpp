/*
 * Feeds hand-made SDL events to SdlInput and checks the input events and signals that come out.
 * Mouse, Finger and Key build the events, Feed passes them in order through one SdlInput and
 * collects the output, and ExpectEvents compares it field by field. The order matters, since
 * SdlInput remembers from one event to the next which finger is the pointer. Mouse positions go in
 * as window units and finger positions as fractions of the window; both must come out in drawable
 * pixels with y up.
 */
#include "platform/render/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

using namespace platform;
using Kind = InputEvent::Kind;
using Signal = SdlInput::Signal;

namespace {

// A 540x960 window whose drawable is twice as dense (a high-DPI screen).
constexpr glm::ivec2 kWindow{540, 960};
constexpr glm::ivec2 kDrawable{1080, 1920};

// Motion and button events keep their position in different members of the SDL_Event union, so the
// type decides which is filled; button is ignored for motion.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.which = which;
    } else {
        e.button.x = x;
        e.button.y = y;
        e.button.button = button;
        e.button.which = which;
    }
    return e;
}

SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(SDL_Keycode key, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    return e;
}

struct Expected {
    Kind kind;
    glm::vec2 position;
    std::string key;
};

// Expects no signal from any event, so app and window events that do give one are tested without
// it.
std::vector<InputEvent> Feed(SdlInput& input, const std::vector<SDL_Event>& events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events)
        EXPECT_EQ(input.Translate(e, kWindow, kDrawable, out), Signal::None);
    return out;
}

// The size is asserted first so that the loop can't index past expected; a failed ASSERT leaves
// only this helper, and the calling test goes on.
void ExpectEvents(const std::vector<InputEvent>& actual, const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(actual[i].kind, expected[i].kind);
        EXPECT_FLOAT_EQ(actual[i].position.x, expected[i].position.x);
        EXPECT_FLOAT_EQ(actual[i].position.y, expected[i].position.y);
        EXPECT_EQ(actual[i].key, expected[i].key);
    }
}

// The left button is the pointer, in drawable pixels with y up; other buttons and touch copies are ignored.
TEST(SdlInputTest, MouseIsThePointerWithYUp) {
    SdlInput input;
    auto out = Feed(input, {Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), Mouse(SDL_MOUSEMOTION, 270, 480),
                            Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT),
                            Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
                            Mouse(SDL_MOUSEBUTTONUP, 540, 960)});
    // Positions double and y flips: (10, 0) gives (20, 1920 - 0), and (540, 960) gives (1080, 1920
    // - 1920).
    ExpectEvents(out, {{Kind::PointerDown, {20, 1920}, ""},
                       {Kind::PointerMove, {540, 960}, ""},
                       {Kind::PointerUp, {1080, 0}, ""}});
}

// The first finger down is the pointer until it lifts; other fingers meanwhile do nothing.
TEST(SdlInputTest, FirstFingerIsThePrimaryPointer) {
    SdlInput input;
    auto out = Feed(input, {Finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f),
                            Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
                            Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), Finger(SDL_FINGERUP, 7, 0.5f, 0.75f),
                            Finger(SDL_FINGERDOWN, 8, 0, 1)});
    // Fractions scale by the drawable and y flips: (0.25, 0.25) gives (270, 1920 - 480). Once
    // finger 7 has lifted, a new press of finger 8 is taken as the pointer, at (0, 0).
    ExpectEvents(out, {{Kind::PointerDown, {270, 1440}, ""},
                       {Kind::PointerMove, {540, 960}, ""},
                       {Kind::PointerUp, {540, 480}, ""},
                       {Kind::PointerDown, {0, 0}, ""}});
}

TEST(SdlInputTest, KeysGoByLowerCaseNameWithoutRepeats) {
    SdlInput input;
    auto out = Feed(input, {Key(SDLK_g), Key(SDLK_g, 1), Key(SDLK_LEFT), Key(SDLK_SPACE)});
    // The second g carries the repeat flag and gives nothing, so four key events make three.
    ExpectEvents(out, {{Kind::Key, {}, "g"}, {Kind::Key, {}, "left"}, {Kind::Key, {}, "space"}});
}

TEST(SdlInputTest, AppAndWindowEventsAreSignals) {
    SdlInput input;
    std::vector<InputEvent> out;
    auto signal = [&](Uint32 type, Uint8 windowEvent = 0) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        return input.Translate(e, kWindow, kDrawable, out);
    };
    EXPECT_EQ(signal(SDL_APP_WILLENTERBACKGROUND), Signal::Pause);
    EXPECT_EQ(signal(SDL_APP_DIDENTERFOREGROUND), Signal::Resume);
    EXPECT_EQ(signal(SDL_QUIT), Signal::Quit);
    EXPECT_EQ(signal(SDL_WINDOWEVENT, SDL_WINDOWEVENT_SIZE_CHANGED), Signal::Resized);
    EXPECT_EQ(signal(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MOVED), Signal::None);
    EXPECT_TRUE(out.empty());
}

} // namespace
