#pragma once
// Animator: runs a controller's state machine on the figure below its object. Each frame, in the
// engine's animation step (after Update and the routines, before LateUpdate), it advances its
// states, takes the transitions whose conditions hold, mixes the clips of every layer and writes
// the bones. Game code that turns a bone afterwards, in LateUpdate, has the last word that frame;
// next frame the animator poses the bone afresh, so such overrides never pile up.
//
// Named clip events reach the components of this object as messages (Component::Receive), with the
// event's argument as a std::string when it has one. A figure out of view, or further than
// `cullDistance` from the view, keeps its state machine and events running but is not posed.
#include "engine/animation/controller.h"
#include "engine/animation/skeleton.h"
#include "engine/scene/component.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace fv {

/// Humanoid roles, for finding a bone whatever the figure calls it.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
    Count
};
/// The bone name a role has unless the figure says otherwise: the role's own name ("LeftUpperArm").
std::string_view DefaultBoneName(HumanBone role);

/// Where the figures are seen from, for culling. The renderer sets it each frame; with none set,
/// every figure counts as seen.
struct AnimationView {
    Vec3 position{0};
    std::function<bool(Vec3 centre, float radius)> sees;  // null: everything in range is seen
};

class Animator : public Component {
public:
    enum class Culling { AlwaysAnimate, CullWhenUnseen };

    // Fields, set before Awake. A controller changed later takes over at the next step.
    ControllerPtr controller;
    std::unordered_map<HumanBone, std::string> humanBones;  // roles whose bone has another name
    Culling culling = Culling::CullWhenUnseen;
    float cullDistance = 80;  // metres from the view beyond which the figure is not posed
    float cullRadius = 1.2f;  // of the sphere around the object tested for visibility
    bool unscaledTime = false;
    float speed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Parameters. An unknown name is a wiring fault: it is logged once per animator and ignored.
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    /// Jumps to a state ("Idle" or "Layer.Idle") at once; `layer` -1 finds the first that has it.
    void Play(std::string_view state, int layer = -1, float normalizedTime = 0);
    /// Fades to a state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = 0);

    struct StateInfo {
        std::string name;
        float normalizedTime = 0;  // whole loops included
        float length = 0;          // seconds of one pass at speed 1
        bool loop = false;
        bool IsName(std::string_view n) const { return name == n; }
    };
    StateInfo GetCurrentStateInfo(int layer) const;
    bool IsInTransition(int layer) const;

    /// The bone of that name below this object, or absent.
    Ref<Transform> GetBone(std::string_view name) const;
    Ref<Transform> GetBoneTransform(HumanBone role) const;
    /// Collects the bones again, after the figure's parts changed.
    void Rebind();
    /// The next `seconds` of animation fade in from the pose the bones have now (e.g. the one a
    /// ragdoll left them in), rather than snapping.
    void BlendFromCurrentPose(float seconds);

    /// Advances by `deltaTime` and poses the figure; the animation step calls it for each enabled
    /// animator. Tests and tools may call it directly.
    void Advance(float deltaTime);
    bool culledLastFrame() const { return culled_; }

    static void SetView(AnimationView view);
    static void ClearView();
    /// Every enabled animator, in the order they were enabled.
    static void StepAll();

private:
    struct Playing {
        int state;
        float time;         // normalised: passes through the state, whole ones included
        float startWeight;  // when the current fade began
        float weight;
        float previousTime;
        bool fresh;  // entered since the last step: its events from the entry point on are due
    };
    struct LayerRun {
        std::vector<Playing> playing;  // the last is the current state; others are fading out
        float fadeElapsed = 0;
        float fadeDuration = 0;
        float weight = 1;
        std::vector<bool> mask;
    };

    int ParameterIndex(std::string_view name, Controller::ParameterType type) const;
    void Enter(int layer, int state, float normalizedTime, float fade);
    void Transitions(int layer);
    bool Holds(const Controller::Transition& t, const Playing& current, const Controller::State& state) const;
    float StateLength(const Controller::State& state) const;
    float StateSpeed(const Controller::State& state) const;
    void BlendWeights(const Controller::State& state, std::vector<float>& weights) const;
    void Sample(int layer, const Playing& p, float weight, const std::vector<bool>* mask);
    void FireEvents(int layer);
    bool Culled() const;

    ControllerPtr boundController_;
    std::vector<float> values_;
    std::vector<LayerRun> layers_;
    Skeleton skeleton_;
    std::vector<bool> driven_;
    std::vector<Vec3> positions_;
    std::vector<Quat> rotations_;
    PoseMix mix_;
    std::vector<float> weights_;
    mutable std::vector<float> lengthWeights_;
    std::vector<const ClipEvent*> events_;
    std::vector<std::string> warned_;
    mutable std::vector<std::string> warnedConst_;
    std::vector<Vec3> fromPositions_;
    std::vector<Quat> fromRotations_;
    float blendFrom_ = 0, blendFromElapsed_ = 0;
    bool culled_ = false;
    bool wasEnabled_ = false;
};

}  // namespace fv
