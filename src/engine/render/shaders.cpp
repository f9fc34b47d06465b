// The renderer's shaders. One lit shader carries sun, hemisphere ambient, baked occlusion, point
// lights, rim light, decal, fog and (when SHADOWS is defined) the sun's shadow map.
#include "engine/render/shaders.h"

#include "engine/render/gl.h"

#include <stdexcept>

namespace fv {

namespace {
bool g_alive = false;

GLuint Compile(GLenum kind, const std::string& source) {
    GLuint shader = glCreateShader(kind);
    const char* text = source.c_str();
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
void gl::SetAlive(bool alive) {
    g_alive = alive;
}

GLuint gl::Program(const std::string& vertex, const std::string& fragment, const std::string& defines) {
    std::string head = "#version 300 es\nprecision highp float;\nprecision mediump sampler2DShadow;\n" + defines + "\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment);
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glBindAttribLocation(program, 0, "aPosition");
    glBindAttribLocation(program, 1, "aNormal");
    glBindAttribLocation(program, 2, "aUv");
    glBindAttribLocation(program, 3, "aColour");
    glLinkProgram(program);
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

// Faces are flat, so everything that depends on the normal alone is worked out per vertex: the
// fragment stage is a texture read, the shadow test and two blends, which software drivers love.
const char* kLitVertex = R"(
in vec3 aPosition; in vec3 aNormal; in vec2 aUv; in vec4 aColour;
uniform mat4 uModel; uniform mat4 uViewProj; uniform mat4 uShadowMatrix;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection; uniform vec3 uSunColour;
uniform vec3 uAmbientSky; uniform vec3 uAmbientGround;
uniform vec2 uFogRange;
uniform vec4 uRim; uniform float uRimPower;
uniform int uPointCount; uniform vec4 uPointPosition[4]; uniform vec3 uPointColour[4];
out vec2 vUv; out vec3 vTint; out vec3 vAmbient; out vec3 vSun; out vec3 vRim; out float vFog;
#ifdef SHADOWS
out vec4 vShadow;
#endif
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(uModel) * aNormal);
    float ao = aColour.a;
    vUv = aUv;
    vTint = aColour.rgb;
    vec3 ambient = mix(uAmbientGround, uAmbientSky, n.y * 0.5 + 0.5) * ao;
    for (int i = 0; i < 4; ++i) {
        if (i >= uPointCount) break;
        vec3 d = uPointPosition[i].xyz - world.xyz;
        float dist = length(d);
        float fall = clamp(1.0 - dist / uPointPosition[i].w, 0.0, 1.0);
        ambient += uPointColour[i] * fall * fall * max(dot(n, d / max(dist, 0.001)), 0.0);
    }
    vAmbient = ambient;
    vSun = uSunColour * max(dot(n, uSunDirection), 0.0) * (0.55 + 0.45 * ao);
    vec3 toEye = uCameraPosition - world.xyz;
    float eye = length(toEye);
#ifdef RIM
    vRim = uRim.rgb * uRim.a * pow(1.0 - max(dot(n, toEye / max(eye, 0.0001)), 0.0), uRimPower);
#else
    vRim = vec3(0.0);
#endif
    float fog = clamp((eye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    vFog = fog * fog * (3.0 - 2.0 * fog);
#ifdef SHADOWS
    vShadow = uShadowMatrix * world;
#endif
    gl_Position = uViewProj * world;
})";

const char* kLitFragment = R"(
in vec2 vUv; in vec3 vTint; in vec3 vAmbient; in vec3 vSun; in vec3 vRim; in float vFog;
#ifdef SHADOWS
in vec4 vShadow;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
#endif
uniform sampler2D uMain; uniform sampler2D uDecal;
uniform vec4 uMainST; uniform vec4 uDecalST; uniform float uHasDecal;
uniform vec4 uColour; uniform float uEmission; uniform float uHasMain;
uniform vec3 uFogColour;
out vec4 fragColour;
void main() {
    vec4 albedo = uColour * vec4(vTint, 1.0);
    if (uHasMain > 0.5) albedo *= texture(uMain, vUv * uMainST.xy + uMainST.zw);
    if (uHasDecal > 0.5) {
        vec4 decal = texture(uDecal, vUv * uDecalST.xy + uDecalST.zw);
        albedo.rgb = mix(albedo.rgb, decal.rgb, decal.a);
    }
    float lit = 1.0;
#ifdef SHADOWS
    vec3 s = vShadow.xyz / vShadow.w;
    // One filtered tap: the driver's 2x2 comparison softens the edge enough at this map size.
    if (dot(vSun, vSun) > 0.0 && s.x > 0.0 && s.x < 1.0 && s.y > 0.0 && s.y < 1.0 && s.z < 1.0)
        lit = texture(uShadowMap, vec3(s.xy, s.z - 0.0015));
#endif
    vec3 colour = albedo.rgb * (vAmbient + vSun * lit) + vRim;
    colour = mix(colour, albedo.rgb, uEmission);
    fragColour = vec4(mix(colour, uFogColour, vFog), albedo.a);
})";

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

const char* kOutlineFragment = R"(
in vec3 vWorld;
uniform vec4 uColour; uniform vec3 uCameraPosition; uniform vec3 uFogColour; uniform vec2 uFogRange;
out vec4 fragColour;
void main() {
    float fog = clamp((length(uCameraPosition - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0);
    fragColour = vec4(mix(uColour.rgb, uFogColour, fog), uColour.a);
})";

const char* kDepthVertex = R"(
in vec3 aPosition;
uniform mat4 uModel; uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uModel * vec4(aPosition, 1.0); })";

const char* kDepthFragment = R"(
out vec4 fragColour;
void main() { fragColour = vec4(1.0); })";

