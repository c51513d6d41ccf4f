/*
 * Copies a decoded JSON object into a record's typed fields: setData asks the derived class's
 * slot() for the address of each key's field, and Assign converts the value by the type of that
 * pointer. Fields whose keys are absent keep their values.
 */
#include "common/BaseData.h"

#include "ui/Framework.h"
#include "ui/Log.h"

namespace common {

namespace {

struct Assign {
    const rt::Value& value;
    void operator()(int* f) const { *f = value.toInt(); }
    void operator()(double* f) const { *f = value.toNumber(); }
    // Null or undefined empties the text instead of going through toString.
    void operator()(std::string* f) const { *f = value.isNullish() ? std::string() : value.toString(); }
};

} // namespace

BaseData& BaseData::setData(const rt::Value& object) {
    if (object.isNullish()) {
        rt::ui::Framework::log()->debug("warn!data is null");
        return *this;
    }
    // An array or a plain value changes nothing and is not logged.
    if (!object.isRecord()) return *this;
    const rt::Record record = object.asRecord();
    for (const auto& [key, value] : record.entries()) {
        Slot s;
        if (!slot(key, s)) {
            rt::ui::Framework::log()->debug("warn! property " + key + " is not exist!");
            continue;
        }
        std::visit(Assign{value}, s);
    }
    return *this;
}

} // namespace common
