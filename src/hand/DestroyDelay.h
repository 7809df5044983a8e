#pragma once
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

// Removes its node a fixed time after it starts; for short-lived effects.
class DestroyDelay : public platform::Component {
public:
    float delay = 1;

    void Start() override;

private:
    template <class T> friend struct platform::Reflect;

    void DestroyObject();
};
