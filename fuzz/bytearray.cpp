// ByteArray reads: the first byte picks the byte order, each later one a read; a read that runs
// past the end throws EOFError and leaves the position where it was.
#include "Fuzz.h"
#include "codec/ByteArray.h"
#include "core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t ops = std::min<std::size_t>(data[0] & 0x3F, size - 1);
    rt::codec::ByteArray ba(fuzz::bytes(data + 1 + ops, size - 1 - ops));
    ba.setEndian(data[0] & 0x40 ? rt::codec::Endian::Little : rt::codec::Endian::Big);
    for (std::size_t i = 0; i < ops; ++i) {
        const std::size_t before = ba.position();
        const std::uint8_t op = data[1 + i];
        try {
            switch (op % 12) {
            case 0: ba.readBoolean(); break;
            case 1: ba.readByte(); break;
            case 2: ba.readUnsignedShort(); break;
            case 3: ba.readShort(); break;
            case 4: ba.readInt(); break;
            case 5: ba.readUnsignedInt(); break;
            case 6: ba.readFloat(); break;
            case 7: ba.readDouble(); break;
            case 8: ba.readUTFBytes(op >> 4); break;
            case 9: ba.readUTF(); break;
            case 10: ba.readObject(); break;
            default: ba.setPosition(op >> 3); break;
            }
        } catch (const rt::codec::EOFError&) {
            FUZZ_CHECK(ba.position() == before);
        } catch (const rt::Error&) {
            FUZZ_CHECK(ba.position() == before);
        }
    }
    return 0;
}
