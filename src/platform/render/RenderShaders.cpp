/*
 * Holds the shader sources that RenderSystem links into three programs: the two mesh vertex
 * shaders each with the lit fragment shader, and the blend pair. The vertex stages pass on world
 * positions, from which the fragment stages take the distance for fog and, for meshes, the facing
 * normal. Fog works alike in all: with start 10 and end 30, a point 15 away is a quarter fog
 * colour. Uniforms are looked up by name, so a rename here must be made in RenderSystem too. The
 * version line has to come first in a source, hence no line break after the opening bracket.
 */
#include "platform/render/RenderShaders.h"

namespace platform {

// The world position is kept apart from gl_Position because the fragment stage needs it before
// projection. No normal is read, so a mesh's own normals have no effect on its shading.
const char* const RenderShaders::kLitVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Each bone matrix takes its vertices straight to world space, which is why there is no uModel.
// RenderSystem uploads matrices in groups starting at element 0, so aBone counts within a group,
// must stay below 32, and a group may not be larger than this array.
const char* const RenderShaders::kSkinnedVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in float aBone;
uniform mat4 uBones[32];
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
void main() {
    vec4 world = uBones[int(aBone)] * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Flat shading from the screen-space derivatives of the world position: every
// triangle gets its own facing normal whatever the mesh's normals or winding.
const char* const RenderShaders::kLitFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
uniform vec4 uTint;
uniform float uLightWrap;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uSkyShade;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog; // start, end, on (0 or 1)
out vec4 fragColor;
void main() {
    vec3 toCamera = uCameraPosition - vWorld;
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, toCamera) < 0.0) n = -n;
    // A wrap above 0 lets the light reach on round faces past the line where they turn from it.
    float diffuse = max((dot(n, -uLightDirection) + uLightWrap) / (1.0 + uLightWrap), 0.0);
    // Faces turned to the sky get a little more ambient than those turned down.
    float sky = 1.0 - uSkyShade + uSkyShade * n.y;
    vec4 base = vColor * uTint;
    vec3 lit = base.rgb * (uAmbient * sky + uLightColor * diffuse);
    float fog = uFog.z * clamp((length(toCamera) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor.rgb, fog), base.a);
}
)";

// Positions arrive already in world space. The shape number comes as a float and is rounded, since
// plain truncation would turn 1.999 into 1; it is passed flat because integers cannot be
// interpolated, so a quad's corners should all carry the same one. The fragment stage stretches uv
// from 0..1 to -1..1 around the centre: uv (1, 0.5) becomes (1, 0), right on the disc's edge,
// where the mask is 0.
const char* const RenderShaders::kBlendVertex = R"(#version 300 es
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aColor;
layout(location = 2) in vec2 aUv;
layout(location = 3) in float aShape;
uniform mat4 uViewProjection;
out vec3 vWorld;
out vec4 vColor;
out vec2 vUv;
flat out int vShape;
void main() {
    vWorld = aPosition;
    vColor = aColor;
    vUv = aUv;
    vShape = int(aShape + 0.5);
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Shapes: 0 solid, 1 disc, 2 five-pointed star, both with edges smoothed over a pixel;
// the texture (white for plain shapes) multiplies the colour.
const char* const RenderShaders::kBlendFragment = R"(#version 300 es
precision highp float;
in vec3 vWorld;
in vec4 vColor;
in vec2 vUv;
flat in int vShape;
uniform vec3 uCameraPosition;
uniform vec4 uFogColor;
uniform vec3 uFog;
uniform sampler2D uTexture;
out vec4 fragColor;
float Star(vec2 p) {
    // Distance-like field of a five-pointed star, positive inside.
    float angle = atan(p.x, p.y);
    float sector = 6.2831853 / 5.0;
    float a = mod(angle + sector * 0.5, sector) - sector * 0.5;
    float r = length(p);
    float edge = mix(0.42, 1.0, pow(1.0 - abs(a) / (sector * 0.5), 2.2));
    return edge - r;
}
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float mask = 1.0;
    if (vShape == 1) {
        float d = 1.0 - length(p);
        mask = clamp(d / max(fwidth(d), 1e-4), 0.0, 1.0);
    } else if (vShape == 2) {
        float d = Star(p);
        mask = clamp(d / max(fwidth(d), 1e-4), 0.0, 1.0);
    }
    float fog = uFog.z * clamp((length(uCameraPosition - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    // Images are stored top row first; uv (0, 0) is their bottom left.
    vec4 color = vColor * texture(uTexture, vec2(vUv.x, 1.0 - vUv.y));
    float alpha = color.a * mask;
    if (alpha <= 0.002) discard;
    fragColor = vec4(mix(color.rgb, uFogColor.rgb, fog), alpha);
}
)";

} // namespace platform
