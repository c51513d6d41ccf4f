/*
 * Checks the AMF3 encoder and decoder against byte strings written out in hex, which fromHex and
 * hex convert. The first tests fix the exact output for scalars, references and objects, then a
 * round trip shows that order and sharing survive. The later ones feed the decoder forms the
 * encoder tests do not produce, such as typed objects and vectors, and then cyclic, truncated and
 * oversized input. Decoder failures are recognised by their message text, so changing a message
 * can break a test here.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "support/AllocProbe.h"
#include "Hex.h"
#include "codec/Amf3.h"
#include "core/Object.h"

using namespace rt::codec;
using codectest::fromHex;
using codectest::hex;

TEST(Amf3, EncodesScalarsAsTheRuntimeDoes) {
    // Integers use the 29-bit form: seven bits per byte with the top bit meaning more follow, and
    // a full eight bits in a fourth byte. So 128 becomes 81 00, and -1, as 29 one bits, becomes ff
    // ff ff ff. Numbers outside -2^28 to 2^28-1 are written as doubles under marker 05, and so is
    // -0.0, whose sign an integer would lose.
    const std::pair<rt::Value, const char*> cases[] = {
        {rt::Value(), "00"},
        {rt::Value(nullptr), "01"},
        {rt::Value(false), "02"},
        {rt::Value(true), "03"},
        {rt::Value(1), "0401"},
        {rt::Value(0), "0400"},
        {rt::Value(127), "047f"},
        {rt::Value(128), "048100"},
        {rt::Value(16384), "04818000"},
        {rt::Value(2097152), "0480c08000"},
        {rt::Value(268435455), "04bfffffff"},   // largest U29 integer
        {rt::Value(-1), "04ffffffff"},
        {rt::Value(-268435456), "04c0808000"},  // smallest
        {rt::Value(268435456), "0541b0000000000000"},
        {rt::Value(1.5), "053ff8000000000000"},
        {rt::Value(-0.0), "058000000000000000"},
        {rt::Value("abc"), "0607616263"},
        {rt::Value(""), "0601"},
        {rt::Value("\xE4\xBD\xA0"), "0607e4bda0"},
    };
    for (const auto& [value, expected] : cases) EXPECT_EQ(hex(amf3Encode(value)), expected) << value.toString();
    // Only the marker is compared, because NaN has many valid bit patterns.
    EXPECT_EQ(hex(amf3Encode(rt::Value(std::nan("")))).substr(0, 2), "05");
}

// In these headers a low bit of 0 means a reference, with the table index above it, and a low bit
// of 1 means the content follows. So 07 announces three elements or three bytes, and 00 is
// reference 0. The object header 0b is binary 1011: object inline, traits inline, not
// externalizable, dynamic, with no sealed members. The header 01 on the second object means an
// inline object whose traits are reference 0.
TEST(Amf3, StringsAndObjectsUseReferenceTables) {
    // Second "abc" is string reference 0.
    EXPECT_EQ(hex(amf3Encode(rt::Array{"abc", "abc", ""})), "0907" "01" "06076162630600" "0601");
    // Anonymous object: inline traits 0x0B, empty class name, members, empty name to end.
    EXPECT_EQ(hex(amf3Encode(rt::Record{{"a", 1}})), "0a0b01" "03610401" "01");
    // The second object reuses the traits and the key "a".
    EXPECT_EQ(hex(amf3Encode(rt::Array{rt::Record{{"a", 1}}, rt::Record{{"a", 2}}})),
              "0905" "01" "0a0b01" "03610401" "01" "0a01" "00" "0402" "01");
    // One record held twice: the second time it is object reference 1 (the array is 0).
    rt::Record shared{{"k", "v"}};
    // The closing 02 is index 1 shifted left past the low bit.
    EXPECT_EQ(hex(amf3Encode(rt::Array{shared, shared})), "0905" "01" "0a0b01" "036b" "060376" "01" "0a02");
}

TEST(Amf3, RoundTripKeepsStructureOrderAndSharing) {
    // The inner record is placed both in the list and under "again", so the decoded tree can show
    // whether the two places still share one record.
    rt::Record inner{{"name", "\xE5\x9B\xBE"}, {"n", 2.25}};
    // The values are chosen to cross encodings: 4294967296 is beyond the 29-bit range and travels
    // as a double, while 42 and -7 travel as integers.
    rt::Record root{{"id", 42}, {"big", 4294967296.0}, {"neg", -7}, {"flag", true}, {"none", nullptr},
                    {"list", rt::Array{1, "two", inner, rt::Array{}}}, {"again", inner}, {"z", ""}};
    auto decoded = amf3Decode(amf3Encode(root));
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    rt::Record back = decoded->asRecord();
    // Comparing the key lists checks the order of the members as well as their names.
    EXPECT_EQ(back.keys(), root.keys());
    EXPECT_EQ(back.get("id").asNumber(), 42);
    EXPECT_EQ(back.get("big").asNumber(), 4294967296.0);
    EXPECT_EQ(back.get("neg").asNumber(), -7);
    EXPECT_TRUE(back.get("flag").asBool());
    EXPECT_TRUE(back.get("none").isNull());
    EXPECT_EQ(back.get("z").asString(), "");
    rt::Array list = back.get("list").asArray();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list.get(1).asString(), "two");
    EXPECT_EQ(list.get(2).asRecord().get("name").asString(), "\xE5\x9B\xBE");
    // Equal contents would not be enough: sameAs has to find the same record, which is what the
    // object reference in the bytes preserves.
    EXPECT_TRUE(list.get(2).asRecord().sameAs(back.get("again").asRecord()));
}

// Reference-counted values cannot free a cycle, so neither side makes one; a back-reference to a
// finished object stays a plain reference.
TEST(Amf3, CyclesAreRefusedBothWays) {
    // An object takes its table index before its members are read, so a member can name an object
    // that is not finished. In the first case the record is index 0 and its member "a" is 0a00, a
    // reference to index 0 while that record is still open.
    for (const char* bytes : {"0a0b01" "0361" "0a00" "01",       // {a: itself}
                              "0903" "01" "0900",                // [itself]
                              "0903" "01" "0a0b01" "0361" "0900" "01",  // [{a: the array}]
                              "0905" "0361" "0900" "01" "0401"}) {      // mixed array naming itself
        auto r = amf3Decode(fromHex(bytes));
        ASSERT_FALSE(r.ok()) << bytes;
        EXPECT_EQ(r.error(), "amf3: reference to an object still being read") << bytes;
    }
    // The counterpart that must work: the record is complete when 0a02 names it, so the reference
    // resolves and both elements are one record.
    auto shared = amf3Decode(fromHex("0905" "01" "0a0b01" "036b" "060376" "01" "0a02"));
    ASSERT_TRUE(shared.ok()) << shared.error();
    EXPECT_TRUE(shared->asArray().get(0).asRecord().sameAs(shared->asArray().get(1).asRecord()));

    rt::Record self{{"a", 1}};
    self.set("self", self);
    // The encoder reports a cycle by throwing, whereas the decoder returns an error result.
    EXPECT_THROW(amf3Encode(self), rt::RangeError);
    rt::Array loop;
    loop.push(rt::Record{{"back", loop}});
    EXPECT_THROW(amf3Encode(loop), rt::RangeError);
    self.remove("self");  // break the cycles so the values are freed
    loop.clear();
}

TEST(Amf3, ObjectsAndOddValues) {
    auto object = std::make_shared<rt::Object>();
    object->setProp("x", 3);
    // A function has no AMF3 form. As a member it is left out together with its key, so only x
    // appears in the expected bytes; the empty function encoded alone below becomes undefined, 00.
    object->setProp("f", rt::Function([](const rt::Args&) { return rt::Value(); }));
    EXPECT_EQ(hex(amf3Encode(rt::Value(object))), "0a0b01" "03780403" "01");
    EXPECT_EQ(hex(amf3Encode(rt::Record{{"f", rt::Function([](const rt::Args&) { return rt::Value(); })}})), "0a0b0101");
    EXPECT_EQ(hex(amf3Encode(rt::Value(rt::Function()))), "00");
}

TEST(Amf3, DecodesWhatOtherWritersSend) {
    // The json text is the plain notation built by show below: strings and keys carry no quotes,
    // so it is not parseable JSON.
    struct Case {
        const char* bytes;
        const char* json;
    };
    // Typed object with a sealed member, traits by reference, dates, XML, vectors, mixed arrays.
    const Case cases[] = {
        {"0a13035003780405", "{x:5}"},
        {"0905" "01" "0a130350037804" "05" "0a01" "0406", "[{x:5},{x:6}]"},
        {"0801" "408f400000000000", "1000"},
        {"0b09" "3c612f3e", "<a/>"},
        {"0d0700" "00000001ffffffff00000002", "[1,-1,2]"},
        {"0e0500" "ffffffff00000000", "[4294967295,0]"},
        {"0f0300" "3ff0000000000000", "[1]"},
        {"10050001" "0401" "0603" "61", "[1,a]"},
        {"0905" "03610401" "01" "0402" "0403", "{0:2,1:3,a:1}"},
    };
    // In the first case 13 is binary 10011: inline object, inline traits, not dynamic, one sealed
    // member. The class name P and the member name x follow, then the value 5; the result keeps
    // the member and drops the class name. In the last case the array also has a named member, so
    // it decodes to a record whose indexed elements come before "a".
    for (const Case& c : cases) {
        auto v = amf3Decode(fromHex(c.bytes));
        ASSERT_TRUE(v.ok()) << c.bytes << ": " << v.error();
        std::string text;
        // The lambda calls itself for nested values, which needs a named std::function captured by
        // reference.
        std::function<void(const rt::Value&)> show = [&](const rt::Value& x) {
            if (x.isArray()) {
                text += "[";
                bool first = true;
                // The commas sequence three steps: add the separator, show the item, clear the
                // flag.
                for (const auto& item : x.asArray()) text += first ? "" : ",", show(item), first = false;
                text += "]";
            } else if (x.isRecord()) {
                text += "{";
                bool first = true;
                for (const auto& [k, item] : x.asRecord().entries()) text += (first ? "" : ",") + k + ":", show(item), first = false;
                text += "}";
            } else {
                text += x.toString();
            }
        };
        show(*v);
        EXPECT_EQ(text, c.json) << c.bytes;
    }
    std::size_t consumed = 0;
    // Two values lie back to back. The decoder stops after the first and reports its two bytes, so
    // a caller can continue from there.
    auto first = amf3Decode(fromHex("0401" "0402"), &consumed);
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(consumed, 2u);
}

TEST(Amf3, BrokenInputIsAnErrorWithoutLargeAllocations) {
    rt::Value sample = rt::Record{{"list", rt::Array{1, 2.5, "text", rt::Record{{"k", true}}}}, {"s", "text"}};
    Bytes good = amf3Encode(sample);
    // Every proper prefix is tried, starting with empty input, and each has to fail as truncated
    // whichever value the cut falls in.
    for (std::size_t cut = 0; cut < good.size(); ++cut) {
        auto r = amf3Decode(ByteView(good).first(cut));
        ASSERT_FALSE(r.ok()) << cut;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(r.error().rfind("amf3: truncated", 0), 0u) << cut << ": " << r.error();
    }
    // The probe is created after the sample work, so it measures just the decodes of the cases
    // below.
    vindrel::test::AllocProbe probe;
    const std::pair<const char*, const char*> cases[] = {
        {"09ffffffff01", "truncated"},        // 2^28 dense elements announced
        {"06ffffffff", "truncated"},          // a text of 2^28 bytes
        {"0d ffffffff 00", "truncated"},      // a vector of 2^28 integers
        {"0a fffffffb 01", "truncated"},      // 2^25 sealed members
        {"0604", "string reference"},
        {"0a01", "traits reference"},
        {"0906", "object reference"},
        {"0a07 01", "externalizable"},
        {"0c0301", "byte arrays"},
        {"1103", "dictionaries"},
        {"12", "unknown marker"},
    };
    // The short cases point into empty tables or name refused types. For example 0604 is a string
    // header of 4, whose low bit is 0, so it asks for string 2 when none has been read.
    for (auto [bytes, error] : cases) {
        auto r = amf3Decode(fromHex(bytes));
        ASSERT_FALSE(r.ok()) << bytes;
        EXPECT_NE(r.error().find(error), std::string::npos) << bytes << ": " << r.error();
    }
    // The limit is 1 MiB. Reserving room for 2^28 elements, even at one byte each, would take 256
    // MiB.
    EXPECT_LT(probe.largest(), std::size_t(1) << 20);

    Bytes deep;
    // Each triple opens an array of one element with no named members, so the next triple becomes
    // its content: 100000 levels from 300000 bytes, closed by a null. A depth limit has to stop
    // this before the call stack runs out.
    for (int i = 0; i < 100000; ++i) deep.insert(deep.end(), {0x09, 0x03, 0x01});
    deep.push_back(0x01);
    auto r = amf3Decode(deep);
    ASSERT_FALSE(r.ok());
    EXPECT_NE(r.error().find("nesting"), std::string::npos);
}

// Two bytes of reference repeat a whole earlier text: a 1 MB answer must not be able to ask for
// hundreds of megabytes.
TEST(Amf3, TextsRepeatedByReferenceHaveABudget) {
    // Writes the variable-length integer in its shortest form, for n below 2^29. For example 403
    // becomes 83 13: 403 >> 7 is 3 and the low seven bits are 13 hex. The last branch shifts by
    // 22, 15 and 8, because the fourth byte carries eight bits instead of seven.
    auto u29 = [](Bytes& out, std::uint32_t n) {
        if (n < 0x80) out.push_back(std::uint8_t(n));
        else if (n < 0x4000) { out.push_back(std::uint8_t(0x80 | (n >> 7))); out.push_back(std::uint8_t(n & 0x7F)); }
        else if (n < 0x200000) {
            out.push_back(std::uint8_t(0x80 | (n >> 14)));
            out.push_back(std::uint8_t(0x80 | ((n >> 7) & 0x7F)));
            out.push_back(std::uint8_t(n & 0x7F));
        } else {
            out.push_back(std::uint8_t(0x80 | (n >> 22)));
            out.push_back(std::uint8_t(0x80 | ((n >> 15) & 0x7F)));
            out.push_back(std::uint8_t(0x80 | ((n >> 8) & 0x7F)));
            out.push_back(std::uint8_t(n & 0xFF));
        }
    };
    // Builds an array holding one literal text followed by references to it. The element count is
    // repeats + 1 to include the literal, and the text is the first entry in the string table, so
    // each 06 00 names it.
    auto arrayOfRepeats = [&](std::size_t textBytes, std::uint32_t repeats) {
        Bytes in{0x09};
        u29(in, ((repeats + 1) << 1) | 1);
        in.push_back(0x01); // no named members
        in.push_back(0x06);
        u29(in, std::uint32_t(textBytes << 1) | 1);
        in.insert(in.end(), textBytes, 'x');
        for (std::uint32_t i = 0; i < repeats; ++i) in.insert(in.end(), {0x06, 0x00});
        return in;
    };
    // The input is little more than 1 MiB, but expanding 200 references to a 1 MiB text would give
    // 200 MiB.
    auto big = amf3Decode(ByteView(arrayOfRepeats(1 << 20, 200)));
    ASSERT_FALSE(big);
    EXPECT_NE(big.error().find("by reference"), std::string::npos) << big.error();
    // The same shape with a 1000-byte text expands to about 200 KB and has to pass, so it is the
    // expanded size that is limited, not the use of references.
    auto fine = amf3Decode(ByteView(arrayOfRepeats(1000, 200)));
    ASSERT_TRUE(fine) << fine.error();
    EXPECT_EQ(fine.value().asArray().size(), 201u);
    EXPECT_EQ(fine.value()[200].asString().size(), 1000u);
}
