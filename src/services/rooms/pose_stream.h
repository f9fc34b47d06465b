#pragma once
// Streams an object's pose and its animation parameters from the owner to every other client. A
// remote copy plays the states back a little in the past, between the two received states around
// that moment, so it moves smoothly whatever the network's rhythm; it never guesses ahead.
#include "engine/base/math.h"
#include "engine/scene/component.h"

#include <array>
#include <vector>

namespace fv::rooms {

class NetView;

class PoseStream : public Component {
public:
    struct State {
        double time = 0;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        std::vector<float> parameters;
    };

    float interpolationBackTime = 0.2f;
    /// The animation parameters (speed, strafe, aim and the like): the owner fills them, a remote copy
    /// reads them back.
    std::vector<float> parameters;

    void Awake() override;
    void Update() override;

    int received() const { return count_; }
    /// Where a remote copy stands at room time `t`; false before anything has arrived.
    bool Sample(double t, State& out) const;
    void Receive(State state);

    static constexpr int kBuffer = 20;
    static constexpr size_t kMaxParameters = 32;

private:
    Ref<NetView> view_;
    std::array<State, kBuffer> states_{};  // newest first
    int count_ = 0;
};

}  // namespace fv::rooms
