/*
 * Implements the root object: class, text form and dynamic properties, which sit in a Record
 * created by the first setProp; until then lookups answer as for an empty bag.
 */
#include "core/Object.h"

namespace rt {

ClassRef Object::staticClass() {
    static ClassRef c = classes::define("Object", nullptr, {});
    return c;
}

// The token's value is unused; only its lifetime matters, as lifeToken gives out weak references
// to it.
Object::Object() : life_(std::make_shared<char>(0)) {}
Object::~Object() = default;

std::string Object::toString() const { return "[object " + classRef()->shortName() + "]"; }

Value Object::getProp(const std::string& name) const { return props_ ? props_->get(name) : Value(); }

void Object::setProp(const std::string& name, Value value) {
    if (!props_) props_ = std::make_unique<Record>();
    props_->set(name, std::move(value));
}

bool Object::hasProp(const std::string& name) const { return props_ && props_->has(name); }

bool Object::deleteProp(const std::string& name) { return props_ && props_->remove(name); }

std::vector<std::string> Object::propNames() const { return props_ ? props_->keys() : std::vector<std::string>{}; }

} // namespace rt
