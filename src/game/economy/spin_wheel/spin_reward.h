#pragma once
// The spin wheel screen. One spin is free whenever the free-spin countdown has run out; another
// can be earned with a video, at most once a minute ("SpinAdLastTime"). Every payout first claims
// the free spin (the countdown starts over) and then pays through the wallet, which saves. Without
// a wheel the reel fallback draws from a fixed table of cash prizes and pays the same way.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace fv {

class SpinWheel;

class SpinReward : public Component {
public:
    static inline Ref<SpinReward> Static;
    static constexpr float AD_SPIN_COOLDOWN_SECONDS = 60.0f;
    static constexpr const char* AD_SPIN_SAVE_KEY = "SpinAdLastTime";
    /// The fallback reel's prizes, drawn uniformly.
    static constexpr std::array<int, 31> oduller{1, 1, 1, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3,  3,  5, 5,
                                                 5, 5, 5, 5, 5, 5, 5, 7, 7, 7, 7, 7, 10, 10, 10};

    Ref<SpinWheel> miniGameController;
    Ref<ui::Label> spinBilgilendirmeText, watchAdCooldownLabel, odulText;
    Ref<Object> spinButtonGO, bildirimGO, watchAdButtonGO, spinEkrani, girisEkrani, perde;
    std::vector<Ref<ui::Label>> odulTexts;
    Ref<ui::Sprite> odulEffectSprite;
    Ref<ui::Widget> reel;  // the fallback's moving strip
    int kazanilanOdul = 0;
    int gelenOdul = 0;
    int totalCoin = 0;
    bool internetDurum = false;
    bool reelTurning = false;  // the fallback's movement is under way

    void Awake() override;
    void Start() override;

    void Spin();
    void PlaySpinAnimation();
    void OduluVer();
    void OduluVerNGUI(int gelenOdul);
    void OduluVerNGUIGem(int gelenGem);
    void WatchAdForExtraSpin();
    void SpinHazir();
    void SpinBekle();
    void UpdateVideoButton();

    void SpinEkraniAc();
    void SpinEkraniKapa();

    /// Whether a spin may start now: the free spin is ready, or the wheel holds a free round.
    bool Ready() const;
    /// Seconds left of the video's cooldown after a video paid out at `last` (a round-trip time);
    /// 0 when none is stored or it does not read; never more than the full minute, so a clock set
    /// back can not hold the button for longer.
    static float CooldownLeft(const std::string& last, int64_t nowMs);

    /// Builds the spin screen under `screen`, with its wheel, wired to a new SpinReward on `holder`.
    static Ref<SpinReward> Build(Transform& screen, Object& holder, Ref<Object> girisEkrani, Ref<Object> perde);

private:
    Routine StatusLoop();
    Routine EnableSpinLater();
    Routine ReelMovement();
    Routine Flash(int times);
    void FillReel();
    bool FreeSpinReady() const;
};

}  // namespace fv
