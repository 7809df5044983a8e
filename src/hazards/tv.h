#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace platform {
class Animator;
}

// A prop that replays its animator state "Play" every `delay` seconds.
class tv : public platform::Component {
public:
    float delay = 10;
    platform::Handle<platform::Animator> animator;

    void Update() override;

private:
    template <class T> friend struct platform::Reflect;

    float timer = 0;
    bool active = false;
};
