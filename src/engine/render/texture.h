#pragma once
// Textures. A Texture is CPU pixels that the renderer uploads on first use and again after
// `version` changes. A RenderTexture is a target that cameras draw into (weapon icons, map
// previews, models inside menus); its colour can be shown by the UI through `id()`, read back, or
// saved as a PNG.
#include "engine/render/mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fv {

class Texture {
public:
    Texture() = default;
    Texture(int width, int height, std::vector<uint8_t> rgba) : width(width), height(height), rgba(std::move(rgba)) {}

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4, top row first
    bool linearFilter = true;
    bool repeat = true;
    bool mipmaps = true;
    uint64_t version = 1;
    mutable GpuHandle gpu;  // buffer holds the texture name

    /// One texel of a colour.
    static std::shared_ptr<Texture> Solid(Color colour);
};

class RenderTexture {
public:
    RenderTexture(int width, int height);
    ~RenderTexture();
    RenderTexture(const RenderTexture&) = delete;
    RenderTexture& operator=(const RenderTexture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    /// The colour texture's GL name, for ui::DrawCommand::externalTexture; 0 until first drawn into.
    uint32_t id() const { return colour_; }
    /// Reallocates at a new size (the pixels are lost).
    void Resize(int width, int height);
    /// The pixels, top row first, RGBA.
    std::vector<uint8_t> ReadPixels() const;
    /// Saves the pixels as a PNG; throws with the reason when it cannot.
    void SavePng(const std::string& path) const;

    /// Makes the GL objects when missing and binds the target for drawing. The renderer's business.
    void Bind();

private:
    void Release();
    int width_;
    int height_;
    uint32_t frame_ = 0, colour_ = 0, depth_ = 0;
};

/// Writes RGBA pixels (top row first) as a PNG; throws with the reason when it cannot.
void SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
/// The PNG file's bytes of `channels` (3 or 4) bytes a pixel, top row first; empty when none.
std::string EncodePng(int width, int height, int channels, const std::vector<uint8_t>& pixels);

}  // namespace fv
