/*
 * Registers the component with reflection under its name, without any fields.
 */
#include "platform/ui/SetResolution.h"

#include "platform/data/TypeBuilder.h"

SR_REFLECT_NAMED(platform::SetResolution, "SetResolution") {}
