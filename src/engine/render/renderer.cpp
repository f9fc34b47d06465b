/*
 * Builds and frees the renderer's GL objects, and passes what callers submit to the drawing code.
 * The constructor checks the context, then makes the programs, vertex arrays and stock textures;
 * the destructor undoes this while the context is still current. UI lists, billboards and named
 * textures are parked in the shared State until DrawFrame uses them. That runs from the engine's
 * draw hook once attached, or directly through Capture and Screenshot.
 */
#include "engine/render/renderer.h"

#include "engine/base/log.h"
#include "engine/input/window.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer_state.h"
#include "engine/render/shaders.h"
#include "engine/scene/engine.h"

#include <malloc.h>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <stdexcept>

namespace fv {

namespace {
Renderer* g_renderer = nullptr;

// White pixels whose alpha fades from the centre to 0 at the disc's edge, so a tint alone decides
// the colour.
std::shared_ptr<Texture> SoftDisc() {
    const int n = 32;
    std::vector<uint8_t> px(static_cast<size_t>(n) * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            float d = std::sqrt(dx * dx + dy * dy);
            // Corner pixels lie about 1.37 from the centre; the clamp makes them fully clear
            // instead of negative.
            float a = Clamp01(1 - d);
            // Smoothstep flattens the fade at both ends: 0.25 becomes about 0.16, while 0.5 stays
            // 0.5.
            a = a * a * (3 - 2 * a);
            uint8_t* p = &px[(static_cast<size_t>(y) * n + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<uint8_t>(a * 255);
        }
    auto t = std::make_shared<Texture>(n, n, std::move(px));
    t->repeat = false;
    t->name = "soft disc";
    return t;
}
}  // namespace

// Fields a preset leaves out take the defaults of QualitySettings, so Middle and High keep a
// fogDistance of 1. On Low, a camera with a far clip of 400 m draws to 240 m.
QualitySettings PresetFor(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {.renderScale = 1,
                    .shadowMap = false,
                    .blobShadows = true,
                    .outlines = false,
                    .pointLights = 0,
                    .drawDistance = 0.6f,
                    .fogDistance = 0.7f};
        case Quality::Middle:
            return {.renderScale = 1,
                    .shadowMap = false,
                    .blobShadows = true,
                    .outlines = true,
                    .pointLights = 2,
                    .drawDistance = 0.8f};
        case Quality::High:
            return {.renderScale = 1,
                    .shadowMap = true,
                    .shadowMapSize = 1024,
                    .shadowDistance = 32,
                    .blobShadows = true,
                    .outlines = true,
                    .pointLights = 4,
                    .drawDistance = 1};
    }
    // Reached only by a value outside the enumerators, which gets the plain defaults.
    return {};
}

Renderer::Renderer(Window& window, Quality quality)
    : state_(std::make_unique<State>()), window_(window), quality_(quality), settings_(PresetFor(quality)) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null when no context is current, and a string cannot be built from null.
    std::string offered = version ? version : "no OpenGL at all";
    // Matches 3.0 and later 3.x contexts; desktop OpenGL strings are refused. Throwing here comes
    // before any GL object is made, which matters because the destructor does not run for a
    // constructor that throws.
    if (offered.find("OpenGL ES 3.") == std::string::npos) {
        throw std::runtime_error("Frontveil needs OpenGL ES 3.0, and this machine offers " + offered);
    }
    // Software drivers allocate and free large buffers every frame; keeping them in the heap
    // instead of returning them to the system each time makes them several times faster.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    // Blocks under 32 MB now come from the heap, and up to 1 GB free at its top stays with the
    // process. Both settings apply to the whole process, not just to rendering.
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    gl::SetAlive(true);
    State& s = *state_;
    s.outline.id = gl::Program(shaders::kOutlineVertex, shaders::kOutlineFragment);
    s.depth.id = gl::Program(shaders::kDepthVertex, shaders::kDepthFragment);
    s.sky.id = gl::Program(shaders::kSkyVertex, shaders::kSkyFragment);
    s.sprite.id = gl::Program(shaders::kSpriteVertex, shaders::kSpriteFragment);
    s.ui.id = gl::Program(shaders::kUiVertex, shaders::kUiFragment);

