#pragma once
// The arena's own dressing: flag poles that fly the player's country, the soft glow of every
// lamp, pulsing slowly, the player's own billboard and water that flows. The map names where they
// stand: a "Flag" marker for each pole, its lights for the glows, a "PlayerBoard" marker in front
// of a board and a "Water" marker at the middle of a water surface, its range half the side.
#include "engine/base/math.h"
#include "engine/scene/scene.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace fv {

class Material;
class Texture;
class WorldLabel;
namespace content {
struct Marker;
struct PartDef;
}  // namespace content

/// Puts the player's chosen country on every flag of the scene: all of them share `flagMaterial`.
class FlagSystem : public Component {
public:
    static inline Ref<FlagSystem> Static;
    std::shared_ptr<Material> flagMaterial;
    int ulkeInt = 0;  // the country last applied

    void Awake() override;
    void Start() override;
    /// Applies the saved "UlkeInt"; a number outside the country table shows the first country.
    void FlagYerlestir();

private:
    std::map<int, std::shared_ptr<Texture>> flags_;  // made from the flag pictures on first use
};

/// A flag pole standing at `at`, turned by `turn` (degrees), whose cloth flies the country of `flags`.
Ref<Object> RaiseFlagPole(const std::string& name, Vec3 at, Vec3 turn, FlagSystem& flags);

/// A lamp's flare: its alpha swings
/// linearly between `originValue` and a drawn value above it, one second each way, and the flare
/// faces the camera.
class lensManager : public Component {
public:
    std::shared_ptr<Material> lightMaterial;
    Color col{1, 1, 1, 1};
    float originValue = 0.4f;
    float valueToGo = 0;
    float t = 0;

    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

/// A board of the arena that greets the player: with a social-network picture it shows the
/// picture, the player's name and a saying drawn for this match; without one the board keeps the
/// sponsor's poster it was built with.
class OyuncuPano : public Component {
public:
    Ref<Object> billboard;  // the player's face of the board, laid over the poster
    std::shared_ptr<Material> oyuncuPanoMaterial;
    std::vector<std::string> sozler;  // the sayings, as text keys
    int rastgeleSoz = 0;
    std::vector<Ref<WorldLabel>> nameLabels, sayingLabels;  // one of each on either face

    void Start() override;
    void PanoHazirla();
};

/// The flare's alpha `t` of the way from `from` to `to` (t held to 0..1).
float FlareAlpha(float from, float to, float t);

/// Raises the flag poles and the lamps' flares of a built arena, and lays its running water and the
/// player's board. `markerObjects` are the map's marker objects, in the order of `markers`; `blocks`, the map's free
/// shapes, give a stretch of running water the size of the water box it lies on.
void DressArena(const std::vector<content::Marker>& markers, const std::vector<Ref<Transform>>& markerObjects,
                const content::PartDef* blocks = nullptr);

}  // namespace fv
