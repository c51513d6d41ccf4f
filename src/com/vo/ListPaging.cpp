/*
 * Gates page requests with two flags: accept opens the gate for one pull, pull closes it again,
 * and a refusal shuts it until rebuild.
 */
#include "com/vo/ListPaging.h"

#include "com/vo/DrawingRecord.h"

namespace com::vo {

void ListPaging::rebuild() {
    page_ = 1;
    laidOut_ = false;
    ended_ = false;
}

bool ListPaging::pull(int step) {
    if (!laidOut_ || ended_) return false;
    // Cleared before the caller asks, so a second pull ahead of the answer returns false: with
    // step 1 the page goes from 1 to 2, not 3.
    laidOut_ = false;
    page_ += step;
    return true;
}

std::optional<rt::Array> ListPaging::accept(const rt::Value& answer) {
    const rt::Value records = DrawingRecord::okRecords(DrawingRecord::decode(answer));
    if (!records.isArray()) {
        ended_ = true;
        laidOut_ = false;
        return std::nullopt;
    }
    rt::Array page = records.asArray();
    if (page.size() > PAGE_SIZE) page = page.slice(0, long(PAGE_SIZE));
    // A good answer arriving after the end still returns its records, but pulls stay refused.
    laidOut_ = !ended_;
    return page;
}

} // namespace com::vo
