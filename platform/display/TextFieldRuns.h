#pragma once
// The per-character formats of a text field, kept as contiguous runs of full formats (every
// field set) covering the text; neighbours with equal formats are joined.
#include <vector>

#include "display/TextFormat.h"

namespace rt {

class TextFieldRuns {
public:
    struct Run {
        int begin = 0, end = 0; // UTF-16 units, [begin, end)
        TextFormat format;
        bool operator==(const Run&) const = default;
    };

    // `length` characters of one format.
    void reset(int length, const TextFormat& format);
    // Appends `length` characters of a format.
    void append(int length, const TextFormat& format);
    // Replaces [begin, end) by `length` characters of `format`.
    void replace(int begin, int end, int length, const TextFormat& format);
    // Merges the set fields of `format` into the characters of [begin, end).
    void apply(const TextFormat& format, int begin, int end);
    // Sets the colour of every character.
    void setColor(uint32_t rgb);

    int length() const { return runs_.empty() ? 0 : runs_.back().end; }
    // The format of the character at `index` (clamped into the text); `fallback` for an empty text.
    TextFormat at(int index, const TextFormat& fallback) const;
    // What the characters of [begin, end) have in common.
    TextFormat common(int begin, int end) const;
    const std::vector<Run>& runs() const { return runs_; }

private:
    // Splits the run holding `index` so that a run starts there.
    void splitAt(int index);
    void normalize();

    std::vector<Run> runs_;
};

} // namespace rt
