#pragma once
// The wallet: the player's cash ("TotalCoin") and gold ("TotalGold"), added and spent only here by
// the menu's screens. The save store is the authority; the statics mirror the last balances for
// readers. A balance that grows bursts, blinks and sounds; every change is saved.
#include "engine/particles/particle_system.h"
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

namespace fv {

class CoinController : public Component {
public:
    static inline int totalCoin = 0;
    static inline int totalGold = 0;
    static inline Ref<CoinController> Static;

    Ref<ui::Label> totalCoinText, totalGemText;
    Ref<ui::Sprite> odulEffectSprite, odulEffectSpriteGem;
    Ref<Object> goldGO, cashGO;
    Ref<ParticleSystem> gold, cash;

    void Awake() override { Static = Ref<CoinController>(this); }
    void Start() override;

    void AddCoin(int gelenCoin);
    void AddGold(int gelenGem);
    void AddFacebookLoginGold(int gelenGem);
    void DecreaseCoin(int gelenCoin);
    void DecreaseGold(int gidenGold);
    int GetCoin();
    int GetGold();
    void LoadDataFromWeb(int money);
    void LoadDataFromWebGold(int goldAmount);
    void PlayCashParticle();

    /// A balance after a change, held within what a saved int can keep.
    static int Changed(int balance, int64_t change);

private:
    void AddGoldQuietly(int gelenGem);
    Routine OdulSes(bool gem);
};

}  // namespace fv
