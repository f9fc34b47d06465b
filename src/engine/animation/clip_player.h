#pragma once
// ClipPlayer: plays named clips directly, without a state machine, for things whose motion game
// code times itself: a weapon's draw, fire and reload, a door, a pick-up's bob. Each clip has a
// state (time, speed, weight, wrap mode, layer, and optionally the bones it is limited to); Play
// and CrossFade switch between the clips of one layer, and higher layers override lower ones on the
// bones they move. Clips advance in the engine's animation step, just before any Animator.
#include "engine/animation/skeleton.h"
#include "engine/scene/component.h"

#include <string>
#include <string_view>
#include <vector>

namespace fv {

enum class WrapMode {
    Once,          // plays to the end, shows its last frame once, then stops
    Loop,          // starts again at the end
    ClampForever,  // holds its last frame, and counts as playing, until stopped
};

class ClipPlayer : public Component {
public:
    struct ClipState {
        std::string name;
        ClipPtr clip;
        float time = 0;  // seconds
        float speed = 1;
        float weight = 0;
        WrapMode wrapMode = WrapMode::Once;
        int layer = 0;
        bool enabled = false;
        std::vector<std::string> mixingBones;  // empty: every bone

        float length() const { return clip->length; }
        float normalizedTime() const { return time / clip->length; }
    };

    // Fields, set before Awake.
    std::vector<std::pair<std::string, ClipPtr>> clips;  // name, clip
    bool playAutomatically = true;                       // plays the first clip on enable

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void AddClip(ClipPtr clip, std::string name);
    /// The state of a clip by name; null when there is none.
    ClipState* State(std::string_view name);
    const ClipState* State(std::string_view name) const;
    /// Adds a bone (and all below it) to the bones a clip moves.
    void AddMixingTransform(std::string_view clip, std::string bone);

    /// Plays a clip at full weight, stopping the others of its layer. False when it is unknown.
    bool Play(std::string_view name);
    /// Fades a clip in and the others of its layer out.
    void CrossFade(std::string_view name, float fade = 0.3f);
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    bool IsPlaying(std::string_view name) const;
    bool isPlaying() const;

    /// Advances by `deltaTime` and poses the figure.
    void Advance(float deltaTime);
    static void StepAll();

private:
    void Rebind();
    struct Fade {
        float target = 0;
        float rate = 0;  // weight per second; 0: already there
    };

    std::vector<ClipState> states_;
    std::vector<Fade> fades_;
    std::vector<std::vector<bool>> masks_;
    Skeleton skeleton_;
    std::vector<bool> driven_;
    std::vector<Vec3> positions_;
    std::vector<Quat> rotations_;
    PoseMix mix_;
    std::vector<const ClipEvent*> events_;
};

}  // namespace fv
