#pragma once
// What the personal centre needs of the panel behind a tab: the centre keeps one at a time and
// calls clean() before it builds the next one or when it is left. clean() must leave the bus,
// close requests, forget loads and take the panel's clips off the screen; a second call does nothing.

namespace com::display::ui::pcenter {

class CenterPanel {
public:
    virtual ~CenterPanel() = default;
    virtual void clean() = 0;
};

} // namespace com::display::ui::pcenter
