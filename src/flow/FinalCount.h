#pragma once
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace platform {
class Text;
}

// The bonus run's star counter: a label the game manager writes the count into.
// It lives with the flow so that the game manager can hold it without reaching
// the hand run, which finds it when the bonus field is built.
class FinalCount : public platform::Component {
public:
    platform::Handle<platform::Text> text;

    // The label shows cnt in decimal.
    void UpdateCount(int cnt);
};
