#pragma once
// The prize wheel itself: slices read from data/spin_wheel.json, a weighted draw of the winning
// slice, and a turn that eases out onto it. What it pays is read from where it stopped, under
// the pointer at the top, so the slice the player sees is the slice that pays. Rounds granted by
// videos wait in `freeRounds`.
#include "engine/scene/scene.h"
#include "engine/ui/controls.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fv {

namespace wheel {

struct Slice {
    enum class Pays { Cash, Gold } pays = Pays::Cash;
    int amount = 0;
    int weight = 1;
};
using Slices = std::vector<Slice>;

Slices ParseSlices(const std::string& text, const std::string& file);
const Slices& Shipped();

/// The slice a draw in [0, total weight) lands on.
int PickSlice(const Slices& slices, int draw);
int TotalWeight(const Slices& slices);
/// The slice under the top pointer when the wheel has turned `degrees` clockwise.
int SliceAt(float degrees, int sliceCount);
/// A clockwise turn of at least `turns` whole turns from `from` that stops with `slice` under the
/// pointer, `within` (-0.5 to 0.5) of a slice's width off its centre.
float StopAngle(float from, int slice, int sliceCount, int turns, float within);

/// The disc of the wheel: alternating slices, a rim with lights, a hub. Square RGBA, `size` a side.
std::shared_ptr<const ui::Image> DiscImage(int sliceCount, int size);

}  // namespace wheel

class SpinWheel : public Component {
public:
    wheel::Slices slices;
    Ref<ui::Widget> disc;  // turns with the wheel; the slices' labels are its children
    float angle = 0;       // clockwise degrees
    int freeRounds = 0;
    bool spinning = false;
    bool roundIsFree = false;  // the turning round is one of the free rounds
    float spinSeconds = 4.5f;
    int wholeTurns = 5;
    int lastSlice = -1;
    /// The prize events: cash or gold, with the amount of the slice the wheel stopped on.
    std::function<void(int)> onCash, onGold;
    std::function<void()> onTick;  // a slice boundary passed the pointer

    int FreeRounds() const { return freeRounds; }
    void AddFreeRound() { ++freeRounds; }
    /// Starts a round; false while one turns, or when `useFreeRound` and none is left.
    bool PlayRound(bool useFreeRound);

private:
    Routine Turn(float from, float to);
    void SetAngle(float degrees);
    void Pay();
};

}  // namespace fv
