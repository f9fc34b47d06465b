/*
 * Draws a weighted prize slice, turns the wheel onto it and pays what lies under the pointer.
 * PlayRound picks the slice and asks StopAngle for a final angle; the Turn routine eases the disc
 * there frame by frame and then calls Pay. Pay converts the angle back with SliceAt, so StopAngle
 * and SliceAt must stay exact inverses: a change to the direction or zero point of one needs the
 * same change in the other. DiscImage paints its slices by the same clockwise-from-the-top layout.
 */
#include "game/economy/spin_wheel/wheel.h"

#include "engine/base/random.h"
#include "engine/content/json_reader.h"
#include "engine/os/folders.h"
#include "engine/scene/engine.h"

#include <algorithm>
#include <cmath>

namespace fv {

namespace wheel {

Slices ParseSlices(const std::string& text, const std::string& file) {
    auto json = content::ParseJson(text, file);
    content::Node root(json, "", file);
    root.ExpectObject();
    root.Only({"comment", "slices"});
    auto list = root["slices"];
    list.ExpectArray();
    // With at most 16 slices of weight 1000, the total weight is at most 16,000, far inside an
    // int.
    if (list.size() < 2 || list.size() > 16) list.Fail("must hold 2 to 16 slices");
    Slices slices;
    for (size_t i = 0; i < list.size(); ++i) {
        auto node = list.At(i);
        node.ExpectObject();
        node.Only({"pays", "amount", "weight"});
        Slice s;
        std::string pays = node["pays"].Text();
        if (pays != "cash" && pays != "gold") node["pays"].Fail("must be \"cash\" or \"gold\"");
        s.pays = pays == "cash" ? Slice::Pays::Cash : Slice::Pays::Gold;
        s.amount = node["amount"].Integer(1, 1000000);
        s.weight = node["weight"].Integer(1, 1000);
        slices.push_back(s);
    }
    return slices;
}

// The file is read on the first call and the result kept for the rest of the run, so the returned
// reference stays valid and later edits to the file are not picked up.
const Slices& Shipped() {
    static const Slices slices = [] {
        std::string path = DataRoot::File("spin_wheel.json");
        return ParseSlices(content::ReadFile(path), path);
    }();
    return slices;
}

int TotalWeight(const Slices& slices) {
    int total = 0;
    for (const Slice& s : slices) total += s.weight;
    return total;
}

// Walks the slices, taking each weight off the draw. With weights 5, 3 and 2, a draw of 6 passes
// the first slice, becomes 1 and lands on the second; draws 0-4, 5-7 and 8-9 give slices 0, 1 and
// 2. A draw past the total gives the last slice, and an empty list gives -1.
int PickSlice(const Slices& slices, int draw) {
    for (size_t i = 0; i < slices.size(); ++i) {
        if (draw < slices[i].weight) return static_cast<int>(i);
        draw -= slices[i].weight;
    }
    return static_cast<int>(slices.size()) - 1;
}

namespace {

// fmod keeps the sign of its input, so -90 needs the added turn to become 270.
float Wrap(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

}  // namespace

int SliceAt(float degrees, int sliceCount) {
    // Turning the wheel clockwise by A brings the disc's point at -A (clockwise from its top) under
    // the pointer.
    float width = 360.0f / static_cast<float>(sliceCount);
    float under = Wrap(-degrees);
    // With 8 slices of 45 degrees, a turn of 100 puts 260 under the pointer, and 260 / 45 gives
    // slice 5. Rounding can make Wrap return exactly 360 for a tiny negative angle; the min keeps
    // that in the last slice.
    return std::min(sliceCount - 1, static_cast<int>(under / width));
}

float StopAngle(float from, int slice, int sliceCount, int turns, float within) {
    float width = 360.0f / static_cast<float>(sliceCount);
    // The clamp keeps the stop at least 5% of a slice's width from a divider, so rounding cannot
    // tip it into the neighbour.
    float target = Wrap(-(static_cast<float>(slice) + 0.5f + std::clamp(within, -0.45f, 0.45f)) * width);
    // The remaining turn is wrapped so that the wheel only goes forward. From 100, with slice 2 of
    // 8, no offset and 5 turns: the target is 247.5, the delta 147.5 and the result 2047.5, which
    // SliceAt reads as slice 2 again.
    float delta = Wrap(target - Wrap(from));
    return from + static_cast<float>(turns) * 360.0f + delta;
}

std::shared_ptr<const ui::Image> DiscImage(int sliceCount, int size) {
    auto image = std::make_shared<ui::Image>();
    image->width = image->height = size;
    image->rgba.assign(static_cast<size_t>(size) * size * 4, 0);
    struct Rgb {
        float r, g, b;
    };
    static constexpr Rgb kSlices[2] = {{0.13f, 0.20f, 0.29f}, {0.20f, 0.30f, 0.42f}};
    static constexpr Rgb kGoldSlice{0.55f, 0.38f, 0.08f};
    static constexpr Rgb kRim{0.09f, 0.11f, 0.14f};
    static constexpr Rgb kAmber{1.0f, 0.69f, 0.13f};
    const Slices& slices = Shipped();
    // The outer radius stops one pixel short of the image's edge, leaving room for the soft
    // border.
    const float c = size / 2.0f, outer = size / 2.0f - 1, rim = outer * 0.90f, hub = outer * 0.16f;
    const float width = 360.0f / static_cast<float>(sliceCount);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            float dx = x + 0.5f - c, dy = y + 0.5f - c;
            float r = std::sqrt(dx * dx + dy * dy);
            // Pixels outside the disc keep the zero fill and so stay transparent.
            if (r > outer + 1) continue;
            // Clockwise from the top, with the image's y pointing down.
            float a = std::atan2(dx, -dy) * 57.29578f;
            // atan2 gives negative angles for the left half: a pixel straight left of the centre
            // comes out as -90 and becomes 270.
            if (a < 0) a += 360;
            int slice = std::min(sliceCount - 1, static_cast<int>(a / width));
            float edge = std::fmod(a, width);
            // `sliceCount` comes from the caller and may exceed the shipped list, so the index is
            // checked before use.
            bool gold = static_cast<size_t>(slice) < slices.size() &&
                        slices[static_cast<size_t>(slice)].pays == Slice::Pays::Gold;
            Rgb col = gold ? kGoldSlice : kSlices[slice % 2];
            float shade = 0.85f + 0.15f * (r / rim);  // a little light towards the rim
            col = {col.r * shade, col.g * shade, col.b * shade};
            // The angle is turned into an arc length in pixels, which keeps a divider equally
            // thick from hub to rim instead of widening like a wedge.
            float along = std::min(edge, width - edge) * 3.14159f / 180.0f * r;  // distance to a divider
            if (along < 1.6f && r < rim) col = kAmber;
            if (r >= rim) {
                col = kRim;
                // A light at the middle of every slice and on every divider.
                float lightAngle = std::fmod(a + width / 4, width / 2) - width / 4;
                // `lightAngle` is the signed angle to the nearest light, with lights half a slice
                // apart. For 8 slices, a pixel at 44 degrees gives -1, one degree short of the
                // light at 45. Here it becomes a distance along the middle of the rim, so the
                // lights come out round.
                float lx = lightAngle * 3.14159f / 180.0f * (rim + outer) / 2;
                float ly = r - (rim + outer) / 2;
                if (lx * lx + ly * ly < (outer - rim) * (outer - rim) * 0.12f) col = kAmber;
            }
            // Painted after the dividers, so the hub covers the point where they all meet.
            if (r < hub) col = r < hub * 0.8f ? kAmber : kRim;
            // Opacity falls from 1 to 0 over the last pixel, which smooths the disc's edge.
            float alpha = std::clamp(outer + 1 - r, 0.0f, 1.0f);
            uint8_t* p = &image->rgba[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = static_cast<uint8_t>(col.r * 255);
            p[1] = static_cast<uint8_t>(col.g * 255);
            p[2] = static_cast<uint8_t>(col.b * 255);
            p[3] = static_cast<uint8_t>(alpha * 255);
        }
    }
    return image;
}

}  // namespace wheel

bool SpinWheel::PlayRound(bool useFreeRound) {
    if (spinning || slices.empty()) return false;
    // The free round is only checked here; Pay takes it off the count.
    if (useFreeRound && freeRounds <= 0) return false;
    roundIsFree = useFreeRound;
    // The winner is settled before the wheel moves; the turn only shows it.
    int slice = wheel::PickSlice(slices, Random::Range(0, wheel::TotalWeight(slices)));
    // An offset of up to 35% of a slice's width varies the stop. With 8 slices that is 15.75
    // degrees either side of the centre, well clear of the dividers.
    float to =
        wheel::StopAngle(angle, slice, static_cast<int>(slices.size()), wholeTurns, Random::Range(-0.35f, 0.35f));
    spinning = true;
    StartRoutine(Turn(angle, to), "Turn");
    return true;
}

void SpinWheel::SetAngle(float degrees) {
    angle = degrees;
    if (disc) disc->transform().SetLocalEulerAngles({0, 0, -degrees});
    int under = wheel::SliceAt(degrees, static_cast<int>(slices.size()));
    // Ticks at most once a call, even if a fast frame skips several slices. `lastSlice` starts at
    // -1, so the very first call ticks too.
    if (under != lastSlice) {
        lastSlice = under;
        if (onTick) onTick();
    }
}

Routine SpinWheel::Turn(float from, float to) {
    for (float t = 0; t < spinSeconds; t += Time::unscaledDeltaTime()) {
        float k = t / spinSeconds;
        // Halfway through the time, the wheel has already covered 1 - 0.125 = 87.5% of the way.
        float eased = 1 - (1 - k) * (1 - k) * (1 - k);  // out-cubic: fast, then a long slow stop
        SetAngle(from + (to - from) * eased);
        co_await NextFrame();
    }
    // The loop ends without drawing the final position, so the exact stop is set here; Pay depends
    // on it.
    SetAngle(to);
    // Dropping whole turns (2047.5 becomes 247.5) keeps the angle small, so float precision does
    // not wear away over many rounds.
    angle = std::fmod(to, 360.0f);
    // Cleared before Pay, so a prize handler may already start another round.
    spinning = false;
    Pay();
}

// A free round is used up only when it pays, so a round cut short by leaving the menu costs nothing.
void SpinWheel::Pay() {
    if (roundIsFree) {
        roundIsFree = false;
        --freeRounds;
    }
    // The amount comes from the slice at the resting angle, not from the earlier draw, which is
    // not kept.
    const wheel::Slice& s = slices[static_cast<size_t>(wheel::SliceAt(angle, static_cast<int>(slices.size())))];
    if (s.pays == wheel::Slice::Pays::Cash) {
        if (onCash) onCash(s.amount);
    } else if (onGold) {
        onGold(s.amount);
    }
}

}  // namespace fv
