#pragma once
// The base of the personal-centre screens; a full screen that adds nothing.
#include <memory>
#include <vector>

#include "com/display/ui/base/UISubLevel.h"
#include "core/Event.h"
#include "talb/myTools/ui/TouchScreenButton.h"

namespace com::display::ui::base {

class CenterSubLevel : public UISubLevel {
    RT_CLASS(CenterSubLevel)
public:
    explicit CenterSubLevel(const rt::ui::Skin& skin = {});
    ~CenterSubLevel() override;

protected:
    using Tab = talb::myTools::ui::TouchScreenButton;
    // The skin's tabs "b1".."b<count>" into tabs, their red points hidden, each clicking to onTab.
    void buildTabs(std::vector<std::shared_ptr<Tab>>& tabs, int count, const rt::Listener& onTab);
    // Selects tab alone; its number from 1, or 0 when it is none of tabs.
    static int selectOnly(const std::vector<std::shared_ptr<Tab>>& tabs, const std::shared_ptr<Tab>& tab);
};

} // namespace com::display::ui::base
