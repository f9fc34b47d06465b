/*
 * Keeps a list of clip states with a time and a weight each, and turns the enabled ones into a
 * pose. Play, CrossFade and Stop just change flags, times, weights and fades; Advance then moves
 * weights and times, sends the clip events, blends layer by layer from the rest pose and writes
 * the bones. states_, fades_ and masks_ run in parallel by index, so code that adds a state must
 * extend the other two. Enabled players sit in one shared list, which StepAll walks.
 */
#include "engine/animation/clip_player.h"

#include "engine/base/failures.h"
#include "engine/base/log.h"
#include "engine/scene/engine.h"
#include "engine/scene/object.h"

namespace fv {
namespace {

std::vector<Ref<ClipPlayer>>& Enabled() {
    static std::vector<Ref<ClipPlayer>> players;
    return players;
}

}  // namespace

void ClipPlayer::Awake() {
    for (auto& [name, clip] : clips) {
        if (clip) AddClip(clip, name);
    }
    // The skeleton is still unbound while the clips go in, so AddClip leaves the bones alone and
    // one Rebind here covers them all.
    Rebind();
}

void ClipPlayer::OnEnable() {
    Enabled().emplace_back(this);
    Engine::Current().AddHook(Step::Animation, "clip players", &ClipPlayer::StepAll, -1);
    // Disabling keeps the states as they were, so a player enabled again carries on with what was
    // playing instead of starting the first clip.
    if (playAutomatically && !states_.empty() && !isPlaying()) Play(states_.front().name);
}

void ClipPlayer::OnDisable() {
    std::erase_if(Enabled(), [this](const Ref<ClipPlayer>& p) { return !p || p.Get() == this; });
}

void ClipPlayer::StepAll() {
    // A copy is walked, since a message handler may enable or disable players and so change the
    // list under the loop. One disabled meanwhile is skipped by the check below.
    auto players = Enabled();
    for (auto& p : players) {
        if (!p || !p->isActiveAndEnabled()) continue;
        Guard("ClipPlayer", [&] { p->Advance(Time::deltaTime()); });
    }
    std::erase_if(Enabled(), [](const Ref<ClipPlayer>& p) { return !p; });
}

void ClipPlayer::Rebind() {
    skeleton_.Bind(transform());
    driven_.assign(skeleton_.size(), false);
    positions_.assign(skeleton_.size(), Vec3(0));
    rotations_.assign(skeleton_.size(), Quat(1, 0, 0, 0));
    masks_.clear();
    for (const ClipState& s : states_) {
        for (int b : skeleton_.Binding(s.clip)) {
            if (b >= 0) driven_[b] = true;
        }
        masks_.push_back(skeleton_.Subtrees(s.mixingBones));
    }
}

void ClipPlayer::AddClip(ClipPtr clip, std::string name) {
    if (!clip) throw std::invalid_argument("ClipPlayer::AddClip: no clip for " + name);
    // A known name swaps the clip and keeps the state's time, speed, layer and wrap mode. A new
    // one takes its wrap mode from the clip, which must be read before the move.
    if (ClipState* existing = State(name)) {
        existing->clip = std::move(clip);
    } else {
        ClipState s;
        s.name = std::move(name);
        s.wrapMode = clip->loop ? WrapMode::Loop : WrapMode::Once;
        s.clip = std::move(clip);
        states_.push_back(std::move(s));
        fades_.emplace_back();
    }
    if (skeleton_.bound()) Rebind();
}

ClipPlayer::ClipState* ClipPlayer::State(std::string_view name) {
    for (ClipState& s : states_) {
        if (s.name == name) return &s;
    }
    return nullptr;
}

const ClipPlayer::ClipState* ClipPlayer::State(std::string_view name) const {
    return const_cast<ClipPlayer*>(this)->State(name);
}

void ClipPlayer::AddMixingTransform(std::string_view name, std::string bone) {
    ClipState* s = State(name);
    if (!s) {
        log::Warn("[ClipPlayer] {}: no clip \"{}\"", gameObject().name(), name);
        return;
    }
    s->mixingBones.push_back(std::move(bone));
    if (skeleton_.bound()) Rebind();
}

bool ClipPlayer::Play(std::string_view name) {
    ClipState* target = State(name);
    if (!target) {
        log::Warn("[ClipPlayer] {}: no clip \"{}\"", gameObject().name(), name);
        return false;
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (&s == target) {
            // The time is left alone, so playing a clip that already runs does not restart it;
            // Rewind does that. A stopped one starts from 0 because stopping cleared its time.
            s.enabled = true;
            s.weight = 1;
            fades_[i] = {1, 0};
        } else if (s.layer == target->layer) {
            s.enabled = false;
            s.weight = 0;
            s.time = 0;
            fades_[i] = {};
        }
    }
    return true;
}

void ClipPlayer::CrossFade(std::string_view name, float fade) {
    if (fade <= 0) {
        Play(name);
        return;
    }
    ClipState* target = State(name);
    if (!target) {
        log::Warn("[ClipPlayer] {}: no clip \"{}\"", gameObject().name(), name);
        return;
    }
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (&s == target) {
            // A clip caught fading out keeps its time and weight and turns back up from there. The
            // rate is weight per second: a fade of 0.25 s gives 4, so a step of 0.05 s moves the
            // weight by up to 0.2.
            if (!s.enabled) {
                s.enabled = true;
                s.time = 0;
            }
            fades_[i] = {1, 1 / fade};
        } else if (s.layer == target->layer && s.enabled) {
            fades_[i] = {0, 1 / fade};
        }
    }
}

