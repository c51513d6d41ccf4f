/*
 * Edits the list of format runs in step with the text. Changes to a range share one pattern: clamp
 * the range, split the runs at both ends so that each lies wholly inside or outside, change whole
 * runs, then call normalize() to renumber and join them. Readers rely on the result: runs start at
 * 0, have no gaps and none is empty, so length() can use the last end.
 */
#include "display/TextFieldRuns.h"

#include <algorithm>

namespace rt {

void TextFieldRuns::reset(int length, const TextFormat& format) {
    runs_.clear();
    if (length > 0) runs_.push_back({0, length, format});
}

void TextFieldRuns::append(int length, const TextFormat& format) {
    if (length <= 0) return;
    const int end = this->length();
    if (!runs_.empty() && runs_.back().format == format) {
        runs_.back().end += length;
    } else {
        runs_.push_back({end, end + length, format});
    }
}

// An index on an existing boundary or outside the text changes nothing. Splitting [0, 10) at 4
// gives [0, 4) and [4, 10) with equal formats, which stay apart until normalize().
void TextFieldRuns::splitAt(int index) {
    for (size_t i = 0; i < runs_.size(); ++i) {
        Run& r = runs_[i];
        if (index > r.begin && index < r.end) {
            Run tail{index, r.end, r.format};
            r.end = index;
            // The insertion may move the vector's storage, so `r` must not be used after it.
            runs_.insert(runs_.begin() + long(i) + 1, tail);
            return;
        }
    }
}

// Uses only the length and order of the runs and counts positions afresh, so callers may leave
// stale or placeholder positions behind.
void TextFieldRuns::normalize() {
    std::vector<Run> out;
    out.reserve(runs_.size());
    int pos = 0;
    for (Run& r : runs_) {
        const int len = r.end - r.begin;
        if (len <= 0) continue;
        if (!out.empty() && out.back().format == r.format) {
            out.back().end += len;
        } else {
            out.push_back({pos, pos + len, std::move(r.format)});
        }
        pos += len;
    }
    runs_ = std::move(out);
}

// Example: replacing [1, 3) of a run [0, 5) by 4 characters keeps lengths 1 and 2 around the new
// 4, giving [0, 1), [1, 5), [5, 7).
void TextFieldRuns::replace(int begin, int end, int length, const TextFormat& format) {
    const int total = this->length();
    begin = std::clamp(begin, 0, total);
    end = std::clamp(end, begin, total);
    splitAt(begin);
    splitAt(end);
    std::vector<Run> out;
    bool inserted = false;
    auto insert = [&] {
        if (!inserted && length > 0) out.push_back({0, length, format});
        inserted = true;
    };
    for (const Run& r : runs_) {
        if (r.end <= begin) {
            out.push_back(r);
        } else if (r.begin >= end) {
            insert();
            out.push_back(r);
        }
    }
    // Covers a range that reaches the end of the text, where no later run triggered the insertion.
    insert();
    runs_ = std::move(out);
    normalize();
}

void TextFieldRuns::apply(const TextFormat& format, int begin, int end) {
    const int total = length();
    begin = std::clamp(begin, 0, total);
    end = std::clamp(end, begin, total);
    if (begin == end) return;
    splitAt(begin);
    splitAt(end);
    for (Run& r : runs_)
        if (r.begin >= begin && r.end <= end) r.format.merge(format);
    normalize();
}

void TextFieldRuns::setColor(uint32_t rgb) {
    for (Run& r : runs_) r.format.color = rgb;
    normalize();
}

TextFormat TextFieldRuns::at(int index, const TextFormat& fallback) const {
    if (runs_.empty()) return fallback;
    // An index at the end of the text, such as a caret there, reads the last character.
    index = std::clamp(index, 0, length() - 1);
    for (const Run& r : runs_)
        if (index < r.end) return r.format;
    return runs_.back().format;
}

TextFormat TextFieldRuns::common(int begin, int end) const {
    std::optional<TextFormat> acc;
    for (const Run& r : runs_) {
        if (r.end <= begin || r.begin >= end) continue;
        // The first overlapping run supplies the starting format and later ones only clear fields.
        // Without an overlap the result has every field unset.
        acc = acc ? acc->common(r.format) : r.format;
    }
    return acc.value_or(TextFormat());
}

} // namespace rt
