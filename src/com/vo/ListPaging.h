#pragma once
// The paging of a server list: page 1 at each rebuild, a further page only on a pull after the
// last page was laid out, at most 40 records of an answer used, and the end of the paging at the
// first refused or missing answer until the list is rebuilt.
#include <cstddef>
#include <optional>

#include "core/Value.h"

namespace com::vo {

class ListPaging {
public:
    static constexpr std::size_t PAGE_SIZE = 40;

    // Page 1, nothing laid out, paging open.
    void rebuild();
    // A pull with its page step: true (and the page grown by the step) when the last page was
    // laid out; the caller asks page() then. Nothing while a page is on its way or after the end.
    bool pull(int step);
    // The records of an answer to lay out, at most 40, the page then counting as laid out; none
    // when the answer is missing, not JSON, not ok 1 or without an array: the paging has ended.
    std::optional<rt::Array> accept(const rt::Value& answer);

    int page() const { return page_; }
    bool laidOut() const { return laidOut_; }
    bool ended() const { return ended_; }

private:
    int page_ = 1;
    bool laidOut_ = false;
    bool ended_ = false;
};

} // namespace com::vo
