#pragma once
#include "platform/core/Handle.h"
#include "platform/data/TypeBuilder.h"
#include "platform/scene/Component.h"

namespace platform {
class Node;
}

// A wall across the track whose two doors slide open after `open` seconds and
// slam shut `close` seconds later, the wall jolting at each slam.
class MetroWall : public platform::Component {
public:
    platform::Handle<platform::Node> Dor1;
    platform::Handle<platform::Node> Dor2;
    float open = 0;
    float close = 0;

    bool Opened() const { return enabled; }

    void Update() override;

private:
    template <class T> friend struct platform::Reflect;

    void Open();
    void Shut();
    void Bump();

    float timer = 0;
    bool enabled = false;
};
