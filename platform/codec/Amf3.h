#pragma once
// AMF 3, the runtime's object encoding, for rt::Value.
// Encoding: undefined, null, booleans; numbers with an integral value in [-2^28, 2^28) as U29
// integers, all others as doubles; texts with the string reference table; arrays as their dense
// part; records and object references as anonymous dynamic objects (the first one's traits inline,
// later ones by reference). Arrays and records seen before are written as references, so shared
// structures survive; a cyclic value throws rt::RangeError, since decoded cycles could never be
// freed. Functions and class references become undefined, and are left
// out as members of objects.
#include <cstddef>

#include "codec/Result.h"
#include "core/Value.h"

namespace rt::codec {

void amf3Encode(const rt::Value& value, Bytes& out);
Bytes amf3Encode(const rt::Value& value);

// One value from the start of data; consumed, when given, receives the number of bytes it took.
// Typed objects decode as records (the class name is dropped), dates as their milliseconds,
// XML as its text, vectors as arrays, arrays with named members as records. Byte arrays,
// dictionaries and externalizable objects are errors, and so are nesting deeper than 512 levels,
// references outside the tables, references to a container still being read (a cycle) and
// lengths beyond the input. The error of a value cut short
// starts with "amf3: truncated".
Result<rt::Value> amf3Decode(ByteView data, std::size_t* consumed = nullptr);

} // namespace rt::codec
