#pragma once
// The renderer draws every enabled camera, lowest depth first, then the UI, once a frame at
// Step::Draw. It owns the GL state of the window's context; it is made once the window is open and
// must be gone before it closes. Meshes, textures and materials stay owned by their users: the
// renderer uploads them as it meets them.
//
// What a frame draws for a camera: its clear (the gradient sky with a skyline, a colour, or depth
// only), the static batches and the dynamic renderers in its culling mask that are in view, blob
// shadows, outlines, transparent renderers, billboards and world labels. Quality decides the rest:
// the sun's shadow map (high only), point lights, outlines and the share of the window the 3D view
// is drawn at.
#include "engine/base/math.h"
#include "engine/render/texture.h"
#include "engine/ui/draw_list.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace fv {

class Window;
class Engine;
class Camera;

enum class Quality { Low, Middle, High };

struct QualitySettings {
    float renderScale = 1;  // of the window, for the 3D view; the UI is always drawn at full size
    bool shadowMap = false;
    int shadowMapSize = 1024;
    float shadowDistance = 40;  // metres around the camera that the shadow map covers
    bool blobShadows = true;
    bool outlines = true;
    int pointLights = 4;
    float drawDistance = 1;  // fraction of each camera's far clip
    float fogDistance = 1;   // fraction of the environment's fog distances: nearer fog, less to draw
};
QualitySettings PresetFor(Quality quality);

/// Sky, ambient light and fog of the scene on view; maps set it when they load.
struct Environment {
    Color skyTop{0.36f, 0.55f, 0.82f, 1};
    Color skyHorizon{0.76f, 0.84f, 0.9f, 1};
    Color skyGround{0.45f, 0.47f, 0.5f, 1};
    Color ambientSky{0.5f, 0.56f, 0.66f, 1};
    Color ambientGround{0.32f, 0.29f, 0.26f, 1};
    bool fog = true;
    float fogStart = 25;
    float fogEnd = 140;
    /// Fog colour; the sky's horizon when its alpha is 0.
    Color fogColour{0, 0, 0, 0};
    float skylineHeight = 0.07f;  // of the view direction's rise; 0: no skyline
    Color skyline{0.55f, 0.62f, 0.72f, 1};
    float skylineSeed = 1;
};

/// One camera-facing quad of the particle layer.
struct Billboard {
    Vec3 position;
    float size = 1;      // edge length in metres
    float rotation = 0;  // degrees about the view axis
    Color colour;
};

struct FrameStats {
    int drawCalls = 0;
    int triangles = 0;
    int staticBatches = 0;
    int culled = 0;
};

class Renderer {
public:
    /// Throws with a clear message when the window's context is not OpenGL ES 3.0.
    explicit Renderer(Window& window, Quality quality = Quality::Middle);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current();  // null when none

    /// Draws at Step::Draw of `engine`, presenting the window after each frame when `present`.
    void Attach(Engine& engine, bool present = true);
    void Detach(Engine& engine);

    Quality quality() const { return quality_; }
    void SetQuality(Quality quality);
    /// Fine tuning on top of a preset.
    QualitySettings& settings() { return settings_; }
    Environment environment;

    /// The next frame draws this list over the 3D view; it stays until replaced.
    void SubmitUi(const ui::DrawList& list);
    /// Camera-facing quads drawn with a texture registered by name (a soft disc when unknown),
    /// blended, in the next frame only, by the cameras whose culling mask holds `layer`.
    void SubmitBillboards(const std::string& texture, std::span<const Billboard> quads, bool additive = false,
                          int layer = 0);
    void RegisterTexture(const std::string& name, std::shared_ptr<Texture> texture);

    /// Draws every camera and the UI now.
    void DrawFrame();
    /// Draws one camera now, into its target.
    void Render(Camera& camera);
    /// Resizes the window (and whatever follows its size).
    void SetResolution(int width, int height);
    /// Draws a frame and returns the window's pixels, top row first.
    std::vector<uint8_t> Capture(int& width, int& height);
    /// Draws a frame and saves it as a PNG; throws with the reason when it cannot.
    void Screenshot(const std::string& path);

    /// Waits until the GPU has finished what was asked of it (for timing).
    void Finish();

    /// Static renderers are batched once; call after moving or changing one.
    void InvalidateStaticBatches();
    const FrameStats& stats() const { return stats_; }
    std::string DriverName() const;

    struct State;  // GL objects and caches; opaque outside render/

private:
    std::unique_ptr<State> state_;
    Window& window_;
    Quality quality_;
    QualitySettings settings_;
    FrameStats stats_;
};

}  // namespace fv
