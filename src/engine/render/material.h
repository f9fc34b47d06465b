#pragma once
// A material is a shader's named properties: colours, floats and textures with their offset and
// scale. The lit shader reads these names (others are kept, for game code, and ignored):
//   "_Color"         colour multiplied with the vertex colours and the main texture
//   "_MainTex"       main texture; its offset and scale place it ("_MainTex" ST), "_ScrollSpeed"
//                    (float) and "_Scroll" (colour x, y) scroll it per second of frame time
//   "_DecalTex"      a decal laid over the main texture by its alpha (weapon skins)
//   "_RimColor"      rim light colour, strength in alpha; "_RimPower" sharpens it (default 3),
//                    "_RimBoost" (float) multiplies it (pulses)
//   "_OutlineColor", "_Outline"   an outline of that colour and width in metres (0: none)
//   "_Emission"      how much of the colour shines unlit (0 to 1)
// Materials are shared: a change shows on every renderer that draws with it.
#include "engine/base/math.h"
#include "engine/render/texture.h"

#include <map>
#include <memory>
#include <string>

namespace fv {

class Material {
public:
    explicit Material(std::string name = "Material") : name(std::move(name)) {}

    std::string name;
    bool transparent = false;  // drawn after the opaque pass, blended, without writing depth
    bool doubleSided = false;
    bool unlit = false;

    void SetColor(const std::string& property, Color value) { colours_[property] = value; }
    Color GetColor(const std::string& property, Color fallback = {}) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(const std::string& property, float fallback = 0) const;
    /// A null texture clears the property.
    void SetTexture(const std::string& property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(const std::string& property) const;
    void SetTextureOffset(const std::string& property, Vec2 offset) { st_[property].offset = offset; }
    void SetTextureScale(const std::string& property, Vec2 scale) { st_[property].scale = scale; }
    Vec2 GetTextureOffset(const std::string& property) const;
    Vec2 GetTextureScale(const std::string& property) const;

    // The common ones by their usual names.
    Color color() const { return GetColor("_Color", Color{1, 1, 1, 1}); }
    void SetColor(Color value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> mainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> t) { SetTexture("_MainTex", std::move(t)); }

    /// A copy with its own properties (textures stay shared).
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    struct Placement {
        Vec2 offset{0};
        Vec2 scale{1};
    };
    std::map<std::string, Color> colours_;
    std::map<std::string, float> floats_;
    std::map<std::string, std::shared_ptr<Texture>> textures_;
    std::map<std::string, Placement> st_;
};

}  // namespace fv
