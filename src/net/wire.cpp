/*
 * Encodes message fields into a growing byte buffer and decodes them from a span the reader does
 * not own. Repeated names shrink to numbers through two tables, one at each end, which agree only
 * if names are read in the order they were written. The first failure in a Reader sticks: later
 * reads return zeros or empty values, so a caller can read a whole message and test ok() or done()
 * once at the end.
 */
#include "net/wire.h"

#include <cmath>
#include <cstring>

namespace fv::net {

// A new name gets number 0, 1 and so on and goes out with tag 1 and its text; the next time,
// number 0 goes out as tag 2 alone. Once the table is full, a new name gets tag 0 and its text
// each time, while names already numbered keep their short form.
uint32_t NameEncoder::Tag(std::string_view name, bool& define) {
    auto it = numbers_.find(std::string(name));
    if (it != numbers_.end()) {
        define = false;
        return it->second + 2;
    }
    define = true;
    if (numbers_.size() >= Limits::names) return 0;
    // The number is the insertion index, the same one push_back gives the name in NameDecoder.
    uint32_t n = static_cast<uint32_t>(numbers_.size());
    numbers_.emplace(std::string(name), n);
    return 1;
}

const std::string* NameDecoder::Lookup(uint32_t tag) const {
    // Testing tag < 2 first keeps tag - 2 from wrapping. The pointer may dangle after the next
    // Define, which can move the strings.
    if (tag < 2 || tag - 2 >= names_.size()) return nullptr;
    return &names_[tag - 2];
}

bool NameDecoder::Define(std::string name) {
    if (names_.size() >= Limits::names) return false;
    names_.push_back(std::move(name));
    return true;
}

// 300 becomes 0xAC 0x02: its low seven bits, 0x2C, with the continuation bit set, then 300 >> 7 =
// 2. Zero still takes one byte.
void Writer::Uint(uint64_t v) {
    while (v >= 0x80) {
        out_.push_back(static_cast<uint8_t>(v | 0x80));
        v >>= 7;
    }
    out_.push_back(static_cast<uint8_t>(v));
}

void Writer::F32(float v) {
    uint32_t bits;
    // Shifting the copied bits out low byte first gives the same bytes on a host of either byte
    // order.
    std::memcpy(&bits, &v, 4);
    for (int i = 0; i < 4; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void Writer::F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, 8);
    for (int i = 0; i < 8; ++i) out_.push_back(static_cast<uint8_t>(bits >> (8 * i)));
}

void Writer::Text(std::string_view s) {
    Uint(s.size());
    out_.insert(out_.end(), s.begin(), s.end());
}

void Writer::Name(std::string_view s) {
    if (!names_) {
        Uint(0);
        Text(s);
        return;
    }
    bool define = false;
    uint32_t tag = names_->Tag(s, define);
    Uint(tag);
    if (define) Text(s);
}

void Writer::Vec(glm::vec3 v) {
    F32(v.x), F32(v.y), F32(v.z);
}

void Writer::Rot(glm::quat q) {
    F32(q.x), F32(q.y), F32(q.z), F32(q.w);
}

void Writer::Val(const Value& v) {
    // The kind byte is the variant index, so the order of the alternatives in Value::Data is part
    // of the format. None matches no branch below and is this byte alone.
    U8(static_cast<uint8_t>(v.kind()));
    std::visit(
        [&](const auto& a) {
            using T = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<T, bool>)
                U8(a ? 1 : 0);
            else if constexpr (std::is_same_v<T, int32_t>)
                Int(a);
            else if constexpr (std::is_same_v<T, float>)
                F32(a);
            else if constexpr (std::is_same_v<T, std::string>)
                Text(a);
            else if constexpr (std::is_same_v<T, glm::vec3>)
                Vec(a);
            else if constexpr (std::is_same_v<T, glm::quat>)
                Rot(a);
            else if constexpr (std::is_same_v<T, PlayerId>)
                Int(a.actor);
            else if constexpr (std::is_same_v<T, Array>) {
                Uint(a.size());
                for (const auto& item : a) Val(item);
            }
        },
        v.data);
}

void Writer::Props(const Properties& p) {
    Uint(p.size());
    for (const auto& [k, v] : p) {
        Name(k);
        Val(v);
    }
}

// Keeps the first reason, since later ones may only follow from it, and moves to the end so that
// left() is 0.
void Reader::Fail(std::string why) {
    if (ok_) error_ = std::move(why);
    ok_ = false;
    at_ = in_.size();
}

bool Reader::Need(size_t n) {
    if (!ok_) return false;
    // Comparing with left() avoids at_ + n, which could overflow for a huge n.
    if (left() < n) {
        Fail("message ends early");
        return false;
    }
    return true;
}

uint8_t Reader::U8() {
    if (!Need(1)) return 0;
    return in_[at_++];
}

uint64_t Reader::Uint() {
    uint64_t v = 0;
    // Stops after ten bytes, at shift 63; a longer run of continuation bits would push the shift
    // past the width of the type, which is undefined.
    for (int shift = 0; shift < 64; shift += 7) {
        if (!Need(1)) return 0;
        uint8_t b = in_[at_++];
        v |= static_cast<uint64_t>(b & 0x7f) << shift;
        if (!(b & 0x80)) return v;
    }
    Fail("number too long");
    return 0;
}

