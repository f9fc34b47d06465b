#pragma once
// Pick-ups: trigger objects the player walks into. Health, armor, ammunition and cash are taken
// at once and switch their `parent` off (a pooled drop so goes back to its pool); the money bag
// and the health kit only offer a rewarded video on the HUD while the player stands in them.
// `ProbsPoolManager` holds the scene's droppable pick-ups and places one on request; it never
// creates any.
#include "engine/scene/scene.h"

#include <functional>
#include <vector>

namespace fv {

class CollectAmmo : public Component {
public:
    bool health = false, armor = false, ammo = false, money = false;
    bool healthKitVideo = false, moneyBagVideo = false;
    int count = 0;
    Ref<Object> parent;

    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// Where the HUD shows and hides the video offers (set by the level's HUD).
    static inline std::function<void(bool show)> moneyBagVideoButton;
    static inline std::function<void(bool show)> healthKitButton;

private:
    Routine RefillAmmo();
};

class ProbsPoolManager : public Component {
public:
    static inline Ref<ProbsPoolManager> Instance;

    std::vector<Ref<Object>> ammoBoxs, healtBoxs, armorBoxs, moneyBoxs;
    Ref<Object> moneyBags;
    Ref<Object> healthKit;

    void Awake() override { Instance = Ref<ProbsPoolManager>(this); }

    void DropHealthBox(Vec3 pos) { DropFrom(healtBoxs, pos); }
    void DropArmorBox(Vec3 pos) { DropFrom(armorBoxs, pos); }
    void DropAmmoBox(Vec3 pos) { DropFrom(ammoBoxs, pos); }
    void DropMoneyBox(Vec3 pos) { DropFrom(moneyBoxs, pos); }
    /// Only while a rewarded video is ready; moves the one bag even when it is already out.
    void DropMoneyBagVideo(Vec3 pos) { DropVideo(moneyBags, pos); }
    void DropHealthKit(Vec3 pos) { DropVideo(healthKit, pos); }

private:
    static void DropFrom(const std::vector<Ref<Object>>& pool, Vec3 pos);
    static void DropVideo(const Ref<Object>& item, Vec3 pos);
};

}  // namespace fv
