/*
 * Ties GL objects to the life of their C++ owners and turns pixels into PNGs. A RenderTexture is
 * only a size until Bind makes its objects; Resize drops them, and the next Bind makes them anew.
 * ReadPixels copies the target back and flips it, and SavePng writes that copy to disk.
 */
#include "engine/render/texture.h"

#include "engine/render/gl.h"

#include <stb_image_write.h>

#include <cstring>
#include <stdexcept>

namespace fv {

// For a texture the one name sits in `buffer`; a mesh has a vertex array and two buffers. A handle
// of another kind deletes nothing.
GpuHandle::~GpuHandle() {
    if (!gl::Alive()) return;
    if (kind == Kind::Mesh) {
        glDeleteVertexArrays(1, &array);
        glDeleteBuffers(1, &buffer);
        glDeleteBuffers(1, &indexBuffer);
    } else if (kind == Kind::Texture) {
        glDeleteTextures(1, &buffer);
    }
}

std::shared_ptr<Texture> Texture::Solid(Color colour) {
    uint32_t packed = PackRgba(colour);
    auto t = std::make_shared<Texture>(1, 1, std::vector<uint8_t>(4));
    // The bytes go in as they lie in memory, so PackRgba must put red at the lowest address.
    std::memcpy(t->rgba.data(), &packed, 4);
    t->mipmaps = false;
    t->linearFilter = false;
    return t;
}

RenderTexture::RenderTexture(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {}

RenderTexture::~RenderTexture() {
    Release();
}

// The names are zeroed even when the context is gone, so a second call does nothing and Bind knows
// it has to start again.
void RenderTexture::Release() {
    if (gl::Alive()) {
        if (frame_) glDeleteFramebuffers(1, &frame_);
        if (colour_) glDeleteTextures(1, &colour_);
        if (depth_) glDeleteRenderbuffers(1, &depth_);
    }
    frame_ = colour_ = depth_ = 0;
}

void RenderTexture::Resize(int width, int height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // Compared after clamping, so asking for the current size keeps the pixels and the id() that
    // the UI may be showing.
    if (width == width_ && height == height_) return;
    Release();
    width_ = width;
    height_ = height;
}

// GL objects are made here rather than in the constructor, which can therefore run without a
// context. The viewport is left to the caller.
void RenderTexture::Bind() {
    if (!frame_) {
        glGenTextures(1, &colour_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // Only level 0 exists, and GL's default minifying filter wants mipmaps, without which the
        // texture would count as incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width_, height_);
        glGenFramebuffers(1, &frame_);
        glBindFramebuffer(GL_FRAMEBUFFER, frame_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            throw std::runtime_error("a render texture could not be made");
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
}

std::vector<uint8_t> RenderTexture::ReadPixels() const {
    std::vector<uint8_t> pixels(static_cast<size_t>(width_) * height_ * 4);
    // A target that was never bound gives zeros, transparent black, at its full size.
    if (!frame_) return pixels;
    GLint previous = 0;
    // The caller's framebuffer is put back afterwards, so reading in the middle of a frame does
    // not redirect later drawing.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, frame_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // GL reads bottom row first.
    size_t row = static_cast<size_t>(width_) * 4;
    // Swaps rows from both ends inward: with 5 rows, 0 trades with 4 and 1 with 3, and row 2
    // stays.
    for (int y = 0; y < height_ / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.begin() + (height_ - 1 - y) * row);
    return pixels;
}

void RenderTexture::SavePng(const std::string& path) const {
    fv::SavePng(path, width_, height_, ReadPixels());
}

void SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4)
        throw std::runtime_error("cannot save " + path + ": no pixels");
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4))
        throw std::runtime_error("cannot write " + path);
}

// Bad sizes and a failed write both give an empty string, where SavePng throws.
std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels) {
    if (width <= 0 || height <= 0 || (channels != 3 && channels != 4) ||
        pixels.size() < static_cast<size_t>(width) * height * channels)
        return {};
    std::string out;
    // The writer takes a plain function pointer, so the lambda captures nothing and gets `out`
    // through the context.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, width, height, channels, pixels.data(), width * channels)) return {};
    return out;
}

}  // namespace fv
