#pragma once
// Lights. The sun is a directional light shining along its transform's forward; point lights fall
// off to nothing at their range. Ambient light, sky and fog are the renderer's Environment.
#include "engine/scene/component.h"

#include <vector>

namespace fv {

enum class LightType { Directional, Point };

class Light : public Component {
public:
    LightType type = LightType::Directional;
    Color color{1.0f, 0.93f, 0.8f, 1};
    float intensity = 1;
    float range = 8;  // point lights

    void OnEnable() override;
    void OnDisable() override;
    static const std::vector<Light*>& All();
    /// The brightest enabled directional light, or null.
    static Light* Sun();
};

}  // namespace fv
