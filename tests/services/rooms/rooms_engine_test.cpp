// The room client inside the frame: networked copies of templates, remote calls on scene views and a
// streamed pose played back on the remote copy.
#include "engine/scene/scene.h"
#include "services/rooms/net_view.h"
#include "services/rooms/pose_stream.h"
#include "services/rooms/rooms.h"

#include <gtest/gtest.h>

namespace fv::rooms {
namespace {

TEST(RoomsInTheFrame, CopiesCallsAndStreamedPoses) {
    Engine engine(std::make_unique<SimulatedClock>());
    Rooms::Attach(engine);
    Templates::Register("NetSoldier", [](Object& root) {
        root.Add<NetView>();
        root.Add<PoseStream>().interpolationBackTime = 0.1f;
    });
    RoomClient& game = Rooms::client();
    game.SetAppVersion("1.45");
    ASSERT_TRUE(game.Connect());  // no server named: the one inside this process
    RoomOptions options;
    options.props = {{"MapName", "Ice Town"}};
    for (int i = 0; i < 10 && !game.IsConnectedAndReady(); ++i) engine.Frame();
    ASSERT_TRUE(game.JoinOrCreateRoom("Frame", options));
    for (int i = 0; i < 10 && !game.InRoom(); ++i) engine.Frame();
    ASSERT_TRUE(game.InRoom());
    const int me = game.localPlayer()->actor;

    // A scene view, the same number on every client.
    Ref<Object> controller = Object::Create("_RoomController");
    NetView& view = controller->AddWith<NetView>([](NetView& v) { v.viewId = 100; });
    std::vector<std::pair<int, bool>> beats;
    view.On<int>("SendMasterState",
                 [&](const CallInfo& info, int n) { beats.emplace_back(info.sender, info.senderWasMaster); });
    EXPECT_TRUE(view.RPC("SendMasterState", Target::All, 1));
    EXPECT_EQ(beats, (std::vector<std::pair<int, bool>>{{me, true}}));    // run here at once
    EXPECT_TRUE(view.RPC("SendMasterState", Target::All, "not an int"));  // logged and dropped
    EXPECT_EQ(beats.size(), 1u);

    Ref<Object> soldier = Rooms::Instantiate("NetSoldier", {1, 0, 1}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    EXPECT_EQ(soldier->name(), "NetSoldier(Clone)");
    Ref<NetView> soldierView = soldier->Get<NetView>();
    EXPECT_EQ(soldierView->viewId, static_cast<uint32_t>(me) * 1000 + 1);
    EXPECT_TRUE(soldierView->isMine());

    // Another client of the same server streams its soldier; ours plays it back.
    RoomClient other([] { return Engine::Current().clock().Now(); });
    other.SetTransport(EmbeddedTransport({}));
    other.SetAppVersion("1.45");
    ASSERT_TRUE(other.Connect());
    for (int i = 0; i < 10 && !other.IsConnectedAndReady(); ++i) other.Dispatch(), engine.Frame();
    ASSERT_TRUE(other.JoinRoom("Frame"));
    for (int i = 0; i < 10 && !other.InRoom(); ++i) other.Dispatch(), engine.Frame();
    ASSERT_TRUE(other.InRoom());
    struct Walker : ViewReceiver {
        Vec3 at{0, 0, 0};
        CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const CallInfo&) override {
            return CallTable::Outcome::UnknownName;
        }
        bool WriteStream(net::Writer& out) override {
            out.Vec(at), out.Rot(Quat(1, 0, 0, 0)), out.Uint(1), out.F32(at.x);
            return true;
        }
    } walker;
    uint32_t theirs = other.Spawn("NetSoldier", {}, Quat(1, 0, 0, 0), false);
    other.Register(theirs, &walker);
    for (int frame = 0; frame < 120; ++frame) {
        walker.at.x = frame / 60.f;  // one unit a second
        other.Dispatch();
        engine.Frame();
    }
    Ref<Object> copy = Rooms::Find(theirs);
    ASSERT_TRUE(copy);
    EXPECT_FALSE(copy->Get<NetView>()->isMine());
    float x = copy->transform().position().x;
    EXPECT_GT(x, 1.5f);  // it follows, a little behind
    EXPECT_LT(x, 2.0f);
    EXPECT_NEAR(copy->Get<PoseStream>()->parameters.at(0), x, 0.2f);

    // Leaving takes the other's soldier away everywhere.
    other.LeaveRoom();
    for (int i = 0; i < 5; ++i) other.Dispatch(), engine.Frame();
    EXPECT_FALSE(Rooms::Find(theirs));
    EXPECT_FALSE(copy);

    EXPECT_TRUE(Rooms::Destroy(*soldier));
    engine.Frame();
    EXPECT_FALSE(soldier);
    game.Disconnect();
    engine.Frame();
}

TEST(PoseStream, PlaysBackBetweenTheTwoStatesAroundTheMoment) {
    Engine engine(std::make_unique<SimulatedClock>());
    Ref<Object> o = Object::Create("Remote");
    PoseStream& pose = o->Add<PoseStream>();
    PoseStream::State s;
    EXPECT_FALSE(pose.Sample(1.0, s));  // nothing received: it stays where it was made
    pose.Receive({10.0, {0, 0, 0}, Quat(1, 0, 0, 0), {0}});
    pose.Receive({10.1, {1, 0, 0}, Quat(1, 0, 0, 0), {1}});
    pose.Receive({10.10005, {5, 0, 0}, Quat(1, 0, 0, 0), {5}});

    struct Case {
        double t;
        float x;
    };
    for (Case c : {Case{10.05, 0.5f}, Case{9.0, 0.f}, Case{11.0, 5.f}, Case{10.10002, 1.f}}) {
        ASSERT_TRUE(pose.Sample(c.t, s));
        EXPECT_NEAR(s.position.x, c.x, 1e-3f) << c.t;
    }
}

}  // namespace
}  // namespace fv::rooms
