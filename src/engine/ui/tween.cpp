/*
 * Animates widget properties and plain floats over time. The step makers only pack a duration, an
 * ease and a begin function; no property is read or written until a played Sequence reaches the
 * step on its clock. Play puts the sequence's data into one shared registry, which keeps it alive
 * after the Sequence object is gone, and Tweens::Update moves everything registered there forward.
 * Handles hold just an id and look it up in that registry. A kill or a normal end sets a flag, and
 * Update removes flagged entries after its loop.
 */
#include "engine/ui/tween.h"

#include "engine/base/failures.h"
#include "engine/ui/widget.h"

#include <cmath>
#include <utility>

namespace fv::ui {

// The input is clamped but the result is not: InBack at 0.5 gives 2.70158 * 0.125 - 1.70158 *
// 0.25, about -0.088, and OutBack mirrors it at about 1.088. Setters therefore receive values
// slightly outside the range from start to target.
float Evaluate(Ease ease, float t) {
    t = Clamp01(t);
    constexpr float c1 = 1.70158f, c3 = c1 + 1;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.0f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
        case Ease::InBack: return c3 * t * t * t - c1 * t * t;
        case Ease::OutBack: return 1 + c3 * std::pow(t - 1, 3.0f) + c1 * std::pow(t - 1, 2.0f);
        case Ease::OutElastic:
            // At t = 1 the formula gives about 1.0005, because the decayed sine is not quite zero
            // there. Returning both ends directly lands a finished step exactly on its target.
            if (t == 0 || t == 1) return t;
            return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * 3.14159265f / 3)) + 1;
        case Ease::OutBounce: {
            // Four parabolas that meet at height 1. The first gets there at t = 1 / 2.75, about
            // 0.364; the others dip to 0.75, 0.9375 and 0.984375, with t shifted so that each dip
            // sits at zero.
            constexpr float n = 7.5625f, d = 2.75f;
            if (t < 1 / d) return n * t * t;
            if (t < 2 / d) {
                t -= 1.5f / d;
                return n * t * t + 0.75f;
            }
            if (t < 2.5f / d) {
                t -= 2.25f / d;
                return n * t * t + 0.9375f;
            }
            t -= 2.625f / d;
            return n * t * t + 0.984375f;
        }
    }
    return t;
}

namespace {

template <typename Get, typename Set, typename Mix>
Step Make(Ref<Widget> widget, float duration, Ease ease, Get get, Set set, Mix mix) {
    Step step;
    step.duration = duration;
    step.ease = ease;
    step.hasTarget = true;
    // Taken before widget is moved into the closure below. For a null widget the target stays
    // expired while hasTarget is true, so Advance never calls begin.
    if (widget) step.target = widget->Token();
    step.begin = [widget = std::move(widget), get, set, mix]() -> std::function<void(float)> {
        if (!widget) return {};
        auto from = get(*widget);
        return [widget, from, set, mix](float t) {
            // Tested on every call, since the widget can be destroyed between two frames of a
            // running step.
            if (widget) set(*widget, mix(from, t));
        };
    };
    return step;
}

}  // namespace

