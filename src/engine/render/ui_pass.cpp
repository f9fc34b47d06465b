// The UI's draw list over the finished 3D view: one upload, one draw call per command.
#include "engine/render/renderer_state.h"

namespace fv {

namespace {
// Finds the GL texture for a command: the external one as it is, s.white when there is no image,
// or else the image's cached copy, uploaded first if its version has moved. Uploads go through the
// active texture unit, so DrawUi selects unit 0 beforehand.
GLuint UiTexture(Renderer::State& s, const ui::DrawCommand& command) {
    if (command.externalTexture) return command.externalTexture;
    if (!command.image) {
        gpu::BindTexture(*s.white, 0);
        return s.white->gpu.buffer;
    }
    const ui::Image& image = *command.image;
    auto& entry = s.uiImages[&image];
    if (entry.image.lock() != command.image) {
        // A new image, or a new one at the address of one that is gone.
        entry.image = command.image;
        // Version 0 means nothing has been uploaded yet. It bars the patch path, so the whole
        // image is sent into the GL texture the entry already has. An image's own version must
        // therefore not be 0.
        entry.version = 0;
    }
    if (!entry.texture) glGenTextures(1, &entry.texture);
    glBindTexture(GL_TEXTURE_2D, entry.texture);
    if (entry.version == image.version) return entry.texture;
    bool ok =
        image.width > 0 && image.height > 0 && image.rgba.size() >= static_cast<size_t>(image.width) * image.height * 4;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Patches cover the changes since patchedFrom, so the copy on the GPU must be at least that
    // new. With patchedFrom 5, an entry at 7 takes the later patches, while one at 3 needs a whole
    // upload. The size must match too, as glTexSubImage2D cannot resize.
    if (ok && entry.version != 0 && image.patchedFrom != 0 && entry.version >= image.patchedFrom &&
        entry.width == image.width && entry.height == image.height) {
        // Only some rows changed since the last upload (glyphs added to the atlas): a whole upload
        // of a large atlas would cost a frame its time.
        int top = image.height, bottom = 0;
        for (const ui::Image::Patch& patch : image.patches) {
            if (patch.version <= entry.version) continue;
            // Gathers the patches into one span, clamped to the image, with `bottom` exclusive:
            // rows 10 to 20 and 40 to 50 go up as 10 to 50.
            top = std::min(top, std::max(0, patch.top));
            bottom = std::max(bottom, std::min(image.height, patch.bottom));
        }
        if (bottom > top)
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, top, image.width, bottom - top, GL_RGBA, GL_UNSIGNED_BYTE,
                            image.rgba.data() + static_cast<size_t>(top) * image.width * 4);
        entry.version = image.version;
        return entry.texture;
    }
    entry.version = image.version;
    // An image without enough pixels becomes one transparent texel, and as its version is
    // recorded, it is not tried again until that changes.
    entry.width = ok ? image.width : 1;
    entry.height = ok ? image.height : 1;
    static const uint8_t kClear[4] = {0, 0, 0, 0};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, entry.width, entry.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 ok ? image.rgba.data() : kClear);
    GLint filter = image.linearFilter ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return entry.texture;
}

// Goes by the weak reference, so a texture is freed at the first DrawUi after its image dies, even
// if that frame's list is empty.
void ForgetGoneImages(Renderer::State& s) {
    for (auto it = s.uiImages.begin(); it != s.uiImages.end();) {
        if (it->second.image.expired()) {
            glDeleteTextures(1, &it->second.texture);
            // erase returns the next entry; stepping on from the erased one would be undefined.
            it = s.uiImages.erase(it);
        } else {
            ++it;
        }
    }
}
}  // namespace

void DrawUi(Renderer::State& s, FrameStats& stats, int width, int height) {
    ForgetGoneImages(s);
    const ui::DrawList& list = s.uiList;
    if (list.commands.empty() || list.vertices.empty()) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that a target's coverage stays right: half-transparent UI over
    // an alpha of 1 leaves 1, where the colour factors would leave 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_SCISSOR_TEST);
    Program& p = s.ui;
    glUseProgram(p.id);
    glUniform2f(p["uScreen"], static_cast<float>(width), static_cast<float>(height));
    glUniform1i(p["uMain"], 0);
    // The vertex array remembers its index buffer, so it must be bound before the index upload
    // below, which names no buffer itself.
    glBindVertexArray(s.uiArray);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(ui::Vertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * 4), list.indices.data(),
                 GL_STREAM_DRAW);
    glActiveTexture(GL_TEXTURE0);
    for (const ui::DrawCommand& command : list.commands) {
        // A command that reaches past the index list is cut to it rather than read out of bounds.
        if (command.firstIndex >= list.indices.size()) continue;
        // With 100 indices, a command for 30 from index 90 draws 10. The check above keeps the
        // subtraction from wrapping.
        uint32_t count =
            std::min<uint32_t>(command.indexCount, static_cast<uint32_t>(list.indices.size()) - command.firstIndex);
        if (count == 0) continue;
        // Rounds outward so that pixels partly inside are kept: 10.4 to 20.2 becomes 10 to 21.
        int x0 = std::max(0, static_cast<int>(std::floor(command.clip.x0)));
        int y0 = std::max(0, static_cast<int>(std::floor(command.clip.y0)));
        int x1 = std::min(width, static_cast<int>(std::ceil(command.clip.x1)));
        int y1 = std::min(height, static_cast<int>(std::ceil(command.clip.y1)));
        if (x1 <= x0 || y1 <= y0) continue;
        // Scissor boxes count from the bottom: at height 720, a clip from y 100 to 150 starts at
        // 570.
        glScissor(x0, height - y1, x1 - x0, y1 - y0);
        GLuint texture = UiTexture(s, command);
        glActiveTexture(GL_TEXTURE0);
        // UiTexture binds nothing for an external texture, so the binding is made here for every
        // case.
        glBindTexture(GL_TEXTURE_2D, texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(command.firstIndex) * 4));
        ++stats.drawCalls;
    }
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace fv
