#pragma once
// The description of an animation state machine, shared by every Animator that runs it. A
// controller has typed parameters and one or more layers; each layer has states (a clip, a 1D or
// 2D blend of clips, or nothing) and transitions between them. Layers above the first override the
// pose of the bones in their mask, by their weight. Controllers are written in data/animations/
// beside their clips, or built in code; either way they are checked once, when finished.
#include "engine/animation/clip.h"

#include <memory>
#include <string>
#include <vector>

namespace fv {

struct Controller {
    enum class ParameterType { Bool, Float, Int, Trigger };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float initial = 0;  // bools and triggers: 0 or 1
    };

    /// One test of a transition. Bools and triggers use If / IfNot; numbers compare with `threshold`.
    struct Condition {
        enum class Op { If, IfNot, Greater, Less, Equals, NotEqual };
        int parameter = -1;  // index into parameters
        Op op = Op::If;
        float threshold = 0;
    };

    struct Transition {
        static constexpr int kAnyState = -1;
        int from = kAnyState;  // a state index, or any state of the layer
        int to = 0;
        std::vector<Condition> conditions;  // all must hold
        float duration = 0.15f;             // of the cross-fade, in seconds
        float exitTime = -1;                // when >= 0, the source must have reached this normalised time
        float offset = 0;                   // normalised time at which the destination starts
        bool canTransitionToSelf = false;   // for transitions from any state
    };

    /// A clip in a blend tree, placed at `position` (1D trees use x only).
    struct Motion {
        ClipPtr clip;
        Vec2 position{0};
        float speed = 1;
    };

    struct State {
        enum class Kind { Empty, Clip, Blend1D, Blend2D };
        std::string name;
        Kind kind = Kind::Empty;
        ClipPtr clip;
        std::vector<Motion> motions;
        int blendX = -1, blendY = -1;  // float parameters driving a blend tree
        float speed = 1;
        int speedParameter = -1;  // a float parameter that multiplies the speed, or none
        bool loop = true;         // for blends; a clip state follows its clip
        bool Loops() const { return kind == Kind::Clip ? clip->loop : loop; }
    };

    struct Layer {
        std::string name;
        std::vector<State> states;
        std::vector<Transition> transitions;
        int defaultState = 0;
        float weight = 1;
        std::vector<std::string> mask;  // bones whose subtrees this layer moves; empty: all of them
    };

    std::string name;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;

    int FindParameter(std::string_view name) const;
    /// Layer and state of "State" or "Layer.State"; {-1, -1} when there is none.
    std::pair<int, int> FindState(std::string_view name, int layer = -1) const;
    /// Throws std::invalid_argument naming the first fault: a dangling index, a blend without
    /// motions or with a non-float parameter, a transition that would fire every frame.
    void Check() const;
};

using ControllerPtr = std::shared_ptr<const Controller>;

/// Parses one condition as written in the data: "Shot" (a trigger or a true bool), "!Pistol",
/// "Vertical > 0.1", "Weapon == 2", "Speed < 0.5", "Weapon != 2". Throws std::invalid_argument.
Controller::Condition ParseCondition(const Controller& controller, std::string_view text);

/// The controller's parts by their short names, for the files that read, check and run controllers.
namespace controller_parts {
using ParameterType = Controller::ParameterType;
using Parameter = Controller::Parameter;
using Condition = Controller::Condition;
using Transition = Controller::Transition;
using BlendMotion = Controller::Motion;
using State = Controller::State;
using Layer = Controller::Layer;
}  // namespace controller_parts

}  // namespace fv
