#pragma once
// The dynamically typed values of room and player properties and of remote-call arguments.
// A read names what it wants and learns one of four outcomes: the value, a missing key, a key that
// holds none, or a value of another type. None of them throws.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace fv::net {

/// A member of a room, by its actor number (1 and up; 0 is nobody).
struct PlayerId {
    int actor = 0;
    bool operator==(const PlayerId&) const = default;
};

struct Value;
using Array = std::vector<Value>;

struct Value {
    enum class Kind : uint8_t { None, Bool, Int, Float, Text, Vector, Rotation, Array, Player };
    using Data = std::variant<std::monostate, bool, int32_t, float, std::string, glm::vec3, glm::quat, Array, PlayerId>;

    Data data;

    Value() = default;
    Value(bool b) : data(b) {}
    Value(int i) : data(static_cast<int32_t>(i)) {}
    Value(float f) : data(f) {}
    Value(const char* s) : data(std::string(s)) {}
    Value(std::string s) : data(std::move(s)) {}
    Value(glm::vec3 v) : data(v) {}
    Value(glm::quat q) : data(q) {}
    Value(Array a) : data(std::move(a)) {}
    Value(PlayerId p) : data(p) {}
    template <typename T>
    Value(const std::vector<T>& items) : data(Array(items.begin(), items.end())) {}

    Kind kind() const { return static_cast<Kind>(data.index()); }
    bool isNone() const { return kind() == Kind::None; }
    bool operator==(const Value& other) const;
};

const char* KindName(Value::Kind kind);
std::string Describe(const Value& value);  // for log lines and the driver

enum class ReadStatus { Ok, Missing, None, WrongType };

/// The outcome of a typed read.
template <typename T>
struct Read {
    ReadStatus status = ReadStatus::Missing;
    T value{};
    bool ok() const { return status == ReadStatus::Ok; }
    explicit operator bool() const { return ok(); }
    T Or(const T& fallback) const { return ok() ? value : fallback; }
};

/// Converts a value when it holds exactly that kind (a float also takes an int). Arrays convert
/// element by element and all or nothing.
bool As(const Value& v, Value& out);
bool As(const Value& v, bool& out);
bool As(const Value& v, int& out);
bool As(const Value& v, float& out);
bool As(const Value& v, std::string& out);
bool As(const Value& v, glm::vec3& out);
bool As(const Value& v, glm::quat& out);
bool As(const Value& v, PlayerId& out);
bool As(const Value& v, Array& out);
bool As(const Value& v, std::vector<int>& out);
bool As(const Value& v, std::vector<float>& out);
bool As(const Value& v, std::vector<std::string>& out);

/// Keyed values in key order. Writing none keeps the key with none in it.
class Properties {
public:
    Properties() = default;
    Properties(std::initializer_list<std::pair<const std::string, Value>> items) : items_(items) {}

    void Set(const std::string& key, Value value) { items_[key] = std::move(value); }
    bool Has(const std::string& key) const { return items_.count(key) != 0; }
    const Value* Find(const std::string& key) const;
    void Merge(const Properties& other);
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }
    bool operator==(const Properties&) const = default;

    template <typename T>
    Read<T> Get(const std::string& key) const {
        Read<T> r;
        const Value* v = Find(key);
        if (!v) return r;
        if (v->isNone()) {
            r.status = ReadStatus::None;
            return r;
        }
        r.status = As(*v, r.value) ? ReadStatus::Ok : ReadStatus::WrongType;
        return r;
    }

private:
    std::map<std::string, Value> items_;
};

}  // namespace fv::net
