#include <gtest/gtest.h>

#include <functional>

#include "Hex.h"
#include "codec/ByteArray.h"
#include "core/Value.h"

using namespace rt::codec;
using codectest::fromHex;
using codectest::hex;

namespace {
const char* const kEof = "Error #2030: End of file was encountered.";
}

TEST(ByteArray, BigEndianUnlessToldOtherwise) {
    ByteArray b;
    EXPECT_EQ(b.endian(), Endian::Big);
    EXPECT_EQ(b.endianText(), "bigEndian");
    b.writeInt(0x01020304);
    b.writeShort(0xA0B0);
    b.writeDouble(1.0);
    b.writeFloat(-2.0);
    b.writeUnsignedInt(0xFFFFFFFEu);
    b.writeByte(0x1FF);
    b.writeBoolean(true);
    EXPECT_EQ(hex(b.bytes()), "01020304" "a0b0" "3ff0000000000000" "c0000000" "fffffffe" "ff" "01");

    ByteArray l;
    l.setEndian("littleEndian");
    l.writeInt(0x01020304);
    l.writeShort(0xA0B0);
    l.writeDouble(1.0);
    EXPECT_EQ(hex(l.bytes()), "04030201" "b0a0" "000000000000f03f");
    EXPECT_THROW(l.setEndian("middle"), rt::ArgumentError);
}

TEST(ByteArray, ReadsSignedAndUnsignedForms) {
    ByteArray b(fromHex("ff fffe fffffffe 3ff8000000000000 40490fdb 01 00"));
    EXPECT_EQ(b.readByte(), -1);
    b.setPosition(0);
    EXPECT_EQ(b.readUnsignedByte(), 255u);
    EXPECT_EQ(b.readShort(), -2);
    b.setPosition(1);
    EXPECT_EQ(b.readUnsignedShort(), 65534u);
    EXPECT_EQ(b.readInt(), -2);
    b.setPosition(3);
    EXPECT_EQ(b.readUnsignedInt(), 4294967294u);
    EXPECT_EQ(b.readDouble(), 1.5);
    EXPECT_FLOAT_EQ(b.readFloat(), 3.14159274f);
    EXPECT_TRUE(b.readBoolean());
    EXPECT_FALSE(b.readBoolean());
    EXPECT_EQ(b.bytesAvailable(), 0u);
}

TEST(ByteArray, ReadingPastTheEndThrowsTheRuntimeText) {
    const std::pair<const char*, std::function<void(ByteArray&)>> reads[] = {
        {"readBoolean", [](ByteArray& b) { b.readBoolean(); b.readBoolean(); }},
        {"readShort", [](ByteArray& b) { b.readShort(); }},
        {"readUnsignedShort", [](ByteArray& b) { b.readUnsignedShort(); }},
        {"readInt", [](ByteArray& b) { b.readInt(); }},
        {"readUnsignedInt", [](ByteArray& b) { b.readUnsignedInt(); }},
        {"readFloat", [](ByteArray& b) { b.readFloat(); }},
        {"readDouble", [](ByteArray& b) { b.readDouble(); }},
        {"readUTFBytes", [](ByteArray& b) { b.readUTFBytes(2); }},
        {"readUTF", [](ByteArray& b) { b.readUTF(); }},
        {"readBytes", [](ByteArray& b) {
             ByteArray to;
             b.readBytes(to, 0, 2);
         }},
        {"readObject", [](ByteArray& b) { b.readObject(); }},
    };
    for (const auto& [what, read] : reads) {
        ByteArray b(fromHex("00"));  // one byte: every read above needs more
        if (std::string(what) == "readObject") b = ByteArray(fromHex("06"));
        try {
            read(b);
            ADD_FAILURE() << what << " did not throw";
        } catch (const rt::Error& e) {
            EXPECT_EQ(std::string(e.what()), kEof) << what;
            EXPECT_EQ(e.errorID(), 2030) << what;
            EXPECT_EQ(e.name(), "EOFError") << what;
        }
    }
    // A failed read takes nothing.
    ByteArray b(fromHex("0102"));
    EXPECT_THROW(b.readInt(), EOFError);
    EXPECT_EQ(b.position(), 0u);
    EXPECT_EQ(b.readShort(), 0x0102);
    EXPECT_THROW(b.readByte(), rt::IOError);
}

TEST(ByteArray, PositionAndLength) {
    ByteArray b;
    b.writeUTFBytes("hello");
    EXPECT_EQ(b.position(), 5u);
    EXPECT_EQ(b.length(), 5u);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    b.setPosition(8);  // a write past the end fills the gap with zeros
    b.writeByte(7);
    EXPECT_EQ(hex(b.bytes()), "68656c6c6f00000007");
    b.setPosition(1);
    EXPECT_EQ(b.bytesAvailable(), 8u);
    b.setLength(3);  // position stays within the new length
    EXPECT_EQ(b.position(), 1u);
    b.setPosition(3);
    b.setLength(2);
    EXPECT_EQ(b.position(), 2u);
    b.setLength(4);
    EXPECT_EQ(hex(b.bytes()), "68650000");
    b.setPosition(10);
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_THROW(b.readByte(), EOFError);
    b.clear();
    EXPECT_EQ(b.length(), 0u);
    EXPECT_EQ(b.position(), 0u);
    b.set(2, 9);
    EXPECT_EQ(hex(b.bytes()), "000009");
    EXPECT_EQ(b.get(2), 9);
    EXPECT_EQ(b.get(99), 0);
}

