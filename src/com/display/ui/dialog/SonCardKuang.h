#pragma once
// The frame of a comment's replies: one SonItemCard per reply, stacked, and the frame stretched to
// hold them.
#include <memory>
#include <vector>

#include "com/display/ui/dialog/SonItemCard.h"
#include "core/Value.h"
#include "game/ui/test/kapian/sonMsgKuangUI.h"

namespace com::display::ui::dialog {

class SonCardKuang : public game::ui::test::kapian::sonMsgKuangUI {
    RT_CLASS(SonCardKuang)
public:
    static constexpr double LINE_X = 14;
    static constexpr double FIRST_Y = 26;
    static constexpr double GAP = 5;
    static constexpr double MIDDLE_TOP = 27;

    explicit SonCardKuang(const rt::Value& comment);
    ~SonCardKuang() override;

    void clean() override;

    const rt::Value& comment() const { return comment_; }
    const std::vector<std::shared_ptr<SonItemCard>>& lines() const { return lines_; }

private:
    rt::Value comment_;
    std::vector<std::shared_ptr<SonItemCard>> lines_;
};

} // namespace com::display::ui::dialog
