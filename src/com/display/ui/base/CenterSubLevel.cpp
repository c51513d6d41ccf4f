/*
 * Fills a tab list from the numbered buttons of a skin and marks one of them as selected. A
 * subclass gives buildTabs a click handler and can pass the clicked tab to selectOnly to get its
 * number.
 */
#include "com/display/ui/base/CenterSubLevel.h"

#include "display/MouseEvent.h"
#include "talb/myTools/util/UIUtil.h"

namespace com::display::ui::base {

RT_DEFINE_CLASS(CenterSubLevel, "com.display.ui.base::CenterSubLevel", UISubLevel)
COM_DEFINE_SKINNED(CenterSubLevel)

CenterSubLevel::CenterSubLevel(const rt::ui::Skin& skin) : UISubLevel(skin) {}
CenterSubLevel::~CenterSubLevel() = default;

void CenterSubLevel::buildTabs(std::vector<std::shared_ptr<Tab>>& tabs, int count, const rt::Listener& onTab) {
    talb::myTools::util::UIUtil::builderList(contentAs<rt::DisplayObjectContainer>(), tabs, "b", 1, count);
    for (const auto& tab : tabs) {
        if (auto dot = tab->skinChild("redPoint")) dot->setVisible(false);
        tab->addEventListener(rt::MouseEvent::CLICK, onTab);
    }
}

// Tabs are compared by pointer. With three tabs and the second passed in, 1 and 3 are deselected
// and index 1 gives number 2.
int CenterSubLevel::selectOnly(const std::vector<std::shared_ptr<Tab>>& tabs, const std::shared_ptr<Tab>& tab) {
    int number = 0;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        tabs[i]->setSelected(tabs[i] == tab);
        if (tabs[i] == tab) number = int(i) + 1;
    }
    return number;
}

} // namespace com::display::ui::base
