/*
 * Writes a script value as a marker byte plus body, and reads such bytes back. Encoder and Decoder
 * each recurse through value() and keep tables of texts, objects and traits whose indices come
 * only from order of appearance, so both sides must enter items at the same moments: a container
 * before its members, an empty text never. A container's entry stays open while its members are
 * handled, and a reference to an open entry is refused. Tables live for one top-level value, so
 * references never cross calls. Encoder reports trouble by throwing rt::RangeError, while Decoder
 * throws DecodeError, which amf3Decode turns into a failed Result.
 */
#include "codec/Amf3.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "codec/ByteArray.h"
#include "core/Object.h"

namespace rt::codec {
namespace {

// The byte that opens each value. Encoder emits kUndefined to kString, kArray and kObject; the
// others are met only when decoding, where kByteArray and kDictionary are refused.
enum Marker : std::uint8_t {
    kUndefined = 0x00,
    kNull = 0x01,
    kFalse = 0x02,
    kTrue = 0x03,
    kInteger = 0x04,
    kDouble = 0x05,
    kString = 0x06,
    kXmlDoc = 0x07,
    kDate = 0x08,
    kArray = 0x09,
    kObject = 0x0A,
    kXml = 0x0B,
    kByteArray = 0x0C,
    kVectorInt = 0x0D,
    kVectorUint = 0x0E,
    kVectorDouble = 0x0F,
    kVectorObject = 0x10,
    kDictionary = 0x11,
};

constexpr double kIntMin = -268435456.0;  // -2^28
constexpr double kIntMax = 268435455.0;   // 2^28 - 1
// Decoder calls itself once per nesting level, so this bounds its stack use on hostile or damaged
// input.
constexpr int kMaxDepth = 512;

// Holds a reference to the output and appends to it, so the buffer must outlive the encoder. One
// instance serves one top-level value, because its tables number what that value has already
// written.
class Encoder {
public:
    explicit Encoder(Bytes& out) : out_(out) {}

