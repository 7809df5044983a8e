#include "platform/ui/SetResolution.h"

#include "platform/reflect/TypeBuilder.h"

SR_REFLECT_NAMED(platform::SetResolution, "SetResolution") {}
