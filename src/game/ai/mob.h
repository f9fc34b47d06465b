#pragma once
// A bot of a room: `Mob` decides on which client its AI runs (the master), gives it its identity,
// its name and country's flag over its head (seen by its own side only) and its weapon from the
// room's bot records, and hands the AI to a new master.
// `Enemy_Serialize` streams the bot's place, its run and walk, and its chest's aim (the turn laid
// over the animated chest) from the master
// to the others, who play it back a little late so the bot glides between updates.
// "Remote_SendInfoToOthers" is believed only from the master.
#include "engine/audio/clip.h"
#include "game/ai/enemy_master.h"
#include "game/ai/enemy_parts.h"
#include "game/player/network/soldier_rules.h"
#include "services/rooms/room_behaviour.h"

#include <array>
#include <functional>
#include <vector>

namespace fv {
namespace net {
class Writer;
class Reader;
}  // namespace net
class WorldLabel;
class MeshRenderer;
class Animator;
class NavMeshAgent;
}  // namespace fv

namespace fv::RilvexAI {

/// One weapon model a bot can carry, with what it fires. Its model is made when a bot first takes
/// it up, so the fifteen a bot leaves in its holster cost nothing while its bones move.
class Enemy_Weapon : public Component {
public:
    std::function<void(Object& holder)> furnish;
    Ref<Object> muzzleFlash;
    ClipRef fireSound;
    int damage = 20;
    int bulletClip = 30;
    float attackRate = 0.1f;
};

class Mob : public rooms::RoomBehaviour, public EnemyParts {
public:
    Ref<Object> nameLabelTransform;
    Ref<WorldLabel> nameLabel;
    Ref<MeshRenderer> playerFlagMeshRenderer;  // the country's flag over the name, with its own material
    std::vector<Ref<Object>> weapons;
    Ref<Object> selectedWeapon;
    int rankStar = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    void SendInfoToOthers(int playerID);
    void Remote_SendInfoToOthers(int playerID, int teamID);
    void SetNameFlag();
    void GetWeaponIndex();
    void OnMasterClientSwitched(const rooms::Player& newMaster) override;

private:
    void EnableAI(bool withAttack);
    /// Turns the name and flag to the camera.
    void FlagNamePositionUpdate();
    bool LabelShown() const;
    void ReadFromRoom();
    Routine GetInfoFromServer();
    Routine RefreshBotInfoFromRoom();
    HubListener listen_;
    int seenTeam_ = -1;
};

class Enemy_Serialize : public Component {
public:
    Ref<Transform> chest;
    Ref<Animator> playerAnimator;
    Ref<NavMeshAgent> agent;
    Ref<Enemy_Attack> attack;
    double interpolationBackTime = 0.2;

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    struct State {
        double time = 0;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0}, chest{1, 0, 0, 0};
        uint8_t moves = 0;  // 1 walking, 2 running
    };
    bool Write(net::Writer& out) const;
    void Read(net::Reader& in, double sendTime);
    bool Sample(double t, State& out) const;
    std::array<State, 20> states_{};
    int count_ = 0;
    Quat chestNow_{1, 0, 0, 0};
    bool haveChest_ = false;
};

}  // namespace fv::RilvexAI