    void value(const rt::Value& v) {
        using T = rt::Value::Type;
        switch (v.type()) {
        case T::Undefined:
        case T::Function:
        case T::Class: out_.push_back(kUndefined); return;
        case T::Null: out_.push_back(kNull); return;
        case T::Boolean: out_.push_back(v.asBool() ? kTrue : kFalse); return;
        case T::Number: number(v.asNumber()); return;
        case T::String:
            out_.push_back(kString);
            string(v.asString());
            return;
        case T::Array: array(v.asArray()); return;
        // Records and object references take the same path: marker or back reference, traits, name
        // and value pairs, then an empty name as the end mark. The entry is closed only after
        // that, so a member leading back to the object is caught as a cycle.
        case T::Object: {
            rt::Record r = v.asRecord();
            Seen* seen = reference(r.identity(), kObject);
            if (!seen) return;
            beginObject();
            for (const auto& [key, member] : r.entries()) entry(key, member);
            string("");
            seen->open = false;
            return;
        }
        case T::Reference: {
            auto object = v.asObjectOrNull();
            if (!object) {
                out_.push_back(kNull);
                return;
            }
            Seen* seen = reference(object.get(), kObject);
            if (!seen) return;
            beginObject();
            for (const std::string& key : object->propNames()) entry(key, object->getProp(key));
            string("");
            seen->open = false;
            return;
        }
        }
        out_.push_back(kUndefined);
    }

private:
    // Writes 7 bits per byte, high bits first, with 0x80 meaning that more follows; a fourth byte
    // carries 8 full bits, giving 7+7+7+8 = 29. So 128 becomes 81 00, and 0x200000 becomes 80 C0
    // 80 00. Bits above the 29th are dropped, which is what turns a negative int32 into its 29-bit
    // form.
    void u29(std::uint32_t n) {
        n &= 0x1FFFFFFF;
        if (n < 0x80) {
            out_.push_back(static_cast<std::uint8_t>(n));
        } else if (n < 0x4000) {
            out_.push_back(static_cast<std::uint8_t>((n >> 7) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else if (n < 0x200000) {
            out_.push_back(static_cast<std::uint8_t>((n >> 14) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(((n >> 7) & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(n & 0x7F));
        } else {
            out_.push_back(static_cast<std::uint8_t>((n >> 22) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(((n >> 15) & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(((n >> 8) & 0x7F) | 0x80));
            out_.push_back(static_cast<std::uint8_t>(n & 0xFF));
        }
    }

    void number(double d) {
        // NaN and the infinities fail the range test, and negative zero is excluded because an
        // integer would lose its sign; all of these go out as doubles.
        if (d >= kIntMin && d <= kIntMax && d == std::floor(d) && !(d == 0 && std::signbit(d))) {
            out_.push_back(kInteger);
            // Going through int32 keeps two's complement: -1 becomes 0xFFFFFFFF, is masked to
            // 0x1FFFFFFF and goes out as FF FF FF FF.
            u29(static_cast<std::uint32_t>(static_cast<std::int32_t>(d)));
            return;
        }
        out_.push_back(kDouble);
        std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
        // Doubles are written high byte first whatever the machine's own byte order.
        for (int i = 7; i >= 0; --i) out_.push_back(static_cast<std::uint8_t>(bits >> (i * 8)));
    }

    // The empty text is never put in the table.
    void string(const std::string& s) {
        // 0x01 is a length of zero with the inline bit set. Since Decoder does not enter empty
        // texts either, later indices stay in step.
        if (s.empty()) {
            out_.push_back(0x01);
            return;
        }
        auto it = strings_.find(s);
        if (it != strings_.end()) {
            // The low bit tells the two forms apart: 0 for a table index, 1 for an inline length.
            // "abc" first goes out as 07 61 62 63, and if it got index 0, its next use is the
            // single byte 00. Member names and text values share this table.
            u29(static_cast<std::uint32_t>(it->second << 1));
            return;
        }
        // The flag bit leaves 28 of the 29 bits for the length; a longer text would be cut by the
        // mask in u29.
        if (s.size() > 0x0FFFFFFF) throw rt::RangeError("amf3: text too long");
        strings_.emplace(s, strings_.size());
        u29(static_cast<std::uint32_t>((s.size() << 1) | 1));
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // A table entry stays open while its body is written: a reference to it then would be a cycle,
    // which the reference-counted values could never free once decoded.
    struct Seen {
        std::size_t index;
        bool open = true;
    };

    // Writes the marker, then a reference for an object seen before (returning null); an object not
    // seen before is entered in the table and its body is the caller's to write, closing the entry.
    Seen* reference(const void* identity, std::uint8_t marker) {
        // Arrays and objects are numbered in one table, keyed by identity and not by content: two
        // equal but separate arrays are both written in full, while one array used twice is
        // written once and then referred to.
        out_.push_back(marker);
        auto it = objects_.find(identity);
        if (it != objects_.end()) {
            if (it->second.open) throw rt::RangeError("amf3: cyclic value");
            u29(static_cast<std::uint32_t>(it->second.index << 1));
            return nullptr;
        }
        // Elements of an unordered_map keep their address when it grows.
        return &objects_.emplace(identity, Seen{objects_.size()}).first->second;
    }

    // The header holds the element count with the inline bit, so 3 elements give 7. The empty text
    // after it ends the list of named members, which comes before the elements.
    void array(const rt::Array& a) {
        Seen* seen = reference(a.identity(), kArray);
        if (!seen) return;
        if (a.size() > 0x0FFFFFFF) throw rt::RangeError("amf3: array too long");
        u29(static_cast<std::uint32_t>((a.size() << 1) | 1));
        string("");  // no named members
        for (const rt::Value& item : a) value(item);
        seen->open = false;
    }

    void beginObject() {
        // Anonymous dynamic object without sealed members: traits inline once, then by reference.
        if (anonymousTraits_ < 0) {
            anonymousTraits_ = static_cast<long>(traitsCount_++);
            // 0x0B is binary 1011: inline object, inline traits, not externalizable, dynamic, with
            // a sealed count of zero in the bits above. The empty text that follows is the class
            // name.
            u29(0x0B);
            string("");
        } else {
            // Bit 0 set and bit 1 clear mean an inline object whose traits are a table index, here
            // 0, so later objects start with 0x01.
            u29(static_cast<std::uint32_t>((anonymousTraits_ << 2) | 0x01));
        }
    }

    void entry(const std::string& key, const rt::Value& member) {
        // An empty name would be read as the end of the member list and cut the object short, so
        // such a member is left out.
        if (key.empty() || member.isFunction() || member.isClass()) return;
        string(key);
        value(member);
    }

    Bytes& out_;
    std::unordered_map<std::string, std::size_t> strings_;
    std::unordered_map<const void*, Seen> objects_;
    long anonymousTraits_ = -1;
    std::size_t traitsCount_ = 0;
};

// Bytes of text that references may copy in one decode.
constexpr std::size_t kMaxReferencedText = std::size_t(64) << 20;

// Carries a message from any depth of the recursion up to amf3Decode, which catches it.
struct DecodeError {
    std::string message;
};

// Reads through a cursor into a view it does not own, so the input must outlive it. Every read
// passes need() first, which keeps pos_ within the input.
class Decoder {
public:
    explicit Decoder(ByteView in) : in_(in) {}

    rt::Value value(int depth) {
        if (depth > kMaxDepth) error("nesting too deep");
        std::uint8_t marker = byte();
        switch (marker) {
        case kUndefined: return rt::Value();
        case kNull: return rt::Value(nullptr);
        case kFalse: return rt::Value(false);
        case kTrue: return rt::Value(true);
        case kInteger: {
            std::uint32_t n = u29();
            // Sign-extend the 29 bits.
            std::int32_t i = (n & 0x10000000) ? static_cast<std::int32_t>(n | 0xE0000000u) : static_cast<std::int32_t>(n);
            return rt::Value(i);
        }
        case kDouble: return rt::Value(doubleValue());
        case kString: return rt::Value(string());
        case kXmlDoc:
        case kXml: {
            std::uint32_t header = u29();
            if (!(header & 1)) return objectRef(header >> 1);
            std::string text = bytes(header >> 1);
            // XML text is numbered among the objects, not the texts, so references to it arrive
            // through objectRef.
            objects_.push_back({rt::Value(text)});
            return rt::Value(std::move(text));
        }
        case kDate: {
            std::uint32_t header = u29();
            if (!(header & 1)) return objectRef(header >> 1);
            rt::Value v(doubleValue());
            objects_.push_back({v});
            return v;
        }
        case kArray: return array(depth);
        case kObject: return object(depth);
        case kVectorInt:
        case kVectorUint:
        case kVectorDouble:
        case kVectorObject: return vector(marker, depth);
        case kByteArray: error("byte arrays are not supported");
        case kDictionary: error("dictionaries are not supported");
        default: error("unknown marker " + std::to_string(marker));
        }
    }

    std::size_t position() const { return pos_; }

private:
    [[noreturn]] void error(const std::string& what) { throw DecodeError{"amf3: " + what}; }
    [[noreturn]] void truncated() { throw DecodeError{"amf3: truncated value"}; }

    void need(std::size_t n) {
        // Comparing with the bytes left, instead of adding n to pos_, cannot overflow; the
        // subtraction cannot wrap because pos_ never passes the end.
        if (in_.size() - pos_ < n) truncated();
    }
    std::uint8_t byte() {
        need(1);
        return in_[pos_++];
    }
    // Reverses Encoder::u29: three bytes give 7 bits each, and if all three have the high bit set,
    // the fourth adds 8. 81 00 gives (1 << 7) | 0 = 128.
    std::uint32_t u29() {
        std::uint32_t n = 0;
        for (int i = 0; i < 3; ++i) {
            std::uint8_t b = byte();
            n = (n << 7) | (b & 0x7F);
            if (!(b & 0x80)) return n;
        }
        return (n << 8) | byte();
    }
    double doubleValue() {
        need(8);
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = (bits << 8) | in_[pos_++];
        return std::bit_cast<double>(bits);
    }
    std::uint32_t u32() {
        need(4);
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i) n = (n << 8) | in_[pos_++];
        return n;
    }
    std::string bytes(std::size_t n) {
        need(n);
        std::string s(reinterpret_cast<const char*>(in_.data() + pos_), n);
        pos_ += n;
        return s;
    }
    std::string string() {
        std::uint32_t header = u29();
        if (!(header & 1)) {
            std::size_t index = header >> 1;
            if (index >= strings_.size()) error("string reference out of range");
            chargeCopy(strings_[index].size());
            return strings_[index];
        }
        std::string s = bytes(header >> 1);
        // Entered in reading order, so the first non-empty text has index 0, matching the
        // encoder's table.
        if (!s.empty()) strings_.push_back(s);
        return s;
    }
    rt::Value objectRef(std::size_t index) {
        if (index >= objects_.size()) error("object reference out of range");
        const Entry& e = objects_[index];
        // A container referring to itself, directly or through its members, would be a cycle of
        // reference counts that is never freed.
        if (e.open) error("reference to an object still being read");
        // Only texts are charged here; containers handed out by reference are shared, which is how
        // shared structures survive decoding.
        if (e.value.isString()) chargeCopy(e.value.asString().size());
        return e.value;
    }
    // A two-byte reference copies a whole earlier text, so a small input could ask for any amount
    // of memory: copies made through references share one budget.
    void chargeCopy(std::size_t n) {
        copied_ += n;
        if (copied_ > kMaxReferencedText) error("texts repeated by reference exceed " + std::to_string(kMaxReferencedText >> 20) + " MB");
    }
    // Each element takes at least one byte, so a count beyond the input is a lie.
    void checkCount(std::size_t count, std::size_t bytesEach = 1) {
        // Dividing the remaining bytes avoids the overflow that count * bytesEach could reach.
        // With 10 bytes left and 8 per element, a count of 2 is refused. Callers check before
        // reserving, so a false count cannot ask for a huge allocation.
        if (count > (in_.size() - pos_) / bytesEach) truncated();
    }

    rt::Value array(int depth) {
        std::uint32_t header = u29();
        if (!(header & 1)) return objectRef(header >> 1);
        std::size_t dense = header >> 1;
        std::size_t slot = objects_.size();
        rt::Array items;
        // The entry is made before any member is read because nested objects take the following
        // indices. It refers to the same array as items, so pushing to items fills the value
        // returned later.
        objects_.push_back({rt::Value(items), true});
        rt::Record named;
        for (;;) {
            std::string key = string();
            if (key.empty()) break;
            named.set(key, value(depth + 1));
        }
        // Checked only now because the elements follow the named members; what those took no
        // longer counts as input left.
        checkCount(dense);
        if (named.empty()) {
            items.items().reserve(dense);
            for (std::size_t i = 0; i < dense; ++i) items.push(value(depth + 1));
            objects_[slot].open = false;
            return objects_[slot].value;
        }
        // Named members need a record: indices first, then the names.
        rt::Record mixed;
        // Replacing the array is unnoticed elsewhere: the entry is still open, so no reference to
        // it can have been handed out. One element plus a member "x" gives a record with "0" and
        // "x".
        objects_[slot].value = rt::Value(mixed);
        for (std::size_t i = 0; i < dense; ++i) mixed.set(std::to_string(i), value(depth + 1));
        for (const auto& [key, member] : named.entries()) mixed.set(key, member);
        objects_[slot].open = false;
        return objects_[slot].value;
    }

    struct Traits {
        std::vector<std::string> sealed;
        bool dynamic = false;
    };

    // Header bits, lowest first: inline object, inline traits, externalizable, dynamic, then the
    // sealed member count. Sealed members come as bare values in the order of their names; dynamic
    // ones follow as name and value pairs up to an empty name.
    rt::Value object(int depth) {
        std::uint32_t header = u29();
        if (!(header & 1)) return objectRef(header >> 1);
        Traits traits;
        if (!(header & 2)) {
            std::size_t index = header >> 2;
            if (index >= traits_.size()) error("traits reference out of range");
            // A copy, not a reference: reading the members can add to traits_ and move its
            // elements.
            traits = traits_[index];
        } else {
            if (header & 4) error("externalizable objects are not supported");
            traits.dynamic = (header & 8) != 0;
            std::size_t count = header >> 4;
            // The name is dropped but must still be read, both to advance the cursor and to take
            // its place in the text table.
            string();  // class name
            checkCount(count);
            for (std::size_t i = 0; i < count; ++i) traits.sealed.push_back(string());
            // Entered before the members are read, since objects nested in them may refer to these
            // traits or add their own after them.
            traits_.push_back(traits);
        }
        rt::Record record;
        // An index is kept because nested values can grow objects_ and move its entries.
        const std::size_t slot = objects_.size();
        objects_.push_back({rt::Value(record), true});
        for (const std::string& key : traits.sealed) record.set(key, value(depth + 1));
        if (traits.dynamic) {
            for (;;) {
                std::string key = string();
                if (key.empty()) break;
                record.set(key, value(depth + 1));
            }
        }
        objects_[slot].open = false;
        return rt::Value(record);
    }

    rt::Value vector(std::uint8_t marker, int depth) {
        std::uint32_t header = u29();
        if (!(header & 1)) return objectRef(header >> 1);
        std::size_t count = header >> 1;
        byte();  // fixed length
        rt::Array items;
        const std::size_t slot = objects_.size();
        objects_.push_back({rt::Value(items), true});
        if (marker == kVectorObject) {
            // Read for its effect on the cursor and the text table, as with a class name.
            string();  // element type name
            checkCount(count);
        } else {
            // The numeric kinds have fixed widths, so the count is tested against 8 or 4 bytes per
            // element before the reserve.
            checkCount(count, marker == kVectorDouble ? 8 : 4);
        }
        items.items().reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            switch (marker) {
            case kVectorInt: items.push(rt::Value(static_cast<std::int32_t>(u32()))); break;
            case kVectorUint: items.push(rt::Value(u32())); break;
            case kVectorDouble: items.push(rt::Value(doubleValue())); break;
            default: items.push(value(depth + 1)); break;
            }
        }
        objects_[slot].open = false;
        return rt::Value(items);
    }

    ByteView in_;
    std::size_t pos_ = 0;
    std::vector<std::string> strings_;
    // Open is set for containers whose members are still being read; dates and XML texts are
    // complete when entered and keep the default.
    struct Entry {
        rt::Value value;
        bool open = false;
    };
    std::vector<Entry> objects_;
    std::size_t copied_ = 0;
    std::vector<Traits> traits_;
};

} // namespace

// Appends to out without clearing it. If encoding throws, the bytes written up to then remain
// there.
void amf3Encode(const rt::Value& value, Bytes& out) {
    Encoder encoder(out);
    encoder.value(value);
}

Bytes amf3Encode(const rt::Value& value) {
    Bytes out;
    amf3Encode(value, out);
    return out;
}

Result<rt::Value> amf3Decode(ByteView data, std::size_t* consumed) {
    Decoder decoder(data);
    try {
        rt::Value v = decoder.value(0);
        // Set only on success; after a failure the caller's variable keeps its old value.
        if (consumed) *consumed = decoder.position();
        return v;
    } catch (const DecodeError& e) {
        return fail(e.message);
    } catch (const std::bad_alloc&) {
        return fail("amf3: out of memory");
    }
}

void ByteArray::writeObject(const rt::Value& value) {
    // Encoding into a separate buffer first means a value that cannot be encoded throws before
    // this array or its position changes.
    Bytes encoded = amf3Encode(value);
    writeBytes(ByteView(encoded));
}

rt::Value ByteArray::readObject() {
    std::size_t consumed = 0;
    // The min keeps subspan within its precondition when the position lies past the end; decoding
    // then sees an empty input and reports it as truncated.
    auto result = amf3Decode(ByteView(data_).subspan(std::min(position_, data_.size())), &consumed);
    if (!result) {
        // Depends on the exact text thrown by Decoder::truncated(): changing that prefix would
        // turn end-of-file errors into plain ones.
        if (result.error().rfind("amf3: truncated", 0) == 0) throw EOFError("Error #2030: End of file was encountered.", 2030);
        throw rt::Error(result.error());
    }
    // Moved only after success, so a failed read can be tried again from the same place, for
    // instance once more data has arrived.
    position_ += consumed;
    return std::move(result).value();
}

} // namespace rt::codec
