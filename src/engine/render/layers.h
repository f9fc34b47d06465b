#pragma once
// Render layers are the object's layer (0 to 31); a camera draws the objects whose layer bit is in
// its culling mask. The common layers are named with the physics layer masks; these are the
// renderer's own additions.
#include "engine/physics/physics.h"

#include <cstdint>

namespace fv::layers {

inline constexpr int kFirstPerson = 8;  // the held weapon and hands, drawn by the view-model camera

inline constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}
inline constexpr uint32_t kEverything = ~0u;

}  // namespace fv::layers
