#pragma once
// A networked object's identity: its view number, its owner, its remote calls and its state stream.
// Scene objects that exist on every client (the match controller is view 100) set `viewId` before
// they wake; objects made through Rooms::Instantiate get theirs from the room.
#include "engine/scene/component.h"
#include "services/rooms/room_client.h"

namespace fv::rooms {

class NetView : public Component, public ViewReceiver {
public:
    NetView();
    ~NetView() override;

    uint32_t viewId = 0;
    int ownerActor = 0;    // 0: the room's (or the scene's), run by the master
    int creatorActor = 0;  // who made it
    net::Array instantiationData;

    /// Whether this client runs the object: its owner, or the master for the room's and the scene's.
    bool isMine() const;
    void SetViewId(uint32_t view);

    /// Registers a handler with typed parameters; the first takes who sent the call.
    template <typename... A>
    void On(std::string name, std::type_identity_t<std::function<void(const CallInfo&, A...)>> handler) {
        calls_.On<A...>(std::move(name), std::move(handler));
    }
    template <typename... A>
    void OnCall(std::string name, std::type_identity_t<std::function<void(A...)>> handler) {
        calls_.OnPlain<A...>(std::move(name), std::move(handler));
    }
    template <typename... A>
    bool RPC(const std::string& name, Target target, A&&... args) {
        return Send(name, target, Args(std::forward<A>(args)...));
    }
    bool Send(const std::string& name, Target target, net::Array args);

    /// The state stream: the owner writes, every other client reads, ten times a second.
    std::function<bool(net::Writer&)> writeStream;
    std::function<void(net::Reader&, const StreamInfo&)> readStream;

    void Awake() override;
    void OnDestroy() override;

    CallTable::Outcome ReceiveCall(const std::string& name, const net::Array& args, const CallInfo& info) override;
    bool WriteStream(net::Writer& out) override { return writeStream && writeStream(out); }
    void ReadStream(net::Reader& in, const StreamInfo& info) override {
        if (readStream) readStream(in, info);
    }

private:
    friend class Rooms;
    CallTable calls_;
    bool registered_ = false;
};

}  // namespace fv::rooms
