#include "talb/myTools/pools/ObjectPool.h"

#include <unordered_map>
#include <vector>

#include "talb/myTools/pools/construct.h"

namespace talb::myTools::pools {

namespace {

using FreeList = std::vector<std::shared_ptr<rt::Object>>;

// Never destroyed: pooled objects live until the process ends, and tearing display objects down
// during static destruction would race the runtime's own statics.
std::unordered_map<rt::ClassRef, FreeList>& table() {
    static auto* lists = new std::unordered_map<rt::ClassRef, FreeList>();
    return *lists;
}

} // namespace

std::shared_ptr<rt::Object> ObjectPool::getObject(rt::ClassRef type, const rt::Args& parameters) {
    FreeList& list = table()[type];
    if (!list.empty()) {
        std::shared_ptr<rt::Object> object = std::move(list.back());
        list.pop_back();
        return object;
    }
    return construct(type, parameters);
}

void ObjectPool::disposeObject(const std::shared_ptr<rt::Object>& object, rt::ClassRef type) {
    if (!object) return;
    if (!type) type = rt::classOf(*object);
    table()[type].push_back(object);
}

void ObjectPool::clear() {
    // Emptied before the objects go, in case one gives something back as it is destroyed.
    auto gone = std::move(table());
    table().clear();
    gone.clear();
}

bool ObjectPool::hasList(rt::ClassRef type) { return table().count(type) != 0; }

std::size_t ObjectPool::freeCount(rt::ClassRef type) {
    auto it = table().find(type);
    return it == table().end() ? 0 : it->second.size();
}

} // namespace talb::myTools::pools
