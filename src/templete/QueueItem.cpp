#include "templete/QueueItem.h"

namespace templete {

void QueueItem::dispose(bool withContent) {
    text.clear();
    text.shrink_to_fit();
    if (withContent) content = nullptr;
}

} // namespace templete
