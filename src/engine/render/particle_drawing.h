#pragma once
// Hands the particle systems' live quads to the renderer every frame, as camera-facing billboards.
namespace fv {
class Engine;
class Renderer;
/// Submits the particles' quads now, for the next frame the renderer draws.
void SubmitParticles(Renderer& renderer);
/// From now on each frame of `engine` submits the particles to `renderer` before it draws.
void DrawParticlesWith(Renderer& renderer, Engine& engine);
}  // namespace fv
