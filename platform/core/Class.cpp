/*
 * Keeps a process-wide map from class name to entry, filled by define and read by find and all.
 * Since a name keeps its first entry, classes can be compared by address, and subclass tests just
 * follow the base pointers upward.
 */
#include "core/Class.h"

#include <map>

#include "core/Object.h"

namespace rt {

std::string ClassInfo::shortName() const {
    auto pos = name_.find_last_of(".:");
    return pos == std::string::npos ? name_ : name_.substr(pos + 1);
}

bool ClassInfo::isSubclassOf(ClassRef other) const {
    for (ClassRef c = this; c; c = c->base())
        if (c == other) return true;
    return false;
}

namespace classes {
namespace {
// Entries live for the whole process so ClassRefs never dangle.
std::map<std::string, std::unique_ptr<ClassInfo>>& registry() {
    // Built on first use, so classes that register during static initialization find it ready
    // whatever the order of the source files.
    static std::map<std::string, std::unique_ptr<ClassInfo>> r;
    return r;
}
} // namespace

ClassRef define(const std::string& name, ClassRef base, ClassInfo::Factory factory) {
    auto& r = registry();
    auto it = r.find(name);
    // The base and factory of a repeated call are dropped.
    if (it != r.end()) return it->second.get();
    auto info = std::make_unique<ClassInfo>(name, base, std::move(factory));
    ClassRef ref = info.get();
    r.emplace(name, std::move(info));
    return ref;
}

ClassRef find(const std::string& name) {
    auto& r = registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second.get();
}

std::vector<ClassRef> all() {
    std::vector<ClassRef> out;
    for (auto& [n, c] : registry()) out.push_back(c.get());
    return out;
}
} // namespace classes

ClassRef classOf(const Object& object) { return object.classRef(); }

bool isInstanceOf(const Object* object, ClassRef cls) {
    return object && cls && object->classRef()->isSubclassOf(cls);
}

} // namespace rt
