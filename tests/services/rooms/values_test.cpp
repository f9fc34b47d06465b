// Dynamically typed values: reads that tell missing, none and the wrong type apart, and a wire format
// that carries every kind and refuses what does not add up.
#include "net/messages.h"
#include "net/value.h"
#include "net/wire.h"

#include <gtest/gtest.h>

namespace fv::net {
namespace {

TEST(Values, ReadsTellMissingNoneAndWrongTypeApart) {
    // "Gone" is a key that is present but holds an empty Value, so it reads as None; "Nope" was
    // never put in and reads as Missing.
    Properties p{{"HP", 950}, {"Name", "Ali"}, {"Gone", Value()}, {"Time", 12.5f}};
    EXPECT_EQ(p.Get<int>("HP").status, ReadStatus::Ok);
    EXPECT_EQ(p.Get<int>("HP").value, 950);
    EXPECT_EQ(p.Get<int>("Nope").status, ReadStatus::Missing);
    EXPECT_EQ(p.Get<int>("Gone").status, ReadStatus::None);
    EXPECT_EQ(p.Get<int>("Name").status, ReadStatus::WrongType);
    EXPECT_EQ(p.Get<int>("Time").status, ReadStatus::WrongType);  // no silent truncation
    EXPECT_EQ(p.Get<float>("HP").value, 950.f);                   // but an int reads as a float
    EXPECT_EQ(p.Get<int>("Name").Or(-1), -1);
    EXPECT_EQ((p.Get<std::vector<int>>("HP").status), ReadStatus::WrongType);
}

TEST(Wire, EveryKindCrossesUnchangedAndNamesShrink) {
    Properties p{{"b", true},
                 {"i", -123456},
                 {"f", 0.1f},
                 {"t", "İstanbul"},
                 {"v", glm::vec3(1, -2, 3.5f)},
                 {"r", glm::quat(0.5f, 0.5f, -0.5f, 0.5f)},
                 {"a", Array{1, "x", Array{2.f}}},
                 {"p", PlayerId{7}},
                 {"n", Value()}};
    // Both writers share one encoder and both readers one decoder, because names are learned
    // across messages. The loop below must read in the order of writing: the first message defines
    // the nine names and the second refers to them by number.
    NameEncoder enc;
    NameDecoder dec;
    Writer first(&enc), second(&enc);
    first.Props(p);
    second.Props(p);
    // Nine keys are written, so a margin of nine means that spelling out a key costs, on average,
    // more than one byte over its number.
    EXPECT_LT(second.size() + 9, first.size());  // the second time, each key is one byte
    for (Writer* w : {&first, &second}) {
        Reader r(w->bytes(), &dec);
        EXPECT_EQ(r.Props(), p);
        EXPECT_TRUE(r.done());
    }
    EXPECT_EQ(p.Get<std::vector<int>>("a").status, ReadStatus::WrongType);
    EXPECT_EQ((Properties{{"a", std::vector<int>{1, 2}}}.Get<std::vector<int>>("a").value), (std::vector<int>{1, 2}));
}

TEST(Wire, ReadersRefuseWhatDoesNotAddUp) {
    // Wraps a final zero byte in arrays of one element each: nested(2) writes Array, 1, Array, 1,
    // 0.
    auto nested = [](int depth) {
        Writer w;
        for (int i = 0; i < depth; ++i) w.U8(static_cast<uint8_t>(Value::Kind::Array)), w.Uint(1);
        w.U8(0);
        return w.Take();
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"ends early", {static_cast<uint8_t>(Value::Kind::Float), 0, 0}},
        {"unknown kind", {42}},
        {"bool other than 0 or 1", {static_cast<uint8_t>(Value::Kind::Bool), 2}},
        {"int beyond 32 bits", {static_cast<uint8_t>(Value::Kind::Int), 0xff, 0xff, 0xff, 0xff, 0x7f}},
        {"endless number", Bytes(12, 0xff)},
        {"text longer than the message", {static_cast<uint8_t>(Value::Kind::Text), 50, 'a'}},
        {"array larger than the message", {static_cast<uint8_t>(Value::Kind::Array), 200, 1}},
        {"arrays too deep", nested(Limits::depth + 1)},
    };
    for (const Case& c : cases) {
        Reader r(c.bytes);
        r.Val();
        EXPECT_FALSE(r.ok()) << c.what;
    }
    // The limit itself must still pass, while one level more fails in the cases above; together
    // they pin the exact boundary.
    Bytes deepest = nested(Limits::depth);
    Reader fine(deepest);
    fine.Val();
    EXPECT_TRUE(fine.done());

    // A name number that was never defined, and a full table.
    NameDecoder names;
    Bytes unknown{5};
    Reader r(unknown, &names);
    r.Name();
    EXPECT_FALSE(r.ok());
    // Each Define up to the limit must succeed, so that the refusal below comes from the full
    // table and not from an earlier failure.
    for (size_t i = 0; i < Limits::names; ++i) ASSERT_TRUE(names.Define("k" + std::to_string(i)));
    // This writer has no encoder, so the definition is put together by hand, a number and then the
    // name's text.
    Writer w;
    w.Uint(1);
    w.Text("one too many");
    Reader full(w.bytes(), &names);
    full.Name();
    EXPECT_FALSE(full.ok());
}

}  // namespace
}  // namespace fv::net
