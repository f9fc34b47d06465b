/*
 * Plays an animation controller on a skeleton. StepAll, hooked to the engine's animation step,
 * calls Advance on the enabled animators. Advance moves state times and fades, fires clip events,
 * takes transitions, and then mixes the layers into one pose, unless the animator is culled. Each
 * layer keeps a list of playing entries whose last one is the current state; earlier ones are
 * fading out. Parameters of every type live as floats in values_, which the setters write and the
 * blends, speeds and conditions read. Rebind must have sized this state for the current controller
 * before it is indexed.
 */
#include "engine/animation/animator.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

#include <optional>

namespace fv {

using namespace controller_parts;
namespace {

// Indexed by the HumanBone value, so the order must match the enum. The assertion below checks the
// count alone and would not notice two names swapped.
constexpr std::string_view kHumanBoneNames[] = {
    "Hips",          "Spine",         "Chest",        "UpperChest",   "Neck",          "Head",
    "LeftShoulder",  "LeftUpperArm",  "LeftLowerArm", "LeftHand",     "RightShoulder", "RightUpperArm",
    "RightLowerArm", "RightHand",     "LeftUpperLeg", "LeftLowerLeg", "LeftFoot",      "LeftToes",
    "RightUpperLeg", "RightLowerLeg", "RightFoot",    "RightToes"};
static_assert(std::size(kHumanBoneNames) == static_cast<size_t>(HumanBone::Count));

constexpr int kMaxFading = 4;  // entries mixed at once in one layer; older ones are let go

// Shared by OnEnable, OnDisable and StepAll. Entries can outlive their animator, so users test a
// Ref before following it.
std::vector<Ref<Animator>>& Enabled() {
    static std::vector<Ref<Animator>> animators;
    return animators;
}
// While this is empty, Culled answers false and animators are posed at any distance.
std::optional<AnimationView>& View() {
    static std::optional<AnimationView> view;
    return view;
}

// Searches depth first: a child is tested, then its whole subtree, before the next sibling. The
// starting transform itself is not tested.
Transform* FindBelow(const Transform& t, std::string_view name) {
    for (Transform* child : t.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

// A clip's own seconds at a state's normalised time.
float ClipSeconds(const Clip& clip, float normalized, bool loop) {
    // Subtracting the floor wraps negative times too: in a 2 s clip 2.25 gives 0.5 s and -0.25
    // gives 1.5 s, which is what lets a looping motion run backwards.
    if (loop) return (normalized - std::floor(normalized)) * clip.length;
    return Clamp01(normalized) * clip.length;
}

}  // namespace

std::string_view DefaultBoneName(HumanBone role) {
    return kHumanBoneNames[static_cast<int>(role)];
}

void Animator::Awake() {
    Rebind();
}

void Animator::Rebind() {
    // The skeleton is bound first because the array sizes, clip bindings and layer masks below are
    // all derived from it.
    skeleton_.Bind(transform());
    int bones = skeleton_.size();
    driven_.assign(bones, false);
    positions_.assign(bones, Vec3(0));
    rotations_.assign(bones, Quat(1, 0, 0, 0));
    if (!controller) {
        boundController_ = nullptr;
        layers_.clear();
        return;
    }
    // Marks the bones that some clip of the controller moves, in any state or blend. A negative
    // binding entry has no bone in this skeleton and is passed over. ApplyPose receives these
    // marks along with the pose.
    auto drive = [&](const ClipPtr& clip) {
        const std::vector<int>& binding = skeleton_.Binding(clip);
        for (int b : binding) {
            if (b >= 0) driven_[b] = true;
        }
    };
    for (const Layer& layer : controller->layers) {
        for (const State& state : layer.states) {
            if (state.clip) drive(state.clip);
            for (const BlendMotion& m : state.motions) drive(m.clip);
        }
    }
    // A new controller starts from its own defaults; the same one keeps its states and parameters.
    bool fresh = controller != boundController_;
    boundController_ = controller;
    if (fresh) {
        values_.clear();
        for (const Parameter& p : controller->parameters) values_.push_back(p.initial);
        layers_.assign(controller->layers.size(), LayerRun{});
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        const Layer& layer = controller->layers[l];
        layers_[l].mask = skeleton_.Subtrees(layer.mask);
        if (fresh) {
            // The base layer is held at full weight whatever the controller says, since the other
            // layers are laid over it.
            layers_[l].weight = l == 0 ? 1 : layer.weight;
            Enter(static_cast<int>(l), layer.defaultState, 0, 0);
        }
    }
}

void Animator::OnEnable() {
    // Coming back (after a ragdoll, say) starts from the default states; parameters keep their values.
    if (wasEnabled_ && controller && !layers_.empty()) {
        for (size_t l = 0; l < layers_.size(); ++l)
            Enter(static_cast<int>(l), controller->layers[l].defaultState, 0, 0);
    }
    wasEnabled_ = true;
    Enabled().emplace_back(this);
    Engine::Current().AddHook(Step::Animation, "animation", &Animator::StepAll);
}

void Animator::OnDisable() {
    // Sweeps out entries whose animator is gone along with this one.
    std::erase_if(Enabled(), [this](const Ref<Animator>& a) { return !a || a.Get() == this; });
}

void Animator::StepAll() {
    auto animators = Enabled();  // an event may enable or disable animators
    for (auto& a : animators) {
        // The copy may hold an animator that an earlier one's event disabled or destroyed in this
        // very step, so both are checked again here.
        if (!a || !a->isActiveAndEnabled()) continue;
        Guard("Animator", [&] { a->Advance(a->unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime()); });
    }
    std::erase_if(Enabled(), [](const Ref<Animator>& a) { return !a; });
}

void Animator::SetView(AnimationView view) {
    View() = std::move(view);
}

void Animator::ClearView() {
    View().reset();
}

// ---- parameters ----

int Animator::ParameterIndex(std::string_view name, ParameterType type) const {
    // Gives an index that is valid in values_, or -1, which the setters ignore and GetFloat turns
    // into 0. A Trigger also answers to Bool, so SetBool can set or clear one.
    int index = controller ? controller->FindParameter(name) : -1;
    bool wrongType = index >= 0 && controller->parameters[index].type != type &&
                     !(type == ParameterType::Bool && controller->parameters[index].type == ParameterType::Trigger);
    // Before the controller is bound there are no values yet to read or write.
    if (index >= 0 && !wrongType) return index < static_cast<int>(values_.size()) ? index : -1;
    std::string key(name);
    // A name is warned about once per animator, so a bad call made each frame does not flood the
    // log.
    if (std::find(warnedConst_.begin(), warnedConst_.end(), key) == warnedConst_.end()) {
        warnedConst_.push_back(key);
        log::Warn("[Animator] {}: {} \"{}\"", gameObject().name(),
                  index < 0 ? "no parameter" : "a parameter of another type is", name);
    }
    return -1;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = ParameterIndex(name, ParameterType::Bool); i >= 0) values_[i] = value ? 1.0f : 0.0f;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = ParameterIndex(name, ParameterType::Float); i >= 0) values_[i] = value;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = ParameterIndex(name, ParameterType::Int); i >= 0) values_[i] = static_cast<float>(value);
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) values_[i] = 1;
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = ParameterIndex(name, ParameterType::Trigger); i >= 0) values_[i] = 0;
}
float Animator::GetFloat(std::string_view name) const {
    int i = ParameterIndex(name, ParameterType::Float);
    return i >= 0 ? values_[i] : 0;
}
bool Animator::HasParameter(std::string_view name) const {
    return controller && controller->FindParameter(name) >= 0;
}

