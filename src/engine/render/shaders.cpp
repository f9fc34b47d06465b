// The renderer's shaders. One lit shader carries sun, hemisphere ambient, baked occlusion, point
// lights, rim light, decal, fog and the sun's shadow map; each of SHADOWS, RIM, DECAL and TEXTURED
// is a variant, so a surface pays only for what it has.
#include "engine/render/shaders.h"

#include "engine/render/gl.h"

#include <stdexcept>

namespace fv {

namespace {
// The destructors in texture.cpp ask for this before they delete GL names. It starts false, so an
// object that dies before SetAlive(true) makes no GL call.
bool g_alive = false;

// Returns a shader the caller must delete. On failure it deletes the shader itself and throws with
// the driver's log, cut to 2047 characters by the buffer and its closing zero.
GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
    // With null for the lengths, GL reads the text up to its closing zero and copies it during the
    // call, so `source` need not outlive this function.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(std::string("a shader did not compile: ") + log);
    }
    return shader;
}
}  // namespace

bool gl::Alive() {
    return g_alive;
}
// After SetAlive(false) the destructors leave their GL names alone, so objects that outlive the
// context do not call into it.
void gl::SetAlive(bool alive) {
    g_alive = alive;
}

// Both stages get the same head, so their #ifdef blocks agree: with RIM defined, one writes vRim
// and the other reads it. The version line has to come first in GLSL ES, which is why the sources
// carry none, and sampler2DShadow has no default precision there. An undefined name in #if is an
// error rather than 0, so the defines for kLitVertex must give POINT_LIGHTS a number, even if it
// is 0.
GLuint gl::Program(const std::string& vertex, const std::string& fragment, const std::string& defines) {
    std::string head = "#version 300 es\nprecision highp float;\nprecision mediump sampler2DShadow;\n" + defines + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Locations take effect only at the next link, so they are bound before it. The same four
    // numbers in every program let one vertex layout serve them all; a name that a shader does not
    // declare is ignored.
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aColour");
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them along with the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        throw std::runtime_error(std::string("a shader did not link: ") + log);
    }
    return program;
}

namespace shaders {

// Faces are flat, so everything that depends on the normal alone is worked out per vertex, and the
// vertex colour and the emission are folded into the light it passes on: the fragment stage is a
// texture read, the shadow test and a blend, with as few inputs as each variant needs, which
// software drivers love.
const char* kLitVertex = R"(
in vec3 aPosition; in vec3 aNormal; in vec2 aUv; in vec4 aColour;
uniform mat4 uModel; uniform mat4 uViewProj; uniform mat4 uShadowMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection; uniform vec3 uSunColour;
uniform vec3 uAmbientSky; uniform vec3 uAmbientGround;
uniform vec2 uFogRange;
uniform vec4 uRim; uniform float uRimPower; uniform float uEmission;
#if POINT_LIGHTS > 0
uniform vec4 uPointPosition[POINT_LIGHTS]; uniform vec3 uPointColour[POINT_LIGHTS];
#endif
out vec2 vUv; out vec3 vLit; out float vFog;
#ifdef SHADOWS
out vec3 vSunLit; out vec4 vShadow;
#endif
#ifdef RIM
out vec3 vRim;
#endif
#ifdef DECAL
out vec3 vTint;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(uModel) * aNormal);
    float ao = aColour.a;
    vUv = aUv;
#ifdef DECAL
    // A decal covers the vertex colour, so the colour is applied under it, per pixel.
    vec3 tint = vec3(1.0);
    vTint = aColour.rgb;
#else
    vec3 tint = aColour.rgb;
#endif
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * ao;
#if POINT_LIGHTS > 0
    // A count known when compiling: the loop unrolls, where a counted one costs software drivers dear.
    for (int i = 0; i < POINT_LIGHTS; ++i) {
        vec3 d = uPointPosition[i].xyz - world.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
        ambient += uPointColour[i] * fall * fall * max(dot(n, d / max(dist, 0.001)), 0.0);
    }
#endif
    vec3 sun = uSunColour * max(dot(n, uSunDirection), 0.0) * (0.55 + 0.45 * ao);
    // What shines by itself keeps its colour: the light it passes on goes toward white.
#ifdef SHADOWS
    vLit = tint * mix(ambient, vec3(1.0), uEmission);
    vSunLit = tint * sun * (1.0 - uEmission);
    vShadow = uShadowMatrix * world;