Step Move(Ref<Widget> widget, Vec2 to, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return w.position; },
        [](Widget& w, Vec2 v) { w.position = v; }, [to](Vec2 from, float t) { return from + (to - from) * t; });
}
Step MoveX(Ref<Widget> widget, float x, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return w.position.x; },
        [](Widget& w, float v) { w.position.x = v; }, [x](float from, float t) { return from + (x - from) * t; });
}
Step MoveY(Ref<Widget> widget, float y, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return w.position.y; },
        [](Widget& w, float v) { w.position.y = v; }, [y](float from, float t) { return from + (y - from) * t; });
}
Step ScaleTo(Ref<Widget> widget, Vec2 to, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return Vec2(w.transform().localScale()); },
        [](Widget& w, Vec2 v) { w.transform().SetLocalScale({v.x, v.y, 1}); },
        [to](Vec2 from, float t) { return from + (to - from) * t; });
}
Step ScaleTo(Ref<Widget> widget, float to, float duration, Ease ease) {
    return ScaleTo(std::move(widget), Vec2{to, to}, duration, ease);
}
Step Fade(Ref<Widget> widget, float alpha, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return w.alpha; }, [](Widget& w, float v) { w.alpha = v; },
        [alpha](float from, float t) { return from + (alpha - from) * t; });
}
// Alpha is blended along with the other channels. Unlike Fade, whose alpha multiplies down to the
// children when painting, this changes the widget's own color only.
Step Tint(Ref<Widget> widget, Color to, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return w.color; }, [](Widget& w, Color v) { w.color = v; },
        [to](Color from, float t) {
            return Color{from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                         from.a + (to.a - from.a) * t};
        });
}
// Blends the plain number of degrees and does not look for the shorter way round: from 170 to -170
// it turns back through 0.
Step Turn(Ref<Widget> widget, float degrees, float duration, Ease ease) {
    return Make(
        std::move(widget), duration, ease, [](Widget& w) { return EulerAngles(w.transform().localRotation()).z; },
        [](Widget& w, float v) { w.transform().SetLocalRotation(Euler(0, 0, v)); },
        [degrees](float from, float t) { return from + (degrees - from) * t; });
}
// With no target set, this step is neither skipped when an object goes away nor found by
// Tweens::Kill, so whatever get and set refer to has to outlive the sequence.
Step Float(const std::function<float()>& get, const std::function<void(float)>& set, float to, float duration,
           Ease ease) {
    Step step;
    step.duration = duration;
    step.ease = ease;
    step.begin = [get, set, to]() -> std::function<void(float)> {
        float from = get();
        return [from, set, to](float t) { set(from + (to - from) * t); };
    };
    return step;
}

// ---- sequences ----

struct Sequence::Data {
    struct Track {
        float at;
        Step step;
        std::function<void(float)> apply;
        bool begun = false, done = false;
    };
    struct Call {
        float at;
        std::function<void()> run;
        bool done = false;
    };
    std::vector<Track> tracks;
    std::vector<Call> calls;
    std::function<void()> complete;
    // end is where the last interval closes, and lastStart is where Join puts its step.
    float end = 0, lastStart = 0;
    float elapsed = 0;
    int loops = 1;
    uint64_t id = 0;
    bool killed = false;

    // The latest end among intervals, steps and callbacks. A 0.35 s step joined by one of 0.45 s
    // gives 0.45; an interval of 2 makes it 2.45, which is where the next Append starts.
    float Duration() const {
        float d = end;
        for (auto& t : tracks) d = std::max(d, t.at + t.step.duration);
        for (auto& c : calls) d = std::max(d, c.at);
        return d;
    }
    /// Advances to `elapsed`; true when the sequence has ended.
    bool Advance() {
        // Tracks run in the order they were added, and before the callbacks. When one long frame
        // covers two chained steps, the first reaches its end value before the second reads its
        // start.
        for (auto& track : tracks) {
            if (track.done || elapsed < track.at) continue;
            if (!track.begun) {
                track.begun = true;
                if (!track.step.hasTarget || !track.step.target.expired()) track.apply = track.step.begin();
            }
            // A step without duration goes straight to its end. Values above 1 are clamped in
            // Evaluate.
            float t = track.step.duration <= 0 ? 1 : (elapsed - track.at) / track.step.duration;
            if (t >= 1) track.done = true;
            if (track.apply) Guard("tween", [&] { track.apply(Evaluate(track.step.ease, t)); });
            if (killed) return true;
        }
        for (auto& call : calls) {
            if (call.done || elapsed < call.at) continue;
            // Marked first, so a callback that completes its own sequence is not run a second time
            // by the nested Advance.
            call.done = true;
            Guard("tween callback", call.run);
            if (killed) return true;
        }
        return elapsed >= Duration();
    }
    // Clearing begun makes each step read its start value afresh. A move from 0 to 100 that loops
    // alone finds 100 on the second pass and stands still.
    void Rewind() {
        elapsed = 0;
        for (auto& t : tracks) t.begun = t.done = false, t.apply = nullptr;
        for (auto& c : calls) c.done = false;
    }
};