// ---- states ----

void Animator::Enter(int layer, int state, float normalizedTime, float fade) {
    // With no fade the new entry replaces the whole list at full weight. Otherwise it joins the
    // end at weight 0, and Advance shifts the weight over to it.
    LayerRun& run = layers_[layer];
    Playing entry{state, normalizedTime, 0, 1, normalizedTime, true};
    if (fade <= 0 || run.playing.empty()) {
        run.playing.assign(1, entry);
        run.fadeDuration = 0;
        return;
    }
    // Freezes the present mix as the starting point, so a fade that interrupts another begins
    // without a jump: entries at 0.4 and 0.6 fade out from those weights.
    for (Playing& p : run.playing) p.startWeight = p.weight;
    entry.weight = 0;
    run.playing.push_back(entry);
    if (static_cast<int>(run.playing.size()) > kMaxFading) {
        // The oldest entry's share goes to the next one, so the starting weights still add up to
        // what they did before it was dropped.
        run.playing[1].startWeight += run.playing[0].startWeight;
        run.playing.erase(run.playing.begin());
    }
    run.fadeElapsed = 0;
    run.fadeDuration = fade;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    CrossFade(state, 0, layer, normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    auto [l, s] = controller ? controller->FindState(state, layer) : std::pair{-1, -1};
    if (l < 0) {
        log::Warn("[Animator] {}: no state \"{}\"", gameObject().name(), state);
        return;
    }
    // The indices found above belong to the new controller, while layers_ may still be sized for
    // the old one, so binding has to come before Enter.
    if (controller != boundController_) Rebind();
    Enter(l, s, normalizedTime, duration);
}

Animator::StateInfo Animator::GetCurrentStateInfo(int layer) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size()) || layers_[layer].playing.empty()) return {};
    // During a fade this is the state being faded in, and its time counts whole passes, so 2.5 is
    // halfway through the third.
    const Playing& p = layers_[layer].playing.back();
    const State& state = controller->layers[layer].states[p.state];
    return {state.name, p.time, StateLength(state), state.Loops()};
}

