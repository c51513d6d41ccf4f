#pragma once
// One frame action: a function with its arguments, run when its frame comes up; a one-shot
// action is removed after it ran.
#include <optional>

#include "core/Value.h"

namespace olbrek::framework::animotion {

class FrameFunCell {
public:
    FrameFunCell(int frameId, rt::Function fun, std::optional<rt::Args> params = std::nullopt, bool disposable = false)
        : frameId(frameId), fun(std::move(fun)), params(std::move(params)), disposable(disposable) {}

    // Calls the function with the arguments, without a receiver.
    rt::Value run() const { return fun.call(params ? *params : rt::Args{}); }

    int frameId;
    rt::Function fun;
    std::optional<rt::Args> params;
    bool disposable;
};

} // namespace olbrek::framework::animotion