namespace {
struct Registry {
    std::vector<std::shared_ptr<Sequence::Data>> running;
    // Incremented before use, so the first id is 1 and 0 is left to mean an empty handle.
    uint64_t nextId = 0;
};
Registry& R() {
    static Registry registry;
    return registry;
}
std::shared_ptr<Sequence::Data> Find(uint64_t id) {
    for (auto& s : R().running)
        if (s->id == id && !s->killed) return s;
    return nullptr;
}
}  // namespace

Sequence::Sequence() : data_(std::make_shared<Data>()) {}

Sequence& Sequence::Append(Step step) {
    float at = data_->Duration();
    data_->lastStart = at;
    data_->tracks.push_back({at, std::move(step), {}});
    return *this;
}
Sequence& Sequence::Join(Step step) {
    data_->tracks.push_back({data_->lastStart, std::move(step), {}});
    return *this;
}
// Leaves lastStart alone: a Join after this still pairs with the last appended step or interval.
Sequence& Sequence::Insert(float at, Step step) {
    data_->tracks.push_back({at, std::move(step), {}});
    return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
    data_->end = data_->Duration() + seconds;
    data_->lastStart = data_->end;
    return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    data_->calls.push_back({data_->Duration(), std::move(callback)});
    return *this;
}
Sequence& Sequence::OnComplete(std::function<void()> callback) {
    data_->complete = std::move(callback);
    return *this;
}
Sequence& Sequence::SetLoops(int loops) {
    data_->loops = loops;
    return *this;
}
float Sequence::duration() const {
    return data_->Duration();
}

// Callbacks placed at time 0 run inside this call, before the caller has the handle. The result of
// Advance is ignored, so even a sequence of zero length gets its completion later, from Update or
// Complete.
TweenHandle Sequence::Play() {
    data_->id = ++R().nextId;
    R().running.push_back(data_);
    // The first frame applies the start at once, so a fade from 0 never flashes at full.
    data_->Advance();
    return TweenHandle(data_->id);
}

TweenHandle Play(Step step, std::function<void()> onComplete) {
    Sequence s;
    s.Append(std::move(step));
    if (onComplete) s.OnComplete(std::move(onComplete));
    return s.Play();
}

bool TweenHandle::running() const {
    return id_ && Find(id_) != nullptr;
}
void TweenHandle::Kill() const {
    if (auto s = Find(id_)) s->killed = true;
}
// Steps not yet begun begin and finish here in one go, and callbacks still due in this pass run.
// Loops that remain are dropped, so this also ends an endless sequence.
void TweenHandle::Complete() const {
    auto s = Find(id_);
    if (!s) return;
    s->elapsed = s->Duration();
    s->Advance();
    s->killed = true;
    if (s->complete) Guard("tween completion", s->complete);
}

void Tweens::Update(float deltaTime) {
    auto& running = R().running;
    // Sequences started during this update wait for the next one.
    size_t count = running.size();
    for (size_t i = 0; i < count; ++i) {
        // An owning copy, because a callback may play a new sequence and make the vector
        // reallocate.
        std::shared_ptr<Sequence::Data> s = running[i];
        if (s->killed) continue;
        s->elapsed += deltaTime;
        if (!s->Advance() || s->killed) continue;
        // A count of 1 drops to 0 and ends; -1 is never decremented and so never reaches 0.
        if (s->loops > 0) --s->loops;
        if (s->loops != 0) {
            s->Rewind();
            continue;
        }
        // Set before the completion runs, so the handle already reports the sequence as not
        // running inside it.
        s->killed = true;
        if (s->complete) Guard("tween completion", s->complete);
    }
    std::erase_if(running, [](const auto& s) { return s->killed; });
}

// One matching step stops the whole sequence, including its steps on other widgets and its
// completion.
void Tweens::Kill(const Widget& widget) {
    auto token = widget.Token().lock();
    for (auto& s : R().running) {
        for (auto& t : s->tracks) {
            if (t.step.hasTarget && t.step.target.lock() == token) s->killed = true;
        }
    }
}

void Tweens::KillAll() {
    R().running.clear();
}

int Tweens::running() {
    int n = 0;
    for (auto& s : R().running) n += !s->killed;
    return n;
}

}  // namespace fv::ui
