#pragma once
// The messages tab of the own centre: the three categories (system, gold, likes) with their unread
// counts, dots, latest texts and dates from UserVO; a tap fades to the category's whole list,
// fetched from the message service, and zeroes its count.
//
// Skins: the overview clip (ui_information: a1-a3, title_txt1-3, redPoint1-3, _txt1-3,
// date_txt1-3, p1-p3), the detail msg_di (_txt, subBack), the rows msgTH (_txt1) and msgText
// (_txt1, fg_line). Tab 1's clip gives the counter _txt and the dot redPoint.
#include <memory>
#include <string>

#include "com/display/ui/pcenter/CenterPanel.h"
#include "com/display/ui/pcenter/PanelRequest.h"
#include "com/util/ContentScroll.h"
#include "core/Object.h"
#include "display/DisplayObjectContainer.h"
#include "display/TextField.h"
#include "tween/Tween.h"

namespace com::display::ui::pcenter {

class InformationPanel : public rt::Object, public CenterPanel {
    RT_CLASS(InformationPanel)
public:
    static constexpr double X = 443.35;
    static constexpr double Y = 179.15;
    static constexpr double FADE_SECONDS = 0.5;
    static constexpr double LIST_Y = 105;
    static constexpr double ITEM_DROP = 100;
    static constexpr double BOX_X = 58.05;
    static constexpr double BOX_W = 1440;
    static constexpr std::uint32_t BOX_LINE = 0xCCCCCC;
    static constexpr std::uint32_t BOX_FILL = 0x66CCFF;
    static constexpr double BOX_ALPHA = 0.2;

    InformationPanel(const std::shared_ptr<rt::DisplayObjectContainer>& overview,
                     const std::shared_ptr<rt::DisplayObjectContainer>& tab1);
    ~InformationPanel() override;

    void clean() override;

    std::shared_ptr<rt::DisplayObjectContainer> mc;
    std::shared_ptr<rt::DisplayObjectContainer> detail;
    std::shared_ptr<rt::DisplayObjectContainer> tab;
    std::shared_ptr<util::ContentScroll> list;

    // The list answer as the request hands it over (public for measuring).
    void completeHandler(const std::string& text);
    bool requesting() const { return request_.running(); }

private:
    struct Category {
        const char* title;
        double* count;
        std::string* latest;
        double* time;
        const std::string* url;
    };
    static Category category(int k);
    std::shared_ptr<rt::TextField> field(const std::shared_ptr<rt::DisplayObjectContainer>& from, const std::string& name) const;
    void writeLatest();
    void clickHandler(rt::Event& event);
    void showDetail();
    void onSubBack(rt::Event& event);
    void showMC();
    void removeList();
    void createTh(const std::string& title);
    void createItem(const std::string& message);
    void stopFade();

    PanelRequest request_;
    rt::tween::TweenPtr fade_;
    bool cleaned_ = false;
};

} // namespace com::display::ui::pcenter
