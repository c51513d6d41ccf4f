#pragma once
// The screen registry: which skin symbol each screen and box class is built from, and the one
// skinned instance of each class, made on first request and put straight into the object pool.
// Callers then take it with ObjectPool::getObject(cls).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Class.h"
#include "core/Object.h"
#include "core/Value.h"

namespace com::manager {

class LoadUIManager {
public:
    using Handler = std::function<void(const rt::Value&)>;

    static std::shared_ptr<LoadUIManager> I();
    // Drops the registry (bindings and made instances are forgotten, the pool keeps what it holds).
    static void destory();

    // Binds the app's screens and boxes to their skins.
    LoadUIManager();

    // Writes the console line, then: an unbound class prints "没有绑定界面：" and the class on the
    // debug text and calls fHand(data); otherwise the class's instance is made when it has none
    // yet, and rHand(data) is called. Synchronous. showLoading has no effect.
    void showUI(rt::ClassRef cls, const Handler& rHand = {}, const Handler& fHand = {}, const rt::Value& data = {},
                bool showLoading = true);

    // Binds (or binds again) a class to a skin symbol; the class must be built from its skin by
    // the pools (its constructor takes the skin).
    void bindUI(rt::ClassRef cls, const std::string& skin);
    bool isBound(rt::ClassRef cls) const;
    // The skin symbol of a bound class; empty otherwise.
    std::string skinOf(rt::ClassRef cls) const;
    // The class's one skinned instance while it lives, wherever it is (pool or display); null
    // before it was made.
    std::shared_ptr<rt::Object> instanceOf(rt::ClassRef cls) const;
    // The table in binding order.
    const std::vector<std::pair<rt::ClassRef, std::string>>& bindings() const { return bindings_; }

private:
    std::vector<std::pair<rt::ClassRef, std::string>> bindings_;
    std::vector<std::pair<rt::ClassRef, std::weak_ptr<rt::Object>>> made_;
};

} // namespace com::manager