const char* kSkyVertex = R"(
in vec3 aPosition;
out vec2 vNdc;
void main() { vNdc = aPosition.xy; gl_Position = vec4(aPosition.xy, 0.9999, 1.0); })";

const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uSkyTop; uniform vec3 uSkyHorizon; uniform vec3 uSkyGround;
uniform vec3 uSunDirection; uniform vec3 uSunColour;
uniform vec3 uSkyline; uniform float uSkylineHeight; uniform float uSeed;
out vec4 fragColour;
float hash(float x) { return fract(sin(x * 12.9898 + uSeed * 78.233) * 43758.5453); }
float towers(float around, float count, float salt) {
    float cell = floor(around * count);
    float h = hash(cell + salt);
    float w = fract(around * count);
    float inset = 0.15 + 0.2 * hash(cell + salt + 7.0);
    if (w < inset * 0.5 || w > 1.0 - inset * 0.5) h *= 0.35;
    return h;
}
void main() {
    vec4 a = uInverseViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(b.xyz / b.w - a.xyz / a.w);
    float up = dir.y;
    vec3 colour = up > 0.0 ? mix(uSkyHorizon, uSkyTop, pow(clamp(up, 0.0, 1.0), 0.6))
                           : mix(uSkyHorizon, uSkyGround, clamp(-up * 4.0, 0.0, 1.0));
    float sun = max(dot(dir, uSunDirection), 0.0);
    colour += uSunColour * (pow(sun, 600.0) * 1.5 + pow(sun, 12.0) * 0.18);
    if (uSkylineHeight > 0.0) {
        float around = atan(dir.x, dir.z) / 6.2831853 + 0.5;
        float far = uSkylineHeight * (0.35 + 0.65 * towers(around, 90.0, 3.0));
        float nearTop = uSkylineHeight * (0.2 + 0.8 * towers(around, 48.0, 11.0)) * 0.8;
        if (up < far) colour = mix(colour, uSkyline, 0.55);
        if (up < nearTop) colour = mix(colour, uSkyline, 0.85);
    }
    fragColour = vec4(colour, 1.0);
})";

const char* kSpriteVertex = R"(
in vec3 aPosition; in vec2 aUv; in vec4 aColour;
uniform mat4 uViewProj;
out vec2 vUv; out vec4 vColour; out vec3 vWorld;
void main() { vUv = aUv; vColour = aColour; vWorld = aPosition; gl_Position = uViewProj * vec4(aPosition, 1.0); })";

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

const char* kUiVertex = R"(
in vec3 aPosition; in vec2 aUv; in vec4 aColour;
uniform vec2 uScreen;
out vec2 vUv; out vec4 vColour;
void main() {
    vUv = aUv; vColour = aColour;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
})";

const char* kUiFragment = R"(
in vec2 vUv; in vec4 vColour;
uniform sampler2D uMain;
out vec4 fragColour;
void main() { fragColour = vColour * texture(uMain, vUv); })";

}  // namespace shaders
}  // namespace fv
