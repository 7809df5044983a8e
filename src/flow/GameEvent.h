#pragma once
#include "platform/core/WeakEvent.h"

// An event without arguments that components listen to; a listener is dropped
// once its owner is destroyed.
using GameEvent = platform::WeakEvent<>;
