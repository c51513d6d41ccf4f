/*
 * Keeps a growable run of bytes with one position shared by reading and writing. Reads go through
 * take(), which throws at the end of the data without moving, and sequential writes go through
 * make(), which overwrites in place and grows the array as needed; both return a raw pointer that
 * holds only until the storage next changes. Multi-byte numbers follow the current endian setting,
 * while compression, clearing and text conversion work on the whole content whatever the position.
 */
#include "codec/ByteArray.h"

#include <bit>
#include <cstring>

namespace rt::codec {
namespace {

[[noreturn]] void endOfFile() { throw EOFError("Error #2030: End of file was encountered.", 2030); }
[[noreturn]] void outOfBounds() { throw rt::RangeError("Error #2006: The supplied index is out of bounds.", 2006); }

// Reverses the bytes through a byte buffer, so it serves floating-point types as well as integers:
// 0x1234 becomes 0x3412.
template <class T>
T byteSwap(T v) {
    std::uint8_t b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    for (std::size_t i = 0; i < sizeof(T) / 2; ++i) std::swap(b[i], b[sizeof(T) - 1 - i]);
    std::memcpy(&v, b, sizeof(T));
    return v;
}

} // namespace

// Growing fills with zeros and leaves the position alone; shrinking pulls the position back to the
// new end.
void ByteArray::setLength(std::size_t length) {
    data_.resize(length, 0);
    if (position_ > length) position_ = length;
}

// The match is exact, case included; any other text throws and leaves the setting as it was.
void ByteArray::setEndian(std::string_view text) {
    if (text == "bigEndian")
        endian_ = Endian::Big;
    else if (text == "littleEndian")
        endian_ = Endian::Little;
    else
        throw rt::ArgumentError("Error #2008: Parameter endian must be one of the accepted values.", 2008);
}

const std::uint8_t* ByteArray::take(std::size_t n) {
    if (n > bytesAvailable()) endOfFile();
    // Nothing is consumed, and the result may be null for an empty array, so it must not be
    // dereferenced.
    if (n == 0) return data_.data();
    const std::uint8_t* p = data_.data() + position_;
    position_ += n;
    return p;
}

std::uint8_t* ByteArray::make(std::size_t n) {
    // Only the missing part is added: with length 10, position 8 and n = 4, two bytes are
    // overwritten and the length becomes 12.
    if (position_ + n > data_.size()) data_.resize(position_ + n, 0);
    std::uint8_t* p = data_.data() + position_;
    position_ += n;
    return p;
}

template <class T>
T ByteArray::readNumber() {
    T v;
    // Copied with memcpy because the position need not be aligned for T.
    std::memcpy(&v, take(sizeof(T)), sizeof(T));
    bool big = endian_ == Endian::Big;
    // Swaps only when the requested order differs from the machine's own.
    if (big != (std::endian::native == std::endian::big)) v = byteSwap(v);
    return v;
}

template <class T>
void ByteArray::writeNumber(T v) {
    bool big = endian_ == Endian::Big;
    if (big != (std::endian::native == std::endian::big)) v = byteSwap(v);
    std::memcpy(make(sizeof(T)), &v, sizeof(T));
}

bool ByteArray::readBoolean() { return *take(1) != 0; }
// The cast extends the sign: 0xFF reads as -1 here and as 255 in readUnsignedByte.
int ByteArray::readByte() { return static_cast<std::int8_t>(*take(1)); }
unsigned ByteArray::readUnsignedByte() { return *take(1); }
int ByteArray::readShort() { return readNumber<std::int16_t>(); }
unsigned ByteArray::readUnsignedShort() { return readNumber<std::uint16_t>(); }
std::int32_t ByteArray::readInt() { return readNumber<std::int32_t>(); }
std::uint32_t ByteArray::readUnsignedInt() { return readNumber<std::uint32_t>(); }
double ByteArray::readFloat() { return readNumber<float>(); }
double ByteArray::readDouble() { return readNumber<double>(); }

// The text stops at the first zero byte, but the position still moves by the full length: reading
// 5 bytes of "ab", zero, "cd" returns "ab" and advances 5.
std::string ByteArray::readUTFBytes(std::size_t length) {
    const char* p = reinterpret_cast<const char*>(take(length));
    std::size_t n = 0;
    while (n < length && p[n] != '\0') ++n;
    return std::string(p, n);
}

std::string ByteArray::readUTF() {
    // The length and the text are taken together or not at all.
    std::size_t start = position_;
    std::size_t length = readUnsignedShort();
    // Reading the prefix has already moved the position by two, so it is put back before throwing.
    if (length > bytesAvailable()) {
        position_ = start;
        endOfFile();
    }
    return readUTFBytes(length);
}

void ByteArray::readBytes(ByteArray& target, std::size_t offset, std::size_t length) {
    // Zero means everything that is left, not nothing.
    if (length == 0) length = bytesAvailable();
    const std::uint8_t* p = take(length);
    // target may be this array, whose storage the resize can move.
    Bytes chunk(p, p + length);
    // The target only grows: a gap before offset is filled with zeros, bytes past the copied range
    // stay, and its position is not set. Since take() ran first, a read past the end throws before
    // the target is touched.
    if (target.data_.size() < offset + length) target.data_.resize(offset + length, 0);
    if (length) std::memcpy(target.data_.data() + offset, chunk.data(), length);
}

void ByteArray::writeBoolean(bool value) { *make(1) = value ? 1 : 0; }
// Keeps the low 8 bits, so 300 is stored as 44; writeShort likewise keeps the low 16.
void ByteArray::writeByte(int value) { *make(1) = static_cast<std::uint8_t>(value); }
void ByteArray::writeShort(int value) { writeNumber(static_cast<std::uint16_t>(value)); }
void ByteArray::writeInt(std::int32_t value) { writeNumber(value); }
void ByteArray::writeUnsignedInt(std::uint32_t value) { writeNumber(value); }
void ByteArray::writeFloat(double value) { writeNumber(static_cast<float>(value)); }
void ByteArray::writeDouble(double value) { writeNumber(value); }

void ByteArray::writeUTFBytes(std::string_view text) {
    if (text.empty()) return;
    std::memcpy(make(text.size()), text.data(), text.size());
}

void ByteArray::writeUTF(std::string_view text) {
    // The prefix is 16 bits and counts bytes, not characters. Checking first means that a text too
    // long writes nothing.
    if (text.size() > 0xFFFF) outOfBounds();
    writeShort(static_cast<int>(text.size()));
    writeUTFBytes(text);
}

void ByteArray::writeBytes(const ByteArray& source, std::size_t offset, std::size_t length) {
    // Must come before the subtractions below, which would wrap for an offset past the end. An
    // offset equal to the length passes and writes nothing.
    if (offset > source.length()) outOfBounds();
    if (length == 0) length = source.length() - offset;
    if (length > source.length() - offset) outOfBounds();
    // source may be this array: copy first.
    Bytes chunk(source.data_.begin() + static_cast<std::ptrdiff_t>(offset),
                source.data_.begin() + static_cast<std::ptrdiff_t>(offset + length));
    writeBytes(ByteView(chunk));
}

void ByteArray::writeBytes(ByteView bytes) {
    if (bytes.empty()) return;
    // make() can move the storage, so a view into this same array would dangle here; the overload
    // above passes a copy for that reason.
    std::memmove(make(bytes.size()), bytes.data(), bytes.size());
}

void ByteArray::compress(CompressionAlgorithm algorithm) {
    // An empty array stays empty instead of becoming a compressed stream of nothing.
    if (data_.empty()) return;
    data_ = algorithm == CompressionAlgorithm::Zlib ? zlibCompress(data_) : deflateRaw(data_);
    position_ = data_.size();
}

void ByteArray::uncompress(CompressionAlgorithm algorithm, std::size_t maxLength) {
    if (data_.empty()) return;
    auto result = algorithm == CompressionAlgorithm::Zlib ? zlibUncompress(data_, maxLength) : inflateRaw(data_, maxLength);
    // Thrown before data_ is replaced, so a failure keeps both the compressed bytes and the
    // position.
    if (!result) throw rt::IOError("Error #2058: There was an error decompressing the data.", 2058);
    data_ = std::move(result).value();
    position_ = 0;
}

void ByteArray::clear() {
    data_.clear();
    data_.shrink_to_fit();
    position_ = 0;
}

void ByteArray::set(std::size_t index, std::uint8_t value) {
    // Writing past the end extends the array with zeros: index 5 in an array of 3 gives length 6.
    // The position is not moved.
    if (index >= data_.size()) data_.resize(index + 1, 0);
    data_[index] = value;
}

std::string ByteArray::toString() const {
    std::size_t start = 0;
    // Drops a leading UTF-8 byte order mark. Zero bytes are kept, unlike in readUTFBytes.
    if (data_.size() >= 3 && data_[0] == 0xEF && data_[1] == 0xBB && data_[2] == 0xBF) start = 3;
    return std::string(reinterpret_cast<const char*>(data_.data()) + start, data_.size() - start);
}

} // namespace rt::codec
