/*
 * Looks up a material's properties by name in separate maps for colours, floats, textures and
 * texture transforms. A missing name is no error: the getters return the caller's fallback, null
 * or a neutral transform, and add no entry.
 */
#include "engine/render/material.h"

namespace fv {

Color Material::GetColor(const std::string& property, Color fallback) const {
    auto it = colours_.find(property);
    return it == colours_.end() ? fallback : it->second;
}

float Material::GetFloat(const std::string& property, float fallback) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

// Null removes the entry, so a cleared texture and one never set look the same to GetTexture.
void Material::SetTexture(const std::string& property, std::shared_ptr<Texture> texture) {
    if (texture)
        textures_[property] = std::move(texture);
    else
        textures_.erase(property);
}

std::shared_ptr<Texture> Material::GetTexture(const std::string& property) const {
    auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second;
}

Vec2 Material::GetTextureOffset(const std::string& property) const {
    auto it = st_.find(property);
    return it == st_.end() ? Vec2(0) : it->second.offset;
}

// Scale defaults to 1 and offset to 0, which together leave the uv unchanged.
Vec2 Material::GetTextureScale(const std::string& property) const {
    auto it = st_.find(property);
    return it == st_.end() ? Vec2(1) : it->second.scale;
}

}  // namespace fv
