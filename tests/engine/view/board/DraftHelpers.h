#pragma once
// Helpers of the board's draft, upload and panel tests: the alerts as text, the pinned wall clock,
// a stroke across the canvas, and the drafts' files.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "device/NativeAlert.h"
#include "engine/view/board/DrawBoard.h"
#include "gpu/Stage.h"
#include "gpu/Texture.h"
#include "support/TempFolders.h"
#include "time/Clock.h"
#include "time/Date.h"

namespace drafttest {

// Alerts shown so far, as "message|button|button".
inline std::vector<std::string> alertLines(const rt::AlertLayer& alerts) {
    std::vector<std::string> out;
    for (const auto& a : alerts.shown()) {
        std::string line = a.message;
        for (const auto& b : a.buttons) line += "|" + b;
        out.push_back(line);
    }
    return out;
}

// The virtual wall clock at a UTC time (month 0-11).
inline void setWallClock(int year, int month, int day, int h, int m, int s) {
    auto* clock = dynamic_cast<rt::VirtualClock*>(&rt::clock());
    ASSERT_NE(clock, nullptr);
    clock->setWallMs(rt::Date::UTC(year, month, day, h, m, s));
}

// A brush stroke from (300, y) to (700, y).
inline void strokeOn(rt::gpu::Stage& stage, engine::view::board::DrawBoard& board, double y) {
    board.useBrush(rt::gpu::Texture::fromColor(16, 16, 0xFFFFFFFF), "B001b", 4, 1);
    stage.touch(1, rt::gpu::TouchPhase::Began, 300, y);
    for (int i = 1; i <= 4; ++i) stage.touch(1, rt::gpu::TouchPhase::Moved, 300 + 100 * i, y);
    stage.touch(1, rt::gpu::TouchPhase::Ended, 700, y);
}

inline std::string draftFile(const vindrel::test::TempFolders& folders, const std::string& name) {
    return folders.documents + "/tempImage/quillettemp/" + name;
}
inline std::string indexFile(const vindrel::test::TempFolders& folders) {
    return folders.storage + "/tempImage/quillettemp/config_draft.txt";
}
inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace drafttest
