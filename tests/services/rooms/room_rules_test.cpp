// The lobby, the ways into a room, the bounds every client is held to, the paused queue, the clock,
// streams and offline mode.
#include "room_fixture.h"

#include "net/messages.h"

#include <cmath>

namespace fv::rooms::test {
namespace {

using net::Msg;
using net::Writer;

// Secret is among the properties but not among the listed keys, which lets the lobby test check
// that it stays inside the room.
RoomOptions Options(const std::string& map, int maxPlayers = 8, bool visible = true) {
    RoomOptions o;
    o.maxPlayers = maxPlayers;
    o.visible = visible;
    o.props = {{"MapName", map}, {"GameMode", "TDM"}, {"RoundDuration", 150.f}, {"Secret", 1}};
    o.listed = {"MapName", "GameMode", "RoundDuration"};
    return o;
}

struct Callbacks : RoomCallbacks {
    std::vector<std::string> heard;
    // List updates are counted apart from heard, so they cannot disturb tests that compare heard
    // with an exact sequence.
    int lists = 0;
    void OnJoinedRoom() override { heard.push_back("joined"); }
    void OnCreateRoomFailed(int, const std::string&) override { heard.push_back("create failed"); }
    void OnJoinRoomFailed(int, const std::string&) override { heard.push_back("join failed"); }
    void OnRoomListUpdate(const std::vector<RoomInfo>&) override { ++lists; }
    void OnDisconnected(const std::string&) override { heard.push_back("disconnected"); }
};

TEST(RoomLobby, ListsTheVisibleRoomsOfItsRegionAndVersionWholeEachTime) {
    RoomNet net;
    RoomClient& eu = net.Add("Eu");
    RoomClient& old = net.Add("Old", "eu", "1.44");
    RoomClient& us = net.Add("Us", "us");
    RoomClient& hidden = net.Add("Hidden");
    // Only the first of these four rooms may show up for the looker: the others differ in version,
    // in region or in being invisible. Three share a name, and all of them being created shows
    // that names need to be unique only within one region and version.
    eu.CreateRoom("Same name", Options("Ice Town"));
    old.CreateRoom("Same name", Options("Desert"));  // another version: another world
    us.CreateRoom("Same name", Options("Harbour"));
    hidden.CreateRoom("RilP_mine", Options("Ice Town", 8, false));
    ASSERT_TRUE(net.RunUntil([&] { return eu.InRoom() && old.InRoom() && us.InRoom() && hidden.InRoom(); }));

    RoomClient& looker = net.Add("Looker");
    Callbacks cb;
    looker.AddCallbacks(&cb);
    ASSERT_TRUE(looker.JoinLobby());
    ASSERT_TRUE(net.RunUntil([&] { return cb.lists > 0; }));
    ASSERT_EQ(looker.roomList().size(), 1u);
    const RoomInfo& row = looker.roomList()[0];
    EXPECT_EQ(row.name, "Same name");
    // The looker itself is in the lobby and does not count as a player of the room.
    EXPECT_EQ(row.players, 1);
    EXPECT_EQ(row.maxPlayers, 8);
    EXPECT_EQ(row.props.Get<std::string>("MapName").value, "Ice Town");
    EXPECT_EQ(row.props.Get<float>("RoundDuration").value, 150.f);
    EXPECT_FALSE(row.props.Has("Secret"));  // only listed keys reach the lobby

    // A change to a listed key reaches the lobby as a whole new list.
    eu.SetRoomProperties({{"MapName", "Harbour"}});
    RoomClient& second = net.Add("Second");
    second.CreateRoom("Another", Options("Desert"));
    ASSERT_TRUE(net.RunUntil([&] { return looker.roomList().size() == 2; }));
    // The older room now stands at index 1, behind the newer "Another", so the list is not in
    // order of creation. The changed map arrives in the same list as the new row.
    EXPECT_EQ(looker.roomList()[1].props.Get<std::string>("MapName").value, "Harbour");
    looker.RemoveCallbacks(&cb);
}

TEST(RoomEntry, FailuresComeBackAsCallbacks) {
    RoomNet net({0.02});
    RoomClient& owner = net.Add("Owner");
    owner.CreateRoom("Two", Options("Ice Town", 2));
    ASSERT_TRUE(net.RunUntil([&] { return owner.InRoom(); }));
    // The room was made for two, so Owner and Second fill it and the tries below find it full.
    net.AddInRoom("Second", "Two");

    // One way of entering that has to fail, with the callback it should cause. The last try counts
    // as a failed join and not a failed create, because the room exists and is merely full.
    struct Try {
        const char* what;
        std::function<bool(RoomClient&)> enter;
        const char* heard;
    };
    const Try tries[] = {
        {"full", [](RoomClient& c) { return c.JoinRoom("Two"); }, "join failed"},
        {"missing", [](RoomClient& c) { return c.JoinRoom("Nowhere"); }, "join failed"},
        {"taken", [](RoomClient& c) { return c.CreateRoom("Two", Options("Ice Town")); }, "create failed"},
        {"join or create a full one", [](RoomClient& c) { return c.JoinOrCreateRoom("Two", Options("x")); },
         "join failed"},
    };
    RoomClient& third = net.Add("Third");
    Callbacks cb;
    third.AddCallbacks(&cb);
    for (const Try& t : tries) {
        // Cleared for each try so that the comparison below proves exactly one callback for it,
        // with nothing left over from the one before.
        cb.heard.clear();
        ASSERT_TRUE(t.enter(third)) << t.what;
        ASSERT_TRUE(net.RunUntil([&] { return !cb.heard.empty(); })) << t.what;
        EXPECT_EQ(cb.heard, std::vector<std::string>{t.heard}) << t.what;
        // A failed entry leaves the client on the master server, which is what lets the next try
        // start without reconnecting.
        EXPECT_TRUE(third.OnMasterServer()) << t.what;
    }
    // An empty name makes a new room with a name of the server's.
    ASSERT_TRUE(third.CreateRoom("", Options("Ice Town")));
    ASSERT_TRUE(net.RunUntil([&] { return third.InRoom(); }));
    EXPECT_EQ(third.room()->name.rfind("Room ", 0), 0u);
    third.RemoveCallbacks(&cb);
}

/// A client that speaks the wire format by hand, to misbehave.
struct RawClient {
    RoomNet& net;
    std::unique_ptr<net::ClientLink> link;
    // One encoder serves this client for its whole life. Send lends it to reliable messages only,
    // so a message on the unreliable channel, which may get lost, is written without it.
    net::NameEncoder names;
    bool gone = false;