bool Animator::IsInTransition(int layer) const {
    return layer >= 0 && layer < static_cast<int>(layers_.size()) && layers_[layer].playing.size() > 1;
}

Ref<Transform> Animator::GetBone(std::string_view name) const {
    if (skeleton_.bound()) {
        int b = skeleton_.Find(name);
        return b >= 0 ? Ref<Transform>(skeleton_.Bone(b)) : Ref<Transform>();
    }
    // Before the skeleton is bound the name is looked up in the live hierarchy instead.
    return Ref<Transform>(FindBelow(transform(), name));
}

Ref<Transform> Animator::GetBoneTransform(HumanBone role) const {
    auto it = humanBones.find(role);
    // A name listed in humanBones wins over the default one for that role.
    return GetBone(it != humanBones.end() ? std::string_view(it->second) : DefaultBoneName(role));
}

void Animator::BlendFromCurrentPose(float seconds) {
    // Bones that no longer exist keep these neutral values. Advance later eases from this captured
    // pose to the animated one; with seconds at 0 it skips the blend.
    fromPositions_.assign(skeleton_.size(), Vec3(0));
    fromRotations_.assign(skeleton_.size(), Quat(1, 0, 0, 0));
    for (int b = 0; b < skeleton_.size(); ++b) {
        if (Transform* bone = skeleton_.Bone(b)) {
            fromPositions_[b] = bone->localPosition();
            fromRotations_[b] = bone->localRotation();
        }
    }
    blendFrom_ = seconds;
    blendFromElapsed_ = 0;
}

// ---- timing ----

