#pragma once
// One process-wide pool of reusable objects: a free list per class, last given back first handed
// out. The pool only knows free objects; it never resets, checks, caps or empties anything, so an
// object given back twice is handed out twice. Each pooled class resets itself before it gives
// itself back.
#include <cstddef>
#include <memory>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"

namespace talb::myTools::pools {

class ObjectPool {
public:
    ObjectPool() = delete;

    // The object given back last to the list of `type` (parameters are then ignored), or a new one
    // built by construct(type, parameters). Construction errors reach the caller.
    static std::shared_ptr<rt::Object> getObject(rt::ClassRef type, const rt::Args& parameters = {});
    template <class T>
    static std::shared_ptr<T> getObject(const rt::Args& parameters = {}) {
        return std::dynamic_pointer_cast<T>(getObject(T::staticClass(), parameters));
    }

    // Appends `object` to the list of `type`; without a type, to the list of its own most derived
    // class, so it never lands in a base class's list. A null object is ignored.
    static void disposeObject(const std::shared_ptr<rt::Object>& object, rt::ClassRef type = nullptr);

    // Drops every free object, for a new run of the app in the same process (the tests' runs): the
    // last run's screens would otherwise be handed out again, still answering the bus.
    static void clear();

    // Inspection: whether `type` has been named to the pool, and how many of it are free.
    static bool hasList(rt::ClassRef type);
    static std::size_t freeCount(rt::ClassRef type);
};

} // namespace talb::myTools::pools
