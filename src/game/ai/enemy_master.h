#pragma once
// The event hub on every enemy and bot. Its components never call one another for the AI's work:
// one that has something to say raises an event here, and the ones that care listen while they
// are enabled (each subscribes in OnEnable and drops its subscriptions in OnDisable, so a disabled
// component hears nothing and an object switched off and on never holds a handler twice).
//
// `networked` picks the mode: false for a single-player monster, true for a bot, whose AI runs on
// the master client and whose health changes travel as remote calls. A ghost-mode bot is a bot
// without a room: every call it makes runs on the local client, which then counts as the master.
#include "engine/scene/event.h"
#include "engine/scene/scene.h"

#include <functional>
#include <vector>

namespace fv {

namespace rooms {
class NetView;
}

namespace RilvexAI {

class Enemy_Master : public Component {
public:
    using GeneralEventHandler = Event<>;
    using HealthEventHandler = Event<int, int, int, int, int>;  // health, killer, killer's team, weapon, part
    using NavTargetEventHandler = Event<Ref<Transform>>;

    bool networked = false;
    Ref<rooms::NetView> pv;
    Ref<Object> barTransform;
    Ref<Transform> myTarget;
    bool isOnRoute = false;
    bool isNavPaused = false;
    bool stopAI = false;

    GeneralEventHandler EventEnemyDie, EventEnemyWalking, EventEnemyReachedNavTarget, EventEnemyAttack,
        EventEnemyLostTarget, EventEnemyRunning, EventEnemyIdle, EventEnemyReset, EventEnemyReload, EventEnemyStopMove,
        EventEnemylookTarget;
    HealthEventHandler EventEnemyDeductHealth;
    NavTargetEventHandler EventEnemySetNavTarget;

    void CallEventEnemyDie() { EventEnemyDie.Raise(); }
    void CallEventEnemyWalking() { EventEnemyWalking.Raise(); }
    void CallEventEnemyReachedNavTarget() { EventEnemyReachedNavTarget.Raise(); }
    void CallEventEnemyAttack() { EventEnemyAttack.Raise(); }
    void CallEventEnemyLostTarget() {
        EventEnemyLostTarget.Raise();
        myTarget = {};
    }
    void CallEventEnemyRunning() { EventEnemyRunning.Raise(); }
    void CallEventEnemyIdle() { EventEnemyIdle.Raise(); }
    void CallEventEnemyReset() { EventEnemyReset.Raise(); }
    void CallEventEnemyReload() { EventEnemyReload.Raise(); }
    void CallEventEnemyStopMove() { EventEnemyStopMove.Raise(); }
    void CallEventEnemylookTarget() { EventEnemylookTarget.Raise(); }
    void CallEventEnemyDeductHealth(int health, int killerID, int killerTeamID, int killerWeaponID, int bodyPart) {
        EventEnemyDeductHealth.Raise(health, killerID, killerTeamID, killerWeaponID, bodyPart);
    }
    void CallEventEnemySetNavTarget(const Ref<Transform>& targetTransform) {
        EventEnemySetNavTarget.Raise(targetTransform);
        myTarget = targetTransform;
    }
};

/// A listener's subscriptions to its hub, dropped all at once when the listener is disabled.
class HubListener {
public:
    template <typename E, typename F>
    void Listen(const Trackable& owner, E& event, F&& handler) {
        uint64_t id = event.Subscribe(owner, std::forward<F>(handler));
        drops_.push_back([&event, id] { event.Unsubscribe(id); });
    }
    void DropAll() {
        for (auto& d : drops_) d();
        drops_.clear();
    }

private:
    std::vector<std::function<void()>> drops_;
};

}  // namespace RilvexAI
}  // namespace fv