void Animator::BlendWeights(const State& state, std::vector<float>& w) const {
    size_t n = state.motions.size();
    w.assign(n, 0);
    if (n == 1) {
        w[0] = 1;
        return;
    }
    if (state.kind == State::Kind::Blend1D) {
        // Motions must be sorted by rising x. With neighbours at 0 and 2, a value of 0.5 gives f =
        // 0.25 and weights 0.75 and 0.25; values beyond either end take the end motion whole.
        float v = values_[state.blendX];
        if (v <= state.motions.front().position.x) {
            w.front() = 1;
            return;
        }
        if (v >= state.motions.back().position.x) {
            w.back() = 1;
            return;
        }
        for (size_t i = 0; i + 1 < n; ++i) {
            float a = state.motions[i].position.x, b = state.motions[i + 1].position.x;
            if (v >= a && v < b) {
                float f = (v - a) / (b - a);
                w[i] = 1 - f;
                w[i + 1] = f;
                return;
            }
        }
        return;
    }
    // Gradient bands: each motion's influence falls off linearly towards every other motion.
    Vec2 p{values_[state.blendX], values_[state.blendY]};
    // With motions at (0,0) and (1,0) and p at (0.25,0), the first gets 1 - 0.25 = 0.75 and the
    // second 1 - 0.75 = 0.25.
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 pi = state.motions[i].position;
        float h = 1;
        for (size_t j = 0; j < n; ++j) {
            if (j == i) continue;
            Vec2 pij = state.motions[j].position - pi;
            float d = glm::dot(pij, pij);
            // Two motions at the same spot would divide by zero here; skipping the pair leaves
            // them equal influence.
            if (d < 1e-8f) continue;
            h = std::min(h, 1 - glm::dot(p - pi, pij) / d);
        }
        w[i] = std::max(h, 0.0f);
        total += w[i];
    }
    // With no influence anywhere there is nothing to normalise, so the nearest motion takes the
    // full weight.
    if (total <= 0) {
        size_t nearest = 0;
        for (size_t i = 1; i < n; ++i) {
            if (glm::length(state.motions[i].position - p) < glm::length(state.motions[nearest].position - p))
                nearest = i;
        }
        w.assign(n, 0);
        w[nearest] = 1;
        return;
    }
    for (float& x : w) x /= total;
}

float Animator::StateLength(const State& state) const {
    switch (state.kind) {
        // A length of 1 makes an empty state's normalised time count in seconds, so exit times
        // still work on it.
        case State::Kind::Empty: return 1;
        case State::Kind::Clip: return state.clip->length;
        default: break;
    }
    std::vector<float>& w = lengthWeights_;
    BlendWeights(state, w);
    float length = 0;
    for (size_t i = 0; i < w.size(); ++i) {
        const BlendMotion& m = state.motions[i];
        // Averages how long the motions last at their own speeds: two 1 s clips at equal weight,
        // one at speed 2, give 0.5 + 0.25 = 0.75 s. The lower bound on speed keeps a stopped
        // motion from dividing by zero.
        length += w[i] * m.clip->length / std::max(std::abs(m.speed), 1e-3f);
    }
    return std::max(length, 1e-3f);
}

float Animator::StateSpeed(const State& state) const {
    // The state's speed, the animator's and the optional parameter multiply; a negative index
    // means the state has no such parameter.
    float s = state.speed * speed;
    if (state.speedParameter >= 0) s *= values_[state.speedParameter];
    return s;
}

bool Animator::Holds(const Transition& t, const Playing& current, const State& state) const {
    // A negative exit time means the transition may leave at any moment.
    if (t.exitTime >= 0) {
        if (state.Loops() && t.exitTime < 1) {
            // A looping state offers its exit once per pass, as the pass goes by it.
            if (std::floor(current.time - t.exitTime) <= std::floor(current.previousTime - t.exitTime)) return false;
        } else if (current.time < t.exitTime) {
            return false;
        }
    }
    // Conditions must all hold, and a transition without any passes on its exit time alone.
    for (const Condition& c : t.conditions) {
        float v = values_[c.parameter];
        bool ok = false;
        switch (c.op) {
            case Condition::Op::If: ok = v != 0; break;
            case Condition::Op::IfNot: ok = v == 0; break;
            case Condition::Op::Greater: ok = v > c.threshold; break;
            case Condition::Op::Less: ok = v < c.threshold; break;
            case Condition::Op::Equals: ok = v == c.threshold; break;
            case Condition::Op::NotEqual: ok = v != c.threshold; break;
        }
        if (!ok) return false;
    }
    return true;
}