#else
    vLit = tint * mix(ambient + sun, vec3(1.0), uEmission);
#endif
    vec3 toEye = uCameraPosition - world.xyz;
    float eye = length(toEye);
#ifdef RIM
    vRim = (1.0 - uEmission) * uRim.rgb * uRim.a * pow(1.0 - max(dot(n, toEye / max(eye, 0.0001)), 0.0), uRimPower);
#endif
    float fog = clamp((eye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vFog = fog * fog * (3.0 - 2.0 * fog);
    gl_Position = uViewProj * world;
})";

const char* kLitFragment = R"(
in vec2 vUv; in vec3 vLit; in float vFog;
#ifdef SHADOWS
in vec3 vSunLit; in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
#endif
#ifdef RIM
in vec3 vRim;
#endif
#ifdef DECAL
in vec3 vTint;
uniform sampler2D uDecal; uniform vec4 uDecalST;
#endif
uniform sampler2D uMain; uniform vec4 uMainST;
uniform vec4 uColour;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    vec4 albedo = uColour;
    // Software drivers run both sides of a branch, so a texture read is left out of the variants
    // that have no texture rather than skipped at run time.
#ifdef TEXTURED
    albedo *= texture(uMain, vUv * uMainST.xy + uMainST.zw);
#endif
#ifdef DECAL
    albedo.rgb *= vTint;
    vec4 decal = texture(uDecal, vUv * uDecalST.xy + uDecalST.zw);
    albedo.rgb = mix(albedo.rgb, decal.rgb, decal.a);
#endif
    vec3 light = vLit;
#ifdef SHADOWS
    vec3 s = vShadow.xyz / vShadow.w;
    // One filtered tap: the driver's 2x2 comparison softens the edge enough at this map size.
    float lit = 1.0;
    if (dot(vSunLit, vSunLit) > 0.0 && s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0)
        lit = texture(uShadowMap, vec3(s.xy, s.z - 0.0015));
    light += vSunLit * lit;
#endif
    vec3 colour = albedo.rgb * light;
#ifdef RIM
    colour += vRim;
#endif
    fragColour = vec4(mix(colour, uFogColour, vFog), albedo.a);
})";

// Flat faces give a corner several vertices with different normals, and moving each along its own
// normal would tear the outline open there. Adding the direction from uCentre draws them together:
// at corner (1,1,1) round centre 0, normal (1,0,0) gives about (0.89, 0.33, 0.33), so two such
// copies part by 0.8 widths instead of 1.41. The push comes before uModel, so uWidth is in the
// model's units and grows with its scale.
const char* kOutlineVertex = R"(
in vec3 aPosition; in vec3 aNormal;
uniform mat4 uModel; uniform mat4 uViewProj; uniform vec3 uCentre; uniform float uWidth;
out vec3 vWorld;
void main() {
    vec3 away = aPosition - uCentre;
    vec3 dir = normalize(normalize(aNormal) + (length(away) > 0.0001 ? normalize(away) : vec3(0.0)));
    vec4 world = uModel * vec4(aPosition + dir * uWidth, 1.0);
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
})";

// Fog is linear here, while the lit shader smooths it: with a range of 20 to 60, a distance of 30
// gives 0.25 here and about 0.16 there. The floor of 0.001 avoids a division by zero when both
// ends of the range are equal.
const char* kOutlineFragment = R"(
in vec3 vWorld;
uniform vec4 uColour; uniform vec3 uCameraPosition; uniform vec3 uFogColour; uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(uColour.rgb, uFogColour, fog), uColour.a);
})";

// Needs only aPosition and two matrices; for a shadow map, uViewProj is the light's view rather
// than the camera's.
const char* kDepthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel; uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); })";

// Depth comes from gl_Position without any code here, so the colour is a mere constant.
const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); })";