    explicit RawClient(RoomNet& n) : net(n), link(n.network.Connect()) {}
    void Send(const std::function<void(Writer&)>& fill, net::Channel channel = net::Channel::Reliable) {
        Writer w(channel == net::Channel::Reliable ? &names : nullptr);
        fill(w);
        link->Send(channel, w.Take());
    }
    // Skips the Writer, so a message can be cut short, empty or oversized in ways that Send would
    // not produce.
    void Bytes(net::Bytes b, net::Channel channel = net::Channel::Reliable) { link->Send(channel, std::move(b)); }
    // Empties the link's event queue. The replies are thrown away; the one thing remembered is
    // whether the server has hung up.
    void Poll() {
        net::LinkEvent e;
        while (link->Poll(e))
            if (e.type == net::LinkEvent::Disconnected) gone = true;
    }
    void Hello() {
        Send([](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Hello));
            w.U8(net::kProtocol);
            w.Text("1.45");
            w.Text("eu");
            w.Text("Raw");
        });
    }
    void Enter(const std::string& room) {
        Send([&](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::EnterRoom));
            w.U8(static_cast<uint8_t>(net::Enter::Join));
            w.Text(room);
        });
    }
};

// One way to misbehave. hello and enter say how far the client gets before act runs, and dropped
// says whether the server should then disconnect it or just ignore the message.
struct Misdeed {
    const char* what;
    bool hello, enter;
    std::function<void(RawClient&)> act;
    bool dropped;
};

