#include "platform/render/Renderer.h"

#include "platform/data/TypeBuilder.h"

SR_REFLECT_NAMED(platform::Renderer, "Renderer") {
    t.Field("materialColor", &platform::Renderer::materialColor).Field("tint", &platform::Renderer::tint);
}
