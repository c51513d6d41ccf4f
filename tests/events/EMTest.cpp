// The host message: fixed type, bubbling, copies and its console line.
#include <gtest/gtest.h>

#include "core/Log.h"
#include "display/Sprite.h"
#include "events/EM.h"

using events::EM;

namespace {

TEST(EM, TheTypeStaysListionEM) {
    EM em("progress");
    // The assignment has no effect, so a listener registered under CHECK_EM still receives the
    // message.
    em.type("other");
    EXPECT_EQ(em.type(), "listionEM");
    EXPECT_EQ(std::string(EM::CHECK_EM), "listionEM");
    EXPECT_TRUE(em.bubbles());
    EXPECT_FALSE(em.cancelable());
}

TEST(EM, BubblesFromAChildToTheRoot) {
    auto root = std::make_shared<rt::Sprite>();
    auto child = std::make_shared<rt::Sprite>();
    root->addChild(child);
    std::string md;
    // Copied out inside the listener because the phase describes the dispatch in progress: the
    // child is the target, so the root sees the bubbling phase.
    int phase = 0;
    root->addEventListener(EM::CHECK_EM, rt::Listener([&](rt::Event& e) {
                               md = dynamic_cast<EM&>(e).md;
                               phase = e.eventPhase();
                           }));
    EM em("google", 1);
    child->dispatchEvent(em);
    EXPECT_EQ(md, "google");
    EXPECT_EQ(phase, rt::Event::BUBBLING_PHASE);
}

TEST(EM, ACopyKeepsMdAndData) {
    rt::Record data{{"bytesLoaded", 5}};
    EM em("progress", data);
    // clone() hands back a base event; the cast shows that the copy is still an EM and did not
    // lose its own fields.
    auto copy = std::dynamic_pointer_cast<EM>(em.clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->md, "progress");
    EXPECT_TRUE(copy->data.asRecord().sameAs(data));
    EXPECT_EQ(copy->type(), "listionEM");
    EXPECT_NE(em.toString().find("events.EM"), std::string::npos);
    EXPECT_NE(em.toString().find("progress"), std::string::npos);
}

TEST(EM, TraceJoinsItsArgumentsAfterTheClassName) {
    rt::log::Capture capture;
    // Arguments are joined by "][" behind the class name and a tab, so 1 and "a" give "1][a"; a
    // call without arguments still writes one line, the bare prefix.
    EM::_trace(1, "a");
    EM::_trace();
    auto lines = capture.lines(rt::LogLevel::Trace);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "events.EM:\t1][a");
    EXPECT_EQ(lines[1], "events.EM:\t");
}

} // namespace
