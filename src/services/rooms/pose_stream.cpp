/*
 * Sends the owner's transform and parameters through the NetView's stream and, on the other
 * clients, keeps the states read from it in a short newest-first buffer. Awake hooks up both
 * directions, Receive fills the buffer, and Update samples it a little in the past to set the
 * transform and parameters.
 */
#include "services/rooms/pose_stream.h"

#include "engine/base/log.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"

#include <algorithm>

namespace fv::rooms {

void PoseStream::Awake() {
    view_ = Get<NetView>();
    if (!view_) {
        log::Warn("[PoseStream] {} has no NetView; its pose stays here", name());
        return;
    }
    view_->writeStream = [this](net::Writer& out) {
        out.Vec(transform().position());
        out.Rot(transform().rotation());
        size_t n = std::min(parameters.size(), kMaxParameters);
        out.Uint(n);
        for (size_t i = 0; i < n; ++i) out.F32(parameters[i]);
        return true;
    };
    view_->readStream = [this](net::Reader& in, const StreamInfo& info) {
        State s;
        s.time = info.sendTime;
        s.position = in.Vec();
        s.rotation = in.Rot();
        size_t n = in.Count(kMaxParameters, 4);
        for (size_t i = 0; i < n && in.ok(); ++i) s.parameters.push_back(in.F32());
        // A state whose reading failed is dropped whole, so no half-read pose enters the buffer.
        if (in.ok()) Receive(std::move(s));
    };
}

void PoseStream::Receive(State state) {
    if (count_ > 0 && state.time < states_[0].time) log::Debug("[PoseStream] {}: state inconsistent", name());
    std::move_backward(states_.begin(), states_.end() - 1, states_.end());
    states_[0] = std::move(state);
    count_ = std::min(count_ + 1, kBuffer);
}

bool PoseStream::Sample(double t, State& out) const {
    if (count_ == 0) return false;
    if (states_[0].time <= t) {
        out = states_[0];
        return true;
    }
    // Stops at the first state not later than t, or at the oldest when all are later. With times
    // 10.3, 10.2, 10.1 and t = 10.125, i ends at 2 and f is 0.25 between 10.1 and 10.2. A t before
    // the oldest state clamps f to 0 and gives that state.
    int i = 0;
    while (i < count_ - 1 && states_[i].time > t) ++i;
    const State& older = states_[i];
    const State& newer = states_[std::max(i - 1, 0)];
    double length = newer.time - older.time;
    float f = length > 0.0001 ? static_cast<float>(std::clamp((t - older.time) / length, 0.0, 1.0)) : 0.f;
    out.time = t;
    out.position = older.position + (newer.position - older.position) * f;
    out.rotation = glm::slerp(older.rotation, newer.rotation, f);
    // Parameters are not blended: the set nearer in time is taken whole, so the two may differ in
    // length.
    out.parameters = f < 0.5f ? older.parameters : newer.parameters;
    return true;
}

void PoseStream::Update() {
    if (!view_ || view_->isMine()) return;
    State s;
    if (!Sample(Rooms::client().roomTime() - interpolationBackTime, s)) return;
    transform().SetPositionAndRotation(s.position, s.rotation);
    parameters = s.parameters;
}

}  // namespace fv::rooms
