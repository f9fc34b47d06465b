#pragma once
// What the UI hands the renderer each frame: plain data, no GL. Screen coordinates are pixels from
// the top left of the window (the UI's own convention inside this folder; the renderer flips).
// Images are CPU pixels owned by their producer; the renderer uploads one again whenever its
// version changes, and forgets it when the image is gone.
#include <cstdint>
#include <memory>
#include <vector>

namespace fv::ui {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    uint64_t version = 1;       // bump after changing the pixels
    bool linearFilter = true;

    /// For an image that changes a little at a time (the kit's atlas): each version after
    /// `patchedFrom` changed only the rows of its patch, so a renderer that holds `patchedFrom` or a
    /// later version uploads just the rows changed since. 0: every change uploads the whole image.
    struct Patch {
        uint64_t version;
        int top, bottom;  // rows [top, bottom)
    };
    std::vector<Patch> patches;
    uint64_t patchedFrom = 0;
};

struct Vertex {
    float x, y;  // pixels
    float u, v;
    uint32_t rgba;  // 0xAABBGGRR, as the bytes R, G, B, A in memory
};

struct ClipRect {
    float x0, y0, x1, y1;  // pixels; drawing outside is cut
};

struct DrawCommand {
    std::shared_ptr<const Image> image;  // null: a plain white texel
    uint32_t externalTexture = 0;        // or a texture the renderer made (a render target), by its id
    ClipRect clip;
    uint32_t firstIndex;
    uint32_t indexCount;
};

struct DrawList {
    std::vector<Vertex> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawCommand> commands;
    void Clear() {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

}  // namespace fv::ui
