#pragma once
// Readings of the server's drawing records that every card and list shares: ids compared as
// numbers, whether the author has an avatar, the canvas colour, and the decoding of an answer.
#include <cstdint>

#include "core/Value.h"

namespace com::vo {

class DrawingRecord {
public:
    // Ids come as numbers or decimal texts; a text that is no number equals nothing.
    static bool sameId(const rt::Value& a, const rt::Value& b);
    // No avatar when the field is absent, null, or loosely 0 (0, "0", "").
    static bool hasAvatar(const rt::Value& record);
    // "#" and six hexadecimal digits as an opaque colour; anything else opaque white.
    static std::uint32_t bgColor(const rt::Value& record);
    static std::uint32_t parseColor(const rt::Value& text);
    // The answer text decoded to an object; undefined for no answer, other JSON or broken JSON.
    static rt::Value decode(const rt::Value& answer);
    // ok 1: the answer's data when it is an array; undefined otherwise.
    static rt::Value okRecords(const rt::Value& decoded);
};

} // namespace com::vo
