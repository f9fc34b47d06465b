// Several clients in one room, on a network that delays, loses and duplicates, must end with the
// same properties, the same order of calls and the same master.
#include "room_fixture.h"

namespace fv::rooms::test {
namespace {

struct NetworkCase {
    const char* name;
    net::Conditions conditions;
};

class RoomSync : public testing::TestWithParam<NetworkCase> {};

TEST_P(RoomSync, ClientsEndWithTheServersValuesCallOrderAndMaster) {
    RoomNet net(GetParam().conditions, 11);
    RoomClient& a = net.AddInRoom("A");
    RoomClient& b = net.AddInRoom("B");
    RoomClient& c = net.AddInRoom("C");
    RoomClient& d = net.AddInRoom("D");
    ASSERT_TRUE(net.RunUntil([&] { return a.players().size() == 4 && d.players().size() == 4; }));
    Recorder ra, rb, rc, rd;
    a.Register(100, &ra), b.Register(100, &rb), c.Register(100, &rc), d.Register(100, &rd);
    const int bActor = b.localPlayer()->actor, cActor = c.localPlayer()->actor, dActor = d.localPlayer()->actor;
    int sentByB = 0, sentByC = 0;

    for (int frame = 0; frame < 90; ++frame) {
        if (a.InRoom()) a.SetRoomProperties({{"RT", 270 - frame}, {"TeamAScore", frame}});
        b.SetPlayerProperties(bActor, {{"Kills", frame}});
        if (a.isMasterClient() || c.isMasterClient()) {
            RoomClient& master = a.isMasterClient() ? a : c;
            master.SetPlayerProperties(bActor, {{"PlayerHP", 1000 - frame}});
        }
        if (frame % 3 == 0) b.Call(100, "Hit", Target::All, {frame}), ++sentByB;
        if (c.InRoom() && frame % 4 == 0) c.Call(100, "Hit", Target::Others, {1000 + frame}), ++sentByC;
        if (frame == 20) c.SetMasterClient(cActor);
        if (frame == 60) c.LeaveRoom();
        net.Step();
    }
    net.Settle(5);

    // C claimed the master role and then left: the next after it in the one cyclic order takes over.
    for (RoomClient* x : {&a, &b, &d}) {
        EXPECT_EQ(x->masterActor(), dActor);
        EXPECT_EQ(x->players().size(), 3u);
    }
    EXPECT_EQ(a.roomProperties(), b.roomProperties());
    EXPECT_EQ(a.roomProperties(), d.roomProperties());
    EXPECT_EQ(a.roomProperties().Get<int>("RT").value, 270 - 89);
    for (RoomClient* x : {&a, &d}) EXPECT_EQ(x->FindPlayer(bActor)->props, b.FindPlayer(bActor)->props);
    EXPECT_EQ(b.FindPlayer(bActor)->props.Get<int>("Kills").value, 89);

    // Those who sent nothing heard everything in the server's one order, each call once.
    EXPECT_EQ(ra.heard, rd.heard);
    EXPECT_EQ(static_cast<int>(rd.heard.size()), sentByB + sentByC);
    auto from = [](const Recorder& r, int sender) {
        std::vector<int> values;
        for (const auto& h : r.heard)
            if (h.sender == sender) values.push_back(h.value);
        return values;
    };
    EXPECT_EQ(from(rb, bActor), from(rd, bActor));  // B ran its own calls at once, in its own order
    EXPECT_EQ(from(rb, cActor), from(rd, cActor));
    for (const auto& h : rd.heard)
        if (h.sender == cActor) EXPECT_EQ(h.senderWasMaster, h.value > 1020) << h.value;
}

INSTANTIATE_TEST_SUITE_P(Networks, RoomSync,
                         testing::Values(NetworkCase{"clean", {}}, NetworkCase{"delayed", {0.08, 0.05}},
                                         NetworkCase{"lossy", {0.03, 0.02, 0.3}},
                                         NetworkCase{"duplicating", {0.03, 0.04, 0, 0.3}},
                                         NetworkCase{"everything", {0.06, 0.06, 0.25, 0.25, 0.12}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RoomProperties, OwnWritesShowAtOnceAndOlderEchoesNeverRollThemBack) {
    RoomNet net({0.1, 0.05, 0.2, 0.2});
    RoomClient& master = net.AddInRoom("Master");
    RoomClient& victim = net.AddInRoom("Victim");
    const int v = victim.localPlayer()->actor;
    ASSERT_TRUE(net.RunUntil([&] { return master.FindPlayer(v); }));
    master.SetPlayerProperties(v, {{"PlayerHP", 1000}, {"PlayerArmor", 0}});
    net.Settle(2);

    struct Counter : RoomCallbacks {
        int updates = 0;
        void OnPlayerPropertiesUpdate(const Player&, const Properties& changed) override {
            updates += changed.Has("PlayerHP");
        }
    } heard;
    master.AddCallbacks(&heard);
    // Seven pellets in one frame: each reads what the last one left.
    for (int pellet = 0; pellet < 7; ++pellet) {
        int hp = master.FindPlayer(v)->props.Get<int>("PlayerHP").value;
        master.SetPlayerProperties(v, {{"PlayerHP", hp - 20}});
        EXPECT_EQ(master.FindPlayer(v)->props.Get<int>("PlayerHP").value, hp - 20);
    }
    EXPECT_EQ(heard.updates, 0);  // the writer hears of its own write with the echo, not before

    for (int frame = 0; frame < 200; ++frame) {
        // The victim's own unrelated write in the meantime must not disturb the master's view.
        if (frame == 3) victim.SetPlayerProperties(v, {{"Kills", 1}});
        net.Step();
        ASSERT_EQ(master.FindPlayer(v)->props.Get<int>("PlayerHP").value, 860) << "frame " << frame;
    }
    EXPECT_EQ(heard.updates, 7);
    EXPECT_EQ(victim.FindPlayer(v)->props.Get<int>("PlayerHP").value, 860);
    EXPECT_EQ(master.FindPlayer(v)->props.Get<int>("Kills").value, 1);
    master.RemoveCallbacks(&heard);
}

TEST(RoomProperties, OnlyThePlayerOrTheMasterWritesAPlayersProperties) {
    RoomNet net({0.05});
    RoomClient& master = net.AddInRoom("Master");
    RoomClient& b = net.AddInRoom("B");
    RoomClient& c = net.AddInRoom("C");
    const int bActor = b.localPlayer()->actor;
    ASSERT_TRUE(net.RunUntil([&] { return c.FindPlayer(bActor); }));
    EXPECT_FALSE(c.SetPlayerProperties(bActor, {{"Kills", 99}}));
    EXPECT_TRUE(master.SetPlayerProperties(bActor, {{"Kills", 3}}));
    net.Settle(1);
    EXPECT_EQ(c.FindPlayer(bActor)->props.Get<int>("Kills").value, 3);

    // C claims the master role, and the old master's write, sent after the switch, is turned away; the
    // old master's own view falls back to the server's value when the refusal comes back.
    c.SetMasterClient(c.localPlayer()->actor);
    for (int i = 0; i < 4; ++i) net.Step();  // the server has switched; the old master has not heard yet
    ASSERT_TRUE(master.isMasterClient());
    ASSERT_TRUE(master.SetPlayerProperties(bActor, {{"Kills", 0}}));
    EXPECT_EQ(master.FindPlayer(bActor)->props.Get<int>("Kills").value, 0);
    net.Settle(1);
    EXPECT_TRUE(c.isMasterClient());
    for (RoomClient* x : {&master, &b, &c}) EXPECT_EQ(x->FindPlayer(bActor)->props.Get<int>("Kills").value, 3);
}

TEST(RoomMaster, LeaverNamesTheNextInOrderAndItsObjectsAndBufferedCallsGo) {
    RoomNet net({0.04, 0.02, 0.1, 0.1});
    RoomClient& a = net.AddInRoom("A");
    RoomClient& b = net.AddInRoom("B");
    std::vector<std::string> madeOnB, goneOnB;
    b.SetSpawnHandlers([&](const SpawnInfo& s) { madeOnB.push_back(s.templateName); },
                       [&](uint32_t) { goneOnB.push_back("x"); });
    ASSERT_TRUE(net.RunUntil([&] { return a.players().size() == 2; }));
    Recorder ra;
    a.Register(100, &ra);
    uint32_t bot = a.Spawn("SoldierA", {1, 0, 2}, {1, 0, 0, 0}, true, {500000});
    uint32_t own = a.Spawn("Soldier", {0, 0, 0}, {1, 0, 0, 0}, false);
    ASSERT_NE(bot, 0u);
    EXPECT_EQ(b.Spawn("SoldierA", {}, {1, 0, 0, 0}, true), 0u);  // only the master makes room objects
    EXPECT_FALSE(b.Destroy(bot));
    // A bot's info sent again and again stays one entry in the buffer.
    for (int i = 0; i < 3; ++i) a.Call(100, "Info", Target::AllBuffered, {500000, 1});
    a.Call(100, "Info", Target::AllBuffered, {500001, 2});
    b.Call(100, "Info", Target::OthersBuffered, {500002, 2});
    net.Settle(2);
    EXPECT_EQ(madeOnB, (std::vector<std::string>{"SoldierA", "Soldier"}));

    a.LeaveRoom();
    net.Settle(2);
    EXPECT_TRUE(b.isMasterClient());
    EXPECT_TRUE(b.FindObject(bot));  // the room's object lives on, now run by the new master
    EXPECT_TRUE(b.IsMine(bot));
    EXPECT_FALSE(b.FindObject(own));

    // A late joiner gets the objects, then the buffered calls, in order; the leaver's calls are gone.
    RoomClient& late = net.Add("Late");
    Recorder rl;
    late.Register(100, &rl);
    std::vector<uint32_t> madeOnLate;
    late.SetSpawnHandlers([&](const SpawnInfo& s) { madeOnLate.push_back(s.view); }, {});
    ASSERT_TRUE(late.JoinRoom("Arena"));
    ASSERT_TRUE(net.RunUntil([&] { return late.InRoom(); }));
    net.Settle(1);
    EXPECT_EQ(madeOnLate, std::vector<uint32_t>{bot});
    ASSERT_EQ(rl.heard.size(), 1u);
    EXPECT_EQ(rl.heard[0].value, 5000022);
    EXPECT_EQ(rl.heard[0].sender, b.localPlayer()->actor);
}

}  // namespace
}  // namespace fv::rooms::test