class HostileClient : public testing::TestWithParam<Misdeed> {};

// A and B share a room while a third, hand-driven client misbehaves. The test then checks both
// sides: what became of the intruder, and that the room still works and shows no trace of what it
// tried.
TEST_P(HostileClient, IsRefusedOrIgnoredWhileTheRoomPlaysOn) {
    RoomNet net;
    RoomClient& a = net.AddInRoom("A");
    RoomClient& b = net.AddInRoom("B");
    // The misdeeds below refer to this object as 1001 and to A as actor 1. Entering another client
    // before A, or spawning something earlier, could make them miss their target.
    uint32_t aObject = a.Spawn("Soldier", {}, {1, 0, 0, 0}, false);
    struct Listener : ViewReceiver {
        int states = 0;
        CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const CallInfo&) override {
            return CallTable::Outcome::UnknownName;
        }
        void ReadStream(net::Reader&, const StreamInfo&) override { ++states; }
    } onB;
    b.Register(aObject, &onB);  // A writes no state for it, so anything heard is forged
    net.Settle(0.5);
    RawClient raw(net);
    net.Settle(0.2);
    if (GetParam().hello) raw.Hello();
    if (GetParam().enter) raw.Enter("Arena");
    net.Settle(0.2);
    GetParam().act(raw);
    // Thirty steps are half a simulated second. Polling after each one picks up the disconnection
    // if the server sends it.
    for (int i = 0; i < 30; ++i) net.Step(), raw.Poll();
    EXPECT_EQ(raw.gone, GetParam().dropped);
    if (GetParam().dropped) EXPECT_FALSE(net.serverLog.empty());

    // Everyone else plays on.
    a.SetRoomProperties({{"RT", 100}});
    net.Settle(0.5);
    // B sees a property written by A after the misdeed, so the server still relays between
    // well-behaved clients.
    EXPECT_EQ(b.roomProperties().Get<int>("RT").value, 100);
    EXPECT_TRUE(b.FindObject(aObject));
    EXPECT_EQ(onB.states, 0);
    // Kills is what writes_anothers_properties tries to set on A; for the other misdeeds this
    // holds trivially.
    EXPECT_FALSE(b.FindPlayer(a.localPlayer()->actor)->props.Has("Kills"));
    b.Unregister(aObject, &onB);
    // The intruder counts as a third player only if it entered and was not dropped; otherwise A
    // and B are left alone. For example, flood ends with 2 and destroys_anothers_object with 3.
    EXPECT_EQ(b.players().size(), GetParam().dropped || !GetParam().enter ? 2u : 3u);
}

// Each ping is well formed and all 3000 are sent without a step in between, so their number is the
// only offence.
void Flood(RawClient& raw) {
    for (int i = 0; i < 3000; ++i)
        raw.Send([](Writer& w) {
            w.U8(static_cast<uint8_t>(Msg::Ping));
            w.F64(0);
        });
}

