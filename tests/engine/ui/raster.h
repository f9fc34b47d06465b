/*
 * Turns a draw list into pixels on the CPU, command by command and three indices at a time. Each
 * covered pixel gets its vertex colours and image sample mixed by the same three weights, then is
 * blended over what the canvas already holds. The caller must therefore size and fill the canvas
 * first, since its old content is the background. Command order matters, because later triangles
 * paint over earlier ones. Nothing is kept between calls.
 */
#pragma once
// A small software rasteriser for draw lists, so that tests can look at the UI's pixels without a
// GPU: textured, vertex-coloured triangles with alpha blending and clip rectangles.
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace fv::ui::raster {

// Rows run from the top down, four bytes a pixel in the order red, green, blue, alpha. The vector
// must already hold width * height * 4 bytes, because Rasterize indexes it without resizing it.
struct Canvas {
    int width, height;
    std::vector<uint8_t> rgba;
};

// Commands without an image sample `white` instead, so a single white pixel leaves their vertex
// colours unchanged. Each command's indexCount must be a multiple of three.
inline void Rasterize(const DrawList& list, Canvas& out, const Image& white) {
    auto unpack = [](uint32_t c, int shift) { return static_cast<float>((c >> shift) & 0xFF) / 255.0f; };
    for (const DrawCommand& cmd : list.commands) {
        const Image* image = cmd.image ? cmd.image.get() : &white;
        for (uint32_t t = 0; t < cmd.indexCount; t += 3) {
            const Vertex* v[3] = {&list.vertices[list.indices[cmd.firstIndex + t]],
                                  &list.vertices[list.indices[cmd.firstIndex + t + 1]],
                                  &list.vertices[list.indices[cmd.firstIndex + t + 2]]};
            // Edge functions in double are exact for float corners at pixel centres, so a shared
            // edge gives one triangle +e and the other -e, and the top-left rule draws it once.
            double area = (double(v[1]->x) - v[0]->x) * (double(v[2]->y) - v[0]->y) -
                          (double(v[2]->x) - v[0]->x) * (double(v[1]->y) - v[0]->y);
            // A triangle with no area covers nothing, and the weights below divide by the area.
            if (area == 0) continue;
            // Corners may come in either winding. Multiplying by the sign makes the inside
            // positive for both.
            const double sign = area > 0 ? 1 : -1;
            auto edge = [&](const Vertex* a, const Vertex* b, double px, double py) {
                return sign * ((double(b->x) - a->x) * (py - a->y) - (double(b->y) - a->y) * (px - a->x));
            };
            // Decides who draws a pixel centre lying exactly on an edge. With y pointing down, dy
            // < 0 is a left edge and a level edge with dx > 0 is a top one. For corners (0,0),
            // (4,0), (0,4), the centre (1.5, 2.5) lies on the slanted edge, where dy is positive,
            // so the neighbouring triangle draws it.
            auto owns = [&](const Vertex* a, const Vertex* b) {
                double dx = sign * (double(b->x) - a->x), dy = sign * (double(b->y) - a->y);
                return dy < 0 || (dy == 0 && dx > 0);
            };
            int x0 = std::max<int>(static_cast<int>(std::floor(std::min({v[0]->x, v[1]->x, v[2]->x}))),
                                   static_cast<int>(cmd.clip.x0));
            int x1 = std::min<int>(static_cast<int>(std::ceil(std::max({v[0]->x, v[1]->x, v[2]->x}))),
                                   static_cast<int>(cmd.clip.x1));
            int y0 = std::max<int>(static_cast<int>(std::floor(std::min({v[0]->y, v[1]->y, v[2]->y}))),
                                   static_cast<int>(cmd.clip.y0));
            int y1 = std::min<int>(static_cast<int>(std::ceil(std::max({v[0]->y, v[1]->y, v[2]->y}))),
                                   static_cast<int>(cmd.clip.y1));
            // Keeps the box inside the canvas whatever the clip says, so the writes below stay in
            // range. An empty box simply runs no loop.
            x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, out.width), y1 = std::min(y1, out.height);
            for (int y = y0; y < y1; ++y) {
                for (int x = x0; x < x1; ++x) {
                    double px = x + 0.5, py = y + 0.5;
                    double e0 = edge(v[1], v[2], px, py), e1 = edge(v[2], v[0], px, py), e2 = edge(v[0], v[1], px, py);
                    if (e0 < 0 || e1 < 0 || e2 < 0) continue;
                    if ((e0 == 0 && !owns(v[1], v[2])) || (e1 == 0 && !owns(v[2], v[0])) ||
                        (e2 == 0 && !owns(v[0], v[1])))
                        continue;
                    // Each edge value belongs to the corner opposite it. In the triangle above,
                    // with area 16, the centre (0.5, 0.5) has e0 = 12 and e1 = 2, giving weights
                    // 0.75, 0.125 and 0.125.
                    float w0 = static_cast<float>(e0 / std::abs(area)), w1 = static_cast<float>(e1 / std::abs(area));
                    float w2 = 1 - w0 - w1;
                    float u = w0 * v[0]->u + w1 * v[1]->u + w2 * v[2]->u;
                    float vv = w0 * v[0]->v + w1 * v[1]->v + w2 * v[2]->v;
                    // Bilinear, as the GPU samples a linear texture.
                    float fx = u * image->width - 0.5f, fy = vv * image->height - 0.5f;
                    // floor, not a plain cast, because fx can be negative: -0.25 must give texel
                    // -1 and fraction 0.75, where a cast would give 0 and -0.25.
                    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
                    float ax = fx - ix, ay = fy - iy;
                    float texel[4] = {0, 0, 0, 0};
                    for (int k = 0; k < 4; ++k) {
                        // Bit 0 of k picks the column and bit 1 the row. Clamping repeats the
                        // border texels, so a 1 by 1 image works too.
                        int sx = std::clamp(ix + (k & 1), 0, image->width - 1),
                            sy = std::clamp(iy + (k >> 1), 0, image->height - 1);
                        float wk = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
                        const uint8_t* p = &image->rgba[(static_cast<size_t>(sy) * image->width + sx) * 4];
                        for (int c = 0; c < 4; ++c) texel[c] += wk * p[c] / 255.0f;
                    }
                    float color[4];
                    for (int c = 0; c < 4; ++c) {
                        float vc = w0 * unpack(v[0]->rgba, c * 8) + w1 * unpack(v[1]->rgba, c * 8) +
                                   w2 * unpack(v[2]->rgba, c * 8);
                        color[c] = vc * texel[c];
                    }
                    uint8_t* d = &out.rgba[(static_cast<size_t>(y) * out.width + x) * 4];
                    // The colour is not premultiplied, so it is scaled by its alpha here. Full red
                    // at alpha 0.25 over 100 gives 63.75 + 75, rounded to 139.
                    for (int c = 0; c < 3; ++c)
                        d[c] = static_cast<uint8_t>(std::lround(color[c] * 255 * color[3] + d[c] * (1 - color[3])));
                    d[3] = 255;
                }
            }
        }
    }
}

}  // namespace fv::ui::raster