// The sky's geometry lies on the far plane, turned with the camera but never moved by it. Its
// colours are worked out per vertex: the gradient, and the skyline's towers blended over it.
const char* kSkyVertex = R"(
in vec3 aPosition; in vec2 aUv;
uniform mat4 uViewProj;  // the camera's turn and projection, without its position
uniform vec3 uSkyTop; uniform vec3 uSkyHorizon; uniform vec3 uSkyGround; uniform vec3 uSkyline;
uniform vec3 uFogColour; uniform float uHaze;
out vec3 vDir; out vec3 vColour; out float vGlow;
void main() {
    float up = aPosition.y;
    vec3 colour = up > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.6))
                           : mix(uSkyHorizon, uSkyGround, clamp(-up * 4.0, 0.0, 1.0));
    // Layers: 0 open sky, 1 far towers, 2 near towers, 3 the lower half behind both.
    float layer = aUv.x;
    float glow = 1.0;
    if (layer > 0.5) { colour = mix(colour, uSkyline, 0.55); glow = 0.45; }
    if (layer > 1.5) { colour = mix(colour, uSkyline, 0.85); glow *= 0.15; }
    // With fog, below the horizon the skyline's feet sink into the haze, which is the colour the
    // ground takes where the fog ends: the land runs on to the skyline without a seam.
    if (up < 0.0) colour = mix(colour, uFogColour, clamp(-up * 20.0, 0.0, 1.0) * uHaze);
    vDir = aPosition;
    vColour = colour;
    vGlow = glow;
    vec4 clip = uViewProj * vec4(aPosition, 1.0);
    gl_Position = vec4(clip.xy, clip.w * 0.9999, clip.w);
})";

// vDir is normalised again because interpolation across a triangle shortens it, and the 600th
// power would show that: a length of 0.999 alone would dim the disc to 0.55. About 8 degrees off
// the sun, s is 0.99, which leaves 0.89 of the glow term but only 0.002 of the disc. vGlow is 1 in
// open sky, 0.45 on far towers and 0.0675 on the near ones and the lower half, so the skyline
// covers the sun.
const char* kSkyFragment = R"(
in vec3 vDir; in vec3 vColour; in float vGlow;
uniform vec3 uSunDirection; uniform vec3 uSunColour;
out vec4 fragColour;
void main() {
    // The sun's disc (its 600th power) and glow (12th), by squaring: no pow per pixel.
    float s = max(dot(normalize(vDir), uSunDirection), 0.0);
    float s2 = s * s, s4 = s2 * s2, s8 = s4 * s4, s12 = s8 * s4, s24 = s12 * s12;
    float s48 = s24 * s24, s96 = s48 * s48, s192 = s96 * s96, s384 = s192 * s192;
    float s600 = s384 * s192 * s24;
    fragColour = vec4(vColour + uSunColour * (s600 * 1.5 + s12 * 0.18) * vGlow, 1.0);
})";

// There is no model matrix: sprite vertices must already be in world space, and the fog distance
// is measured from the same position.
const char* kSpriteVertex = R"(
in vec3 aPosition; in vec2 aUv; in vec4 aColour;
uniform mat4 uViewProj;
out vec2 vUv; out vec4 vColour; out vec3 vWorld;
void main() { vUv = aUv; vColour = aColour; vWorld = aPosition; gl_Position = uViewProj * vec4(aPosition, 1.0); })";

// uFogAmount chooses how a sprite fades. At 1 its colour goes to the fog's and its alpha stays; at
// 0 its colour stays and its alpha falls, which suits glows that must not add fog colour. With fog
// at 0.5, an amount of 0 halves the alpha.
const char* kSpriteFragment = R"(
in vec2 vUv; in vec4 vColour; in vec3 vWorld;
uniform sampler2D uMain; uniform vec3 uCameraPosition; uniform vec3 uFogColour; uniform vec2 uFogRange;
uniform float uFogAmount;
out vec4 fragColour;
void main() {
    vec4 c = vColour * texture(uMain, vUv);
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(c.rgb, uFogColour, fog * uFogAmount), c.a * (1.0 - fog * (1.0 - uFogAmount)));
})";

// Positions are pixels from the top left, and y is flipped because clip space points up: on a 1280
// by 720 screen, (0,0) becomes (-1,1) and (1280,720) becomes (1,-1).
const char* kUiVertex = R"(
in vec3 aPosition; in vec2 aUv; in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColour;
void main() {
    vUv = aUv; vColour = aColour;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// Alpha is not multiplied into the colour here; the blend function set in DrawUi does that.
const char* kUiFragment = R"(
in vec2 vUv; in vec4 vColour;
uniform sampler2D uMain;
out vec4 fragColour;
void main() { fragColour = vColour * texture(uMain, vUv); })";

}  // namespace shaders
}  // namespace fv
