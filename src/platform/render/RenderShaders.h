#pragma once

namespace platform {

// The renderer's GLSL ES 3.00 sources (see docs/rendering.md).
struct RenderShaders {
    // Lit, flat-shaded meshes: per-vertex colour times a tint, one directional light, ambient, fog.
    static const char* const kLitVertex;
    // The same for meshes whose vertices each follow one bone matrix.
    static const char* const kSkinnedVertex;
    static const char* const kLitFragment;
    // Unlit, alpha-blended strips and quads (lines, sprites, particles) with a procedural shape mask.
    static const char* const kBlendVertex;
    static const char* const kBlendFragment;
};

} // namespace platform
