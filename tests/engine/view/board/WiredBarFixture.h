#pragma once
// A bar of type Bar wired to a recording panel and board that share one call list.
#include <memory>

#include "BarFixture.h"
#include "Recorders.h"

namespace bartest {

template <class Bar>
struct WiredBarFixture : BarFixture {
    std::shared_ptr<RecordingPanel> panel = std::make_shared<RecordingPanel>();
    std::shared_ptr<RecordingBoard> board;
    std::shared_ptr<Bar> bar;

    void SetUp() override {
        BarFixture::SetUp();
        board = std::make_shared<RecordingBoard>(panel->calls);
    }
    void TearDown() override {
        if (bar) bar->release();
        BarFixture::TearDown();
    }
    // A new bar on the stage where it places itself.
    void place() {
        wire();
        stage->addChild(bar);
    }
    // A new bar on the stage at x, y.
    void place(double x, double y) {
        wire();
        bar->setX(x);
        bar->setY(y);
        stage->addChild(bar);
    }
    Calls& calls() { return *panel->calls; }

private:
    void wire() {
        bar = std::make_shared<Bar>();
        bar->drawpanel = panel;
        bar->drawboard = board;
    }
};

} // namespace bartest
