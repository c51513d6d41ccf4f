// The date text of server times, and the holder of the data managers.
#include <gtest/gtest.h>

#include "common/AllTemplete.h"
#include "jorvTools/TzGuard.h"

namespace {

// Checks that server seconds become a local date text and that the shared holder of the data
// managers is made once.
TEST(BaseTempleteTest, TransDateIsTheLocalDateWithoutLeadingZeros) {
    // 1420041600 is 16:00 on 31 December 2014 in UTC and already midnight of 1 January in
    // Shanghai, so the zone decides even the year. Etc/GMT-14 lies 14 hours ahead of UTC, despite
    // the minus sign.
    struct Case {
        const char* zone;
        double seconds;
        const char* expected;
    } cases[] = {
        {"UTC", 1425686400, "2015-3-7"},      {"Asia/Shanghai", 1425686400, "2015-3-7"},
        {"Etc/GMT-14", 1425686400, "2015-3-7"},
        {"Asia/Shanghai", 1420041600, "2015-1-1"}, {"UTC", 1420041600, "2014-12-31"},
        {"UTC", 0, "1970-1-1"},               {"Etc/GMT-14", 0, "1970-1-1"},
    };
    common::BaseTemplete t;
    for (const Case& c : cases) {
        jorvtest::TzGuard tz(c.zone);
        EXPECT_EQ(t.transDate(c.seconds), c.expected) << c.zone << " " << c.seconds;
    }
}

TEST(BaseTempleteTest, TheHolderAndItsManagersAreMadeOnce) {
    // Starts without a holder, whatever ran before; the reset at the end leaves none behind for
    // later tests.
    common::AllTemplete::resetForTests();
    const auto& first = common::AllTemplete::instance();
    auto about = first->aboutDataMgr;
    const auto& second = common::AllTemplete::instance();
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->aboutDataMgr, about);
    EXPECT_TRUE(second->marqueeDataMgr && second->famkuiDataMgr && second->tuijianlistMgr);
    // The same event texts in every manager.
    EXPECT_EQ(second->aboutDataMgr->EVTcomplete, "ExpreessionDataMgr_event_complete");
    EXPECT_EQ(second->famkuiDataMgr->EVTerror, "ExpreessionDataMgr_event_error");
    EXPECT_EQ(second->marqueeDataMgr->EVTprogress, "ExpreessionDataMgr_event_progress");
    common::AllTemplete::resetForTests();
}

} // namespace
