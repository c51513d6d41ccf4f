#pragma once
// Base of the server records of the module: each record declares its fields under the names of
// the answer's keys, and setData fills them from a decoded JSON object.
//
// Until filled, int fields hold 0, real fields NaN and text fields nothing. An int takes the
// integer part of a number or of a numeric text, wrapped to 32 bits; a text field takes a number as
// its decimal text. Keys the record does not declare are logged and skipped.
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "core/Value.h"

namespace common {

class BaseData {
public:
    virtual ~BaseData() = default;

    // Fills the record and returns it, so that making and filling chain together.
    BaseData& setData(const rt::Value& object);

protected:
    using Slot = std::variant<int*, double*, std::string*>;
    // The record's field of that exact name, if it has one.
    virtual bool slot(const std::string& key, Slot& out) = 0;
};

// Records list their fields once: static constexpr Field FIELDS[] = {{"Id", &AboutVO::Id}, ...}.
template <class T>
class Record : public BaseData {
public:
    struct Field {
        const char* name;
        std::variant<int T::*, double T::*, std::string T::*> member;
    };

    T& setData(const rt::Value& object) {
        BaseData::setData(object);
        return static_cast<T&>(*this);
    }

protected:
    bool slot(const std::string& key, Slot& out) override {
        for (const Field& f : T::FIELDS) {
            if (key != f.name) continue;
            T& self = static_cast<T&>(*this);
            std::visit([&](auto member) { out = &(self.*member); }, f.member);
            return true;
        }
        return false;
    }
};

} // namespace common