void Animator::Transitions(int l) {
    const Layer& layer = controller->layers[l];
    LayerRun& run = layers_[l];
    // Copied because Enter below may reshape the list that this entry lives in.
    const Playing current = run.playing.back();
    const State& state = layer.states[current.state];
    bool fading = run.playing.size() > 1;
    // Transitions from any state come first and may cut into a fade; a state's own wait for it.
    for (int pass = 0; pass < 2; ++pass) {
        for (const Transition& t : layer.transitions) {
            if (pass == 0) {
                if (t.from != Transition::kAnyState) continue;
                if (t.to == current.state && !t.canTransitionToSelf) continue;
            } else if (fading || t.from != current.state) {
                continue;
            }
            if (!Holds(t, current, state)) continue;
            for (const Condition& c : t.conditions) {
                // Triggers are spent when the transition is taken, not when tested, so one that is
                // set early waits until some transition uses it.
                if (controller->parameters[c.parameter].type == ParameterType::Trigger) values_[c.parameter] = 0;
            }
            Enter(l, t.to, t.offset, t.duration);
            // The first match in the controller's order wins, and a layer takes at most one
            // transition per step.
            return;
        }
    }
}

// ---- posing ----

void Animator::Sample(int l, const Playing& p, float weight, const std::vector<bool>* mask) {
    const State& state = controller->layers[l].states[p.state];
    switch (state.kind) {
        case State::Kind::Empty: return;  // lets the layers below show through
        case State::Kind::Clip:
            mix_.Add(skeleton_, state.clip, ClipSeconds(*state.clip, p.time, state.clip->loop), weight, mask);
            return;
        default: break;
    }
    // The motions of a blend share one normalised time, so clips of different lengths stay in
    // step, and their weights split the entry's own.
    BlendWeights(state, weights_);
    for (size_t i = 0; i < weights_.size(); ++i) {
        const BlendMotion& m = state.motions[i];
        float along = m.speed < 0 ? -p.time : p.time;  // a negative speed plays the motion backwards
        mix_.Add(skeleton_, m.clip, ClipSeconds(*m.clip, along, state.loop), weight * weights_[i], mask);
    }
}

void Animator::FireEvents(int l) {
    // Events come from the newest entry alone; a state that is fading out stays silent.
    Playing& p = layers_[l].playing.back();
    const State& state = controller->layers[l].states[p.state];
    ClipPtr clip = state.clip;
    bool loop = state.Loops();
    if (state.kind == State::Kind::Blend1D || state.kind == State::Kind::Blend2D) {
        BlendWeights(state, weights_);  // the motion that shows most speaks for the blend
        size_t top = std::max_element(weights_.begin(), weights_.end()) - weights_.begin();
        clip = state.motions[top].clip;
    }
    if (!clip || clip->events.empty()) return;
    events_.clear();
    float from = ClipSeconds(*clip, p.previousTime, loop);
    float to = ClipSeconds(*clip, p.time, loop);
    if (p.fresh) {
        // Starting slightly early lets an event placed exactly at the entry time sound.
        EventsBetween(*clip, from - 1e-4f, to, events_);
    } else if (loop && std::floor(p.time) > std::floor(p.previousTime)) {
        // Wrapped: the end of this pass and the start of the next. A frame longer than a whole pass
        // still sounds each event once.
        if (to >= from || std::floor(p.time) - std::floor(p.previousTime) > 1) {
            // Going from 0.2 to 1.3 covers a full pass, as does crossing two pass ends, so the
            // whole clip is taken, with -1 to include an event at 0.
            EventsBetween(*clip, -1, clip->length, events_);
        } else {
            // In a 1 s clip, going from 0.9 to 1.1 gives from = 0.9 and to = 0.1; the end lying
            // before the start stands for the wrap.
            EventsBetween(*clip, from, to, events_);
        }
    } else if (to > from) {
        EventsBetween(*clip, from, to, events_);
    }
    for (const ClipEvent* e : events_) {
        if (e->argument.empty()) {
            gameObject().SendMessage(e->name);
        } else {
            gameObject().SendMessage(e->name, std::any(e->argument));
        }
    }
}

