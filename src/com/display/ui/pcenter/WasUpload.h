#pragma once
// The own uploads grid (the personal centre's tab 2), with the share mode of the host's toggle:
// frame 2 lays an overlay over every card present, whose tap keeps a snapshot of the card and
// opens the share box for its drawing; frame 1 takes the overlays off.
#include <memory>
#include <vector>

#include "com/display/ui/pcenter/CenterGrid.h"
#include "display/MovieClip.h"

namespace com::display::ui::pcenter {

class WasUpload : public CenterGrid {
    RT_CLASS(WasUpload)
public:
    static constexpr const char* OVERLAY = "ui_shareUp";

    WasUpload(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const std::shared_ptr<rt::MovieClip>& share_up);
    ~WasUpload() override;

    std::shared_ptr<rt::MovieClip> share_up;
    std::vector<std::shared_ptr<rt::DisplayObject>> shareArr;

protected:
    std::string pageURL(int page) const override;
    void beforeClean() override;

private:
    void onToggle(rt::Event& event);
    void shapeHandler(rt::Event& event);
    void cleanShare();
};

} // namespace com::display::ui::pcenter
