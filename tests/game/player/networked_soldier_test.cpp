// Two clients of the room server inside this process: the game's own, which runs the engine and
// is the master, and a second, bare client that plays another player and also sends what a
// cheating client could.
#include "engine/animation/library.h"
#include "engine/audio/source.h"
#include "engine/os/folders.h"
#include "engine/particles/particle_system.h"
#include "engine/render/label.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene.h"
#include "game/core/game_settings.h"
#include "game/core/save_manager.h"
#include "game/lobby/countries.h"
#include "game/lobby/save_keys.h"
#include "game/player/network/player_network.h"
#include "game/player/network/worn_skins.h"
#include "game/player/player_weapons.h"
#include "game/player/room_ui.h"
#include "game/player/screens/hit_edge.h"
#include "game/player/templates/soldier_template.h"
#include "game/player/weapon_looks.h"
#include "net/wire.h"
#include "services/rooms/net_view.h"
#include "services/rooms/rooms.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <limits>

namespace fv {
namespace {

using namespace rooms;

// Pairs the process-wide game client with a second client that the test drives by hand. Both live
// on one thread and nothing arrives by itself, so waiting goes through Frames, which dispatches
// the second client and then runs an engine frame. A test calls Join first, then creates a soldier
// from one side, and then sends calls or properties from the other.
struct NetworkedSoldierTest : ::testing::Test {
    NetworkedSoldierTest() {
        DataRoot::Use(FRONTVEIL_BUILD_DATA_DIR);
        AnimationLibrary::LoadFolder(DataRoot::File("animations"));
        // The clip library outlives a test, so it is loaded only when an earlier one has not
        // already done so.
        if (!AudioClip::Exists("player_hurt")) AudioClip::LoadLibrary(FRONTVEIL_SOUNDS_DIR);
        RegisterSoldierTemplate();
        Rooms::Attach(engine);
        GameSettings::currentGameMode = "TDM";
    }
    ~NetworkedSoldierTest() override {
        // The game client outlives this fixture, so it must not stay in the room. The few rounds
        // that follow let both departures be handled while the engine still exists.
        if (game().InRoom()) game().LeaveRoom();
        other.LeaveRoom();
        for (int i = 0; i < 5; ++i) other.Dispatch(), engine.Frame();
    }
    static RoomClient& game() { return Rooms::client(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) other.Dispatch(), engine.Frame();
    }
    void Join(const std::string& room) {
        game().SetAppVersion("soldier-test");
        other.SetAppVersion("soldier-test");
        other.SetTransport(EmbeddedTransport({}));
        // The process's game client may still hold the room clock of an engine that an earlier test
        // ran; a fresh connection measures it again against this one.
        game().Disconnect();
        ASSERT_TRUE(game().Connect());
        ASSERT_TRUE(other.Connect());
        // The waits are bounded, so a connection that never comes up ends in a failed assertion
        // further down instead of a hang.
        for (int i = 0; i < 20 && !(game().IsConnectedAndReady() && other.IsConnectedAndReady()); ++i) Frames(1);
        // The game's client has to be in the room before the other one joins, because the tests
        // rely on it being the master; the last assertion here guards that.
        ASSERT_TRUE(game().JoinOrCreateRoom(room, {}));
        for (int i = 0; i < 20 && !game().InRoom(); ++i) Frames(1);
        ASSERT_TRUE(other.JoinRoom(room));
        for (int i = 0; i < 20 && !other.InRoom(); ++i) Frames(1);
        ASSERT_TRUE(game().isMasterClient());
    }
    // Reads the property published to the room, not the soldier's own field. The fallback of -1
    // keeps a value that was never published apart from a real 0.
    int HP() { return game().localPlayer()->props.Get<int>(keys::kPlayerHP).Or(-1); }
    int Armor() { return game().localPlayer()->props.Get<int>(keys::kPlayerArmor).Or(-1); }
    // Calls a method on a view as the second client. The three rounds afterwards deliver the call
    // and let its effects be published before the caller looks at them.
    void Send(uint32_t view, const char* name, net::Array args) {
        ASSERT_TRUE(other.Call(view, name, net::Target::All, std::move(args)));
        Frames(3);
    }

