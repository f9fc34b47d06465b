#pragma once
// The sky's geometry (render/ only): unit view directions, each vertex's layer in uv.x.
#include "engine/render/mesh.h"

namespace fv {

/// How a sky vertex is coloured: the open sky, the far and the near towers of the skyline, and the
/// lower half behind them.
enum class SkyLayer { Dome = 0, Far = 1, Near = 2, Behind = 3 };

/// The dome, and the skyline's towers when `skylineHeight` (of the view direction's rise) is above 0.
Mesh BuildSkyMesh(float skylineHeight, float seed);

}  // namespace fv
