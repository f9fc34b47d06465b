#pragma once
// Small textures made on load, light grey detail that the vertex colours tint: brick, planks,
// panels, tiles, snow, concrete and metal. The same name always gives the same pixels.
#include "engine/render/material.h"
#include "engine/render/texture.h"

#include <memory>
#include <string>
#include <vector>

namespace fv::content {

/// The texture names a shape may ask for.
const std::vector<std::string>& TextureNames();
/// Null for an unknown name.
std::shared_ptr<Texture> GeneratedTexture(const std::string& name);

/// How a shape's surface is drawn: which texture, whether it glows or lets light through.
struct Finish {
    std::string texture;  // empty: none
    float glow = 0;
    bool glass = false;
    friend bool operator<(const Finish& a, const Finish& b) {
        return std::tie(a.texture, a.glow, a.glass) < std::tie(b.texture, b.glow, b.glass);
    }
    friend bool operator==(const Finish&, const Finish&) = default;
};

/// One shared material per finish, so every model of a kind batches together.
std::shared_ptr<Material> SharedMaterial(const Finish& finish);

}  // namespace fv::content
