#pragma once
// The address table's builder state and root are shared with every other user of the table: a
// test that changes them keeps one of these to put them back.
#include <string>

#include "com/util/GlobalConstants.h"

namespace comtest {

class SavedAddressState {
public:
    SavedAddressState()
        : theme_(G::theme_id), parent_(G::parent_id), page_(G::page_index), artWork_(G::artWork_id),
          root_(G::SERVER_ROOT) {}
    ~SavedAddressState() {
        G::theme_id = theme_;
        G::parent_id = parent_;
        G::page_index = page_;
        G::artWork_id = artWork_;
        G::setServerRoot(root_);
    }
    SavedAddressState(const SavedAddressState&) = delete;
    SavedAddressState& operator=(const SavedAddressState&) = delete;

private:
    using G = com::util::GlobalConstants;
    std::string theme_, parent_, page_, artWork_, root_;
};

} // namespace comtest