uint32_t Reader::Uint32() {
    uint64_t v = Uint();
    if (v > UINT32_MAX) {
        Fail("number out of range");
        return 0;
    }
    return static_cast<uint32_t>(v);
}

int64_t Reader::Int() {
    uint64_t u = Uint();
    // Undoes the zigzag mapping: 0, 1, 2, 3 become 0, -1, 1, -2. For u = 3 the half is 1 and the
    // mask -1, and 1 ^ -1 = -2.
    return static_cast<int64_t>(u >> 1) ^ -static_cast<int64_t>(u & 1);
}

int32_t Reader::Int32() {
    int64_t v = Int();
    if (v < INT32_MIN || v > INT32_MAX) {
        Fail("number out of range");
        return 0;
    }
    return static_cast<int32_t>(v);
}

float Reader::F32() {
    if (!Need(4)) return 0;
    uint32_t bits = 0;
    for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(in_[at_++]) << (8 * i);
    float v;
    std::memcpy(&v, &bits, 4);
    return v;
}

double Reader::F64() {
    if (!Need(8)) return 0;
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) bits |= static_cast<uint64_t>(in_[at_++]) << (8 * i);
    double v;
    std::memcpy(&v, &bits, 8);
    return v;
}

std::string Reader::Text() {
    uint64_t n = Uint();
    if (!ok_) return {};
    if (n > Limits::text) {
        Fail("text too long");
        return {};
    }
    if (!Need(n)) return {};
    std::string s(reinterpret_cast<const char*>(in_.data() + at_), n);
    at_ += n;
    return s;
}

std::string Reader::Name() {
    uint32_t tag = Uint32();
    if (!ok_) return {};
    if (tag >= 2) {
        const std::string* known = names_ ? names_->Lookup(tag) : nullptr;
        if (!known) {
            Fail("unknown name number");
            return {};
        }
        return *known;
    }
    std::string s = Text();
    if (!ok_) return {};
    // The name is stored as soon as it is read. Skipping a message unread would leave this table
    // behind the sender's and shift every later number.
    if (tag == 1 && !(names_ && names_->Define(s))) Fail("name table full");
    return s;
}

glm::vec3 Reader::Vec() {
    glm::vec3 v;
    v.x = F32(), v.y = F32(), v.z = F32();
    return v;
}

glm::quat Reader::Rot() {
    glm::quat q;
    q.x = F32(), q.y = F32(), q.z = F32(), q.w = F32();
    return q;
}

size_t Reader::Count(size_t limit, size_t minBytes) {
    uint64_t n = Uint();
    if (!ok_) return 0;
    if (n > limit) {
        Fail("too many items");
        return 0;
    }
    // With minBytes 2, a count of 5 and 9 bytes left fails, since 10 > 9. A tiny message thus
    // cannot make a caller reserve room for items it does not hold.
    if (n * minBytes > left()) {
        Fail("count larger than the message");
        return 0;
    }
    return static_cast<size_t>(n);
}

void Writer::Args(const Array& args) {
    Uint(args.size());
    for (const auto& v : args) Val(v);
}

Array Reader::Args() {
    Array args;
    size_t n = Count(Limits::array);
    for (size_t i = 0; i < n && ok(); ++i) args.push_back(Val());
    return args;
}

Value Reader::Val(int depth) {
    uint8_t kind = U8();
    if (!ok_) return {};
    switch (static_cast<Value::Kind>(kind)) {
        case Value::Kind::None: return {};
        case Value::Kind::Bool: {
            uint8_t b = U8();
            if (b > 1) Fail("bad bool");
            return Value(b == 1);
        }
        case Value::Kind::Int: return Value(static_cast<int>(Int32()));
        case Value::Kind::Float: return Value(F32());
        case Value::Kind::Text: return Value(Text());
        case Value::Kind::Vector: return Value(Vec());
        case Value::Kind::Rotation: return Value(Rot());
        case Value::Kind::Player: return Value(PlayerId{Int32()});
        case Value::Kind::Array: {
            // The outermost array is read at depth 0, so four nested levels pass and a fifth
            // fails, which bounds the recursion.
            if (depth >= Limits::depth) {
                Fail("arrays nested too deep");
                return {};
            }
            size_t n = Count(Limits::array);
            Array items;
            items.reserve(n);
            for (size_t i = 0; i < n && ok_; ++i) items.push_back(Val(depth + 1));
            return Value(std::move(items));
        }
    }
    Fail("unknown value kind");
    return {};
}

Properties Reader::Props() {
    Properties p;
    // An entry takes at least two bytes: a name tag and a kind.
    size_t n = Count(Limits::props, 2);
    for (size_t i = 0; i < n && ok_; ++i) {
        std::string key = Name();
        Value v = Val();
        // A repeated key keeps its last value. After a failure the earlier entries remain in p, so
        // the result counts only if ok().
        if (ok_) p.Set(key, std::move(v));
    }
    return p;
}

// The result is a view into the input, not a copy, and is valid only as long as that buffer.
std::span<const uint8_t> Reader::Raw(size_t n) {
    if (!Need(n)) return {};
    auto s = in_.subspan(at_, n);
    at_ += n;
    return s;
}

}  // namespace fv::net
