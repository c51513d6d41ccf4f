#pragma once
// The on-screen developer overlay: a white text box collecting printed lines and a menu beside it
// that switches text selection, the box, dragging, the redraw-region display and the frame-rate
// overlay. Until create() runs (and after destroy()) every print does nothing at all.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "core/Value.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "jorvTools/debug/StatsOverlay.h"

namespace jorvTools::debug {

class DebugText {
public:
    static constexpr int showWidth = 300;
    static constexpr int showHeight = 300;
    static constexpr int entryCount = 5;
    static constexpr std::uint32_t SELECTED_COLOR = 0xFF0000;
    static constexpr std::uint32_t UNSELECTED_COLOR = 0x66CCFF;
    // Outline colour of the redraw regions while their display is on.
    static constexpr std::uint32_t REDRAW_REGION_COLOR = 0x0000FF;
    static const std::array<std::string, entryCount> titleList;

    static DebugText& I();

    // Builds the overlay inside root and moves root to initObj's x and y (default (-380, -110)).
    void create(const std::shared_ptr<rt::DisplayObjectContainer>& root, const rt::Value& initObj = nullptr);
    // Appends one line (echoed to the trace output when openTrace) and shows the box.
    void print(const std::string& str, bool openTrace = true);
    // Takes everything down, the host's children of root included.
    void destroy();

    // ---- State, for hosts and tests -------------------------------------------------------------
    bool created() const { return root_ != nullptr; }
    std::shared_ptr<rt::DisplayObjectContainer> root() const { return root_; }
    std::shared_ptr<rt::TextField> textBox() const { return textBox_; }
    std::shared_ptr<rt::Sprite> background() const { return background_; }
    std::shared_ptr<rt::Sprite> menu() const { return menu_; }
    std::shared_ptr<rt::Sprite> menuBackground() const { return menuBackground_; }
    std::shared_ptr<rt::Sprite> entry(int index) const;
    bool selected(int index) const;
    std::uint32_t entryColor(int index) const;
    bool canDrag() const { return canDrag_; }
    bool dragging() const { return dragging_; }
    // The redraw-region switch; hosts that outline redrawn areas read it.
    bool redrawRegionsShown() const { return redrawRegions_; }
    std::shared_ptr<StatsOverlay> stats() const { return stats_; }

private:
    DebugText() = default;
    std::shared_ptr<rt::Sprite> makeEntry(int index);
    void paintEntry(int index);
    void press(int index);
    void onRootDown(rt::Event& event);
    void onStageUp(rt::Event& event);
    void endDrag();

    std::shared_ptr<rt::DisplayObjectContainer> root_;
    std::shared_ptr<rt::TextField> textBox_;
    std::shared_ptr<rt::Sprite> background_;
    std::shared_ptr<rt::Sprite> menu_;
    std::shared_ptr<rt::Sprite> menuBackground_;
    std::array<std::shared_ptr<rt::Sprite>, entryCount> entries_{};
    std::array<bool, entryCount> selectedList_{true, true, true, false, false};
    std::weak_ptr<rt::Stage> dragStage_;
    bool canDrag_ = true;
    bool dragging_ = false;
    bool redrawRegions_ = false;
    std::shared_ptr<StatsOverlay> stats_;
};

} // namespace jorvTools::debug
