#pragma once
// One current theme on the theme home's strip: a panel in the theme's colour with its title, its
// description, the period and closing-date line, and the theme picture (a load percentage until it
// arrives). A tap opens the theme's handscroll screen with the record itself.
//
// No skin: everything is drawn here. The home drives it: initVars, initWork, setColor,
// initShowInfo, initImage; closeLoad when it clears its strip.
// Sends: NEXT_UI for UICurrTheme. Requests: the picture ThemeImage (rt::Loader).
#include <memory>
#include <string>

#include "core/Value.h"
#include "display/Bitmap.h"
#include "display/Shape.h"
#include "display/Sprite.h"
#include "display/TextField.h"
#include "display/TouchEvent.h"
#include "net/Loader.h"

namespace com::display::ui::theme {

class ThemePoster : public rt::Sprite {
    RT_CLASS(ThemePoster)
public:
    // The panel's line, and a release at most this far from its press (horizontally) is a tap.
    static constexpr std::uint32_t LINE_COLOR = 0x666666;
    static constexpr double LINE_ALPHA = 0.5;
    static constexpr double TAP_SLOP = 10;
    static constexpr double PICTURE_Y = 260;

    ThemePoster();
    ~ThemePoster() override;

    void initVars(double x, double y, double w, double h, const rt::Value& record);
    void initWork();
    void setColor();
    void initShowInfo();
    void initImage();
    // Stops the picture load: nothing it brings, or fails to bring, touches the poster or the
    // loading overlay any more.
    void closeLoad();

    // The current-theme record.
    rt::Value key;

    // For tests: the panel, the texts, the percentage text and the picture (null when absent).
    const std::shared_ptr<rt::Shape>& panel() const { return panel_; }
    const std::shared_ptr<rt::TextField>& titleText() const { return title_; }
    const std::shared_ptr<rt::TextField>& descriptionText() const { return description_; }
    const std::shared_ptr<rt::TextField>& periodText() const { return period_; }
    const std::shared_ptr<rt::TextField>& percentText() const { return percent_; }
    const std::shared_ptr<rt::Bitmap>& picture() const { return picture_; }
    bool loading() const { return loader_ != nullptr; }

    // "期数:共N期\t\t截止日期: Y-M-D".
    static std::string periodLine(const rt::Value& record);
    // "已加载： N%"; an unknown total counts as nothing loaded.
    static std::string percentLine(double loaded, double total);

private:
    void drawPanel(std::uint32_t fill);
    std::shared_ptr<rt::TextField> addText(double x, double y, double width, double size, const char* align,
                                           const std::string& text, bool grows);
    void onProgress(rt::Event& e);
    void onLoaded(rt::Event& e);
    void onFailed(rt::Event& e);
    void onTouchBegin(rt::TouchEvent& e);
    void onTouchEnd(rt::TouchEvent& e);

    double x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    double pressX_ = 0;
    std::shared_ptr<rt::Shape> panel_;
    std::shared_ptr<rt::TextField> title_, description_, period_, percent_;
    std::shared_ptr<rt::Bitmap> picture_;
    std::shared_ptr<rt::Loader> loader_;
};

} // namespace com::display::ui::theme