    glGenVertexArrays(1, &s.spriteArray);
    // The array must be bound first: it records the index buffer binding, and each attribute
    // pointer records the vertex buffer bound at that moment.
    glBindVertexArray(s.spriteArray);
    glGenBuffers(1, &s.spriteBuffer);
    glGenBuffers(1, &s.spriteIndices);
    glBindBuffer(GL_ARRAY_BUFFER, s.spriteBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.spriteIndices);
    auto stride = static_cast<GLsizei>(sizeof(SpriteVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalised bytes: 255 reaches the shader as 1.0, in the R, G, B, A order that PackRgba
    // writes.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(SpriteVertex, rgba)));

    glGenVertexArrays(1, &s.uiArray);
    glBindVertexArray(s.uiArray);
    glGenBuffers(1, &s.uiBuffer);
    glGenBuffers(1, &s.uiIndices);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, s.uiIndices);
    auto uiStride = static_cast<GLsizei>(sizeof(ui::Vertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::Vertex, x)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, uiStride, reinterpret_cast<void*>(offsetof(ui::Vertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, uiStride,
                          reinterpret_cast<void*>(offsetof(ui::Vertex, rgba)));
    // Unbinds the array so that a later index buffer binding does not change the UI's.
    glBindVertexArray(0);

    s.white = Texture::Solid({1, 1, 1, 1});
    s.softDisc = SoftDisc();
    // Set last, so a constructor that throws leaves Current() as it was. With several renderers,
    // the newest is current.
    g_renderer = this;
    log::Info("[Renderer] {} on {}", offered, DriverName());
}

Renderer::~Renderer() {
    State& s = *state_;
    // These are bare GL names that no object frees, so they are deleted by hand, as are the
    // buffers and programs below.
    for (auto& [key, image] : s.uiImages) glDeleteTextures(1, &image.texture);
    GLuint arrays[] = {s.spriteArray, s.uiArray};
    glDeleteVertexArrays(2, arrays);
    GLuint buffers[] = {s.spriteBuffer, s.spriteIndices, s.uiBuffer, s.uiIndices};
    glDeleteBuffers(4, buffers);
    if (s.shadowFrame) glDeleteFramebuffers(1, &s.shadowFrame);
    if (s.shadowDepth) glDeleteTextures(1, &s.shadowDepth);
    // Variants that were never compiled still have id 0, which glDeleteProgram ignores.
    for (Program& p : s.lit) glDeleteProgram(p.id);
    for (Program* p : {&s.outline, &s.depth, &s.sky, &s.sprite, &s.ui}) glDeleteProgram(p->id);
    s.batches.clear();
    s.sceneTarget.reset();
    // Frees the remaining textures and meshes in State while GL still counts as alive, so their
    // names are deleted rather than dropped. `s` dangles from here on.
    state_.reset();
    // Meshes and textures that outlive the renderer drop their GL names with the context.
    gl::SetAlive(false);
    // A renderer made later may have taken the place; it stays current.
    if (g_renderer == this) g_renderer = nullptr;
}

Renderer* Renderer::Current() {
    return g_renderer;
}

std::string Renderer::DriverName() const {
    const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "an unknown driver";
}

// The hook holds a plain `this` and the destructor does not remove it, so call Detach before the
// renderer goes if the engine runs on.
void Renderer::Attach(Engine& engine, bool present) {
    engine.AddHook(Step::Draw, "Renderer", [this, present] {
        DrawFrame();
        if (present) window_.Present();
    });
}

void Renderer::Detach(Engine& engine) {
    engine.RemoveHook(Step::Draw, "Renderer");
}

// Replaces the whole settings block, so tuning done through settings() is lost and must be applied
// again.
void Renderer::SetQuality(Quality quality) {
    quality_ = quality;
    settings_ = PresetFor(quality);
}

void Renderer::SubmitUi(const ui::DrawList& list) {
    state_->uiList = list;
}

// Copies the quads, so the caller may reuse its buffer at once. Each call adds a batch of its own,
// and an empty span adds none.
void Renderer::SubmitBillboards(const std::string& texture, std::span<const Billboard> quads, bool additive,
                                int layer) {
    if (quads.empty()) return;
    state_->billboards.push_back({texture, {quads.begin(), quads.end()}, additive, layer});
}

// Registering a name again replaces its texture.
void Renderer::RegisterTexture(const std::string& name, std::shared_ptr<Texture> texture) {
    state_->named[name] = std::move(texture);
}

void Renderer::Finish() {
    glFinish();
}

void Renderer::InvalidateStaticBatches() {
    MeshRenderer::StaticsChanged();
}

void Renderer::SetResolution(int width, int height) {
    window_.Resize(width, height);
}

std::vector<uint8_t> Renderer::Capture(int& width, int& height) {
    // Draws without presenting, so the frame just drawn is still in the window's back buffer when
    // it is read.
    DrawFrame();
    width = window_.width();
    height = window_.height();
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t row = static_cast<size_t>(width) * 4;
    // GL returns the bottom row first. Swapping rows from the outside in flips the image: with
    // height 5, rows 0 and 4 then 1 and 3 change places, and row 2 stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height - 1 - y) * row);
    // Blending can leave alpha below 255 in the framebuffer, which would make the saved picture
    // see-through.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

void Renderer::Screenshot(const std::string& path) {
    int w = 0, h = 0;
    auto pixels = Capture(w, h);
    SavePng(path, w, h, pixels);
}

}  // namespace fv
