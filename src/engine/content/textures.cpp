/*
 * Paints small square grey textures from formulas and hands out textures and materials from two
 * caches. Each pattern function turns a (u, v) position in 0..1 into a brightness. A table pairs
 * the functions with names; GeneratedTexture samples the named function once per pixel and keeps
 * the result, and SharedMaterial puts such a texture into a material kept per finish. Both caches
 * are plain statics that hold their entries until the program ends, so calls must not overlap
 * between threads.
 */
#include "engine/content/textures.h"

#include <cstddef>
#include <map>
#include <tuple>

namespace fv::content {

namespace {

constexpr int kSize = 128;

// Unsigned arithmetic wraps by definition, so equal inputs give the same value on every run. The
// low 16 bits are scaled to 0..1, both ends included.
float Hash(int x, int y, int salt) {
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(salt) * 2147483647u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffff) / 65535.0f;
}

/// Smooth value noise that wraps at `period` cells.
float Noise(float x, float y, int period, int salt) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto at = [&](int a, int b) {
        // C++ `%` keeps the sign, hence the second modulo: with period 8, -1 becomes 7 and 8
        // becomes 0, so the last cell blends back into the first.
        return Hash(((a % period) + period) % period, ((b % period) + period) % period, salt);
    };
    float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    return Lerp(Lerp(at(x0, y0), at(x0 + 1, y0), sx), Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), sx), sy);
}

/// Grain on a 0..1 square, tileable.
float Grain(float u, float v, int salt) {
    // Each frequency equals its period, which is what makes the sum tile; the weights add to 1, so
    // it stays in 0..1.
    return 0.6f * Noise(u * 8, v * 8, 8, salt) + 0.4f * Noise(u * 32, v * 32, 32, salt + 1);
}

using Shade = float (*)(float u, float v);

float Brick(float u, float v) {
    // Four courses of two bricks per tile, each course offset by half a brick.
    float rows = 4, cols = 2;
    float row = std::floor(v * rows);
    float x = u * cols + (static_cast<int>(row) % 2) * 0.5f;
    float fx = x - std::floor(x), fy = v * rows - row;
    // Bricks are 64 pixels wide and 32 high here, so 0.04 and 0.08 both come to 2.56 pixels and
    // the joints look equally thick both ways.
    float mortar = (fx < 0.04f || fx > 0.96f || fy < 0.08f || fy > 0.92f) ? 1.0f : 0.0f;
    float tone = 0.86f + 0.14f * Hash(static_cast<int>(std::floor(x)), static_cast<int>(row), 3);
    float shade = tone - 0.08f * Grain(u, v, 5);
    return mortar > 0 ? 0.62f : shade;
}

float Planks(float u, float v) {
    float boards = 4;
    float b = std::floor(u * boards);
    float fx = u * boards - b;
    float seam = (fx < 0.035f || fx > 0.965f) ? 0.55f : 1.0f;
    float tone = 0.82f + 0.15f * Hash(static_cast<int>(b), 0, 9);
    float grain = 0.08f * Noise(u * 64, v * 6, 64, 11) + 0.05f * Noise(u * 16, v * 24, 16, 12);
    // The hash moves each board's end joint: an offset of 0.2 puts it at v = 0.3, where the sum
    // reaches 0.5.
    float end = std::abs(std::fmod(v + Hash(static_cast<int>(b), 1, 9), 1.0f) - 0.5f) < 0.012f ? 0.65f : 1.0f;
    return seam * end * (tone - grain);
}

float Panels(float u, float v) {
    float f = std::min({u, 1 - u, v, 1 - v});
    float seam = f < 0.02f ? 0.62f : f < 0.04f ? 1.05f : 1.0f;
    float rivet = 0;
    for (float cx : {0.08f, 0.92f})
        for (float cy : {0.08f, 0.92f})
            if (Distance(Vec3(u, v, 0), Vec3(cx, cy, 0)) < 0.022f) rivet = 0.18f;
    // Rivets can lift this to about 1.08; GeneratedTexture clamps the excess.
    return seam * (0.9f - 0.07f * Grain(u, v, 21)) + rivet;
}

