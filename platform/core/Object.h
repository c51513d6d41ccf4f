#pragma once
// Base of every runtime object: identity, class, a life token that callbacks hold weakly, and an
// optional bag of named values set at run time (the runtime's dynamic properties).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Class.h"
#include "core/Value.h"

namespace rt {

class Object : public std::enable_shared_from_this<Object> {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    static ClassRef staticClass();
    virtual ClassRef classRef() const { return staticClass(); }
    // The runtime's text form: "[object ClassName]".
    virtual std::string toString() const;

    // Expires when the object is destroyed; callbacks that may outlive it hold this.
    std::weak_ptr<void> lifeToken() const { return life_; }

    // Dynamic properties, kept in the order they were first set.
    Value getProp(const std::string& name) const;
    void setProp(const std::string& name, Value value);
    bool hasProp(const std::string& name) const;
    bool deleteProp(const std::string& name);
    std::vector<std::string> propNames() const;

    template <class T>
    std::shared_ptr<T> sharedAs() {
        return std::dynamic_pointer_cast<T>(weak_from_this().lock());
    }

private:
    std::shared_ptr<char> life_;
    std::unique_ptr<Record> props_;
};

} // namespace rt
