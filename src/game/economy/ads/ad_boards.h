#pragma once
// The posters on a map's boards. Every "AdBoard" marker of a map gets an in-scene ad placement
// with a status logger; once the placement is active its house poster is laid over both faces of
// the board.
#include "engine/content/map.h"
#include "engine/scene/scene.h"
#include "services/ads/placements.h"

#include <memory>
#include <vector>

namespace fv {

class Mesh;

class AdBoard : public Component {
public:
    Ref<ads::AdPlacement> placement;
    /// The poster's width and height in metres, inside the board's frame.
    Vec2 size{3.0f, 1.6f};

    void Update() override;
    bool showing() const { return showing_; }

private:
    bool showing_ = false;
};

/// A board for every "AdBoard" marker; returns how many were made.
int BuildAdBoards(const std::vector<content::Marker>& markers);

/// A poster of `size` for a board: two quads, one a little before each face of the board's
/// middle, each reading left to right from its own side.
std::shared_ptr<Mesh> PosterMesh(Vec2 size);

}  // namespace fv
