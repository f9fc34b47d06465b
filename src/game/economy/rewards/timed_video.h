#pragma once
// The free-money panels' video buttons. Each pays a fixed amount of cash or gold (or nothing, for a
// box) for a watched video through GameAds, then cools down; the time of its last paid video is
// saved, so the cooldown survives restarts. The buttons of a chain of four unlock one after another:
// only the button whose turn it is (`siradaki`) can be pressed, and a watched video passes the turn
// on. FreeMoneyManager takes the turn back to the first button whenever that one is ready again.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fv {

class TimedVideo : public Component {
public:
    float msToWait = 5000;
    Ref<ui::Label> videoTimer;
    Ref<ui::Button> videoButton;
    uint64_t lastVideoOpen = 0;  // 100 ns ticks since the start of year 1
    int id = 0;
    bool siradaki = false;
    Ref<TimedVideo> sonrakiTimedVideo;
    bool isMoney = false, isGold = false, isBox = false;

    void Start() override;
    void OnEnable() override;

    void WatchVideo();
    bool IsChestReady();
    void UpdateTimerTextImmediate();
    void OnRewardedClosed(bool isRewarded);

    std::string SaveKey() const;
    float RemainingSeconds() const;
    void SetButtonEnabled(bool enabled);
    bool ButtonEnabled() const;

    /// The clock now, in 100 ns ticks since the start of year 1 (the calendar of the engine).
    static uint64_t NowTicks();
    /// A saved time, or none when the text is not a whole unsigned number.
    static std::optional<uint64_t> ParseTicks(const std::string& text);
    /// 3725.4 s reads "1:02:05".
    static std::string ClockText(float remaining);

private:
    Routine Refresh();
};

class FreeMoneyManager : public Component {
public:
    static inline Ref<FreeMoneyManager> Instance;
    Ref<TimedVideo> timedVideoScript_0, timedVideoScript_1, timedVideoScript_2, timedVideoScript_3;

    void Awake() override { Instance = Ref<FreeMoneyManager>(this); }
    void Start() override { StartRoutine(Watch(), "Watch"); }

private:
    Routine Watch();
};

}  // namespace fv