bool Animator::Culled() const {
    // Without a view there is nothing to judge by, so the animator is posed. The distance test
    // comes first, and the sees test is optional.
    if (culling == Culling::AlwaysAnimate || !View()) return false;
    Vec3 at = transform().position();
    if (Distance(at, View()->position) > cullDistance) return true;
    return View()->sees && !View()->sees(at, cullRadius);
}

void Animator::Advance(float dt) {
    // Catches a controller swapped since the last step, before anything indexes layers_ or values_
    // with its numbers.
    if (controller != boundController_) Rebind();
    if (!controller || layers_.empty()) return;
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        const Layer& layer = controller->layers[l];
        for (Playing& p : run.playing) {
            if (!p.fresh) p.previousTime = p.time;
            const State& state = layer.states[p.state];
            // Time is in passes, not seconds: 0.5 s at speed 1 in a state 2 s long adds 0.25.
            p.time += dt * StateSpeed(state) / StateLength(state);
        }
        if (run.playing.size() > 1) {
            run.fadeElapsed += dt;
            float progress = run.fadeDuration > 0 ? Clamp01(run.fadeElapsed / run.fadeDuration) : 1;
            Playing& target = run.playing.back();
            // The weights keep their sum throughout: starting from 0.4, 0.6 and a new 0, half way
            // through they are 0.2, 0.3 and 0.5.
            target.weight = target.startWeight + (1 - target.startWeight) * progress;
            for (size_t i = 0; i + 1 < run.playing.size(); ++i)
                run.playing[i].weight = run.playing[i].startWeight * (1 - progress);
            if (progress >= 1) {
                run.playing.erase(run.playing.begin(), run.playing.end() - 1);
                run.playing.back().weight = 1;
                run.fadeDuration = 0;
            }
        }
        FireEvents(static_cast<int>(l));
        // Cleared before Transitions, because a state entered there must still be fresh when its
        // events are first looked at in the next step.
        for (Playing& p : run.playing) p.fresh = false;
        Transitions(static_cast<int>(l));
    }

    culled_ = Culled();
    // Culling skips the posing alone; times, fades, events and transitions have already moved on,
    // so the pose is right when the animator comes back into view.
    if (culled_) return;
    for (int b = 0; b < skeleton_.size(); ++b) {
        // Each frame starts again from the rest pose, so a bone that no layer touches does not
        // keep last frame's mix.
        positions_[b] = skeleton_.RestPosition(b);
        rotations_[b] = skeleton_.RestRotation(b);
    }
    for (size_t l = 0; l < layers_.size(); ++l) {
        LayerRun& run = layers_[l];
        float layerWeight = l == 0 ? 1 : run.weight;
        if (layerWeight <= 0) continue;
        // Layers are mixed one at a time and resolved over the result so far, so their order in
        // the controller matters. The base layer has no mask and reaches the whole skeleton.
        mix_.Reset(skeleton_.size());
        const std::vector<bool>* mask = l == 0 ? nullptr : &run.mask;
        for (const Playing& p : run.playing) Sample(static_cast<int>(l), p, p.weight * layerWeight, mask);
        mix_.ResolveInto(positions_, rotations_);
    }
    if (blendFrom_ > 0 && !fromPositions_.empty()) {
        // This clock stands still while the animator is culled, so the blend resumes where it
        // stopped.
        blendFromElapsed_ += dt;
        float t = Clamp01(blendFromElapsed_ / blendFrom_);
        for (int b = 0; b < skeleton_.size(); ++b) {
            positions_[b] = fromPositions_[b] + (positions_[b] - fromPositions_[b]) * t;
            rotations_[b] = glm::slerp(fromRotations_[b], rotations_[b], t);
        }
        if (t >= 1) blendFrom_ = 0;
    }
    ApplyPose(skeleton_, driven_, positions_, rotations_);
}

}  // namespace fv
