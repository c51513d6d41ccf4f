#pragma once
// A panel and a board that record what the toolbar and the bars call on them, in one list, so a
// test sees the order across both.
#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/view/board/DrawBoard.h"
#include "engine/view/board/IBoardPanel.h"

namespace bartest {

using Calls = std::vector<std::string>;

inline std::string hexText(std::uint32_t c) {
    std::ostringstream o;
    o << "0x" << std::hex << std::uppercase << c;
    return o.str();
}
inline std::string num(double v) {
    std::ostringstream o;
    o << v;
    return o.str();
}

struct RecordingPanel : engine::view::board::IBoardPanel {
    std::shared_ptr<Calls> calls = std::make_shared<Calls>();
    std::set<std::string> tools; // the "useTool" names it has
    double alpha = 1;

    void closeSubBar() override { calls->push_back("closeSubBar"); }
    double currentAlpha() const override { return alpha; }
    bool useTool(const std::string& rest) override {
        const bool has = tools.count(rest) != 0;
        calls->push_back("panel.useTool:" + rest + (has ? ":true" : ":false"));
        return has;
    }
    void useToolScroll(double p) override { calls->push_back("useToolScroll:" + num(p)); }
    void openShop(const std::string& sign) override { calls->push_back("openShop:" + sign); }
    void tintColorButton(std::uint32_t c) override { calls->push_back("tintColorButton:" + hexText(c)); }
    void setColorButtonAlpha(double a) override { calls->push_back("setColorButtonAlpha:" + num(a)); }
};

struct RecordingBoard : engine::view::board::DrawBoard {
    std::shared_ptr<Calls> calls;
    std::set<std::string> tools;
    rt::gpu::TexturePtr lastTexture;

    explicit RecordingBoard(std::shared_ptr<Calls> shared) : calls(std::move(shared)) {}

    bool useTool(const std::string& rest) override {
        const bool has = tools.count(rest) != 0;
        calls->push_back("board.useTool:" + rest + (has ? ":true" : ":false"));
        return has;
    }
    void setColor(std::uint32_t c) override { calls->push_back("setColor:" + hexText(c)); }
    void setAlpha(double a) override { calls->push_back("setAlpha:" + num(a)); }
    void setBrushTip(rt::gpu::TexturePtr t, const std::string& name, double spacing) override {
        lastTexture = t;
        calls->push_back("setBrushTip:" + name + ":" + num(spacing));
    }
    void useBrush(rt::gpu::TexturePtr t, const std::string& name, double spacing, int direction) override {
        lastTexture = t;
        calls->push_back("useBrush:" + name + ":" + num(spacing) + ":" + std::to_string(direction));
    }
    void useStamp(rt::gpu::TexturePtr t, const std::string& name, const std::string& rotation) override {
        lastTexture = t;
        calls->push_back("useStamp:" + name + ":" + rotation);
    }
    void useScrape(rt::gpu::TexturePtr t, const std::string& name) override {
        lastTexture = t;
        calls->push_back("useScrape:" + name);
    }
    void addSticker(rt::gpu::TexturePtr t, const std::string& name) override {
        lastTexture = t;
        calls->push_back("addSticker:" + name);
    }
    void clearCanvas() override { calls->push_back("clearCanvas"); }
};

} // namespace bartest
