#pragma once
// Another user's uploads grid (the other user's centre, tab 1), asked for with visit_id.
#include <memory>
#include <string>

#include "com/display/ui/pcenter/CenterGrid.h"

namespace com::display::ui::pcenter {

class O_wasUpload : public CenterGrid {
    RT_CLASS(O_wasUpload)
public:
    // userID: the visited user's id, a number or its decimal text.
    O_wasUpload(const std::shared_ptr<rt::DisplayObjectContainer>& layer, const rt::Value& userID);
    ~O_wasUpload() override;

    rt::Value userID;

protected:
    std::string pageURL(int page) const override;
};

} // namespace com::display::ui::pcenter
