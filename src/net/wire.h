#pragma once
// The rooms wire format, spoken by the game's room client and by the room server.
//
// Two channels. The reliable channel carries one message per packet, in one order per connection:
// property writes and remote calls share it, so every client sees them in the order the server did.
// The unreliable channel carries state streams only: one datagram batches the states a client sends
// in one tick, and a late one is never resent.
//
// Every message starts with its type (one byte, `Msg`). Then its fields, in the order the tables in
// messages.h give, each written as:
//   u8        one byte
//   uint      unsigned LEB128 (7 bits a byte, low first, at most 5 bytes)
//   int       zigzag-mapped, then as uint
//   f32, f64  IEEE 754, little-endian
//   text      uint byte count, then UTF-8 bytes (at most `Limits::text`)
//   name      a key, call or template name that tends to repeat. uint tag: 0 = a text follows, used
//             once; 1 = a text follows and takes the next number in this direction's name table;
//             n >= 2 = the name numbered n - 2. Tables live as long as the connection, one per
//             direction, at most `Limits::names` entries; names only travel on the reliable channel,
//             whose order makes both ends number them alike.
//   value     u8 kind (`Value::Kind`), then: bool as u8; int; f32; text; vector as 3 f32; rotation
//             as 4 f32 (x, y, z, w); array as uint count and values (at most `Limits::array`, nested
//             at most `Limits::depth` deep); player as int actor number
//   props     uint count, then count times (name, value)
//
// A reader never trusts a count or a length: each is checked against the limits and against the
// bytes left before anything is allocated, and a message that breaks a rule is refused as a whole.
#include "net/value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace fv::net {

struct Limits {
    static constexpr size_t text = 1024;
    static constexpr size_t array = 256;
    static constexpr int depth = 4;
    static constexpr size_t names = 512;
    static constexpr size_t props = 256;                  // keys in one write
    static constexpr size_t message = size_t{64} * 1024;  // one reliable message
    static constexpr size_t datagram = 1200;              // one stream datagram
};

using Bytes = std::vector<uint8_t>;

/// Remembers the names already sent on one connection in one direction.
class NameEncoder {
public:
    /// The tag to write for `name`; `define` is set when the text must follow.
    uint32_t Tag(std::string_view name, bool& define);
    void Clear() { numbers_.clear(); }

private:
    std::unordered_map<std::string, uint32_t> numbers_;
};

class NameDecoder {
public:
    const std::string* Lookup(uint32_t tag) const;
    bool Define(std::string name);  // false when the table is full
    void Clear() { names_.clear(); }

private:
    std::vector<std::string> names_;
};

class Writer {
public:
    explicit Writer(NameEncoder* names = nullptr) : names_(names) {}

    void U8(uint8_t v) { out_.push_back(v); }
    void Uint(uint64_t v);
    void Int(int64_t v) { Uint((static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63)); }
    void F32(float v);
    void F64(double v);
    void Text(std::string_view s);
    void Name(std::string_view s);
    void Vec(glm::vec3 v);
    void Rot(glm::quat q);
    void Val(const Value& v);
    void Props(const Properties& p);
    /// A call's arguments or a spawned object's data: a count, then the values.
    void Args(const Array& args);
    void Raw(std::span<const uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }

    Bytes& bytes() { return out_; }
    size_t size() const { return out_.size(); }
    Bytes Take() { return std::move(out_); }

private:
    Bytes out_;
    NameEncoder* names_;
};

class Reader {
public:
    explicit Reader(std::span<const uint8_t> in, NameDecoder* names = nullptr) : in_(in), names_(names) {}

    uint8_t U8();
    uint64_t Uint();
    uint32_t Uint32();  // a uint that must fit 32 bits
    int64_t Int();
    int32_t Int32();
    float F32();
    double F64();
    std::string Text();
    std::string Name();
    glm::vec3 Vec();
    glm::quat Rot();
    Value Val() { return Val(0); }
    Properties Props();
    Array Args();
    std::span<const uint8_t> Raw(size_t n);
    /// A count of items that each take at least `minBytes`, checked against `limit` and what is left.
    size_t Count(size_t limit, size_t minBytes = 1);

    bool ok() const { return ok_; }
    bool done() const { return ok_ && at_ == in_.size(); }  // read all of it, and nothing failed
    size_t left() const { return in_.size() - at_; }
    const std::string& error() const { return error_; }
    void Fail(std::string why);

private:
    Value Val(int depth);
    bool Need(size_t n);

    std::span<const uint8_t> in_;
    size_t at_ = 0;
    bool ok_ = true;
    std::string error_;
    NameDecoder* names_;
};

}  // namespace fv::net
