#pragma once
// Render layers are the object's layer (0 to 31); a camera draws the objects whose layer bit is in
// its culling mask. These few are the engine's own.
#include <cstdint>

namespace fv::layers {

inline constexpr int kDefault = 0;
inline constexpr int kIgnoreRaycast = 2;
inline constexpr int kUi = 5;
inline constexpr int kFirstPerson = 8;  // the held weapon and hands, drawn by the view-model camera

inline constexpr uint32_t Bit(int layer) {
    return 1u << layer;
}
inline constexpr uint32_t kEverything = ~0u;

}  // namespace fv::layers
