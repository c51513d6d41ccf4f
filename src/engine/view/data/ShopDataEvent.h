#pragma once
// The shop data manager's answer to a price list, an exchange or an item picture.
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"

namespace engine::view::data {

class ShopDataEvent : public rt::Event {
public:
    explicit ShopDataEvent(std::string type) : rt::Event(std::move(type), false, false) {}
    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<ShopDataEvent>(*this); }

    // 1 the answer arrived, 0 the request failed.
    int code = -1;
    // "gouwudata", "duihuan" or the item code of a picture.
    std::string completetype;
    // The gold balance, or the picture (an rt::Bitmap).
    rt::Value paramete;
    // The answer's ok.
    rt::Value paramete2;
    // The answer's message.
    rt::Value paramete3;
};

} // namespace engine::view::data
