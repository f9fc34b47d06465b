#pragma once
// A multicast event whose subscriptions end with their owner: a subscriber that is destroyed is
// skipped and forgotten, so nothing calls into a dead component. A listener that throws is logged
// and the others still run.
#include "engine/base/failures.h"
#include "engine/scene/ref.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace fv {

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    /// Subscribes for as long as `owner` lives; returns an id for Unsubscribe.
    uint64_t Subscribe(const Trackable& owner, Listener listener) {
        entries_.push_back({owner.Token(), true, std::move(listener), ++nextId_});
        return nextId_;
    }
    /// Subscribes with no owner: lives until unsubscribed.
    uint64_t Subscribe(Listener listener) {
        entries_.push_back({{}, false, std::move(listener), ++nextId_});
        return nextId_;
    }
    void Unsubscribe(uint64_t id) {
        for (auto& e : entries_) {
            if (e.id == id) e.listener = nullptr;
        }
    }
    void Clear() { entries_.clear(); }

    void Raise(Args... args) {
        ++depth_;
        size_t count = entries_.size();
        for (size_t i = 0; i < count && i < entries_.size(); ++i) {
            auto& entry = entries_[i];
            if (!entry.listener || (entry.owned && entry.owner.expired())) continue;
            auto listener = entry.listener;  // a listener may unsubscribe or subscribe others
            Guard("event listener", [&] { listener(args...); });
        }
        if (--depth_ == 0) {
            std::erase_if(entries_, [](const Entry& e) { return !e.listener || (e.owned && e.owner.expired()); });
        }
    }

    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        std::weak_ptr<char> owner;
        bool owned;
        Listener listener;
        uint64_t id;
    };
    std::vector<Entry> entries_;
    uint64_t nextId_ = 0;
    int depth_ = 0;
};

}  // namespace fv