    Engine engine{std::make_unique<SimulatedClock>()};
    // Declared after the engine, so it is destroyed first, while the clock it reads through
    // Engine::Current() is still there.
    RoomClient other{[] { return Engine::Current().clock().Now(); }};
};

TEST_F(NetworkedSoldierTest, ARemoteSoldierGlidesBehindItsStreamAndIgnoresAbsurdStates) {
    Join("Stream");
    // Plays the owning side of a remote soldier: the test changes its position and weapon, and the
    // stream carries them to the copy in the game's scene.
    struct Owner : ViewReceiver {
        Vec3 at{0, 0.1f, 0};
        int weapon = 12;
        CallTable::Outcome ReceiveCall(const std::string&, const net::Array&, const CallInfo&) override {
            return CallTable::Outcome::UnknownName;
        }
        bool WriteStream(net::Writer& out) override {
            // The order and types of these values are the format the receiving soldier decodes, so
            // a change to its stream has to be repeated here. The second vector is a point 1.6
            // above and 100 ahead of the position.
            out.Vec(at), out.Vec(at + Vec3(0, 1.6f, 100)), out.Int(weapon), out.U8(0), out.Int(0), out.Int(1000),
                out.Int(150);
            return true;
        }
    } owner;
    // The clients settle on the room's clock before the copy is judged against it.
    Frames(120);
    // At one unit a second, clocks that differ by 0.02 seconds shift the copy by only 0.02 units,
    // small beside the 0.4 wide window it is checked against.
    for (int i = 0; i < 600 && std::abs(game().roomTime() - other.roomTime()) > 0.02; ++i) Frames(1);
    ASSERT_NEAR(game().roomTime(), other.roomTime(), 0.02) << "the two clients never agreed on the room's clock";
    // An enemy, whose country indexes nothing in the table.
    lobby::Countries::Use({lobby::Country{"tr", "Turkey", {}}});
    GameSettings::ourTeam = 1;
    other.SetPlayerProperties(other.localPlayer()->actor, {{keys::kTeam, 2}, {keys::kUlkeInt, 999}});
    uint32_t theirs = other.Spawn(kSoldierTemplate, owner.at, Quat(1, 0, 0, 0), false);
    // The view's number is known only once Spawn returns; from here on the owner's WriteStream
    // feeds the copy.
    other.Register(theirs, &owner);
    for (int frame = 0; frame < 120; ++frame) {
        owner.at.x = frame / 60.f;  // one unit a second
        Frames(1);
    }
    Ref<Object> copy = Rooms::Find(theirs);
    ASSERT_TRUE(copy);
    auto pn = copy->Get<PlayerNetwork>();
    float x = copy->transform().position().x;
    // The owner's last place is 119 / 60, about 1.98, so the accepted range means a copy between
    // roughly 0.2 and 0.6 seconds behind.
    EXPECT_GT(x, 1.4f) << "it follows";
    EXPECT_LT(x, 1.8f) << "a little behind";
    EXPECT_EQ(pn->playerWeapons->globalWeaponIndex, 12);
    EXPECT_TRUE(pn->playerWeapons->currentSelectedWeapon);
    EXPECT_TRUE(pn->playerWeapons->currentSelectedWeapon->isThirdPerson);
    EXPECT_FALSE(pn->firstPersonView->activeSelf()) << "others see the body, not the arms";
    EXPECT_EQ(pn->playerTeam, 2);
    EXPECT_EQ(pn->ulkeInt, 999) << "an unknown country falls back for its flag alone";
    ASSERT_TRUE(pn->nameLabel);
    EXPECT_EQ(pn->nameLabel->text, copy->name()) << "the set-up ran on to the name label";
    EXPECT_FALSE(pn->nameLabel->enabled()) << "an enemy's name is hidden in a team match";

    int heard = pn->states().count();
    // Arithmetic with a NaN gives a NaN, so one such state, once kept, would spoil every position
    // blended from it.
    owner.at.x = std::numeric_limits<float>::quiet_NaN();
    Frames(30);
    EXPECT_EQ(pn->states().count(), heard) << "a state with no number in it is not kept";
    EXPECT_TRUE(std::isfinite(copy->transform().position().x));
    owner.at.x = 2;
    // Only the weapon is disregarded here, not the whole state: the copy still moves to x = 2
    // while weapon 12 stays in its hands.
    owner.weapon = 1 << 20;  // no such weapon
    Frames(60);
    EXPECT_NEAR(copy->transform().position().x, 2, 0.01f);
    EXPECT_EQ(pn->playerWeapons->currentSelectedWeapon->weaponIndex, 12) << "an unknown weapon draws nothing";
}

TEST_F(NetworkedSoldierTest, TheMasterAppliesHitsAndBelievesOnlyTheShooterAndItself) {
    Join("Hits");
    Ref<Object> soldier = Rooms::Instantiate(kSoldierTemplate, {0, 0.1f, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    Frames(3);
    auto pn = soldier->Get<PlayerNetwork>();
    uint32_t view = soldier->Get<NetView>()->viewId;
    EXPECT_EQ(HP(), 1000);
    EXPECT_EQ(Armor(), 150);
    EXPECT_TRUE(pn->playerWeapons->currentSelectedWeapon) << "the primary is drawn";

    const int them = other.localPlayer()->actor, me = game().localPlayer()->actor;
    int indicated = 0;
    pn->damageIndicator.Subscribe([&](Vec3) { ++indicated; });
    ASSERT_TRUE(pn->playerAudio);
    // While armor is left, a hit is shared equally: 100 takes 50 from each, so health goes from
    // 1000 to 950 and armor from 150 to 100. The actor named after the list is the sender's own,
    // which the first dropped case below changes.
    Send(view, calls::kDamageRemote, {std::vector<int>{100, 1, 1, 1}, them, Vec3(0, 0, 5)});
    EXPECT_EQ(HP(), 950);
    EXPECT_EQ(Armor(), 100);
    EXPECT_EQ(pn->currentHP, 950);
    EXPECT_EQ(indicated, 1) << "the owner sees where the hit came from";
    EXPECT_TRUE(pn->playerAudio->isPlaying()) << "and hears it";
    // Silenced so that the check after the dropped messages can show that none of them started the
    // sound again.
    pn->playerAudio->Stop();

    struct Case {
        const char* what;
        net::Array args;
    };
    // Each row departs from the accepted hit above and must leave health at 950. The extreme
    // amounts matter for the arithmetic too: the largest int does not fit when doubled, and the
    // smallest has no positive counterpart.
    const Case dropped[] = {
        {"a killer it is not", {std::vector<int>{100, 1, 1, 1}, me, Vec3(0)}},
        {"three slots", {std::vector<int>{100, 1, 1}, them, Vec3(0)}},
        {"a multiplier of 7", {std::vector<int>{100, 1, 1, 7}, them, Vec3(0)}},
        {"a huge damage", {std::vector<int>{std::numeric_limits<int>::max(), 0, 1, 2}, them, Vec3(0)}},
        {"a healing damage", {std::vector<int>{std::numeric_limits<int>::min(), 1, 1, 1}, them, Vec3(0)}},
    };
    for (auto& c : dropped) {
        Send(view, calls::kDamageRemote, c.args);
        EXPECT_EQ(HP(), 950) << c.what;
    }
    EXPECT_EQ(indicated, 1) << "a dropped message shows no hit";
    EXPECT_FALSE(pn->playerAudio->isPlaying());

    Send(view, calls::kKillPlayer, {them});
    Send(view, calls::kKillPlayerYeni, {them});
    EXPECT_FALSE(pn->playerKilled) << "only the master announces a death";
    Send(view, calls::kAddKillAI_Remote, {me, 2});
    EXPECT_FALSE(game().localPlayer()->props.Has(keys::kKills)) << "nor credits a bot kill";

    // A fall is the soldier's own client vouching for itself.
    int died = 0;
    pn->died.Subscribe([&](int) { ++died; });
    // The negative amount with body part -35 is a fall and counts by its size: 130 is split into
    // 65 and 65, leaving 885 health and 35 armor.
    pn->ApplyDamage({-130, -35, -1, 1}, soldier->transform().position());
    Frames(2);
    EXPECT_EQ(HP(), 950 - 65);
    EXPECT_EQ(Armor(), 100 - 65);
    // Far more than health and armor together, so health may end below zero and is only compared
    // with a bound, while armor must be exactly 0.
    pn->ApplyDamage({9999, 1, -1, 1}, soldier->transform().position());
    Frames(2);
    EXPECT_LE(HP(), 0);
    EXPECT_EQ(Armor(), 0) << "armor is never published below zero";
    EXPECT_TRUE(pn->playerKilled);
    EXPECT_EQ(died, 1);
    EXPECT_FALSE(pn->playerWeapons->enabled()) << "a dead soldier no longer fires";
    EXPECT_EQ(game().localPlayer()->props.Get<int>(keys::kDeaths).Or(0), 1);
    // The fallback of -1 would fail here, so the death must really have published a 0.
    EXPECT_EQ(game().localPlayer()->props.Get<int>(keys::kStrike).Or(-1), 0);
    EXPECT_TRUE(pn->soldierBody->activeSelf()) << "the owner sees its own body fall";
    EXPECT_FALSE(pn->firstPersonView->activeSelf());

    // A new life in the same object, protected for a moment.
    auto weapon = pn->playerWeapons->currentSelectedWeapon;
    // Run nearly dry before the respawn, so that the full clip and reserve checked below can only
    // come from the refill.
    weapon->SetAmmo(3, 0);
    pn->PoolSpawn();
    Frames(3);
    EXPECT_FALSE(pn->playerKilled);
    EXPECT_EQ(HP(), 1000);
    EXPECT_EQ(Armor(), 150);
    EXPECT_TRUE(pn->playerWeapons->enabled());
    EXPECT_EQ(weapon->Clip(), weapon->ClipCapacity());
    EXPECT_EQ(weapon->Reserve(), weapon->ReserveCapacity()) << "five refills fill the reserve";
    EXPECT_TRUE(pn->spawnProtected());
    // Three seconds of frames outlast the protection, after which the same hit as at the start
    // again takes 50 health.
    for (int i = 0; i < 60 * 3; ++i) Frames(1);
    EXPECT_FALSE(pn->spawnProtected());
    Send(view, calls::kDamageRemote, {std::vector<int>{100, 1, 1, 1}, them, Vec3(0, 0, 5)});
    EXPECT_EQ(HP(), 950) << "and then it can be hurt again";
}

TEST_F(NetworkedSoldierTest, AHitFlashesTheEdgeFacingItsShooterAndAHealthKitGlowsForOthers) {
    Join("Edges");
    Ref<Object> soldier = Rooms::Instantiate(kSoldierTemplate, {0, 0.1f, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    auto& touch = Object::Create("RoomUI")->Add<RoomUI>();
    Frames(20);
    uint32_t view = soldier->Get<NetView>()->viewId;
    const int them = other.localPlayer()->actor;
    auto alphas = [&] {
        std::array<float, 4> a{};
        // An edge that is not there reads as -1, so it cannot pass for one that is merely dark at
        // 0.
        for (size_t i = 0; i < 4; ++i) a[i] = touch.hitDetectorSet[i] ? touch.hitDetectorSet[i]->alpha : -1;
        return a;
    };
    EXPECT_EQ(alphas(), (std::array<float, 4>{0, 0, 0, 0}));

    // Facing ahead (+z), a shot from the soldier's left.
    Send(view, calls::kDamageRemote, {std::vector<int>{100, 1, 1, 1}, them, Vec3(-6, 1, 0)});
    auto lit = alphas();
    // Send has already run three frames, so the flash may have begun to fade; hence a threshold
    // below full strength.
    EXPECT_GT(lit[2], 0.8f) << "the left edge flashes";
    EXPECT_EQ(lit[0], 0);
    EXPECT_EQ(lit[1], 0);
    EXPECT_EQ(lit[3], 0);
    Frames(60);
    EXPECT_EQ(alphas(), (std::array<float, 4>{0, 0, 0, 0})) << "and is gone within a second";
    EXPECT_FALSE(touch.doingHitDetector);

    // Turned to face +x, the same place is behind.
    Ref<Object> turned = Object::Create("Turned");
    turned->transform().SetEulerAngles({0, 90, 0});
    // Called directly with another transform, so the edge is chosen by that object's facing and
    // not by the soldier's.
    touch.ShowHitFrom(Vec3(-6, 1, 0), turned->transform());
    Frames(1);
    EXPECT_GT(alphas()[1], 0.8f);
    EXPECT_EQ(alphas()[2], 0);

    // The glow of a health kit is the owner's to show: another client's call on this soldier is
    // not believed.
    ParticleEffects::LoadFolder(DataRoot::File("particles"));
    auto pn = soldier->Get<PlayerNetwork>();
    // The particle effects are loaded by now, so a missing glow means that the call was refused,
    // not that there was nothing to play.
    Send(view, calls::kRecoveryParticleRPC, {});
    EXPECT_FALSE(pn->recoveryParticle);
    pn->RecoveryParticleRPC();
    ASSERT_TRUE(pn->recoveryParticle);
    EXPECT_TRUE(pn->recoveryParticle->isPlaying());
}

}  // namespace
}  // namespace fv

namespace fv {
namespace {

using namespace rooms;

/// The decal that a copy's first renderer draws with.
std::shared_ptr<Texture> DecalOf(FPSWeapon& copy) {
    // The search ends at the first material that exists, whether or not it has a decal. Null
    // therefore means either that this material has none or that the copy has no material at all.
    for (auto& renderer : copy.gameObject().GetAllInChildren<MeshRenderer>(true))
        for (auto& material : renderer->materials)
            if (material) return material->GetTexture("_DecalTex");
    return nullptr;
}

// Adds saved settings to the two clients. The temporary folder is chosen before the SaveManager is
// created, which keeps the test's saves there, and the static WeaponLooks is reset on both sides
// so that no skin carries over between tests.
struct SoldierAtSpawnTest : NetworkedSoldierTest {
    SoldierAtSpawnTest() {
        DataFolder::Choose(folder.path());
        Object::Create("SaveManager")->Add<SaveManager>();
        WeaponLooks::Reset();
    }
    ~SoldierAtSpawnTest() override { WeaponLooks::Reset(); }
    testing::TempFolder folder;
};

TEST_F(SoldierAtSpawnTest, TheOwnerDrawsEverySlotTwiceEndsOnThePrimaryAndShowsItsSkins) {
    // The saved values have to be in place before the soldier is created, since its weapons and
    // the published skins are made from them.
    SaveManager::SetInt(lobby::keys::kTutor, 1);
    SaveManager::SetInt("GunSkin12", 3);
    SaveManager::SetInt("GunSkin0", 999);  // no such skin
    GameSettings::switchWeaponIndex = 1;
    Join("Setup");
    Ref<Object> soldier = Rooms::Instantiate(kSoldierTemplate, {0, 0.1f, 0}, Quat(1, 0, 0, 0));
    ASSERT_TRUE(soldier);
    auto pw = soldier->Get<PlayerWeapons>();
    std::vector<int> drawn;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        // Records a weapon only when it changes, so one held for several frames appears once and
        // the list shows the order of the draws.
        if (drawn.empty() || drawn.back() != pw->globalWeaponIndex) drawn.push_back(pw->globalWeaponIndex);
    }
    // Primaries are numbered after the pistols, so the chosen one is shifted by kPistols; the
    // special slot is the number just past the last weapon.
    const int secondary = pw->selectedSecondary, primary = WeaponTable::kPistols + pw->selectedPrimary,
              special = WeaponTable::kWeapons;
    EXPECT_EQ(drawn, (std::vector<int>{secondary, special, primary, secondary, special, primary}));
    EXPECT_EQ(GameSettings::switchWeaponIndex, 1);
    for (int g : {secondary, primary})
        EXPECT_EQ(pw->totalWeapons[static_cast<size_t>(g)]->firstPersonWeapon->Clip(),
                  pw->totalWeapons[static_cast<size_t>(g)]->bulletsPerClip)
            << "weapon " << g << " was deployed and holds a full clip";

    // What the others are told to dress this soldier's weapons in.
    Frames(5);
    // Looked up through the second client, so the check covers what reached the other side and not
    // what was set locally.
    const Player* me = other.FindPlayer(game().localPlayer()->actor);
    ASSERT_TRUE(me);
    auto skins = me->props.Get<std::vector<int>>(keys::kWeaponSkins);
    ASSERT_TRUE(skins);
    // The list has an entry for each weapon, with -1 for no skin: weapon 12 carries the saved 3,
    // the saved 999 for weapon 0 becomes -1, and weapon 5 had nothing saved.
    ASSERT_EQ(skins.value.size(), static_cast<size_t>(WeaponTable::kWeapons));
    EXPECT_EQ(skins.value[12], 3);
    EXPECT_EQ(skins.value[0], -1) << "an unknown skin is shown as none";
    EXPECT_EQ(skins.value[5], -1);
}

TEST_F(SoldierAtSpawnTest, ARemoteSoldiersWeaponsWearTheSkinsItsOwnerPutOn) {
    SaveManager::SetInt("GunSkin12", 7);  // the local player's own look for the same weapon
    Join("Skins");
    std::vector<int> theirs(WeaponTable::kWeapons, -1);
    theirs[12] = 3;
    theirs[13] = 1 << 20;  // names no skin
    other.SetPlayerProperties(other.localPlayer()->actor, {{keys::kTeam, 2}, {keys::kWeaponSkins, theirs}});
    uint32_t view = other.Spawn(kSoldierTemplate, {4, 0.1f, 0}, Quat(1, 0, 0, 0), false);
    Frames(10);
    Ref<Object> copy = Rooms::Find(view);
    ASSERT_TRUE(copy);
    auto pw = copy->Get<PlayerWeapons>();
    auto third = [&](int g) -> FPSWeapon& { return *pw->totalWeapons[static_cast<size_t>(g)]->thirdPersonWeapon; };
    // Shared pointers compare by identity, so this holds only if the weapon draws with the very
    // texture object that SkinTexture returns.
    EXPECT_EQ(DecalOf(third(12)), SkinTexture(3));
    EXPECT_EQ(DecalOf(third(13)), nullptr);
    EXPECT_EQ(DecalOf(third(5)), nullptr);
    EXPECT_EQ(DecalOf(*pw->totalWeapons[12]->firstPersonWeapon), SkinTexture(7))
        << "the hidden first-person copy keeps this client's own look";

    // The owner dresses its rifle again, and then sends something that is no list of skins.
    theirs[12] = 4;
    other.SetPlayerProperties(other.localPlayer()->actor, {{keys::kWeaponSkins, theirs}});
    Frames(5);
    EXPECT_EQ(DecalOf(third(12)), SkinTexture(4));
    // A string where a list belongs counts as no skins at all: the rifle loses its decal instead
    // of keeping skin 4.
    other.SetPlayerProperties(other.localPlayer()->actor, {{keys::kWeaponSkins, "camo"}});
    Frames(5);
    EXPECT_EQ(DecalOf(third(12)), nullptr);
    EXPECT_EQ(WeaponLooks::SkinOn(12), 7) << "another player's skin never changes this player's own";
}

}  // namespace
}  // namespace fv
