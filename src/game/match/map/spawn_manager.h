#pragma once
// What a map scene holds for the match before anything is spawned: the welcome camera, at which
// the match controller is made, and both sides' spawn points. The menu controller reads the newest
// one when a map has loaded and hands its contents to the controller.
#include "engine/scene/scene.h"

#include <vector>

namespace fv {

class RoomController;

class SpawnManager : public Component {
public:
    static inline Ref<SpawnManager> Static;  // the newest that woke; kept when its scene ends

    Ref<Transform> WelcomeCamera;
    std::vector<Ref<Transform>> SpawnPointsA, SpawnPointsB;
    Ref<Object> canvas;

    void Awake() override { Static = Ref<SpawnManager>(this); }

    /// Copies the spawn points and the spectator camera into a new match controller.
    void HandTo(RoomController& rc) const;
};

}  // namespace fv
