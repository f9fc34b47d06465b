// The client's connection: connecting, the background keeper, and the frame's dispatch of the link.
#include "services/rooms/room_client.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "services/rooms/transports.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace fv::rooms {

using net::Msg;
using net::Writer;

namespace {

constexpr double kPingInterval = 1.0;
constexpr double kConnectTimeout = 10.0;

}  // namespace

RoomClient::RoomClient(std::function<double()> now) : now_(std::move(now)) {}

RoomClient::~RoomClient() {
    // The keeper thread holds a raw pointer to the link, so it has to end before the link is
    // destroyed.
    StopKeeper();
    if (link_) link_->Close();
    link_.reset();
}

// Walks a copy of the list, since a callback may add or remove listeners. The search in the live
// list skips one removed during the round; one added meanwhile is first heard in the next round.
void RoomClient::Notify(const std::function<void(RoomCallbacks&)>& f) {
    auto listeners = callbacks_;
    for (RoomCallbacks* c : listeners) {
        if (std::find(callbacks_.begin(), callbacks_.end(), c) == callbacks_.end()) continue;
        Guard("[Rooms] callback", [&] { f(*c); });
    }
}

void RoomClient::AddCallbacks(RoomCallbacks* callbacks) {
    if (std::find(callbacks_.begin(), callbacks_.end(), callbacks) == callbacks_.end()) callbacks_.push_back(callbacks);
}

void RoomClient::RemoveCallbacks(RoomCallbacks* callbacks) {
    std::erase(callbacks_, callbacks);
}

// ---- Connection ----

bool RoomClient::Connect() {
    if (state_ != ClientState::Disconnected) return false;
    if (offline_) {
        transport_ = offlineServer_;
    } else if (custom_.connect) {
        transport_ = custom_;
    } else {
        transport_ = settings_.server.empty() ? EmbeddedTransport(now_) : EnetTransport(settings_.server);
    }
    std::string error;
    link_ = transport_.connect(error);
    // On failure the state stays Disconnected, so Connect can be tried again; the caller learns of
    // it from the return value and not from a callback.
    if (!link_) {
        log::Warn("[Rooms] cannot connect: {}", error);
        return false;
    }
    namesOut_.Clear();
    namesIn_.Clear();
    inbox_.clear();
    closeCause_.clear();
    state_ = ClientState::Connecting;
    connectStarted_ = now_();
    rttMeasured_ = false;
    // A new connection measures its trip and the room clock at once, whatever an earlier one did.
    nextPing_ = 0;
    return true;
}

void RoomClient::Disconnect() {
    if (!link_) return;
    SetInBackground(false);
    link_->Close();
    link_.reset();
    // The callback comes at the next dispatch, as every other one does.
    Closed("disconnected by the client", false);
}

// Blocks until the thread has returned, which can take one sleep of 50 ms. A keeper that ended by
// itself is still joinable and needs this join too.
void RoomClient::StopKeeper() {
    if (!keeper_.joinable()) return;
    keeperStop_ = true;
    keeper_.join();
}

void RoomClient::Closed(const std::string& cause, bool notifyNow) {
    StopKeeper();
    if (link_) {
        link_->Close();
        link_.reset();
    }
    inbox_.clear();
    // An attempt still in Connecting counts as well, so a failed handshake also reports
    // OnDisconnected. A second Closed finds Disconnected here and reports nothing.
    bool wasConnected = state_ != ClientState::Disconnected;
    ClearRoom();
    roomList_.clear();
    region_.clear();
    state_ = ClientState::Disconnected;
    if (!wasConnected) return;
    log::Info("[Rooms] disconnected: {}", cause);
    if (notifyNow)
        Notify([&](RoomCallbacks& c) { c.OnDisconnected(cause); });
    else
        deferred_.push_back([this, cause] { Notify([&](RoomCallbacks& c) { c.OnDisconnected(cause); }); });
}

void RoomClient::SetOfflineMode(bool offline) {
    if (offline == offline_) return;
    if (link_) {
        // Switching is not a failure, so nobody hears of a disconnect.
        StopKeeper();
        link_->Close();
        link_.reset();
        inbox_.clear();
        ClearRoom();
        state_ = ClientState::Disconnected;
    }
    // Set before Connect, which picks its transport by this flag.
    offline_ = offline;
    transport_ = {};
    offlineServer_ = {};
    if (!offline) return;
    offlineServer_ = OfflineTransport(now_);
    Connect();
    // The memory link has no delay: a few turns see the handshake through, so offline is ready at once.
    for (int i = 0; i < 4 && state_ == ClientState::Connecting; ++i) Dispatch();
}

