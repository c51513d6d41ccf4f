#pragma once
// The past themes: one title line over one sideways row of thumbnails per theme, the rows one
// under another in a vertical scroll area. A tap on a thumbnail opens that theme's handscroll
// screen in past-theme mode. Built once per run, on the first showing whose answer arrives.
//
// Skin: ui_gallery. Parts: backBtn.
// Sends: NEXT_UI for UICurrTheme ({Id, currUIID 9, Title}), PREV_UI.
// Requests: the past themes (past_topsics through Tavrin_Load); the pictures (rt::LoaderQueue).
#include <memory>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "com/display/ui/cards/GalleryCard.h"
#include "com/util/ContentScroll.h"
#include "com/util/PSContentScroll.h"
#include "display/MouseEvent.h"
#include "display/Point.h"
#include "display/TextField.h"
#include "net/LoaderQueue.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::gallery {

class UIGallery : public base::UISubLevel {
    RT_CLASS(UIGallery)
public:
    static constexpr const char* SKIN = "ui_gallery";
    static constexpr double SCROLL_W = 2078;
    static constexpr double SCROLL_H = 1386;
    static constexpr double SCROLL_Y = 150;
    static constexpr double FIRST_ROW_Y = 200;
    static constexpr double ROW_GAP = 150;
    static constexpr int PAST_MODE = 9;
    static constexpr int CONNECTIONS = 2;
    static constexpr double TAP_SLOP = 10;

    std::shared_ptr<talb::myTools::ui::TouchScreenButton> backBtn;

    explicit UIGallery(const rt::ui::Skin& skin = SKIN);
    ~UIGallery() override;

    void initFun() override;
    void destory() override;

    // For tests: the records, the rows of cards, the titles, the row scrollers and the scroll area.
    const rt::Array& records() const { return records_; }
    const std::vector<std::vector<std::shared_ptr<cards::GalleryCard>>>& rows() const { return rows_; }
    const std::vector<std::shared_ptr<rt::TextField>>& titles() const { return titles_; }
    const std::vector<std::shared_ptr<util::PSContentScroll>>& rowScrollers() const { return rowScrollers_; }
    const std::shared_ptr<util::ContentScroll>& scrollArea() const { return scroll_; }
    const std::shared_ptr<rt::LoaderQueue>& pictures() const { return queue_; }

private:
    void themesAnswer(const rt::Value& answer, int generation);
    void build(const rt::Array& themes);
    std::shared_ptr<rt::TextField> titleLine(const rt::Value& theme);

    void onBack(rt::Event& e);
    void onPress(rt::MouseEvent& e);
    void onRelease(rt::MouseEvent& e);
    void listenRelease(bool on);

    rt::Array records_;
    std::vector<std::vector<std::shared_ptr<cards::GalleryCard>>> rows_;
    std::vector<std::shared_ptr<rt::TextField>> titles_;
    std::vector<std::shared_ptr<util::PSContentScroll>> rowScrollers_;
    std::shared_ptr<util::ContentScroll> scroll_;
    std::shared_ptr<rt::LoaderQueue> queue_;
    std::weak_ptr<rt::Stage> releaseStage_;
    int pressedRow_ = -1, pressedCol_ = -1;
    rt::Point pressAt_;
    int generation_ = 0;
};

} // namespace com::display::ui::gallery