TEST(ByteArray, Texts) {
    const std::string text = "\xE8\x8D\x89\xE7\xA8\xBF draft";  // 6 bytes of CJK, then ASCII
    ByteArray b;
    b.writeUTF(text);
    EXPECT_EQ(hex(b.bytes()).substr(0, 4), "000c");
    b.writeUTFBytes(std::string("ab\0cd", 5));
    b.setPosition(0);
    EXPECT_EQ(b.readUTF(), text);
    // The text stops at a zero byte; the position moves over all of it.
    EXPECT_EQ(b.readUTFBytes(5), "ab");
    EXPECT_EQ(b.bytesAvailable(), 0u);
    EXPECT_THROW(b.writeUTF(std::string(70000, 'x')), rt::RangeError);

    ByteArray bom(fromHex("efbbbf 6869"));
    EXPECT_EQ(bom.toString(), "hi");

    ByteArray cut(fromHex("0005 6162"));  // announces five bytes, has two
    EXPECT_THROW(cut.readUTF(), EOFError);
    EXPECT_EQ(cut.position(), 0u);
}

TEST(ByteArray, CopiesBetweenArrays) {
    ByteArray src(fromHex("0102030405"));
    ByteArray dst(fromHex("aaaa"));
    src.setPosition(1);
    src.readBytes(dst, 1, 3);
    EXPECT_EQ(hex(dst.bytes()), "aa020304");
    EXPECT_EQ(dst.position(), 0u);
    EXPECT_EQ(src.position(), 4u);
    src.readBytes(dst);  // everything left, at offset 0
    EXPECT_EQ(hex(dst.bytes()), "05020304");

    ByteArray out;
    out.writeBytes(src, 3);
    out.writeBytes(src, 0, 2);
    EXPECT_EQ(hex(out.bytes()), "04050102");
    EXPECT_THROW(out.writeBytes(src, 6), rt::RangeError);
    EXPECT_THROW(out.writeBytes(src, 2, 9), rt::RangeError);
    // Onto itself.
    out.writeBytes(out);
    EXPECT_EQ(hex(out.bytes()), "0405010204050102");
}

TEST(ByteArray, CompressAndUncompress) {
    for (auto algorithm : {CompressionAlgorithm::Zlib, CompressionAlgorithm::Deflate}) {
        ByteArray b;
        for (int i = 0; i < 1000; ++i) b.writeInt(i % 17);
        Bytes original = b.bytes();
        b.compress(algorithm);
        EXPECT_LT(b.length(), original.size());
        EXPECT_EQ(b.position(), b.length());
        EXPECT_EQ(b.get(0) == 0x78, algorithm == CompressionAlgorithm::Zlib);
        b.uncompress(algorithm);
        EXPECT_EQ(b.bytes(), original);
        EXPECT_EQ(b.position(), 0u);
    }
    ByteArray junk(fromHex("0102030405"));
    try {
        junk.uncompress();
        ADD_FAILURE() << "no error";
    } catch (const rt::IOError& e) {
        EXPECT_EQ(e.errorID(), 2058);
        EXPECT_EQ(std::string(e.what()), "Error #2058: There was an error decompressing the data.");
    }
    EXPECT_EQ(hex(junk.bytes()), "0102030405");
    ByteArray empty;
    empty.compress();
    EXPECT_EQ(empty.length(), 0u);
}

TEST(ByteArray, ObjectsAsCompressedAmf3) {
    // A record saved the way local files are: AMF 3, then one zlib stream.
    rt::Record saved{{"name", "\xE8\x8D\x89\xE7\xA8\xBF"}, {"count", 3}, {"list", rt::Array{1, 2}}};
    ByteArray b;
    b.writeObject(saved);
    b.writeObject(rt::Value(1));
    b.compress();
    ByteArray loaded(b.bytes());
    loaded.uncompress();
    rt::Value first = loaded.readObject();
    EXPECT_EQ(first["name"].asString(), "\xE8\x8D\x89\xE7\xA8\xBF");
    EXPECT_EQ(first["count"].asNumber(), 3);
    EXPECT_EQ(first["list"].asArray().size(), 2u);
    EXPECT_EQ(loaded.readObject().asNumber(), 1);
    EXPECT_EQ(loaded.bytesAvailable(), 0u);
    EXPECT_THROW(loaded.readObject(), EOFError);

    ByteArray broken(fromHex("12"));
    EXPECT_THROW(broken.readObject(), rt::Error);
}
