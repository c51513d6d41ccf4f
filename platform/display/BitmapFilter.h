#pragma once
// Filters as display-object properties. Assigning a list to DisplayObject::setFilters copies the
// filters (as the runtime does): changing a filter afterwards needs another assignment.
#include <memory>

#include "render/Filters.h"

namespace rt {

class BitmapFilter {
public:
    virtual ~BitmapFilter() = default;
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // The render module's description of the same filter.
    virtual render::Filter toRender() const = 0;
};

} // namespace rt
