/*
 * Looks up names in a controller, checks it for faults and parses the text form of conditions. The
 * parts refer to each other by index, so FindParameter and FindState turn names into indices, with
 * -1 when nothing matches, and Check tests the stored indices against their lists. ParseCondition
 * needs the controller's parameters in place first, since it reads their types and stores an
 * index; reordering parameters afterwards would make conditions point at others. Check and
 * ParseCondition both throw at the first fault they meet.
 */
#include "engine/animation/controller.h"

#include <fmt/format.h>

#include <charconv>
#include <stdexcept>

namespace fv {

using namespace controller_parts;
namespace {

// Strips spaces alone, not tabs, and returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

int Controller::FindParameter(std::string_view wanted) const {
    for (size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == wanted) return static_cast<int>(i);
    }
    return -1;
}

std::pair<int, int> Controller::FindState(std::string_view wanted, int layer) const {
    std::string_view layerName;
    // The split is at the first dot: "Base.Idle" looks for Idle in the layer Base. A state whose
    // own name holds a dot is therefore not found by its bare name.
    if (auto dot = wanted.find('.'); dot != std::string_view::npos) {
        layerName = wanted.substr(0, dot);
        wanted = wanted.substr(dot + 1);
    }
    for (size_t l = 0; l < layers.size(); ++l) {
        // A layer index and a layer name must both match when both are given; with neither, the
        // first layer that has the state wins.
        if (layer >= 0 && static_cast<int>(l) != layer) continue;
        if (!layerName.empty() && layers[l].name != layerName) continue;
        const auto& states = layers[l].states;
        for (size_t s = 0; s < states.size(); ++s) {
            if (states[s].name == wanted) return {static_cast<int>(l), static_cast<int>(s)};
        }
    }
    return {-1, -1};
}

void Controller::Check() const {
    // The throw ends the check, so later tests may rely on earlier ones, such as indexing the
    // states with t.to once its range is known.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(fmt::format("{}: {}", name, what)); };
    auto floatParameter = [&](int index) {
        return index >= 0 && index < static_cast<int>(parameters.size()) &&
               parameters[index].type == ParameterType::Float;
    };
    if (layers.empty()) fail("a controller needs a layer");
    for (const Layer& layer : layers) {
        int count = static_cast<int>(layer.states.size());
        if (count == 0) fail(fmt::format("layer {} has no state", layer.name));
        if (layer.defaultState < 0 || layer.defaultState >= count)
            fail(fmt::format("layer {}: no default state", layer.name));
        for (const State& state : layer.states) {
            std::string where = fmt::format("state {}.{}", layer.name, state.name);
            switch (state.kind) {
                case State::Kind::Empty: break;
                case State::Kind::Clip:
                    if (!state.clip) fail(where + " has no clip");
                    break;
                case State::Kind::Blend1D:
                case State::Kind::Blend2D:
                    if (state.motions.empty()) fail(where + ": a blend needs motions");
                    for (auto& m : state.motions) {
                        if (!m.clip) fail(where + ": a motion has no clip");
                    }
                    // blendY matters for 2D blends alone; a 1D blend may leave it at -1.
                    if (!floatParameter(state.blendX) ||
                        (state.kind == State::Kind::Blend2D && !floatParameter(state.blendY)))
                        fail(where + ": a blend is driven by float parameters");
                    break;
            }
            if (state.speedParameter >= 0 && !floatParameter(state.speedParameter))
                fail(where + ": the speed parameter must be a float");
        }
        for (const Transition& t : layer.transitions) {
            // The source may be -1, the mark for any state, but the destination must be a real
            // state.
            if (t.to < 0 || t.to >= count || t.from < Transition::kAnyState || t.from >= count)
                fail(fmt::format("layer {}: a transition names a missing state", layer.name));
            if (t.conditions.empty() && t.exitTime < 0)
                fail(fmt::format("layer {}: the transition to {} has neither a condition nor an exit time", layer.name,
                                 layer.states[t.to].name));
            if (t.duration < 0) fail(fmt::format("layer {}: a fade cannot be negative", layer.name));
            for (const Condition& c : t.conditions) {
                if (c.parameter < 0 || c.parameter >= static_cast<int>(parameters.size()))
                    fail(fmt::format("layer {}: a condition names a missing parameter", layer.name));
            }
        }
    }
}

Condition ParseCondition(const Controller& controller, std::string_view text) {
    auto fail = [&](const char* why) { throw std::invalid_argument(fmt::format("condition \"{}\": {}", text, why)); };
    std::string_view body = Trim(text);
    Condition c;
    static constexpr std::pair<std::string_view, Condition::Op> kOps[] = {{"==", Condition::Op::Equals},
                                                                          {"!=", Condition::Op::NotEqual},
                                                                          {">", Condition::Op::Greater},
                                                                          {"<", Condition::Op::Less}};
    // Comparisons are searched for before a leading "!" is considered, so "Weapon != 2" is split
    // at the "!=" into Weapon and 2, while "!Pistol" falls through to the bool case below.
    for (auto [symbol, op] : kOps) {
        auto at = body.find(symbol);
        if (at == std::string_view::npos) continue;
        std::string_view name = Trim(body.substr(0, at));
        std::string_view number = Trim(body.substr(at + symbol.size()));
        c.parameter = controller.FindParameter(name);
        if (c.parameter < 0) fail("no such parameter");
        ParameterType type = controller.parameters[c.parameter].type;
        if (type == ParameterType::Bool || type == ParameterType::Trigger) fail("a bool or trigger is not compared");
        // A computed float seldom lands exactly on a threshold, so equality is left to ints.
        if (type == ParameterType::Float && (op == Condition::Op::Equals || op == Condition::Op::NotEqual))
            fail("floats compare with < or >");
        // The number must reach to the end of the text, so "2x" is refused. So is "Speed >= 1": it
        // splits at ">" and leaves "= 1".
        auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), c.threshold);
        if (error != std::errc() || end != number.data() + number.size()) fail("the threshold is not a number");
        c.op = op;
        return c;
    }
    bool negated = !body.empty() && body.front() == '!';
    if (negated) body = Trim(body.substr(1));
    c.parameter = controller.FindParameter(body);
    if (c.parameter < 0) fail("no such parameter");
    ParameterType type = controller.parameters[c.parameter].type;
    if (type != ParameterType::Bool && type != ParameterType::Trigger) fail("a number needs a comparison");
    if (negated && type == ParameterType::Trigger) fail("a trigger cannot be negated");
    // The threshold keeps its default of 0 here, as the text holds no number.
    c.op = negated ? Condition::Op::IfNot : Condition::Op::If;
    return c;
}

}  // namespace fv
