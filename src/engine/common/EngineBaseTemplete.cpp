/*
 * Registers the data holders' base class and formats dates through the C library.
 */
#include "engine/common/EngineBaseTemplete.h"

#include <ctime>

namespace engine::common {

RT_DEFINE_CLASS(EngineBaseTemplete, "engine::common::EngineBaseTemplete", rt::EventDispatcher)

std::string EngineBaseTemplete::transDate(std::int64_t seconds) {
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0: 124, 0 and 5 give "2024-1-5".
    return std::to_string(local.tm_year + 1900) + "-" + std::to_string(local.tm_mon + 1) + "-" +
           std::to_string(local.tm_mday);
}

} // namespace engine::common