void RoomClient::SetNickname(std::string nickname) {
    nickname_ = std::move(nickname);
    if (IsConnectedAndReady()) {
        SendReliable([&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Nickname));
            w.Text(nickname_);
        });
    }
    if (Player* me = MutablePlayer(actor_)) me->nickname = nickname_;
}

void RoomClient::SetInBackground(bool background) {
    if (background == background_) return;
    background_ = background;
    if (background) {
        // The limit counts from this moment: with backgroundSince_ at 100 and keepAlive_ at 60,
        // the keeper gives up after 160. With keepAlive_ at 0 no keeper starts and Dispatch sets
        // no limit either.
        backgroundSince_ = now_();
        keepExpired_ = false;
        if (link_ && transport_.serviceInBackground && keepAlive_ > 0) {
            keeperStop_ = false;
            net::ClientLink* link = link_.get();
            double until = backgroundSince_ + keepAlive_;
            keeper_ = std::thread([this, link, until] {
                while (!keeperStop_) {
                    if (now_() > until) {
                        // The thread only raises this flag. Closing touches the room and runs
                        // callbacks, so it is left to SetInBackground or Dispatch.
                        keepExpired_ = true;
                        return;
                    }
                    link->Service();
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                }
            });
        }
        return;
    }
    StopKeeper();
    if (keepExpired_.exchange(false) && link_) Closed("too long in the background");
}

// ---- Dispatch ----

void RoomClient::SendReliable(const std::function<void(Writer&)>& fill) {
    if (!link_) return;
    Writer w(&namesOut_);
    fill(w);
    link_->Send(net::Channel::Reliable, w.Take());
}

void RoomClient::Dispatch() {
    // Lets a server in this process run first, so that its answers can be polled in this same
    // dispatch.
    if (transport_.pump) transport_.pump();
    if (keepExpired_ && link_) {
        StopKeeper();
        keepExpired_ = false;
        Closed("too long in the background");
    }
    // Where no keeper runs, the background limit is checked here instead.
    if (background_ && !keeper_.joinable() && keepAlive_ > 0 && link_ && now_() - backgroundSince_ > keepAlive_)
        Closed("too long in the background");
    if (link_ && !keeper_.joinable()) {
        net::LinkEvent event;
        while (link_ && link_->Poll(event)) {
            // States that would wait behind a paused queue are stale by the time it runs.
            if (queuePaused_ && event.type == net::LinkEvent::Received && event.channel == net::Channel::Unreliable)
                continue;
            inbox_.push_back(std::move(event));
        }
    }
    // The list is swapped out first: a callback that defers another one adds to the new list,
    // which runs at the next dispatch. These run even while the queue is paused.
    for (auto deferred = std::exchange(deferred_, {}); auto& run : deferred) run();
    // The pause is tested before each event, so a handler that pauses the queue leaves the rest
    // waiting in order. The event is moved out before it is handled, because handling it may clear
    // the inbox.
    while (!inbox_.empty() && !queuePaused_) {
        net::LinkEvent event = std::move(inbox_.front());
        inbox_.pop_front();
        HandleLinkEvent(event);
    }
    double now = now_();
    if (state_ == ClientState::Connecting && now - connectStarted_ > kConnectTimeout) {
        Closed("no answer from the server");
    }
    if (link_ && IsConnected() && now >= nextPing_) {
        nextPing_ = now + kPingInterval;
        SendReliable([&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Ping));
            w.F64(now);
        });
    }
    if (InRoom() && now >= nextStream_) {
        // Keeps a steady beat without a burst after a stall. With nextStream_ at 5.0 and now at
        // 5.03 the next is due at 5.1; if now has jumped to 8.0, it becomes max(5.1, 7.9) = 7.9,
        // so a send or two catches up instead of about thirty.
        nextStream_ = std::max(nextStream_ + kStreamInterval, now - kStreamInterval);
        SendStreams();
    }
    // Comes after the frame's sends, and the pump below then lets a server in this process take
    // its turn with them.
    if (link_ && !keeper_.joinable()) link_->Service();
    if (transport_.pump) transport_.pump();
}

void RoomClient::HandleLinkEvent(net::LinkEvent& event) {
    switch (event.type) {
        case net::LinkEvent::Connected:
            SendReliable([&](Writer& w) {
                w.U8(static_cast<uint8_t>(Msg::Hello));
                w.U8(net::kProtocol);
                w.Text(settings_.version);
                w.Text(settings_.region);
                w.Text(nickname_);
            });
            break;
        case net::LinkEvent::Received: HandleMessage(event.channel, event.data); break;
        case net::LinkEvent::Disconnected:
            // The link has already ended, so it is dropped here and Closed does not close it
            // again. A cause noted earlier in closeCause_ is reported in place of the general one.
            link_.reset();
            Closed(closeCause_.empty() ? "the connection was lost" : closeCause_);
            break;
    }
}

}  // namespace fv::rooms
