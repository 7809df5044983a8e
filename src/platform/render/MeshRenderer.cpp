/*
 * Registers MeshRenderer for reflection under its short name, with Renderer as base.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/data/TypeBuilder.h"

SR_REFLECT_NAMED(platform::MeshRenderer, "MeshRenderer") {
    t.Base<platform::Renderer>();
}
