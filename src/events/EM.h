#pragma once
// The message to a host application that embeds this one: sent on the root, it bubbles up to the
// host. Its type is always CHECK_EM; md names the kind of message ("progress", "google").
#include <memory>
#include <string>

#include "core/Event.h"
#include "core/Value.h"

namespace events {

class EM : public rt::Event {
public:
    static constexpr const char* CHECK_EM = "listionEM";

    explicit EM(std::string md = "", rt::Value data = {});

    using rt::Event::type;
    // The type cannot change: assigning one is ignored.
    void type(const std::string&) {}

    std::string md;
    rt::Value data;
    // For a host to answer through; the application never calls it.
    rt::Function shellRecall;

    std::shared_ptr<rt::Event> clone() const override;
    std::string toString() const override;

    // Writes "events.EM:" and a tab, then the arguments joined with "][", to the console log.
    static void _trace(const rt::Args& args);
    template <class... A>
    static void _trace(const A&... args) {
        _trace(rt::Args{rt::Value(args)...});
    }
};

} // namespace events
