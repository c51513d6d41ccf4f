#pragma once
// The replies frame's view (1002 x 79): a top piece, a middle piece that stretches and a bottom piece.
#include <memory>

#include "com/display/ui/base/MyView.h"
#include "ui/Image.h"

namespace game::ui::test::kapian {

class sonMsgKuangUI : public com::display::ui::base::MyView {
    RT_CLASS(sonMsgKuangUI)
public:
    static constexpr double WIDTH = 1002;
    static constexpr double HEIGHT = 79;

    sonMsgKuangUI();
    ~sonMsgKuangUI() override;

    std::shared_ptr<rt::ui::Image> shang;
    std::shared_ptr<rt::ui::Image> zhong;
    std::shared_ptr<rt::ui::Image> xia;
};

} // namespace game::ui::test::kapian
