/*
 * Compares, names, prints and converts the variant behind Value, and looks up and merges keyed
 * properties. The As overloads lead to two helpers: Scalar for one held type, and ArrayOf for
 * typed vectors, which calls As again for each element. Properties::Get in the header picks the
 * overload by the type asked for and turns a false into WrongType.
 */
#include "net/value.h"

#include <fmt/format.h>

namespace fv::net {

bool Value::operator==(const Value& other) const {
    // Kinds must match first: int 1 and float 1.0 are unequal, and std::get below would throw on
    // another alternative.
    if (data.index() != other.data.index()) return false;
    return std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            const auto& b = std::get<T>(other.data);
            if constexpr (std::is_same_v<T, std::monostate>) {
                return true;
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                // Compares components, so q and -q differ although they turn a vector the same
                // way.
                return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
            } else {
                return a == b;
            }
        },
        data);
}

const char* KindName(Value::Kind kind) {
    switch (kind) {
        case Value::Kind::None: return "none";
        case Value::Kind::Bool: return "bool";
        case Value::Kind::Int: return "int";
        case Value::Kind::Float: return "float";
        case Value::Kind::Text: return "text";
        case Value::Kind::Vector: return "vector";
        case Value::Kind::Rotation: return "rotation";
        case Value::Kind::Array: return "array";
        case Value::Kind::Player: return "player";
    }
    return "?";
}

std::string Describe(const Value& value) {
    return std::visit(
        [](const auto& a) -> std::string {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return "none";
            } else if constexpr (std::is_same_v<T, bool>) {
                return a ? "true" : "false";
            } else if constexpr (std::is_same_v<T, int32_t> || std::is_same_v<T, float>) {
                return fmt::format("{}", a);
            } else if constexpr (std::is_same_v<T, std::string>) {
                return fmt::format("\"{}\"", a);
            } else if constexpr (std::is_same_v<T, glm::vec3>) {
                return fmt::format("({}, {}, {})", a.x, a.y, a.z);
            } else if constexpr (std::is_same_v<T, glm::quat>) {
                return fmt::format("({}, {}, {}, {})", a.x, a.y, a.z, a.w);
            } else if constexpr (std::is_same_v<T, PlayerId>) {
                return fmt::format("player {}", a.actor);
            } else {
                std::string out = "[";
                // Nested arrays recurse, giving for example [1, [true, "a"]].
                for (size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + Describe(a[i]);
                return out + "]";
            }
        },
        value.data);
}

namespace {

// Copies only when the variant holds exactly T; otherwise out keeps its old value.
template <typename T>
bool Scalar(const Value& v, T& out) {
    if (auto* p = std::get_if<T>(&v.data)) {
        out = *p;
        return true;
    }
    return false;
}

}  // namespace

// Takes whatever is held, though Get reports a none before it comes here.
bool As(const Value& v, Value& out) {
    out = v;
    return true;
}
bool As(const Value& v, bool& out) {
    return Scalar(v, out);
}
// An int read refuses a float, so 2.5 is never cut to 2.
bool As(const Value& v, int& out) {
    return Scalar(v, out);
}
// A float read also takes an int: a designer's "150" is a round duration of 150 s.
bool As(const Value& v, float& out) {
    if (Scalar(v, out)) return true;
    if (auto* i = std::get_if<int32_t>(&v.data)) {
        // Large ints may round: 16777217 becomes 16777216.
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}
bool As(const Value& v, std::string& out) {
    return Scalar(v, out);
}
bool As(const Value& v, glm::vec3& out) {
    return Scalar(v, out);
}
bool As(const Value& v, glm::quat& out) {
    return Scalar(v, out);
}
bool As(const Value& v, PlayerId& out) {
    return Scalar(v, out);
}
bool As(const Value& v, Array& out) {
    return Scalar(v, out);
}

namespace {
template <typename T>
bool ArrayOf(const Value& v, std::vector<T>& out) {
    auto* a = std::get_if<Array>(&v.data);
    if (!a) return false;
    // Fills a separate vector so that a bad element leaves out untouched: [1, "x"] read as ints
    // returns false and changes nothing. As floats, [1, 2.5] passes, because each element follows
    // the rules of its own As.
    std::vector<T> items(a->size());
    for (size_t i = 0; i < a->size(); ++i)
        if (!As((*a)[i], items[i])) return false;
    out = std::move(items);
    return true;
}
}  // namespace

bool As(const Value& v, std::vector<int>& out) {
    return ArrayOf(v, out);
}
bool As(const Value& v, std::vector<float>& out) {
    return ArrayOf(v, out);
}
bool As(const Value& v, std::vector<std::string>& out) {
    return ArrayOf(v, out);
}

// Null means the key is missing; a key holding none gives a pointer to that none. The pointer aims
// into the map and must not outlive it.
const Value* Properties::Find(const std::string& key) const {
    auto it = items_.find(key);
    return it == items_.end() ? nullptr : &it->second;
}

void Properties::Merge(const Properties& other) {
    // Values in other win, and a none overwrites rather than erases: merging {a: none} into {a: 1,
    // b: 2} leaves {a: none, b: 2}.
    for (const auto& [k, v] : other) items_[k] = v;
}

}  // namespace fv::net