float Tiles(float u, float v) {
    float n = 4;
    float fx = u * n - std::floor(u * n), fy = v * n - std::floor(v * n);
    // Only the low edges are tested, since the next tile's low edge closes the other side, across
    // the repeat as well.
    bool grout = fx < 0.05f || fy < 0.05f;
    float tone = 0.88f + 0.12f * Hash(static_cast<int>(u * n), static_cast<int>(v * n), 31);
    return grout ? 0.66f : tone - 0.05f * Grain(u, v, 33);
}

float Snow(float u, float v) {
    return 0.93f + 0.07f * Grain(u, v, 41) - 0.05f * Noise(u * 4, v * 4, 4, 43);
}

float Concrete(float u, float v) {
    // Slabs with faint joints and a mottled face.
    float fx = u * 2 - std::floor(u * 2), fy = v * 2 - std::floor(v * 2);
    float joint = (fx < 0.012f || fy < 0.012f) ? 0.9f : 1.0f;
    return joint * (0.88f + 0.07f * Grain(u, v, 51) + 0.05f * Noise(u * 3, v * 3, 3, 53));
}

float Metal(float u, float v) {
    return 0.86f + 0.08f * Noise(u * 2, v * 96, 2, 61) + 0.04f * Grain(u, v, 63);
}

const std::vector<std::pair<std::string, Shade>>& Table() {
    static const std::vector<std::pair<std::string, Shade>> table{
        {"brick", Brick}, {"planks", Planks},     {"panels", Panels}, {"tiles", Tiles},
        {"snow", Snow},   {"concrete", Concrete}, {"metal", Metal}};
    return table;
}

}  // namespace

const std::vector<std::string>& TextureNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (auto& [name, shade] : Table()) out.push_back(name);
        return out;
    }();
    return names;
}

std::shared_ptr<Texture> GeneratedTexture(const std::string& name) {
    static std::map<std::string, std::shared_ptr<Texture>> made;
    if (auto it = made.find(name); it != made.end()) return it->second;
    for (auto& [known, shade] : Table()) {
        if (known != name) continue;
        std::vector<uint8_t> px(static_cast<size_t>(kSize) * kSize * 4);
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                // Sampling at pixel centres keeps u and v below 1 (at most 127.5 / 128), so Tiles
                // never reaches a fifth cell. The clamp keeps the conversion to a byte in range.
                float value = Clamp01(shade((x + 0.5f) / kSize, (y + 0.5f) / kSize));
                uint8_t* p = &px[(static_cast<size_t>(y) * kSize + x) * 4];
                p[0] = p[1] = p[2] = static_cast<uint8_t>(value * 255);
                p[3] = 255;
            }
        auto texture = std::make_shared<Texture>(kSize, kSize, std::move(px));
        texture->name = name;
        made[name] = texture;
        return texture;
    }
    return nullptr;
}

std::shared_ptr<Material> SharedMaterial(const Finish& finish) {
    static std::map<Finish, std::shared_ptr<Material>> made;
    // A new finish gets a null entry here, filled just below. The material is shared, so changing
    // it changes every user of that finish.
    auto& material = made[finish];
    if (!material) {
        material = std::make_shared<Material>(finish.texture.empty() ? "flat" : finish.texture);
        if (!finish.texture.empty()) material->SetMainTexture(GeneratedTexture(finish.texture));
        if (finish.glow > 0) material->SetFloat("_Emission", finish.glow);
        if (finish.glass) {
            material->transparent = true;
            material->SetColor(Color{1, 1, 1, 0.45f});
            material->SetColor("_RimColor", Color{0.8f, 0.9f, 1, 0.5f});
        }
    }
    return material;
}

}  // namespace fv::content
