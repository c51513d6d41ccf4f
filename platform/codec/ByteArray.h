#pragma once
// The runtime's byte buffer: a growable array with a read/write position and a byte order
// (big-endian unless told otherwise).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codec/Result.h"
#include "codec/Zlib.h"
#include "core/Error.h"

namespace rt {
class Value;
}

namespace rt::codec {

// Raised when a read runs past the end: "Error #2030: End of file was encountered."
class EOFError : public rt::IOError {
public:
    using IOError::IOError;
    std::string name() const override { return "EOFError"; }
};

enum class Endian { Big, Little };
enum class CompressionAlgorithm { Zlib, Deflate };

class ByteArray {
public:
    ByteArray() = default;
    explicit ByteArray(Bytes bytes) : data_(std::move(bytes)) {}
    explicit ByteArray(ByteView bytes) : data_(bytes.begin(), bytes.end()) {}

    std::size_t length() const { return data_.size(); }
    // Grows with zeros or cuts; a position past the new end moves to it.
    void setLength(std::size_t length);
    std::size_t position() const { return position_; }
    // May lie past the end: reads there fail, writes there first fill the gap with zeros.
    void setPosition(std::size_t position) { position_ = position; }
    std::size_t bytesAvailable() const { return position_ < data_.size() ? data_.size() - position_ : 0; }

    Endian endian() const { return endian_; }
    void setEndian(Endian endian) { endian_ = endian; }
    // "bigEndian" or "littleEndian"; anything else throws rt::ArgumentError.
    std::string endianText() const { return endian_ == Endian::Big ? "bigEndian" : "littleEndian"; }
    void setEndian(std::string_view text);

    // Reads throw EOFError when fewer bytes than needed are available.
    bool readBoolean();
    int readByte();
    unsigned readUnsignedByte();
    int readShort();
    unsigned readUnsignedShort();
    std::int32_t readInt();
    std::uint32_t readUnsignedInt();
    double readFloat();
    double readDouble();
    // length bytes of UTF-8; the text ends at the first zero byte, the position moves by length.
    std::string readUTFBytes(std::size_t length);
    // A 16-bit length, then that many bytes of UTF-8.
    std::string readUTF();
    // Copies length bytes (0: all available) into target at offset; target's position stays.
    void readBytes(ByteArray& target, std::size_t offset = 0, std::size_t length = 0);

    void writeBoolean(bool value);
    void writeByte(int value);
    void writeShort(int value);
    void writeInt(std::int32_t value);
    void writeUnsignedInt(std::uint32_t value);
    void writeFloat(double value);
    void writeDouble(double value);
    void writeUTFBytes(std::string_view text);
    // Throws rt::RangeError for texts over 65535 bytes.
    void writeUTF(std::string_view text);
    // length 0: everything from offset to the end of source.
    void writeBytes(const ByteArray& source, std::size_t offset = 0, std::size_t length = 0);
    void writeBytes(ByteView bytes);

    // The whole array is replaced; compress leaves the position at the end, uncompress at 0.
    // Broken data throws rt::IOError "Error #2058: ..." and leaves the array as it was.
    void compress(CompressionAlgorithm algorithm = CompressionAlgorithm::Zlib);
    void uncompress(CompressionAlgorithm algorithm = CompressionAlgorithm::Zlib,
                    std::size_t maxLength = kDefaultMaxInflated);
    void deflate() { compress(CompressionAlgorithm::Deflate); }
    void inflate() { uncompress(CompressionAlgorithm::Deflate); }

    // Objects in AMF 3 at the position.
    void writeObject(const rt::Value& value);
    // Throws EOFError on a truncated value and rt::Error on a broken one.
    rt::Value readObject();

    void clear();

    // The byte at index, 0 past the end.
    std::uint8_t get(std::size_t index) const { return index < data_.size() ? data_[index] : 0; }
    // Grows with zeros when index is past the end.
    void set(std::size_t index, std::uint8_t value);

    const Bytes& bytes() const { return data_; }
    Bytes& bytes() { return data_; }
    const std::uint8_t* data() const { return data_.data(); }
    ByteView view() const { return data_; }
    // The bytes as UTF-8 text, without a leading byte-order mark.
    std::string toString() const;

private:
    const std::uint8_t* take(std::size_t n);
    std::uint8_t* make(std::size_t n);
    template <class T>
    T readNumber();
    template <class T>
    void writeNumber(T value);

    Bytes data_;
    std::size_t position_ = 0;
    Endian endian_ = Endian::Big;
};

} // namespace rt::codec
