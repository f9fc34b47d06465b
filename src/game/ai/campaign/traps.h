#pragma once
// Small trigger components of the level scenes, each reacting to the player only: traps and
// monster shots that hurt, water that wets the steps, doors that a spawner chain arms, and the
// box that starts the fire hint.
#include "engine/scene/scene.h"

#include <array>
#include <functional>

namespace fv {

class Animator;
class AudioSource;
class Collider;

class Trap : public Component {
public:
    int trapDamage = 50;
    std::array<float, 2> trapMessage{0, 0};
    void Start() override { trapMessage[0] = static_cast<float>(trapDamage); }
    void OnTriggerEnter(Collider& other) override;
};

/// Played by an animation event of a trap's own motion.
class TrapSound : public Component {
public:
    Ref<AudioSource> audioSource;
    void Awake() override;
    void PlayTrapSound();
};

/// A monster's projectile. The owner fires it (`Fire`); it flies straight, hurts the player it
/// touches and is spent (inactive) until fired again; a wall or its range spends it too.
class BulletScript : public Component {
public:
    int bulletDamage = 50;
    std::array<float, 2> ghostMessage{0, 0};
    float speed = 14;
    float range = 40;

    void Start() override { ghostMessage[0] = static_cast<float>(bulletDamage); }
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void Fire(Vec3 from, Vec3 towards);

private:
    Vec3 velocity_{0};
    float travelled_ = 0;
};

/// Water: the player's steps splash while inside (the soldier's `onWater`).
class Water : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
};

/// A door that a spawner chain arms: while its trigger collider is enabled, the player walking in
/// opens it and activates what lies beyond.
class DoorManager : public Component {
public:
    Ref<Animator> animator;
    Ref<Object> nextToActive;
    Ref<AudioSource> audio;
    Ref<Collider> collider;
    /// The leaf that swings (no animator needed for a door built in code); a negative angle swings
    /// it away from a player coming from -z.
    Ref<Transform> leaf;
    float openAngle = -100;

    void Update() override;
    void OnTriggerStay(Collider& other) override;
    void Close();
    bool isOpen() const { return open_; }

private:
    bool open_ = false;
    float angle_ = 0;
};

/// Starts the tutorial's fire hint once.
class TutorBox : public Component {
public:
    Ref<Collider> boxColider;
    static inline std::function<void()> FireTutorBaslat;
    void OnTriggerEnter(Collider& other) override;
};

/// True when `other` belongs to the player: the collider's object or the body it rides on is
/// tagged "Player".
bool IsPlayer(const Collider& other);

}  // namespace fv
