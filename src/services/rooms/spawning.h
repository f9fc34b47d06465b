#pragma once
// While a networked copy is being built, the first NetView made takes its identity from here, so its
// view number is known before anything on the object wakes.
#include "services/rooms/room_client.h"

namespace fv::rooms {

class SpawnScope {
public:
    explicit SpawnScope(const SpawnInfo& info) : previous_(current_) { current_ = &info; }
    ~SpawnScope() { current_ = previous_; }
    SpawnScope(const SpawnScope&) = delete;
    SpawnScope& operator=(const SpawnScope&) = delete;

    /// The copy being built, once: the second NetView of the same copy gets nothing.
    static const SpawnInfo* Take() { return std::exchange(current_, nullptr); }

private:
    const SpawnInfo* previous_;
    static inline thread_local const SpawnInfo* current_ = nullptr;
};

}  // namespace fv::rooms