void ClipPlayer::Stop() {
    for (size_t i = 0; i < states_.size(); ++i) {
        states_[i].enabled = false;
        states_[i].time = 0;
        states_[i].weight = 0;
        fades_[i] = {};
    }
}

void ClipPlayer::Stop(std::string_view name) {
    if (ClipState* s = State(name)) {
        s->enabled = false;
        s->time = 0;
        s->weight = 0;
        fades_[s - states_.data()] = {};
    }
}

void ClipPlayer::Rewind(std::string_view name) {
    if (ClipState* s = State(name)) s->time = 0;
}

bool ClipPlayer::IsPlaying(std::string_view name) const {
    const ClipState* s = State(name);
    return s && s->enabled;
}

bool ClipPlayer::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.enabled; });
}

void ClipPlayer::Advance(float dt) {
    if (!skeleton_.bound()) Rebind();
    bool any = false;
    int topLayer = 0;
    std::vector<size_t> ending;
    for (size_t i = 0; i < states_.size(); ++i) {
        ClipState& s = states_[i];
        if (!s.enabled) continue;
        Fade& f = fades_[i];
        if (f.rate > 0) {
            s.weight = MoveTowards(s.weight, f.target, f.rate * dt);
            if (s.weight == f.target) f.rate = 0;
            // A clip faded to nothing is switched off before its time advances, so it adds no
            // events in this step.
            if (s.weight <= 0 && f.target <= 0) {
                s.enabled = false;
                s.time = 0;
                continue;
            }
        }
        float before = s.time;
        s.time += dt * s.speed;
        float length = s.clip->length;
        events_.clear();
        if (s.wrapMode == WrapMode::Loop && s.time >= length) {
            // With a length of 1 s, a step from 0.9 to 1.1 wraps to 0.1 and collects the events in
            // (0.9, 1], then those up to 0.1.
            EventsBetween(*s.clip, before, std::fmod(s.time, length), events_);
            s.time = std::fmod(s.time, length);
        } else {
            // A start at exactly 0 is passed as -1, since the range excludes its lower end and an
            // event at time 0 would be missed.
            EventsBetween(*s.clip, before == 0 ? -1 : before, std::min(s.time, length), events_);
            if (s.time >= length && s.wrapMode == WrapMode::Once) ending.push_back(i);
        }
        for (const ClipEvent* e : events_) {
            if (e->argument.empty()) {
                gameObject().SendMessage(e->name);
            } else {
                gameObject().SendMessage(e->name, std::any(e->argument));
            }
        }
        any = true;
        topLayer = std::max(topLayer, s.layer);
    }
    if (!any) return;

    for (int b = 0; b < skeleton_.size(); ++b) {
        positions_[b] = skeleton_.RestPosition(b);
        rotations_[b] = skeleton_.RestRotation(b);
    }
    for (int layer = 0; layer <= topLayer; ++layer) {
        float total = 0;
        for (const ClipState& s : states_) {
            if (s.enabled && s.layer == layer) total += s.weight;
        }
        if (total <= 0) continue;
        // Weights are scaled down when they add up to more than 1, but not up: 1 and 0.6 become
        // 0.625 and 0.375, while a lone clip at 0.4 stays at 0.4.
        float scale = total > 1 ? 1 / total : 1;
        mix_.Reset(skeleton_.size());
        for (size_t i = 0; i < states_.size(); ++i) {
            const ClipState& s = states_[i];
            if (!s.enabled || s.layer != layer) continue;
            float seconds = Clamp(s.time, 0.0f, s.clip->length);
            mix_.Add(skeleton_, s.clip, seconds, s.weight * scale, s.mixingBones.empty() ? nullptr : &masks_[i]);
        }
        mix_.ResolveInto(positions_, rotations_);
    }
    ApplyPose(skeleton_, driven_, positions_, rotations_);
    // Stopping waits until the pose is written: a disabled state is left out of the mix, and the
    // last frame would be lost.
    for (size_t i : ending) {
        states_[i].enabled = false;
        states_[i].time = 0;
        states_[i].weight = 0;
    }
}

}  // namespace fv
