/*
 * Stands in for the drawing engine by writing down what the app asks of it. The overrides do not
 * call the base class, so a call here starts no drawing or playback; it adds a line to one shared
 * list and, where useful, keeps the arguments. Data flows back to the app in two ways only: events
 * sent with fire, and the reward. A test usually notes the length of the list, acts, and reads the
 * new lines with since.
 */
#pragma once
// A scripted drawing engine behind the real facade's interface: every call is recorded in order as
// a line ("startDrawBoard(21,1254)", "setDrawColor(0xFF336699)"), events come only when the test
// fires them, and the gold reward is whatever the test sets. Header-only: only suites that link the
// app's code include it.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/TVQQuilletViewMain.h"

namespace vindrel::test {

class ScriptedQuilletView : public engine::TVQQuilletViewMain {
public:
    // Only grows; nothing here clears it, so later checks start from a remembered length.
    std::vector<std::string> calls;
    double reward = 0;
    // initapp's arguments.
    std::shared_ptr<rt::Stage> initStage;
    std::string initAppid, initAppleid, initVersion;
    std::shared_ptr<rt::DisplayObjectContainer> playHost;
    std::shared_ptr<rt::Bitmap> drawn;

    // Sends a plain event that carries nothing but its type. It lives on the stack, so a listener
    // must not keep its address.
    void fire(const std::string& type) {
        rt::Event e(type);
        dispatchEvent(e);
    }
    // The calls after the first `skip` ones.
    std::vector<std::string> since(std::size_t skip) const {
        // With five calls and skip 3 this gives the last two; the check keeps the start iterator
        // within the list when skip is larger.
        return skip >= calls.size() ? std::vector<std::string>{} : std::vector<std::string>(calls.begin() + long(skip), calls.end());
    }

    void initapp(const std::shared_ptr<rt::Stage>& stage, const std::string& appid, const std::string& appleid,
                 const std::string& appVersion) override {
        initStage = stage, initAppid = appid, initAppleid = appleid, initVersion = appVersion;
        calls.push_back("initapp(" + appid + "," + appleid + "," + appVersion + ")");
    }
    void startDrawBoard(const std::string& themeID, const std::string& parentID) override {
        calls.push_back("startDrawBoard(" + themeID + "," + parentID + ")");
    }
    void setSampleImage(const std::string& imgurl) override { calls.push_back("setSampleImage(" + imgurl + ")"); }
    void setViewImage(const std::vector<std::string>& imgs) override {
        std::string list;
        // Two images are joined as a.png,b.png, and an empty list gives setViewImage().
        for (const auto& i : imgs) list += (list.empty() ? "" : ",") + i;
        calls.push_back("setViewImage(" + list + ")");
    }
    void setDrawColor(std::uint32_t c) override {
        char hex[16];
        std::snprintf(hex, sizeof hex, "0x%08X", c);
        calls.push_back(std::string("setDrawColor(") + hex + ")");
    }
    void setCustomDraw() override { calls.push_back("setCustomDraw()"); }
    void setDraw(const std::shared_ptr<rt::Bitmap>& bm) override {
        // The line shows only the size, so the bitmap itself is kept for a look at its pixels. A
        // null bitmap and one without data both read as null.
        drawn = bm;
        auto data = bm ? bm->bitmapData() : nullptr;
        calls.push_back("setDraw(" + (data ? std::to_string(data->width()) + "x" + std::to_string(data->height()) : "null") + ")");
    }
    void setDrawDraft() override { calls.push_back("setDrawDraft()"); }
    void startPlayBoard(double playx, double playy, double playwidth, double playheight, const std::string& recordURL,
                        const std::shared_ptr<rt::DisplayObjectContainer>& board) override {
        playHost = board;
        // Fractions are cut off, not rounded: 10.9 is recorded as 10.
        auto n = [](double v) { return std::to_string(long(v)); };
        calls.push_back("startPlayBoard(" + n(playx) + "," + n(playy) + "," + n(playwidth) + "," + n(playheight) + "," +
                        recordURL + "," + (board ? "host" : "null") + ")");
    }
    void pausePlayBoard() override { calls.push_back("pausePlayBoard()"); }
    void resumPlayBoard() override { calls.push_back("resumPlayBoard()"); }
    // Asking for the reward is recorded too, so it counts among the lines that since returns.
    double getDrawSuccessGlodNumber() override {
        calls.push_back("getDrawSuccessGlodNumber()");
        return reward;
    }
    void stop() override { calls.push_back("stop()"); }
};

} // namespace vindrel::test