// The rows down to oversized_datagram break the format, the expected order or a limit, and cost
// the client its connection. The last three are well-formed messages about things that belong to
// A. The what text becomes part of the test's name, and googletest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(
    Misdeeds, HostileClient,
    testing::Values(
        Misdeed{"garbage", true, true, [](RawClient& r) { r.Bytes({0xff, 0x00, 0x13}); }, true},
        Misdeed{"empty", true, true, [](RawClient& r) { r.Bytes({}); }, true},
        Misdeed{"truncated_props", true, true,
                [](RawClient& r) { r.Bytes({static_cast<uint8_t>(Msg::RoomProps), 5, 0, 3, 'R', 'T'}); }, true},
        Misdeed{"huge_count", true, true,
                [](RawClient& r) { r.Bytes({static_cast<uint8_t>(Msg::RoomProps), 0xff, 0xff, 0xff, 0xff, 0x0f}); },
                true},
        Misdeed{"oversized", true, true, [](RawClient& r) { r.Bytes(net::Bytes(70000, 0)); }, true},
        Misdeed{"props_before_hello", false, false,
                [](RawClient& r) {
                    // The same message would be acceptable from a client in a room. Here it is the
                    // very first thing the server hears, before any Hello.
                    r.Send([](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::RoomProps));
                        w.Props({{"RT", 1}});
                    });
                },
                true},
        Misdeed{"props_outside_a_room", true, false,
                [](RawClient& r) {
                    // This client has said Hello but entered no room, so there are no room
                    // properties for it to write.
                    r.Send([](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::RoomProps));
                        w.Props({{"RT", 1}});
                    });
                },
                true},
        Misdeed{"flood", true, true, Flood, true},
        Misdeed{"unknown_name_number", true, true,
                [](RawClient& r) { r.Bytes({static_cast<uint8_t>(Msg::Call), 0, 100, 40, 0}); }, true},
        Misdeed{"someone_elses_view_number", true, true,
                [](RawClient& r) {
                    // Asks for a new object under the number A's object already has. Unlike the
                    // quiet refusals at the end of the table, claiming such a number costs the
                    // connection.
                    r.Send([](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::Spawn));
                        w.Uint(1001);
                        w.Name("Soldier");
                        w.U8(0);
                        w.Vec({});
                        w.Rot({1, 0, 0, 0});
                        w.Uint(0);
                    });
                },
                true},
        Misdeed{"oversized_datagram", true, true,
                [](RawClient& r) {
                    // 3000 bytes are already too many on the unreliable channel, whereas the
                    // oversized row sends 70000 on the reliable one.
                    r.Bytes(net::Bytes(3000, static_cast<uint8_t>(Msg::Stream)), net::Channel::Unreliable);
                },
                true},
        // Not its to stream, destroy or write: dropped quietly, the client stays.
        Misdeed{"streams_anothers_object", true, true,
                [](RawClient& r) {
                    // Forged state for A's object. If the server passed it on, the Listener on B
                    // would count it, and the test wants that count to stay at zero.
                    r.Send(
                        [](Writer& w) {
                            w.U8(static_cast<uint8_t>(Msg::Stream));
                            w.F64(1);
                            w.Uint(1);
                            w.Uint(1001);
                            w.Uint(1);
                            w.U8(7);
                        },
                        net::Channel::Unreliable);
                },
                false},
        Misdeed{"destroys_anothers_object", true, true,
                [](RawClient& r) {
                    // The test looks the object up on B afterwards, where it must still exist.
                    r.Send([](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::Destroy));
                        w.Uint(1001);
                    });
                },
                false},
        Misdeed{"writes_anothers_properties", true, true,
                [](RawClient& r) {
                    // The number 1 is A's actor, so this tries to give another player 50 kills.
                    r.Send([](Writer& w) {
                        w.U8(static_cast<uint8_t>(Msg::PlayerProps));
                        w.Int(1);
                        w.Props({{"Kills", 50}});
                    });
                },
                false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(RoomQueue, APausedQueueKeepsItsOrderAndItsConnection) {
    RoomNet net({0.03});
    RoomClient& a = net.AddInRoom("A");
    RoomClient& b = net.AddInRoom("B");
    Recorder rb;
    // Nothing was spawned under 100. Registering a receiver with that number on B is enough for
    // the calls A addresses to it to be heard.
    b.Register(100, &rb);
    net.Settle(0.5);
    b.SetQueuePaused(true);
    // Each round sends a property write and then a call, so the held queue alternates between the
    // two kinds and their relative order can be checked on release.
    for (int i = 0; i < 5; ++i) {
        a.SetRoomProperties({{"Step", i}});
        a.Call(100, "Hit", Target::Others, {i});
        net.Step();
    }
    // Half a minute with the queue paused: nothing may be delivered, yet B must not be dropped for
    // being silent.
    net.Settle(30);
    EXPECT_TRUE(rb.heard.empty());
    EXPECT_FALSE(b.roomProperties().Has("Step"));
    EXPECT_TRUE(b.InRoom());

    struct Order : RoomCallbacks {
        std::vector<int> steps;
        Recorder* calls;
        void OnRoomPropertiesUpdate(const Properties& changed) override {
            // Each write arrives before the call sent after it.
            steps.push_back(changed.Get<int>("Step").value);
            // steps already includes this write while its call is still to come. At the third
            // write, for instance, steps holds 3 entries and only 2 calls have been heard.
            EXPECT_EQ(calls->heard.size(), steps.size() - 1);
        }
    } order;
    order.calls = &rb;
    b.AddCallbacks(&order);
    b.SetQueuePaused(false);
    // A single step after the pause ends has to deliver all ten held messages, five writes and
    // five calls.
    net.Step();
    EXPECT_EQ(order.steps, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(rb.heard.size(), 5u);
    b.RemoveCallbacks(&order);
}

TEST(RoomQueue, TheBackgroundKeepsTheConnectionForItsTimeOnly) {
    RoomNet net;
    RoomClient& a = net.AddInRoom("A");
    Callbacks cb;
    a.AddCallbacks(&cb);
    a.SetKeepAliveInBackground(45);
    a.SetInBackground(true);
    // 40 seconds stay within the 45 allowed, and the second spent in the foreground afterwards
    // shows that no late disconnection follows.
    net.Settle(40);
    a.SetInBackground(false);
    net.Settle(1);
    EXPECT_TRUE(a.InRoom());
    a.SetInBackground(true);
    // 46 seconds in one stretch exceed the allowance. The client then reports the loss through its
    // callback, and exactly once.
    net.Settle(46);
    EXPECT_FALSE(a.IsConnected());
    EXPECT_EQ(cb.heard, std::vector<std::string>{"disconnected"});
    a.RemoveCallbacks(&cb);
}

TEST(RoomClock, StartsWellAboveOneAndAgreesAcrossClients) {
    RoomNet net({0.05, 0.02});
    RoomClient& a = net.AddInRoom("A");
    // A plays alone for 30 seconds first. A clock that B counted from its own entry would be about
    // that far behind, so agreement shows that both follow the room's time.
    net.Settle(30);
    RoomClient& b = net.AddInRoom("B");
    net.Settle(3);
    // Only some 33 simulated seconds have passed, so a value above 100 means the clock did not
    // start at zero.
    EXPECT_GT(a.roomTime(), 100.0);
    // Between about 524 thousand and a million, neighbouring floats are 0.0625 apart; further up
    // the gap grows beyond a tenth.
    EXPECT_LT(a.roomTime(), 1e6);  // a float still holds tenths
    EXPECT_NEAR(a.roomTime(), b.roomTime(), 0.03);
    // The delay of 0.05 is 50 ms each way, which gives the lower bound of 100.
    EXPECT_GE(a.roundTripTime(), 100);  // two delays, plus up to a frame at each end
    EXPECT_LE(a.roundTripTime(), 200);
}

TEST(RoomStreams, OnlyTheOwnersStatesArriveStampedAndBatched) {
    // One type plays both roles: value counts the states written and got collects the states read
    // with their send times. On A only value should change, and on B only got.
    struct Streamer : ViewReceiver {
        int value = 0;
        std::vector<std::pair<double, int>> got;
        CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const CallInfo&) override {
            return CallTable::Outcome::UnknownName;
        }
        bool WriteStream(net::Writer& out) override {
            out.Int(++value);
            return true;
        }
        void ReadStream(net::Reader& in, const StreamInfo& info) override {
            got.emplace_back(info.sendTime, in.Int32());
        }
    };
    RoomNet net({0.02, 0.01, 0.1});
    RoomClient& a = net.AddInRoom("A");
    RoomClient& b = net.AddInRoom("B");
    std::vector<uint32_t> views;
    for (int i = 0; i < 7; ++i) views.push_back(a.Spawn("Bot", {}, {1, 0, 0, 0}, i > 0));
    net.Settle(0.5);
    // Both vectors get their full size at once because the clients hold pointers to the elements;
    // growing a vector while they are registered would leave those pointers dangling.
    std::vector<Streamer> onA(7), onB(7);
    for (int i = 0; i < 7; ++i) a.Register(views[i], &onA[i]), b.Register(views[i], &onB[i]);
    net.Settle(2);
    for (int i = 0; i < 7; ++i) {
        // Two seconds at ten a second make 20 states, and losing a tenth of them leaves 18. The
        // margin of 5 allows for chance in the losses and for the edges of the interval.
        EXPECT_NEAR(onB[i].got.size(), 18, 5) << i;  // ten a second, less the lost ones
        EXPECT_TRUE(onA[i].got.empty());             // an owner never reads its own
        EXPECT_EQ(onB[i].value, 0);                  // and a copy never writes
        // Send times must strictly rise even though the delay varies, so a state that was
        // overtaken by a newer one, or arrived twice, must not be delivered.
        for (size_t k = 1; k < onB[i].got.size(); ++k) EXPECT_GT(onB[i].got[k].first, onB[i].got[k - 1].first);
    }
    // The streams tell that A is there; B, which streams nothing, has not been heard from.
    EXPECT_LT(b.SilenceOf(a.localPlayer()->actor), 0.5);
    EXPECT_TRUE(std::isinf(a.SilenceOf(b.localPlayer()->actor)));
    // Once A has no receivers there is nothing left for it to stream, so B's silence about A
    // starts to grow. After the two seconds below it must exceed 1.5. The receivers are locals, so
    // they also have to be unregistered before they go away.
    for (int i = 0; i < 7; ++i) a.Unregister(views[i], &onA[i]), b.Unregister(views[i], &onB[i]);
    net.Settle(2);
    EXPECT_GT(b.SilenceOf(a.localPlayer()->actor), 1.5);
}

TEST(RoomOffline, IsReadyAtOnceAndRunsItsRoomAlone) {
    // There is no RoomNet here: the client gets a clock but neither a transport nor a server, so
    // whatever works below works without a network.
    double time = 0;
    RoomClient client([&] { return time; });
    Callbacks cb;
    client.AddCallbacks(&cb);
    client.SetOfflineMode(true);
    EXPECT_TRUE(client.IsConnectedAndReady());
    RoomOptions o;
    o.props = {{"MapName", "Tutor"}, {"GameMode", "TDM"}, {"RoundDuration", 1200.f}};
    ASSERT_TRUE(client.CreateRoom("Oda123", o));
    // Even offline the room is entered through Dispatch, and at most three rounds are allowed for
    // it. The callbacks therefore arrive the same way as online.
    for (int i = 0; i < 3 && !client.InRoom(); ++i) client.Dispatch();
    ASSERT_TRUE(client.InRoom());
    EXPECT_EQ(cb.heard, std::vector<std::string>{"joined"});
    EXPECT_TRUE(client.isMasterClient());
    EXPECT_EQ(client.roomProperties().Get<std::string>("MapName").value, "Tutor");
    client.SetRoomProperties({{"RT", 270}});
    // The write can be read back at once, with no Dispatch in between.
    EXPECT_EQ(client.roomProperties().Get<int>("RT").value, 270);
    client.SetOfflineMode(false);
    EXPECT_FALSE(client.IsConnected());
    EXPECT_EQ(cb.heard, std::vector<std::string>{"joined"});  // leaving offline is not a failure
    client.RemoveCallbacks(&cb);
}

}  // namespace
}  // namespace fv::rooms::test
