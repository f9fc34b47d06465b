#pragma once
// The posters on a map's boards. Every "AdBoard" marker of a map gets an in-scene ad placement
// with a status logger; once the placement is active its house poster is laid over both faces of
// the board.
#include "engine/content/map.h"
#include "engine/scene/scene.h"
#include "services/ads/placements.h"

#include <vector>

namespace fv {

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

}  // namespace fv
