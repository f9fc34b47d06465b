#pragma once
// A self-contained chasing monster, apart from the pooled ones: it wanders the nav mesh, notices
// the player by a line of sight from its eyes, chases, hunts the last place it saw the player and
// searches around it in widening circles. `PlayerForAI`, a trigger on the player, tells a monster
// to look when its eyes come into it. `WaveManager` keeps a fixed table of four waves.
#include "engine/scene/scene.h"

#include <string>
#include <vector>

namespace fv {

class NavMeshAgent;
class Animator;
class AudioSource;
class AudioClip;

class Monster : public Component {
public:
    Ref<Object> player;
    Ref<Transform> eyes;
    Ref<AudioSource> growl;
    std::vector<std::shared_ptr<const AudioClip>> footSounds;
    float regularSpeed = 1.5f, runSpeed = 4;
    float regularAnimSpeed = 1, runAnimSpeed = 1.4f;
    float maxNavDistance = 20;

    Ref<NavMeshAgent> nav;
    Ref<Animator> anim;
    Ref<AudioSource> sound;
    std::string state = "idle";
    bool alive = true;
    float wait = 0;
    bool highAlert = false;
    float alertless = 50;
    bool takipteKal = true;

    void Start() override;
    void Update() override;
    void CheckSight();
    void FootStep(int num);
};

class PlayerForAI : public Component {
public:
    void OnTriggerEnter(Collider& other) override;
};

struct Wave {
    int MobCount = 0;
    explicit Wave(int count) : MobCount(count) {}
};

struct WaveManager {
    static const std::vector<Wave>& Wawes();
};

}  // namespace fv
