/*
 * Registers the mask with reflection, exposing its single field by name.
 */
#include "platform/ui/Mask.h"

#include "platform/data/TypeBuilder.h"

SR_REFLECT_NAMED(platform::Mask, "Mask") {
    t.Field("showMaskGraphic", &platform::Mask::showMaskGraphic);
}
