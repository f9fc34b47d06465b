#pragma once
// Tweens and sequences on real time (they go on while the game is paused). A step captures the value
// it starts from when it begins, so a sequence can chain moves from wherever the last one ended.
// Steps on a destroyed widget are skipped; the sequence still runs its callbacks.
//
//   Sequence()
//       .Append(MoveY(toast, 438, 0.35f)).Join(Fade(toast, 1, 0.45f))
//       .AppendInterval(2)
//       .Append(MoveY(toast, 551, 0.23f)).Join(Fade(toast, 0, 0.13f))
//       .OnComplete([=] { toast->Hide(); })
//       .Play();
#include "engine/base/math.h"
#include "engine/scene/ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace fv::ui {

class Widget;

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    OutElastic,
    OutBounce
};
float Evaluate(Ease ease, float t);

/// One property moving to a value over a duration.
struct Step {
    float duration = 0;
    Ease ease = Ease::OutQuad;
    std::weak_ptr<char> target;  // the step is skipped once this is gone
    bool hasTarget = false;
    /// Called when the step begins: reads the start value and returns what applies progress 0..1.
    std::function<std::function<void(float)>()> begin;
};

Step Move(Ref<Widget> widget, Vec2 to, float duration, Ease ease = Ease::OutQuad);
Step MoveX(Ref<Widget> widget, float x, float duration, Ease ease = Ease::OutQuad);
Step MoveY(Ref<Widget> widget, float y, float duration, Ease ease = Ease::OutQuad);
Step ScaleTo(Ref<Widget> widget, Vec2 to, float duration, Ease ease = Ease::OutQuad);
Step ScaleTo(Ref<Widget> widget, float to, float duration, Ease ease = Ease::OutQuad);
Step Fade(Ref<Widget> widget, float alpha, float duration, Ease ease = Ease::OutQuad);
Step Tint(Ref<Widget> widget, Color to, float duration, Ease ease = Ease::OutQuad);
Step Turn(Ref<Widget> widget, float degrees, float duration, Ease ease = Ease::OutQuad);
/// Any float: `get` is read when the step begins.
Step Float(const std::function<float()>& get, const std::function<void(float)>& set, float to, float duration,
           Ease ease = Ease::OutQuad);

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(uint64_t id) : id_(id) {}
    bool running() const;
    /// Stops where it is; the completion does not run. A stale handle is harmless.
    void Kill() const;
    /// Jumps to the end and runs what is left, completion included.
    void Complete() const;

private:
    uint64_t id_ = 0;
};

class Sequence {
public:
    Sequence();
    /// After everything so far.
    Sequence& Append(Step step);
    /// At the same time as the last appended step.
    Sequence& Join(Step step);
    /// At an absolute time from the start.
    Sequence& Insert(float at, Step step);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& OnComplete(std::function<void()> callback);
    /// -1 loops forever; each loop begins again from the values the steps then find.
    Sequence& SetLoops(int loops);
    float duration() const;
    TweenHandle Play();

    struct Data;

private:
    std::shared_ptr<Data> data_;
};

/// A one-step sequence, played.
TweenHandle Play(Step step, std::function<void()> onComplete = {});

class Tweens {
public:
    static void Update(float deltaTime);
    /// Stops every sequence that moves `widget`.
    static void Kill(const Widget& widget);
    static void KillAll();
    static int running();
};

}  // namespace fv::ui
